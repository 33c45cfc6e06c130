#include "Export.h"

#include "Fichiers.h"

namespace tessaline {

void EcritChampCSV(std::string& sortie, const std::string& champ)
{
    // Nothing is quoted, so the separator and line ends may not appear in a value.
    for (char c : champ)
        sortie += (c == ';' || c == '\n' || c == '\r') ? ' ' : c;
    sortie += ';';
}

std::string ContenuCSV(const Tstade& stade)
{
    std::string sortie;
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
