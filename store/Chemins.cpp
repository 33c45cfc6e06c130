#include "Chemins.h"

#include <algorithm>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace tessaline {

#ifdef _WIN32
std::wstring TexteLarge(const std::string& texte)
{
    if (texte.empty())
        return {};
    const int taille = static_cast<int>(texte.size());
    for (const UINT page : {UINT(CP_UTF8), UINT(CP_ACP)}) {
        const DWORD drapeaux = page == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
        const int n = MultiByteToWideChar(page, drapeaux, texte.data(), taille, nullptr, 0);
        if (n <= 0)
            continue;
        std::wstring large(static_cast<std::size_t>(n), L'\0');
        MultiByteToWideChar(page, drapeaux, texte.data(), taille, large.data(), n);
        return large;
    }
    return {};
}

std::string DepuisLarge(const std::wstring& texte)
{
    const std::u8string utf8 = std::filesystem::path(texte).u8string();
    return std::string(utf8.begin(), utf8.end());
}
#endif

std::filesystem::path CheminNatif(const std::string& chemin)
{
#ifdef _WIN32
    return std::filesystem::path(TexteLarge(chemin));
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

std::string RepertoireCourant()
{
    std::error_code erreur;
    const auto courant = std::filesystem::current_path(erreur);
    if (erreur)
        return {};
#ifdef _WIN32
    return DepuisLarge(courant.native());
#else
    return courant.native();
#endif
}

} // namespace tessaline
