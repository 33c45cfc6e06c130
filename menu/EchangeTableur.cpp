/*
 * Handles CSV export and import for the document. Export asks for a name, with one proposed from
 * the page's source path, and writes the cards in the spreadsheet format. Import reads the whole
 * file, parses it, and builds a plan against the current cards. It shows that plan in a preview,
 * then applies only the cards the user kept, inside a single document change. If any step fails or
 * is cancelled, the function returns before the document is touched.
 */
#include "menu/EchangeTableur.h"

#include "boxes/Boites.h"
#include "controls/Dialogues.h"
#include "controls/Texte.h"
#include "document/Document.h"
#include "menu/ApercuImport.h"
#include "store/Chemins.h"
#include "store/Fichiers.h"
#include "store/Historique.h"
#include "store/Import.h"
#include "store/Messages.h"
#include "store/Tableur.h"

#include <QFileInfo>

using namespace tessaline;

namespace echange {

void ExporterPourTableur(QWidget* parent, const Tstade& stade)
{
    const std::string propose = CheminCsvPropose(stade.FichierSource);
    const std::optional<QString> reponse = dialogues::Enregistrer(parent, QStringLiteral("CSV (*.csv)"),
                                                                  texte::DepuisLocal(CheminNatif(propose).string()));
    if (!reponse)
        return;
    const std::string nom = texte::VersLocal(*reponse);
    if (!EcritFichierCSVTableur(stade, nom))
        boites::Erreur(parent, boites::AvecChemin(messages::NePeutCreer, nom));
}

void ImporterFichierCsv(QWidget* parent, TDocument& document)
{
    Tstade& stade = document.Stade();
    // The open dialog starts in the folder of the page's source file.
    const QString dossier = QFileInfo(texte::DepuisLocal(CheminNatif(stade.FichierSource).string())).path();
    const std::optional<QString> reponse
        = dialogues::Ouvrir(parent, QStringLiteral("CSV (*.csv *.txt);;* (*)"), dossier);
    // An empty answer is treated the same as a cancel.
    if (!reponse || reponse->isEmpty())
        return;
    const std::string chemin = texte::VersLocal(*reponse);
    std::string octets;
    if (!LitTout(chemin, octets)) {
        boites::Erreur(parent, boites::AvecChemin(messages::NePeutOuvrir, chemin));
        return;
    }
    const QString nom = QFileInfo(*reponse).fileName();
    const LectureCSV lecture = LitCSV(octets);
    // The message puts together the file name, the line of the first error and its reason.
    if (!lecture.Lisible) {
        boites::Erreur(parent,
                       QString::fromStdString(messages::Complete(
                           messages::ImportImpossible,
                           {nom.toStdString(), std::to_string(lecture.Erreur.Ligne), lecture.Erreur.Raison})));
        return;
    }

    // The same plan object is shown in the preview and then passed to Importe, so what gets
    // applied is what the user saw. gardees has one entry per card of the plan.
    const PlanImport plan = PrepareImport(stade, lecture);
    TApercuImport apercu(stade, lecture, plan, nom, parent);
    if (apercu.exec() != QDialog::Accepted)
        return;
    const std::vector<bool> gardees = apercu.Gardees();

    // refus is declared outside the lambda because Effet keeps only its c_str pointer. A string
    // local to the lambda would be destroyed before Change could read the message.
    std::string refus;
    document.Change(messages::ChangementImport, ToutesLesFiches(stade), [&]() {
        const ResultatImport resultat = Importe(stade, plan, gardees);
        if (!resultat.Fait) {
            refus = resultat.Message;
            return Effet{.Message = refus.c_str()};
        }
        return Effet{.Affiche = true, .Modifie = true};
    });
}

} // namespace echange
