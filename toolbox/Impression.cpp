#include "toolbox/Impression.h"

#include "boxes/Boites.h"
#include "controls/CanalImprimante.h"
#include "controls/Dialogues.h"
#include "controls/Habillage.h"
#include "controls/Texte.h"
#include "store/Chemins.h"
#include "store/Export.h"
#include "store/FicheImprimee.h"
#include "store/Fichiers.h"
#include "store/Messages.h"

#include <QPrinter>

namespace impression {
namespace {

std::function<void(const QList<QStringList>&)> observateur;

// A print that did not reach the printer must not pass for one that did.
void SignaleEchec(QWidget* parent)
{
    boites::Erreur(parent, QStringLiteral("L'impression n'a pas pu se faire."));
}

// Runs `ecrit` on an open channel, then ends the job; the channel's destructor
// ends it too when a step fails.
template <typename Ecriture>
void Imprime(QWidget* parent, QPrinter& imprimante, const QFont& police, Ecriture ecrit)
{
    CanalImprimante canal(imprimante, police);
    if (!canal.Ouvre()) {
        SignaleEchec(parent);
        return;
    }
    ecrit(canal);
    const bool fini = canal.Ferme();
    if (observateur)
        observateur(canal.Pages());
    if (!fini)
        SignaleEchec(parent);
}

} // namespace

void ImprimerFichier(QWidget* parent, const tessaline::Tstade& stade)
{
    QPrinter imprimante(QPrinter::HighResolution);
    if (!dialogues::Imprimer(parent, imprimante))
        return;
    // The file first: a page that cannot be read starts no job.
    std::string octets;
    if (!tessaline::LitTout(stade.FichierSource, octets)) {
        boites::Erreur(parent, boites::AvecChemin(tessaline::messages::NePeutOuvrir, stade.FichierSource));
        return;
    }
    Imprime(parent, imprimante, habillage::Police(QStringLiteral("Times New Roman"), 10, QFont::Serif),
            [&](CanalImprimante& canal) {
                // The page's source as text, in the page's own encoding.
                canal.Ecrit(tessaline::OctetsEnUtf8(octets, tessaline::EncodageDeLaPage(octets).Choisi));
                canal.EcritLigne();
            });
}

void ImprimerFiche(QWidget* parent, const tessaline::Tstade& stade, const std::string& compteur)
{
    QPrinter imprimante(QPrinter::HighResolution);
    if (!dialogues::Imprimer(parent, imprimante))
        return;
    const std::vector<std::string> lignes = tessaline::LignesFiche(stade, compteur);
    Imprime(parent, imprimante, habillage::Police(QStringLiteral("Courier"), 12, QFont::TypeWriter),
            [&](CanalImprimante& canal) {
                for (const std::string& ligne : lignes)
                    canal.EcritLigne(ligne);
            });
}

void ExporterFichier(QWidget* parent, const tessaline::Tstade& stade)
{
    const std::string propose = tessaline::CheminCsvPropose(stade.FichierSource);
    // A cancelled dialog still exports, under the proposed name.
    const std::optional<QString> reponse
        = dialogues::Enregistrer(parent, QStringLiteral("csv (*.csv)"), texte::CheminEcran(propose));
    const std::string nom = reponse ? texte::VersLocal(*reponse) : propose;
    if (!tessaline::EcritFichierCSV(stade, nom))
        boites::Erreur(parent, boites::AvecChemin(tessaline::messages::NePeutCreer, nom));
}

void ObserveTravaux(std::function<void(const QList<QStringList>&)> nouvelObservateur)
{
    observateur = std::move(nouvelObservateur);
}

} // namespace impression
