/*
 * Asks, in a fixed-size modal box, whether to save unsaved work, offering three image buttons:
 * save, discard or cancel. Demande runs the box and returns the code its closing path passes on.
 * While the box shows, tooltips use the short delay, and every closing path puts the normal delay
 * back before the box ends.
 */
#include "Sauver.h"

#include "Habillage.h"
#include "Messages.h"
#include "controls/Infobulles.h"
#include "controls/Pixigne.h"

#include <QLabel>

TSauverBox::TSauverBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("SauverBox"));
    setWindowTitle(QStringLiteral("        Enregistrer ?"));
    setFixedSize(210, 72);
    setFont(habillage::Police(habillage::SansSerif, 8));
    habillage::Fond(this, habillage::CouleurTitre());
    habillage::CentreSurEcran(this);

    Message = habillage::Etiquette(this, {10, 8}, QString::fromUtf8(tessaline::messages::NonSauvegarde));
    Message->setObjectName(QStringLiteral("Message"));
    QPalette palette = Message->palette();
    palette.setColor(QPalette::WindowText, habillage::CouleurTexteSurTitre());
    Message->setPalette(palette);

    // Buttons are 36 pixels square and sit 28 down. At x 10, 87 and 164 they leave 41-pixel gaps
    // and end at 200, inside the 210-pixel width.
    const auto bouton = [this](const char* nom, int x, const char* image, const char* hint) {
        auto* b = new TPixigne(this, QRect(x, 28, 36, 36), QString::fromLatin1(image), Qt::PointingHandCursor,
                               QString::fromUtf8(hint));
        b->setObjectName(QString::fromLatin1(nom));
        b->SetShowHint(true);
        return b;
    };
    PixigneEnregistrer = bouton("PixigneEnregistrer", 10, "disquette", "Enregistrer");
    PixigneAbandonner = bouton("PixigneAbandonner", 87, "sans_sauver", "Ne pas enregistrer");
    PixigneAnnule = bouton("PixigneAnnule", 164, "non", "Annuler");
    connect(PixigneEnregistrer, &TPixigne::OnClick, this, &TSauverBox::PixigneEnregistrerClick);
    connect(PixigneAbandonner, &TPixigne::OnClick, this, &TSauverBox::PixigneAbandonnerClick);
    connect(PixigneAnnule, &TPixigne::OnClick, this, &TSauverBox::PixigneAnnuleClick);
}

TSauverBox::Reponse TSauverBox::Demande()
{
    // exec returns the value given to done, or QDialog's rejected code when the box is cancelled.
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
    done(Enregistrer);
}

void TSauverBox::PixigneAbandonnerClick()
{
    infobulles::FixeDelai(infobulles::DelaiNormal);
    done(Abandonner);
}

void TSauverBox::PixigneAnnuleClick()
{
    // This goes through the overridden reject, so the tooltip delay is restored on this path too.
    reject();
}

void TSauverBox::reject()
{
    // Escape also ends here, so the delay is reset on that path as well.
    infobulles::FixeDelai(infobulles::DelaiNormal);
    QDialog::reject();
}
