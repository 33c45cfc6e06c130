/*
 * Converts the program's stored paths to file-system paths and back, splits them into folder and
 * name, and picks the folder the program works in. Text is held as UTF-8 with "\" as separator;
 * CheminNatif, and on Windows TexteLarge and DepuisLarge, convert between that text and the file
 * system. RepertoireApplication combines PaquetInstalle and DossierUtilisateur and, on a first
 * run, copies the installed package into the user's folder. Any failure there comes back as an
 * empty path, not an exception.
 */
#include "store/Chemins.h"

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
    // A zero length is an error for MultiByteToWideChar, so empty text returns here before either
    // code page is tried.
    if (texte.empty())
        return {};
    const int taille = static_cast<int>(texte.size());
    // UTF-8 is tried strictly first, so invalid bytes make it fail and the system code page takes
    // the text; when both fail the result is empty.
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
    // Example: for "a\b\" the loop steps past the final "\" and stops at fin 2, giving the folder
    // "a\" and the name "b\".
    do {
        --fin;
    } while (fin > 0 && !EstSeparateur(valeur[fin - 1]));
    // No separator before the last character, as in "x\": the whole value is the name.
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
    // debutNom is the index just after the last separator, or 0 without one. For "a\b.htm" it is
    // 2, and the dot at 3 gives "a\b.csv". For "d.x\p" the dot at 1 lies in the folder, giving
    // "d.x\p.csv".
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
    return DepuisLarge(courant.native());
#else
    return courant.native();
#endif
}

std::filesystem::path PaquetInstalle(const std::filesystem::path& dossierProgramme)
{
    namespace fs = std::filesystem;
    const fs::path programme = dossierProgramme.lexically_normal();
    // A trailing separator leaves no file name, so its parent is taken. "/usr/bin/" becomes
    // "/usr/bin", whose package is "/usr/share/tessaline".
    const fs::path bin = programme.has_filename() ? programme : programme.parent_path();
    if (bin.filename() != "bin")
        return {};
    const fs::path paquet = bin.parent_path() / "share" / "tessaline";
    std::error_code erreur;
    return fs::is_directory(paquet / "html", erreur) ? paquet : fs::path();
}

std::filesystem::path DossierUtilisateur(const std::filesystem::path& maison, const std::filesystem::path& documents)
{
    std::error_code erreur;
    // equivalent reports false on an error, such as a home folder that cannot be reached, so the
    // documents folder is then used.
    if (!documents.empty() && std::filesystem::is_directory(documents, erreur)
        && !std::filesystem::equivalent(documents, maison, erreur))
        return documents / "Tessaline";
    return maison / "Tessaline";
}

std::filesystem::path RepertoireApplication(const std::filesystem::path& dossierProgramme,
                                            const std::filesystem::path& maison, const std::filesystem::path& documents)
{
    namespace fs = std::filesystem;
    const fs::path paquet = PaquetInstalle(dossierProgramme);
    if (paquet.empty() || maison.empty())
        return {};
    const fs::path dossier = DossierUtilisateur(maison, documents);
    std::error_code erreur;
    if (fs::is_directory(dossier, erreur) && !fs::is_empty(dossier, erreur))
        return dossier;
    // First run: the whole package, or nothing to work in.
    const bool cree = !fs::exists(dossier, erreur);
    fs::create_directories(dossier, erreur);
    // Whatever create_directories reported, anything but a directory at that path ends as an
    // error.
    if (!erreur && !fs::is_directory(dossier, erreur))
        erreur = std::make_error_code(std::errc::not_a_directory);
    // A default-built iterator is the end, so after an error the loop does not run.
    auto it = erreur ? fs::recursive_directory_iterator() : fs::recursive_directory_iterator(paquet, erreur);
    // The error_code overloads set erreur instead of throwing; the first failure stops the copy.
    for (; !erreur && it != fs::recursive_directory_iterator(); it.increment(erreur)) {
        const fs::path cible = dossier / fs::relative(it->path(), paquet, erreur);
        if (erreur)
            break;
        if (it->is_directory(erreur))
            fs::create_directories(cible, erreur);
        else
            fs::copy_file(it->path(), cible, fs::copy_options::skip_existing, erreur);
    }
    if (erreur) {
        std::error_code ignore;
        if (cree)
            fs::remove_all(dossier, ignore);
        // Empty keeps the program in its current directory.
        return {};
    }
    return dossier;
}

} // namespace tessaline
