/*
 * Connects a TDocument to the program's boxes. Relie turns the Alerte signal into an error box and
 * Illisible into a beep, and installs ConfirmeRemplacement; each of them asks fenetre for the
 * parent window at the moment it shows. ConfirmeAbandon asks through TSauverBox before a command
 * drops unsaved changes.
 */
#include "document/Questions.h"

#include "boxes/Boites.h"
#include "boxes/Sauver.h"
#include "document/Document.h"
#include "store/Messages.h"

#include <QApplication>

using namespace tessaline;

namespace questions {

namespace {

void MontreAlerte(QWidget* parent, InterfaceEditeur::Alerte alerte, const std::string& chemin)
{
    using Alerte = InterfaceEditeur::Alerte;
    // Any alert not matched below, including NePeutCreer itself, uses this message.
    const char* gabarit = messages::NePeutCreer;
    if (alerte == Alerte::NePeutOuvrir)
        gabarit = messages::NePeutOuvrir;
    else if (alerte == Alerte::FichesNonChargees)
        gabarit = messages::FichesNonChargees;
    else if (alerte == Alerte::EncodageInconnu)
        gabarit = messages::PageEncodageInconnu;
    else if (alerte == Alerte::VersionNonGardee)
        gabarit = messages::VersionNonGardee;
    boites::Erreur(parent, boites::AvecChemin(gabarit, chemin));
}

} // namespace

void Relie(TDocument& document, std::function<QWidget*()> fenetre)
{
    // With the document as context, the connections end when the document is destroyed.
    QObject::connect(&document, &TDocument::Alerte, &document,
                     [fenetre](InterfaceEditeur::Alerte alerte, const std::string& chemin) {
                         MontreAlerte(fenetre(), alerte, chemin);
                     });
    QObject::connect(&document, &TDocument::Illisible, &document, [] { QApplication::beep(); });
    // The lambda holds the document by reference, and it is stored in that same document, so it
    // never outlives it.
    document.ConfirmeRemplacement = [&document, fenetre](const std::string& chemin) {
        // Under Save as to another file, the page changed on disk is not the one written.
        const bool ailleurs = chemin != document.Stade().FichierSource;
        // The box's answer is the question's result: true lets the save replace the page.
        return boites::Question(
            fenetre(), boites::AvecChemin(ailleurs ? messages::PageModifieeSauveSous : messages::PageModifiee, chemin));
    };
}

bool ConfirmeAbandon(TDocument& document, QWidget* parent)
{
    if (!document.Modifie())
        return true;
    TSauverBox boite(parent);
    switch (boite.Demande()) {
    case TSauverBox::Enregistrer:
        document.Sauve();
        return !document.Modifie(); // a save that failed keeps the changes, and the command waits
    case TSauverBox::Abandonner: return true;
    case TSauverBox::Annuler: break;
    }
    // Annuler, and any other answer, stop the command from going on.
    return false;
}

} // namespace questions
