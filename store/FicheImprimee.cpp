#include "FicheImprimee.h"

#include <array>
#include <cstddef>
#include <utility>

namespace tessaline {
namespace {

constexpr std::size_t LongueurMax = 68;    // longest line left unwrapped
constexpr std::size_t ColonneCoupure = 55; // lowest column searched for a space
const std::string Retrait(16, ' ');
const std::string LigneBlanche = " ";

// Removes every "<...>". A ">" that comes before the next "<" is text: the tag
// ends at the first ">" after its "<", so removal always goes forward and ends.
std::string SansBalises(std::string texte)
{
    for (;;) {
        const auto debut = texte.find('<');
        if (debut == std::string::npos)
            break;
        const auto fin = texte.find('>', debut + 1);
        if (fin == std::string::npos)
            break;
        texte.erase(debut, fin - debut + 1);
    }
    return texte;
}

// Lines end at CR; a LF right after a CR belongs to the line end, and a value
// that ends with a line end has no empty last line.
std::vector<std::string> DecoupeRetours(const std::string& texte)
{
    std::vector<std::string> lignes;
    std::size_t debut = 0;
    for (;;) {
        const auto cr = texte.find('\r', debut);
        if (cr == std::string::npos) {
            lignes.push_back(texte.substr(debut));
            break;
        }
        lignes.push_back(texte.substr(debut, cr - debut));
        debut = cr + 1;
        if (debut < texte.size() && texte[debut] == '\n')
            ++debut;
        if (debut >= texte.size())
            break;
    }
    return lignes;
}

// Cuts after the last space of columns 68 down to 55 (1-based), else after 55.
std::size_t Coupure(const std::string& ligne)
{
    for (std::size_t colonne = LongueurMax; colonne >= ColonneCoupure; --colonne)
        if (ligne[colonne - 1] == ' ')
            return colonne;
    return ColonneCoupure;
}

} // namespace

std::vector<std::string> ImprimeChamp(const std::string& texte)
{
    std::vector<std::string> lignes = DecoupeRetours(SansBalises(texte));
    // Only the first line is wrapped, with each piece it gives; the lines the
    // value's own line ends made stay as they are.
    for (std::size_t i = 0; lignes[i].size() > LongueurMax; ++i) {
        const std::size_t coupure = Coupure(lignes[i]);
        std::string reste = lignes[i].substr(coupure);
        lignes[i].resize(coupure);
        lignes.insert(lignes.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(reste));
    }
    for (std::size_t i = 1; i < lignes.size(); ++i)
        lignes[i].insert(0, Retrait);
    return lignes;
}

std::vector<std::string> LignesFiche(const Tstade& stade, const std::string& compteur)
{
    const Tfiches& fiche = stade.Courante();
    const std::array<std::pair<const char*, const std::string*>, 10> entrees = {{
        {"  Fichier     : ", &stade.FichierSource},
        {"  Fiche n\xB0    :  ", &compteur},
        {"  Rubrique    : ", &fiche.Rubrique},
        {"  Intitule    : ", &fiche.Intitule},
        {"  Adresse     : ", &fiche.Adresse},
        {"  Description : ", &fiche.Description},
        {"  Telephone   : ", &fiche.Telephone},
        {"  Fax         : ", &fiche.Fax},
        {"  E-Mail      : ", &fiche.Email},
        {"  Site Web    : ", &fiche.SiteWeb},
    }};
    std::vector<std::string> lignes(15, LigneBlanche);
    for (std::size_t i = 0; i < entrees.size(); ++i) {
        if (i > 0)
            lignes.insert(lignes.end(), 2, LigneBlanche);
        for (auto& ligne : ImprimeChamp(entrees[i].first + *entrees[i].second))
            lignes.push_back(std::move(ligne));
    }
    return lignes;
}

} // namespace tessaline
