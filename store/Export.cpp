#include "Export.h"

#include "Fichiers.h"

namespace tessaline {

std::string NomExportPropose(const std::string& fichierSource)
{
    const auto point = fichierSource.find('.');
    if (point == std::string::npos)
        return "csv";
    return fichierSource.substr(0, point + 1) + "csv";
}

void EcritChampCSV(std::string& sortie, const std::string& champ)
{
    // Nothing is quoted, so the separator and line ends may not appear in a
    // value. Copied whole, then mended in place: a loop the compiler vectorises.
    const std::size_t debut = sortie.size();
    sortie += champ;
    for (auto c = sortie.begin() + static_cast<std::ptrdiff_t>(debut); c != sortie.end(); ++c)
        *c = (*c == ';' || *c == '\n' || *c == '\r') ? ' ' : *c;
    sortie += ';';
}

std::string ContenuCSV(const Tstade& stade)
{
    std::size_t taille = 0;
    for (int i = 1; i <= stade.NbFiches; ++i)
        for (Champ champ : TousLesChamps)
            taille += Texte(stade.Fiches[static_cast<std::size_t>(i)], champ).size() + 1;
    std::string sortie;
    sortie.reserve(taille + 2 * static_cast<std::size_t>(stade.NbFiches));
    for (int i = 1; i <= stade.NbFiches; ++i) {
        const Tfiches& fiche = stade.Fiches[static_cast<std::size_t>(i)];
        for (Champ champ : TousLesChamps)
            EcritChampCSV(sortie, Texte(fiche, champ));
        sortie += "\r\n";
    }
    return sortie;
}

bool EcritFichierCSV(const Tstade& stade, const std::string& chemin)
{
    // Replaced whole, so that a failed export leaves no half-written file.
    return RemplaceFichier(chemin, ContenuCSV(stade));
}

} // namespace tessaline
