/*
 * Shows the about box: a disabled, read-only text fills the dialog, with two image buttons over
 * it, one opening the documentation and one closing the box. The documentation button sits in a
 * gap in the text's last sentence. PlaceLeLien runs once, after both widgets exist, and widens
 * that gap to the button's width and lowers its line to the button's height.
 */
#include "boxes/Apropos.h"

#include "controls/Controles.h"
#include "controls/Habillage.h"
#include "controls/LanceFichier.h"
#include "controls/Pixigne.h"
#include "store/Chemins.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>

namespace {

// Ends with a line break, so the gap line and the closing sentence become the document's last two
// blocks.
const QString Texte = QString::fromUtf8(R"texte(Application Tessaline
--------------------------

Vous aimez votre village, votre ville ou votre quartier, et il vous reste un peu de place sur votre page web ?

Que ce soit pour le plaisir, pour une opération d'intérêt général ou pour en faire une véritable activité, Tessaline est fait pour vous.

L'application et ses fichiers modèles vous facilitent la tâche.
)texte");

// The last sentence reads with the link word in its gap.
const QString AvantLeLien = QStringLiteral("Voir la");
const QString ApresLeLien = QStringLiteral("pour tout");
const QString FinDePhrase = QStringLiteral("savoir sur Tessaline !");

} // namespace

TOKBottomDlgLogo::TOKBottomDlgLogo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("OKBottomDlgLogo"));
    setWindowTitle(QStringLiteral("            A propos de  Tessaline"));
    setFixedSize(241, 288);
    habillage::Fond(this, Qt::cyan);
    habillage::CentreSurEcran(this);

    // Disabled: a click on the text does nothing. Kept black on white all the same.
    Memo1 = new QTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(0, 0, 241, 289);
    Memo1->setFont(habillage::Police(habillage::SansSerif, 8));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setReadOnly(true);
    Memo1->setEnabled(false);
    QPalette palette = Memo1->palette();
    // A disabled widget draws with the Disabled group, so every group gets the same two colours.
    for (const auto groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(groupe, QPalette::Base, Qt::white);
        palette.setColor(groupe, QPalette::Text, Qt::black);
    }
    Memo1->setPalette(palette);

    // Made after the memo, so it lies over it and takes the clicks in the sentence's gap.
    Pixigne1 = controles::Bouton(this, "Pixigne1", {48, 251, 83, 13}, QStringLiteral("documentation"),
                                 &TOKBottomDlgLogo::LanceDOC, Qt::PointingHandCursor);
    Pixigne2 = controles::Bouton(this, "Pixigne2", {196, 240, 36, 36}, QStringLiteral("quitter"),
                                 &TOKBottomDlgLogo::QuitteAproposdeTessaline, Qt::PointingHandCursor);
    controles::Nomme(this, {{"Pixigne2", "Quitter"}});

    PlaceLeLien();
}

// The fonts are the system's stand-ins, so the gap and the line that holds it are
// measured: the gap is as wide as the link word, and the line lies under it.
void TOKBottomDlgLogo::PlaceLeLien()
{
    constexpr qreal Marge = 3;
    const QFontMetricsF mesure(Memo1->font());
    const qreal cadre = Memo1->frameWidth();
    const qreal gauche = cadre + Memo1->document()->documentMargin();
    const QRect lien = Pixigne1->geometry();

    QString ligne = AvantLeLien + QLatin1Char(' ');
    // Spaces are added until the text passes the button's right edge plus Marge. With the button
    // at x 48 and width 83, the words after the gap start at 134 or beyond.
    while (gauche + mesure.horizontalAdvance(ligne) < lien.x() + lien.width() + Marge)
        ligne += QLatin1Char(' ');
    ligne += ApresLeLien;

    // The layout gets the width inside the frame before it is measured, so the blocks sit where
    // they will be shown.
    Memo1->document()->setTextWidth(Memo1->width() - 2 * cadre);
    Memo1->setPlainText(Texte + ligne + QLatin1Char('\n') + FinDePhrase);

    QTextDocument* document = Memo1->document();
    // The next-to-last block is the gap line, because FinDePhrase is the last one.
    const QTextBlock bloc = document->findBlockByNumber(document->blockCount() - 2);
    const QRectF place = document->documentLayout()->blockBoundingRect(bloc);
    const qreal hauteur = bloc.layout()->lineAt(0).height();
    // The middle of the button less the middle of the line's first row, both taken from the
    // dialog's top: a button centre at 257.5 and a line centre at 248 give 9.5.
    const qreal decalage = (lien.y() + lien.height() / 2.0) - (cadre + place.top() + hauteur / 2.0);
    // The block can only be pushed down; a line already below the button stays where it is.
    if (decalage > 0) {
        QTextBlockFormat format = bloc.blockFormat();
        format.setTopMargin(format.topMargin() + decalage);
        QTextCursor(bloc).setBlockFormat(format);
    }
}

void TOKBottomDlgLogo::LanceDOC()
{
    // The current directory at the moment of the click, as the platform gives it.
    LanceFichier("general.htm", "", tessaline::RepertoireCourant() + "\\doc", SW_SHOW_);
}

void TOKBottomDlgLogo::QuitteAproposdeTessaline()
{
    close();
}
