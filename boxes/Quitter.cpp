/*
 * Asks whether to quit. "Oui" runs Sortir, which closes the box and then calls TermineApplication
 * once PeutTerminer agrees, unless the editor asked through m_stade.QuitteEditeur. "Non", Escape
 * and the window manager all go through reject.
 */
#include "boxes/Quitter.h"

#include "controls/Controles.h"
#include "controls/Habillage.h"
#include "controls/Infobulles.h"
#include "controls/Pixigne.h"
#include "store/Tstade.h"

#include <QCoreApplication>

TQuitterBox::TQuitterBox(tessaline::Tstade& stade, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , TermineApplication([] { QCoreApplication::quit(); })
    , m_stade(stade)
{
    setObjectName(QStringLiteral("QuitterBox"));
    setWindowTitle(QStringLiteral("        Quitter ?"));
    setFixedSize(118, 47);
    habillage::Fond(this, habillage::CouleurTitre());
    habillage::CentreSurEcran(this);

    PixigneOK = controles::Bouton(this, "PixigneOK", {10, 8, 36, 36}, QStringLiteral("oui"), Qt::PointingHandCursor,
                                  QStringLiteral("Oui"));
    PixigneAnnule = controles::Bouton(this, "PixigneAnnule", {72, 8, 36, 36}, QStringLiteral("non"),
                                      Qt::PointingHandCursor, QStringLiteral("Non"));
    PixigneOK->SetShowHint(true);
    PixigneAnnule->SetShowHint(true);
    connect(PixigneOK, &TPixigne::OnClick, this, &TQuitterBox::Sortir);
    connect(PixigneAnnule, &TPixigne::OnClick, this, &TQuitterBox::echap);
}

void TQuitterBox::showEvent(QShowEvent* event)
{
    // Tooltips come quickly while the box is shown; every way out sets the normal delay back.
    infobulles::FixeDelai(infobulles::DelaiCourt);
    QDialog::showEvent(event);
}

void TQuitterBox::Sortir()
{
    infobulles::FixeDelai(infobulles::DelaiNormal);
    // Asked by the editor: only the editor closes.
    const bool parEditeur = m_stade.QuitteEditeur;
    // This answer spends the flag, so the next opening from the launcher ends the program.
    m_stade.QuitteEditeur = false;
    accept();
    // The box is accepted first, so when PeutTerminer refuses, the box is closed and the program
    // keeps running.
    if (!parEditeur && TermineApplication && (!PeutTerminer || PeutTerminer()))
        TermineApplication();
}

void TQuitterBox::echap()
{
    reject();
}

void TQuitterBox::reject()
{
    infobulles::FixeDelai(infobulles::DelaiNormal);
    QDialog::reject();
}
