#include "toolbox/Impression.h"

#include "boxes/Boites.h"
#include "controls/Dialogues.h"
#include "controls/Habillage.h"
#include "controls/Imprimante.h"
#include "controls/Texte.h"
#include "store/Chemins.h"
#include "store/Export.h"
#include "store/FicheImprimee.h"
#include "store/Fichiers.h"
#include "store/Messages.h"

namespace impression {
namespace {

std::function<void(const QList<QStringList>&)> observateur;

// A print that did not reach the printer must not pass for one that did.
void SignaleEchec(QWidget* parent)
{
    boites::Erreur(parent, QStringLiteral("L'impression n'a pas pu se faire."));
}

// Sends `texte` to the printer chosen; a job that fails is reported.
void Imprime(QWidget* parent, imprimantes::Imprimante& imprimante, const QString& texte, const QFont& police)
{
    QList<QStringList> pages;
    const imprimantes::Issue issue = imprimante.Imprime(texte, police, pages);
    if (issue != imprimantes::Issue::NonOuverte && observateur)
        observateur(pages);
    if (issue != imprimantes::Issue::Faite)
        SignaleEchec(parent);
}

// A printer chosen in the print dialog; null when the user cancelled or
// printing cannot be loaded (then said).
std::unique_ptr<imprimantes::Imprimante> Choisie(QWidget* parent)
{
    std::unique_ptr<imprimantes::Imprimante> imprimante = imprimantes::Nouvelle();
    if (!imprimante)
        SignaleEchec(parent);
    else if (!dialogues::Imprimer(parent, *imprimante))
        imprimante.reset();
    return imprimante;
}

} // namespace

void ImprimerFichier(QWidget* parent, const tessaline::Tstade& stade)
{
    const auto imprimante = Choisie(parent);
    if (!imprimante)
        return;
    // The file first: a page that cannot be read starts no job.
    std::string octets;
    if (!tessaline::LitTout(stade.FichierSource, octets)) {
        boites::Erreur(parent, boites::AvecChemin(tessaline::messages::NePeutOuvrir, stade.FichierSource));
        return;
    }
    // The page's source as text, in the page's own encoding, then a line end.
    const std::string source = tessaline::OctetsEnUtf8(octets, tessaline::EncodageDeLaPage(octets).Choisi);
    Imprime(parent, *imprimante, texte::DepuisLocal(source + "\r\n"),
            habillage::Police(QStringLiteral("Times New Roman"), 10, QFont::Serif));
}

void ImprimerFiche(QWidget* parent, const tessaline::Tstade& stade, const std::string& compteur)
{
    const auto imprimante = Choisie(parent);
    if (!imprimante)
        return;
    std::string lignes;
    for (const std::string& ligne : tessaline::LignesFiche(stade, compteur))
        lignes += ligne + "\r\n";
    Imprime(parent, *imprimante, texte::DepuisLocal(lignes),
            habillage::Police(QStringLiteral("Courier"), 12, QFont::TypeWriter));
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
