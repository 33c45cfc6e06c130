#include "Images.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <array>

// Outside any namespace, as Qt asks.
static void ChargeRessources()
{
    Q_INIT_RESOURCE(images);
}

namespace images {
namespace {

enum class Genre {
    Bouton,   // raised face of 2 pixels; the pressed form is drawn sunken
    Petit,    // the same with an edge of 1 pixel
    Inactif,  // raised face that does not go down
    Plat,     // a plain picture, drawn as it is
    Menu,     // a launcher menu entry: its label on red, underlined
    Lien,     // a word drawn as a link
};

struct Description {
    const char* nom;
    int largeur;
    int hauteur;
    Genre genre;
    const char* texte; // label of the menu entries and the link, UTF-8
};

constexpr std::array<Description, 25> Descriptions = {{
    {"quitter", 36, 36, Genre::Bouton, nullptr},
    {"disquette", 36, 36, Genre::Bouton, nullptr},
    {"sans_sauver", 36, 36, Genre::Bouton, nullptr},
    {"gauche", 36, 36, Genre::Bouton, nullptr},
    {"droite", 36, 36, Genre::Bouton, nullptr},
    {"inactif", 36, 36, Genre::Inactif, nullptr},
    {"aide", 36, 36, Genre::Bouton, nullptr},
    {"oui", 36, 36, Genre::Bouton, nullptr},
    {"non", 36, 36, Genre::Bouton, nullptr},
    {"imprimante", 36, 36, Genre::Bouton, nullptr},
    {"outils", 63, 36, Genre::Bouton, nullptr},
    {"tessaline", 98, 36, Genre::Bouton, nullptr},
    {"sorbane", 98, 36, Genre::Bouton, nullptr},
    {"logo", 34, 35, Genre::Plat, nullptr},
    {"carre", 15, 15, Genre::Petit, nullptr},
    {"fleche_gauche", 15, 15, Genre::Petit, nullptr},
    {"fleche_droite", 15, 15, Genre::Petit, nullptr},
    {"menu_presentation", 250, 20, Genre::Menu, "Présentation"},
    {"menu_pasapas", 250, 20, Genre::Menu, "Tessaline pas à pas"},
    {"menu_documentation", 250, 20, Genre::Menu, "Documentation générale"},
    {"menu_projet", 250, 20, Genre::Menu, "Editer votre projet"},
    {"menu_repertoire", 250, 20, Genre::Menu, "Editer le répertoire d'adresses"},
    {"menu_tessaline", 250, 20, Genre::Menu, "Visiter Tessaline"},
    {"menu_pedagogique", 250, 20, Genre::Menu, "Spécial projet pédagogique"},
    {"documentation", 83, 13, Genre::Lien, "documentation"},
}};

const Description* Trouve(const QString& nom)
{
    for (const Description& d : Descriptions)
        if (nom == QLatin1String(d.nom))
            return &d;
    return nullptr;
}

QImage Vierge(const Description& d)
{
    QImage image(d.largeur, d.hauteur, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage DepuisSvg(const Description& d)
{
    static const bool chargees = (ChargeRessources(), true);
    Q_UNUSED(chargees);
    QImage image = Vierge(d);
    QSvgRenderer source(QStringLiteral(":/images/%1.svg").arg(QLatin1String(d.nom)));
    QPainter peintre(&image);
    source.render(&peintre, QRectF(0, 0, d.largeur, d.hauteur));
    return image;
}

QFont Police(int pixels, bool gras)
{
    QFont police;
    police.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                        QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans")});
    police.setPixelSize(pixels);
    police.setBold(gras);
    police.setStyleStrategy(QFont::PreferAntialias);
    return police;
}

// A menu entry: black label centred on the launcher's red, underlined in blue
// at rest and in yellow while pressed.
QImage Menu(const Description& d, bool enfonce)
{
    QImage image = Vierge(d);
    image.fill(QColor(0xFF, 0x00, 0x00));
    QPainter peintre(&image);
    const QFont police = Police(13, true);
    const QFontMetrics mesure(police);
    const QString texte = QString::fromUtf8(d.texte);
    const int largeur = mesure.horizontalAdvance(texte);
    const int x = (d.largeur - largeur) / 2;
    const int ligneDeBase = 14;
    peintre.setFont(police);
    peintre.setPen(Qt::black);
    peintre.drawText(x, ligneDeBase, texte);
    peintre.fillRect(QRect(x, ligneDeBase + 3, largeur, 2),
                     enfonce ? QColor(0xFF, 0xFF, 0x00) : QColor(0x00, 0x00, 0xFF));
    return image;
}

// A link word, blue and underlined on the window's background; red while pressed.
QImage Lien(const Description& d, bool enfonce)
{
    QImage image = Vierge(d);
    QPainter peintre(&image);
    QFont police = Police(11, false);
    police.setUnderline(true);
    peintre.setFont(police);
    peintre.setPen(enfonce ? QColor(0xC0, 0x00, 0x00) : QColor(0x00, 0x00, 0xFF));
    const int decalage = enfonce ? 1 : 0;
    peintre.drawText(QRect(decalage, decalage, d.largeur, d.hauteur - 1),
                     Qt::AlignHCenter | Qt::AlignTop, QString::fromUtf8(d.texte));
    return image;
}

// The edge of a button: light above and to the left, dark below and to the
// right when raised; the other way round when sunken.
void Relief(QImage& image, int epaisseur, bool enfonce)
{
    const QColor clair(255, 255, 255, 230);
    const QColor clairDoux(255, 255, 255, 120);
    const QColor sombre(0, 0, 0, 210);
    const QColor sombreDoux(0, 0, 0, 100);
    const int l = image.width();
    const int h = image.height();
    QPainter peintre(&image);
    for (int i = 0; i < epaisseur; ++i) {
        const bool exterieur = i == 0;
        const QColor lumiere = exterieur ? clair : clairDoux;
        const QColor ombre = exterieur ? sombre : sombreDoux;
        const QColor hautGauche = enfonce ? ombre : lumiere;
        const QColor basDroite = enfonce ? lumiere : ombre;
        peintre.fillRect(QRect(i, i, l - 2 * i - 1, 1), hautGauche);
        peintre.fillRect(QRect(i, i + 1, 1, h - 2 * i - 2), hautGauche);
        peintre.fillRect(QRect(i, h - 1 - i, l - 2 * i, 1), basDroite);
        peintre.fillRect(QRect(l - 1 - i, i, 1, h - 2 * i - 1), basDroite);
    }
}

// The face moved one pixel down and to the right, as a pushed button.
QImage Decale(const QImage& face)
{
    QImage image = face;
    QPainter peintre(&image);
    peintre.setCompositionMode(QPainter::CompositionMode_Source);
    peintre.drawImage(1, 1, face);
    return image;
}

QImage Dessine(const Description& d, bool enfonce)
{
    switch (d.genre) {
    case Genre::Menu:
        return Menu(d, enfonce);
    case Genre::Lien:
        return Lien(d, enfonce);
    case Genre::Plat:
        return DepuisSvg(d);
    case Genre::Inactif:
        enfonce = false;
        [[fallthrough]];
    case Genre::Bouton:
    case Genre::Petit: {
        const QImage face = DepuisSvg(d);
        QImage image = enfonce ? Decale(face) : face;
        Relief(image, d.genre == Genre::Petit ? 1 : 2, enfonce);
        return image;
    }
    }
    return {};
}

// Drawn on first use only: the program starts without rendering anything.
QPixmap Cache(const QString& nom, bool enfonce)
{
    static QHash<QString, QPixmap> auRepos;
    static QHash<QString, QPixmap> enfoncees;
    QHash<QString, QPixmap>& cache = enfonce ? enfoncees : auRepos;
    const auto trouve = cache.constFind(nom);
    if (trouve != cache.constEnd())
        return *trouve;
    const Description* d = Trouve(nom);
    if (!d) {
        qWarning("Image inconnue : %s", qUtf8Printable(nom));
        return {};
    }
    QPixmap image;
    if (enfonce && (d->genre == Genre::Plat || d->genre == Genre::Inactif))
        image = Cache(nom, false);
    else
        image = QPixmap::fromImage(Dessine(*d, enfonce));
    cache.insert(nom, image);
    return image;
}

} // namespace

QPixmap Image(const QString& nom)
{
    return Cache(nom, false);
}

QPixmap ImageEnfoncee(const QString& nom)
{
    return Cache(nom, true);
}

QStringList Noms()
{
    QStringList noms;
    for (const Description& d : Descriptions)
        noms << QLatin1String(d.nom);
    return noms;
}

} // namespace images
