/*
 * Checks a page for possible duplicate cards and imports a CSV file into a page, both on a store
 * loaded with Charge. The duplicate remarks map each card number to the line of its "<!r>" marker.
 * The import reads the CSV, plans the cards, reports the plan, applies it, and rewrites the page
 * file only if the file on disk still holds the bytes it started from.
 */
#include "repert/Importation.h"

#include "repert/Lecture.h"
#include "store/Ecrivain.h"
#include "store/Fichiers.h"
#include "store/Import.h"
#include "store/Messages.h"
#include "store/Repere.h"
#include "store/Tableur.h"

namespace repert {
namespace {

// The line of each "<!r>" of the page: card k is the k-th.
std::vector<int> LignesDesFiches(std::string_view page)
{
    // Lines count from 1 and advance on each LF, so CR LF ends give the same count.
    std::vector<int> lignes;
    int ligne = 1;
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (page[i] == '\n')
            ++ligne;
        else if (page[i] == '<' && tessaline::EstRepere(page, i) && page[i + 2] == 'r')
            lignes.push_back(ligne);
    }
    return lignes;
}

} // namespace

std::vector<Remarque> RemarquesDoublons(std::string_view page)
{
    // The path is left empty, since the store is only read here.
    const auto stade = Charge({}, std::string(page));
    const std::vector<int> lignes = LignesDesFiches(page);
    std::vector<Remarque> remarques;
    for (const tessaline::DoublonRepertoire& d : tessaline::DoublonsDuRepertoire(*stade)) {
        tessaline::Ressemblance r;
        r.Fiche = d.Autre;
        r.ParTelephone = d.ParTelephone;
        const int ligne
            = d.Fiche <= static_cast<int>(lignes.size()) ? lignes[static_cast<std::size_t>(d.Fiche - 1)] : 0;
        remarques.push_back(
            {ligne,
             "remarque : la fiche " + std::to_string(d.Fiche) + " est un " + tessaline::DecritDoublon(*stade, r)});
    }
    return remarques;
}

int ImporteCsv(const std::string& page, std::string octets, const std::string& fichier, std::string_view csv,
               const OptionsImport& options, std::ostream& sortie, std::ostream& erreurs)
{
    // Any fault stops the import before the page is loaded: a file that cannot be read at all, or
    // even one unreadable line, adds nothing and returns 1.
    const tessaline::LectureCSV lecture = tessaline::LitCSV(csv);
    if (!lecture.Lisible || !lecture.Illisibles.empty()) {
        if (!lecture.Lisible)
            erreurs << fichier << ':' << lecture.Erreur.Ligne << ": " << lecture.Erreur.Raison << '\n';
        for (const tessaline::ProblemeCSV& p : lecture.Illisibles)
            erreurs << fichier << ':' << p.Ligne << ": ligne illisible : " << p.Raison << '\n';
        erreurs << "repert : " << fichier << " ne peut être importé : rien n'est ajouté\n";
        return 1;
    }

    // A copy of the bytes as read is kept because `octets` is moved into the store; it is compared
    // with the file on disk before writing.
    const std::string lue = octets;
    const auto stade = Charge(page, std::move(octets));
    const tessaline::PlanImport plan = tessaline::PrepareImport(*stade, lecture);
    std::vector<bool> garder;
    // `garder` runs parallel to plan.Cartes: a card is dropped only when SansDoublons is set and
    // the card has a possible duplicate.
    for (const tessaline::CarteImportee& c : plan.Cartes)
        garder.push_back(!(options.SansDoublons && c.Doublon.Existe()));

    sortie << tessaline::DecritLecture(fichier, lecture) << " : "
           << tessaline::messages::NombreDeFiches(static_cast<int>(plan.Cartes.size())) << '\n';
    if (!lecture.ColonnesIgnorees.empty()) {
        sortie << "  colonnes ignorées :";
        for (const std::string& c : lecture.ColonnesIgnorees)
            sortie << " « " << c << " »";
        sortie << '\n';
    }
    if (!lecture.Retablies.empty())
        sortie << "  " << tessaline::DecritRetablies(lecture) << '\n';
    for (const tessaline::ValeurRetablie& v : lecture.Retablies)
        sortie << fichier << ':' << v.Ligne << ": " << tessaline::DecritRetablie(v) << '\n';
    for (std::size_t i = 0; i < plan.Cartes.size(); ++i) {
        const tessaline::CarteImportee& c = plan.Cartes[i];
        if (c.Doublon.Existe())
            sortie << fichier << ':' << c.Ligne << ": " << tessaline::DecritDoublon(*stade, c.Doublon)
                   << (garder[i] ? "" : " : laissée de côté") << '\n';
    }
    for (const tessaline::PartImport& p : tessaline::Repartition(plan, garder))
        sortie << "  " << tessaline::DecritPart(p) << '\n';

    const tessaline::ResultatImport resultat = tessaline::Importe(*stade, plan, garder);
    if (!resultat.Fait) {
        erreurs << "repert : " << resultat.Message << '\n';
        return 1;
    }
    // The new page is built by walking the page as read, with the store's cards as they are after
    // the import.
    const std::string nouvelle = tessaline::ConstruitPage(*stade, stade->PageLue);
    const std::string ajout
        = tessaline::messages::NombreDeFiches(resultat.Ajoutees) + (resultat.Ajoutees > 1 ? " ajoutées" : " ajoutée");
    // A trial run reports and returns 0 before the disk check, so nothing is written.
    if (options.Essai) {
        sortie << page << " : " << ajout << " (essai : rien n'est écrit)\n";
        return 0;
    }
    // Read, imported and written at once; but another program may have changed the page meanwhile.
    std::string maintenant;
    if (!tessaline::LitTout(page, maintenant) || maintenant != lue) {
        erreurs << "repert : la page " << page << " a changé sur le disque pendant l'import : rien n'est écrit\n";
        return 1;
    }
    // Exit code 2 marks a write that fails, against 1 for a refused or stale import.
    if (!tessaline::RemplaceFichier(page, nouvelle)) {
        erreurs << "repert : " << tessaline::messages::Complete(tessaline::messages::NePeutCreer, {page}) << '\n';
        return 2;
    }
    sortie << page << " : écrite, " << ajout << '\n';
    return 0;
}

} // namespace repert
