/*
 * Supplies the information windows' shared look: fonts with fallback families of close widths,
 * window sizes net of a fixed frame, plain backgrounds, the active title colours, centring and
 * white text areas. Legendes lays out each entry's picture and caption lines, then the title.
 * Legende places a caption and Resserre squeezes it so it ends inside its parent.
 */
#include "controls/Habillage.h"

#include "controls/Controles.h"
#include "controls/Images.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWidget>

namespace habillage {
namespace {
// A sizeable frame of the platform: four pixels each side, a title bar of 19 pixels.
constexpr int Bord = 4;
constexpr int Barre = 19;
} // namespace

QFont Police(const QString& nom, int points, QFont::StyleHint genre, bool gras, bool souligne)
{
    QFont police(nom, points);
    // Where the font is missing, one of close widths comes first: the texts are
    // placed for it, and a wider one would run past the controls beside them.
    if (nom == SansSerif)
        police.setFamilies(
            {nom, QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    else if (genre == QFont::TypeWriter)
        police.setFamilies({nom, QStringLiteral("Liberation Mono"), QStringLiteral("Courier New")});
    else if (genre == QFont::Serif)
        police.setFamilies({nom, QStringLiteral("Liberation Serif")});
    else
        police.setFamilies({nom, QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    // The style hint picks a font of that kind when none of the listed families is present.
    police.setStyleHint(genre);
    police.setBold(gras);
    police.setUnderline(souligne);
    return police;
}

QSize ClientDeFenetre(int largeur, int hauteur)
{
    // For example, a 640 by 480 window leaves 640 - 8 = 632 by 480 - 8 - 19 = 453 pixels of client
    // area.
    return {largeur - 2 * Bord, hauteur - 2 * Bord - Barre};
}

void Fond(QWidget* fenetre, const QColor& couleur)
{
    QPalette palette = fenetre->palette();
    palette.setColor(QPalette::Window, couleur);
    fenetre->setPalette(palette);
    // Without auto-fill, a child widget does not paint its Window colour, and the parent's
    // background would show through.
    fenetre->setAutoFillBackground(true);
}

QColor CouleurTitre()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
}

QColor CouleurTexteSurTitre()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::HighlightedText);
}

void CentreSurEcran(QWidget* fenetre)
{
    const QScreen* ecran = QGuiApplication::primaryScreen();
    if (!ecran)
        return;
    QRect place(QPoint(), fenetre->size());
    // The available geometry leaves out the screen's task bars and docks, so the window is centred
    // in the usable space; with no primary screen it stays where it is.
    place.moveCenter(ecran->availableGeometry().center());
    fenetre->move(place.topLeft());
}

QPlainTextEdit* ZoneDeTexte(QWidget* parent, const QString& nom, const QRect& place, const QString& texte,
                            const QFont& police, bool lectureSeule)
{
    auto* zone = new QPlainTextEdit(parent);
    zone->setObjectName(nom);
    zone->setGeometry(place);
    zone->setFont(police);
    zone->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    zone->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lines wrap at the widget's width, which is why no horizontal bar is needed.
    zone->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    zone->setReadOnly(lectureSeule);
    zone->setPlainText(texte);
    QPalette palette = zone->palette();
    // White and black are set whatever the system theme, so the text reads the same everywhere.
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    zone->setPalette(palette);
    return zone;
}

QLabel* Legende(QWidget* parent, const QPoint& place, const QString& texte)
{
    QLabel* legende = controles::Etiquette(parent, {}, place, texte);
    // parent->width() - 1 is the last pixel column inside the parent: with a width of 400, the
    // caption must end at x 399 at most.
    Resserre(legende, parent->width() - 1);
    return legende;
}

void Resserre(QLabel* etiquette, int droite)
{
    QFont police = etiquette->font();
    // A tenth of a pixel between letters at a time, half a pixel at most.
    for (int dixiemes = 1; etiquette->geometry().right() > droite && dixiemes <= 5; ++dixiemes) {
        police.setLetterSpacing(QFont::AbsoluteSpacing, -0.1 * dixiemes);
        etiquette->setFont(police);
        etiquette->adjustSize();
    }
}

QLabel* Image(QWidget* parent, const QRect& place, const QString& nom)
{
    auto* image = new QLabel(parent);
    image->setObjectName(nom);
    image->setGeometry(place);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setPixmap(images::Image(nom));
    return image;
}

void Legendes(QWidget* parent, std::initializer_list<EntreeLegende> entrees, const QPoint& titre)
{
    for (const EntreeLegende& e : entrees) {
        if (e.image)
            Image(parent, e.place, QString::fromUtf8(e.image));
        Legende(parent, e.placeLegende, QString::fromUtf8(e.legende));
        if (e.suite)
            Legende(parent, e.placeSuite, QString::fromUtf8(e.suite));
    }
    TitreLegende(parent, titre);
}

QLabel* TitreLegende(QWidget* parent, const QPoint& place)
{
    QLabel* titre = controles::Etiquette(parent, {}, place, QStringLiteral("Légende"));
    titre->setFont(Police(SansSerif, 16, QFont::SansSerif, true, true));
    // The new font changes the text's size, so the label is fitted again.
    titre->adjustSize();
    return titre;
}

} // namespace habillage
