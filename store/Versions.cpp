#include "Versions.h"

#include "Chemins.h"
#include "Fichiers.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

namespace tessaline {
namespace {

// What the names of one page's versions begin with: the page's name, then a
// mark of its full path.
std::string Prefixe(const std::string& page)
{
    std::error_code erreur;
    const auto natif = CheminNatif(page);
    const std::string complet = std::filesystem::absolute(natif, erreur).lexically_normal().string();
    std::uint32_t marque = 2166136261u; // FNV-1a
    for (unsigned char c : complet)
        marque = (marque ^ c) * 16777619u;
    char hexa[9];
    std::snprintf(hexa, sizeof hexa, "%08x", static_cast<unsigned>(marque));
    return natif.stem().string() + "_" + hexa + "_";
}

std::string Horodatage(std::chrono::system_clock::time_point quand)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(quand);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(quand.time_since_epoch()).count() % 1000;
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    char texte[32];
    std::strftime(texte, sizeof texte, "%Y-%m-%d_%H-%M-%S", &local);
    char millis[8];
    std::snprintf(millis, sizeof millis, "-%03d", static_cast<int>(ms));
    return std::string(texte) + millis;
}

} // namespace

std::string CheminVersions(const Tstade& stade)
{
    if (stade.RepertoireAppli.empty())
        return DossierVersions;
    return stade.RepertoireAppli + "\\" + DossierVersions;
}

std::vector<std::string> VersionsDe(const Tstade& stade, const std::string& page)
{
    const std::string prefixe = Prefixe(page);
    std::vector<std::string> noms;
    std::error_code erreur;
    for (std::filesystem::directory_iterator it(CheminNatif(CheminVersions(stade)), erreur), fin; !erreur && it != fin;
         it.increment(erreur)) {
        const std::string nom = it->path().filename().string();
        if (nom.rfind(prefixe, 0) == 0 && it->is_regular_file(erreur))
            noms.push_back(nom);
    }
    // The date and time in the names sort as the versions came.
    std::sort(noms.rbegin(), noms.rend());
    std::vector<std::string> chemins;
    for (const std::string& nom : noms)
        chemins.push_back(CheminVersions(stade) + "\\" + nom);
    return chemins;
}

bool GardeVersion(const Tstade& stade, const std::string& page, std::string_view octets,
                  std::chrono::system_clock::time_point quand)
{
    // Without an application directory there is no place of the program's own.
    if (stade.RepertoireAppli.empty())
        return true;
    std::vector<std::string> gardees = VersionsDe(stade, page);
    bool identique = false;
    if (!gardees.empty() && MemesOctets(gardees.front(), octets, identique) && identique)
        return true;
    std::error_code erreur;
    std::filesystem::create_directories(CheminNatif(CheminVersions(stade)), erreur);
    const std::string nom = Prefixe(page) + Horodatage(quand) + CheminNatif(page).extension().string();
    const std::string chemin = CheminVersions(stade) + "\\" + nom;
    if (!RemplaceFichier(chemin, octets))
        return false;
    gardees.insert(gardees.begin(), chemin);
    for (std::size_t i = VersionsGardees; i < gardees.size(); ++i)
        std::filesystem::remove(CheminNatif(gardees[i]), erreur);
    return true;
}

} // namespace tessaline
