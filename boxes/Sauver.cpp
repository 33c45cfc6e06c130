/*
 * Asks whether to save the editor's unsaved changes. Demande shows the box modally and returns the
 * code that ends it. Each of the three buttons ends it with its own answer, and Escape or the
 * window manager count as Annuler. Every way out sets the tooltip delay back to normal.
 */
#include "boxes/Sauver.h"

#include "controls/Controles.h"
#include "controls/Habillage.h"
#include "controls/Infobulles.h"
#include "controls/Pixigne.h"
#include "store/Messages.h"

#include <QLabel>

TSauverBox::TSauverBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("SauverBox"));
    setWindowTitle(QStringLiteral("        Enregistrer ?"));
    setFixedSize(210, 72);
    setFont(habillage::Police(habillage::SansSerif, 8));
    habillage::Fond(this, habillage::CouleurTitre());
    habillage::CentreSurEcran(this);

    // The label takes the text colour meant for the title-coloured background.
    Message = controles::Etiquette(this, "Message", {10, 8}, QString::fromUtf8(tessaline::messages::NonSauvegarde));
    QPalette palette = Message->palette();
    palette.setColor(QPalette::WindowText, habillage::CouleurTexteSurTitre());
    Message->setPalette(palette);

    const auto h = Qt::PointingHandCursor;
    PixigneEnregistrer = controles::Bouton(this, "PixigneEnregistrer", {10, 28, 36, 36}, QStringLiteral("disquette"),
                                           &TSauverBox::PixigneEnregistrerClick, h, QStringLiteral("Enregistrer"));
    PixigneAbandonner = controles::Bouton(this, "PixigneAbandonner", {87, 28, 36, 36}, QStringLiteral("sans_sauver"),
                                          &TSauverBox::PixigneAbandonnerClick, h, QStringLiteral("Ne pas enregistrer"));
    PixigneAnnule = controles::Bouton(this, "PixigneAnnule", {164, 28, 36, 36}, QStringLiteral("non"),
                                      &TSauverBox::PixigneAnnuleClick, h, QStringLiteral("Annuler"));
    for (TPixigne* b : {PixigneEnregistrer, PixigneAbandonner, PixigneAnnule})
        b->SetShowHint(true);
}

TSauverBox::Reponse TSauverBox::Demande()
{
    // exec returns the code passed to done: 100 for Enregistrer, 101 for Abandonner,
    // QDialog::Rejected for Annuler.
    return static_cast<Reponse>(exec());
}

void TSauverBox::showEvent(QShowEvent* event)
{
    // Its tooltips come as quickly as the quit box's.
    infobulles::FixeDelai(infobulles::DelaiCourt);
    QDialog::showEvent(event);
}

void TSauverBox::PixigneEnregistrerClick()
{
    infobulles::FixeDelai(infobulles::DelaiNormal);
    // Ends exec with 100, which Demande turns into Enregistrer.
    done(Enregistrer);
}

void TSauverBox::PixigneAbandonnerClick()
{
    infobulles::FixeDelai(infobulles::DelaiNormal);
    done(Abandonner);
}

void TSauverBox::PixigneAnnuleClick()
{
    // Goes through reject so the tooltip delay is put back too.
    reject();
}

void TSauverBox::reject()
{
    infobulles::FixeDelai(infobulles::DelaiNormal);
    QDialog::reject();
}
