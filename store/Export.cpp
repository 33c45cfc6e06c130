#include "Export.h"

#include "Fichiers.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tessaline {

namespace {

// Nothing is quoted, so the separator and line ends may not appear in a value:
// they become spaces. Copies `champ` to `sortie` and returns the end; a loop
// the compiler vectorises.
char* CopieChampCSV(char* sortie, const std::string& champ)
{
    const char* octets = champ.data();
    const std::size_t taille = champ.size();
    for (std::size_t i = 0; i < taille; ++i) {
        const char c = octets[i];
        sortie[i] = ((c == ';') | (c == '\n') | (c == '\r')) ? ' ' : c;
    }
    sortie[taille] = ';';
    return sortie + taille + 1;
}

} // namespace

void EcritChampCSV(std::string& sortie, const std::string& champ)
{
    const std::size_t debut = sortie.size();
    sortie.resize(debut + champ.size() + 1);
    CopieChampCSV(sortie.data() + debut, champ);
}

std::string ContenuCSV(const Tstade& stade)
{
    // In plain passes, each at the speed of copying bytes: the values are found
    // and measured, copied to their places, the forbidden bytes of the whole
    // text turned into spaces at once, then the separators and the line ends
    // written between the values.
    std::vector<const std::string*> valeurs;
    valeurs.reserve(static_cast<std::size_t>(std::max(stade.NbFiches, 0)) * TousLesChamps.size());
    std::size_t taille = 0;
    for (int i = 1; i <= stade.NbFiches; ++i) {
        const Tfiches& fiche = stade.Fiches[static_cast<std::size_t>(i)];
        for (Champ champ : TousLesChamps) {
            valeurs.push_back(&Texte(fiche, champ));
            taille += valeurs.back()->size() + 1;
        }
        taille += 2;
    }
    std::string sortie(taille, ' ');
    char* p = sortie.data();
    for (std::size_t k = 0; k < valeurs.size(); ++k) {
        std::memcpy(p, valeurs[k]->data(), valeurs[k]->size());
        p += valeurs[k]->size() + 1 + (k % TousLesChamps.size() == TousLesChamps.size() - 1 ? 2 : 0);
    }
    // Rare bytes, found by the C library's vectorised search.
    char* const fin = sortie.data() + sortie.size();
    for (const char interdit : {';', '\n', '\r'})
        for (char* c = sortie.data(); (c = static_cast<char*>(std::memchr(c, interdit, static_cast<std::size_t>(fin - c)))) != nullptr; ++c)
            *c = ' ';
    p = sortie.data();
    for (std::size_t k = 0; k < valeurs.size(); ++k) {
        p += valeurs[k]->size();
        *p++ = ';';
        if (k % TousLesChamps.size() == TousLesChamps.size() - 1) {
            *p++ = '\r';
            *p++ = '\n';
        }
    }
    return sortie;
}

bool EcritFichierCSV(const Tstade& stade, const std::string& chemin)
{
    // Replaced whole, so that a failed export leaves no half-written file.
    return RemplaceFichier(chemin, ContenuCSV(stade));
}

} // namespace tessaline
