#include "Chemins.h"

#include <algorithm>

namespace tessaline {

std::filesystem::path CheminNatif(const std::string& chemin)
{
#ifdef _WIN32
    return std::filesystem::path(std::u8string(chemin.begin(), chemin.end()));
#else
    std::string s = chemin;
    std::replace(s.begin(), s.end(), '\\', '/');
    return std::filesystem::path(s);
#endif
}

bool EstSeparateur(char c)
{
#ifdef _WIN32
    return c == '\\';
#else
    return c == '\\' || c == '/';
#endif
}

void DecoupeChemin(const std::string& valeur, std::string& dossier, std::string& nom)
{
    if (std::none_of(valeur.begin(), valeur.end(), EstSeparateur)) {
        dossier.clear();
        nom = valeur;
        return;
    }
    // At least one character moves, so the folder keeps its separator and a
    // final separator of the value goes to the name.
    std::size_t fin = valeur.size();
    do {
        --fin;
    } while (fin > 0 && !EstSeparateur(valeur[fin - 1]));
    if (fin == 0) {
        dossier.clear();
        nom = valeur;
        return;
    }
    dossier = valeur.substr(0, fin);
    nom = valeur.substr(fin);
}

std::string CheminCsvPropose(const std::string& page)
{
    const auto separateur = std::find_if(page.rbegin(), page.rend(), EstSeparateur);
    const std::size_t debutNom = static_cast<std::size_t>(page.rend() - separateur);
    const std::size_t point = page.rfind('.');
    // A name that starts with its only dot (".htaccess") has no extension.
    if (point == std::string::npos || point <= debutNom)
        return page + ".csv";
    return page.substr(0, point) + ".csv";
}

std::string RepertoireCourant()
{
    std::error_code erreur;
    const auto courant = std::filesystem::current_path(erreur);
    if (erreur)
        return {};
#ifdef _WIN32
    const std::u8string utf8 = courant.u8string();
    return std::string(utf8.begin(), utf8.end());
#else
    return courant.native();
#endif
}

} // namespace tessaline
