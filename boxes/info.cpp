/*
 * Shows one message at a time. Affiche puts the message in the label, sizes the label to it and
 * waits, modally, until the close button or the window manager closes the box.
 */
#include "boxes/info.h"

#include "controls/Controles.h"
#include "controls/Habillage.h"
#include "controls/Pixigne.h"

#include <QLabel>

TInfobox::TInfobox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Infobox"));
    setWindowTitle(QStringLiteral("   Tessaline / Informations"));
    setFixedSize(382, 50);
    habillage::Fond(this, habillage::CouleurTitre());
    // Always placed at this spot on the screen, not centred.
    move(293, 291);

    infotexte = new QLabel(this);
    infotexte->setObjectName(QStringLiteral("infotexte"));
    infotexte->move(16, 16);
    infotexte->setFont(habillage::Police(QStringLiteral("Fixedsys"), 10, QFont::TypeWriter, false, true));
    QPalette palette = infotexte->palette();
    palette.setColor(QPalette::WindowText, habillage::CouleurTexteSurTitre());
    infotexte->setPalette(palette);

    // Made after the label so that a long message runs under the button, not over it.
    OKPixigne = controles::Bouton(this, "OKPixigne", {336, 0, 36, 36}, QStringLiteral("quitter"), &TInfobox::Sortie,
                                  Qt::PointingHandCursor);
    controles::Nomme(this, {{"OKPixigne", "Fermer"}});
}

void TInfobox::Affiche(const QString& message)
{
    infotexte->setText(message);
    // The label grows to fit the message, while the box keeps its fixed size.
    infotexte->adjustSize();
    exec();
}

void TInfobox::Sortie()
{
    close();
}
