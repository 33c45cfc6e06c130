#include "store/Export.h"

#include "store/Encodage.h"
#include "store/Fichiers.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

namespace tessaline {

namespace {

// A value as the export writes it: `octets` itself when decoding and encoding
// again would give the same bytes, else the converted text kept in `convertis`.
const std::string& TexteExporte(const std::string& octets, Encodage encodage, std::deque<std::string>& convertis)
{
    bool intact = octets.find('&') == std::string::npos;
    if (intact && encodage == Encodage::Utf8) {
        // In a UTF-8 page a byte that is no UTF-8 is read as Windows-1252.
        char32_t c = 0;
        for (std::size_t i = 0; intact && i < octets.size();)
            if (static_cast<unsigned char>(octets[i]) < 0x80)
                ++i;
            else
                intact = LitUtf8(octets, i, c);
    }
    if (intact)
        return octets;
    return convertis.emplace_back(EncodeCaracteres(DecodeValeur(octets, encodage), encodage));
}

} // namespace

std::string ContenuCSV(const Tstade& stade)
{
    // The text the fields show (references resolved), in the page's own
    // encoding. Then in plain passes, each at the speed of copying bytes: the
    // values are measured, copied to their places, the forbidden bytes of the
    // whole text turned into spaces at once, then the separators and the line
    // ends written between the values.
    const Encodage encodage = stade.EncodagePage.Choisi;
    std::deque<std::string> convertis;
    std::vector<const std::string*> valeurs;
    valeurs.reserve(static_cast<std::size_t>(std::max(stade.NbFiches, 0)) * TousLesChamps.size());
    std::size_t taille = 0;
    for (int i = 1; i <= stade.NbFiches; ++i) {
        const Tfiches& fiche = stade.Fiches[static_cast<std::size_t>(i)];
        for (Champ champ : TousLesChamps) {
            valeurs.push_back(&TexteExporte(Texte(fiche, champ), encodage, convertis));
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
        for (char* c = sortie.data();
             (c = static_cast<char*>(std::memchr(c, interdit, static_cast<std::size_t>(fin - c)))) != nullptr; ++c)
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
