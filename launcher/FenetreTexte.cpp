/*
 * A base window builds its text area, logo and close button from a Description that each derived
 * window supplies. Montre shows the window or brings it forward, and the button closes it.
 */
#include "launcher/FenetreTexte.h"

#include "controls/Controles.h"
#include "controls/Habillage.h"
#include "controls/Pixigne.h"

#include <QPlainTextEdit>

TFenetreTexte::TFenetreTexte(const Description& d, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QString::fromLatin1(d.nom));
    setWindowTitle(d.titre);
    // A sizeable border: the user may make the window larger or smaller.
    resize(habillage::ClientDeFenetre(d.fenetre.width(), d.fenetre.height()));
    habillage::Fond(this, Qt::red);
    move(d.place);

    // The text area's size is fixed and does not follow d.fenetre.
    Memo = habillage::ZoneDeTexte(this, QStringLiteral("Memo"), QRect(0, 0, 353, 265), d.texte,
                                  habillage::Police(habillage::SansSerif, d.points), d.lectureSeule);
    habillage::Image(this, QRect(360, 8, 34, 35), QStringLiteral("logo"));

    PixigneQuitter
        = controles::Bouton(this, "PixigneQuitter", {362, 222, 36, 36}, QStringLiteral("quitter"),
                            &TFenetreTexte::PixigneQuitterClick, Qt::PointingHandCursor, QStringLiteral("Quitter"));
    // Whether the close button shows its tooltip is decided by each derived window.
    PixigneQuitter->SetShowHint(d.infobulleQuitter);
    // Screen readers announce the text area under the window's title.
    Memo->setAccessibleName(windowTitle());
}

void TFenetreTexte::Montre()
{
    controles::Montre(this);
}

void TFenetreTexte::PixigneQuitterClick()
{
    close();
}
