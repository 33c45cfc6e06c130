#include "store/FicheImprimee.h"

#include "store/Encodage.h"

#include <array>
#include <cstddef>
#include <utility>

namespace tessaline {
namespace {

constexpr std::size_t LongueurMax = 68; // longest line left unwrapped
constexpr std::size_t ColonneCoupure = 55; // lowest column searched for a space
const std::u32string Retrait(16, U' ');
const std::string LigneBlanche = " ";

// Removes every "<...>". A ">" that comes before the next "<" is text: the tag
// ends at the first ">" after its "<", so removal always goes forward and ends.
std::u32string SansBalises(std::u32string texte)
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
std::vector<std::u32string> DecoupeRetours(const std::u32string& texte)
{
    std::vector<std::u32string> lignes;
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
std::size_t Coupure(const std::u32string& ligne)
{
    for (std::size_t colonne = LongueurMax; colonne >= ColonneCoupure; --colonne)
        if (ligne[colonne - 1] == ' ')
            return colonne;
    return ColonneCoupure;
}

} // namespace

std::vector<std::string> ImprimeChamp(const std::string& utf8)
{
    // Columns count characters, not bytes.
    std::u32string texte;
    if (!DepuisUtf8(utf8, texte))
        texte = DecodeOctets(utf8, Encodage::Utf8);
    std::vector<std::u32string> lignes = DecoupeRetours(SansBalises(std::move(texte)));
    // Only the first line is wrapped, with each piece it gives; the lines the
    // value's own line ends made stay as they are.
    for (std::size_t i = 0; lignes[i].size() > LongueurMax; ++i) {
        const std::size_t coupure = Coupure(lignes[i]);
        std::u32string reste = lignes[i].substr(coupure);
        lignes[i].resize(coupure);
        lignes.insert(lignes.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(reste));
    }
    std::vector<std::string> sortie;
    sortie.reserve(lignes.size());
    for (std::size_t i = 0; i < lignes.size(); ++i)
        sortie.push_back(EnUtf8(i == 0 ? lignes[i] : Retrait + lignes[i]));
    return sortie;
}

std::vector<std::string> LignesFiche(const Tstade& stade, const std::string& compteur)
{
    const Tfiches& fiche = stade.Courante();
    const auto valeur = [&](Champ champ) { return DecodeValeurUtf8(Texte(fiche, champ), stade.EncodagePage.Choisi); };
    // The path and the counter are the program's own text, already UTF-8.
    const std::array<std::pair<const char*, std::string>, 10> entrees = {{
        {"  Fichier     : ", stade.FichierSource},
        {"  Fiche n°    :  ", compteur},
        {"  Rubrique    : ", valeur(Champ::Rubrique)},
        {"  Intitule    : ", valeur(Champ::Intitule)},
        {"  Adresse     : ", valeur(Champ::Adresse)},
        {"  Description : ", valeur(Champ::Description)},
        {"  Telephone   : ", valeur(Champ::Telephone)},
        {"  Fax         : ", valeur(Champ::Fax)},
        {"  E-Mail      : ", valeur(Champ::Email)},
        {"  Site Web    : ", valeur(Champ::SiteWeb)},
    }};
    std::vector<std::string> lignes(15, LigneBlanche);
    for (std::size_t i = 0; i < entrees.size(); ++i) {
        if (i > 0)
            lignes.insert(lignes.end(), 2, LigneBlanche);
        for (auto& ligne : ImprimeChamp(entrees[i].first + entrees[i].second))
            lignes.push_back(std::move(ligne));
    }
    return lignes;
}

} // namespace tessaline
