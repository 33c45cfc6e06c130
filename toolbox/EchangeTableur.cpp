/*
 * Adds two editor commands, CSV import and spreadsheet export, each bound to a shortcut and a
 * handler in this file. Export proposes a CSV name beside the page's source file, asks for a name
 * and writes the cards there. Import reads the chosen file whole, parses it, prepares an import
 * plan against the current stade, and shows that plan in a preview dialog where cards can be left
 * out. The kept cards are then applied inside one editor change. Failures at reading, parsing or
 * writing are shown in an error box.
 */
#include "toolbox/EchangeTableur.h"

#include "boxes/Boites.h"
#include "controls/Dialogues.h"
#include "controls/Texte.h"
#include "editor/General.h"
#include "store/Chemins.h"
#include "store/Fichiers.h"
#include "store/Historique.h"
#include "store/Import.h"
#include "store/Messages.h"
#include "store/Tableur.h"
#include "toolbox/ApercuImport.h"

#include <QAction>
#include <QFileInfo>
#include <set>

using namespace tessaline;

namespace echange {

void AjouteCommandes(TCadreGeneral& editeur)
{
    QAction* importer = editeur.AjouteCommande(QString::fromUtf8(messages::MenuImporterCsv),
                                               {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I)});
    importer->setObjectName(QStringLiteral("ActionImporterCsv"));
    // The lambda holds the editor by reference; giving the editor as the connection's context ends
    // the connection when the editor is destroyed. The editor is both the dialogs' parent and the
    // target.
    QObject::connect(importer, &QAction::triggered, &editeur, [&editeur]() { ImporterFichierCsv(&editeur, editeur); });
    QAction* exporter = editeur.AjouteCommande(QString::fromUtf8(messages::MenuExporterTableur),
                                               {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)});
    exporter->setObjectName(QStringLiteral("ActionExporterTableur"));
    // The stade is fetched when the command fires, so the export sees the page as it is at that
    // moment.
    QObject::connect(exporter, &QAction::triggered, &editeur,
                     [&editeur]() { ExporterPourTableur(&editeur, editeur.Stade()); });
}

void ExporterPourTableur(QWidget* parent, const Tstade& stade)
{
    // CheminCsvPropose derives the proposed name from the page's source file.
    const std::string propose = CheminCsvPropose(stade.FichierSource);
    const std::optional<QString> reponse = dialogues::Enregistrer(parent, QStringLiteral("CSV (*.csv)"),
                                                                  texte::DepuisLocal(CheminNatif(propose).string()));
    // A cancelled dialog writes nothing, unlike impression::ExporterFichier, which still exports
    // under the proposed name.
    if (!reponse)
        return;
    const std::string nom = texte::VersLocal(*reponse);
    if (!EcritFichierCSVTableur(stade, nom))
        boites::Erreur(parent, boites::AvecChemin(messages::NePeutCreer, nom));
}

void ImporterFichierCsv(QWidget* parent, TCadreGeneral& editeur)
{
    Tstade& stade = editeur.Stade();
    // The open dialog starts in the folder of the page's source file.
    const QString dossier = QFileInfo(texte::DepuisLocal(CheminNatif(stade.FichierSource).string())).path();
    const std::optional<QString> reponse
        = dialogues::Ouvrir(parent, QStringLiteral("CSV (*.csv *.txt);;* (*)"), dossier);
    // Cancelling or getting back an empty name reads nothing.
    if (!reponse || reponse->isEmpty())
        return;
    const std::string chemin = texte::VersLocal(*reponse);
    std::string octets;
    // The whole file is read into memory before any parsing.
    if (!LitTout(chemin, octets)) {
        boites::Erreur(parent, boites::AvecChemin(messages::NePeutOuvrir, chemin));
        return;
    }
    const QString nom = QFileInfo(*reponse).fileName();
    const LectureCSV lecture = LitCSV(octets);
    // For an unreadable file, the message is filled with the file name, the line where parsing
    // stopped and the reason, e.g. {"liste.csv", "12", reason}.
    if (!lecture.Lisible) {
        boites::Erreur(parent,
                       QString::fromStdString(messages::Complete(
                           messages::ImportImpossible,
                           {nom.toStdString(), std::to_string(lecture.Erreur.Ligne), lecture.Erreur.Raison})));
        return;
    }

    // The plan is built once, before the preview, and that same plan is applied later. The preview
    // only decides which of its cards are kept.
    const PlanImport plan = PrepareImport(stade, lecture);
    TApercuImport apercu(stade, lecture, plan, nom, parent);
    if (apercu.exec() != QDialog::Accepted)
        return;
    // One flag per entry of plan.Cartes, read by index below, taken before the dialog is
    // destroyed.
    const std::vector<bool> gardees = apercu.Gardees();

    std::string refus;
    // The whole import is a single change over every card.
    editeur.Change(messages::ChangementImport, ToutesLesFiches(stade), [&]() {
        const ResultatImport resultat = Importe(stade, plan, gardees);
        if (!resultat.Fait) {
            // The message is copied into `refus`, which is declared outside the lambda, so the
            // pointer handed back in Effet stays valid after the lambda returns.
            refus = resultat.Message;
            return Effet{refus.c_str(), false, false};
        }
        // The new categories join the list before the card is shown.
        std::set<std::string> nouvelles;
        // A new category is added only once, for the first kept card that carries it. E.g. kept
        // cards with new categories "A", "A", "B" call AjouteRubrique for "A" and "B" only.
        for (std::size_t i = 0; i < plan.Cartes.size(); ++i)
            if (gardees[i] && plan.Cartes[i].RubriqueNouvelle && nouvelles.insert(plan.Cartes[i].Octets[0]).second)
                editeur.AjouteRubrique(plan.Cartes[i].Octets[0]);
        return Effet{nullptr, true, true};
    });
}

} // namespace echange
