#include "Fichiers.h"

#include "Chemins.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace tessaline {
namespace {

bool Ecrit(const std::filesystem::path& chemin, std::string_view octets)
{
    std::ofstream sortie(chemin, std::ios::binary | std::ios::trunc);
    if (!sortie)
        return false;
    sortie.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    sortie.flush();
    return static_cast<bool>(sortie);
}

// Opens a file for reading and tells its size; false for an empty path, a
// folder, or a file that cannot be opened.
bool Ouvre(const std::string& chemin, std::ifstream& entree, std::streamoff& taille)
{
    if (chemin.empty())
        return false;
    const auto natif = CheminNatif(chemin);
    std::error_code erreur;
    if (std::filesystem::is_directory(natif, erreur))
        return false;
    entree.open(natif, std::ios::binary);
    if (!entree)
        return false;
    entree.seekg(0, std::ios::end);
    taille = entree.tellg();
    entree.seekg(0, std::ios::beg);
    return taille >= 0;
}

} // namespace

bool LitTout(const std::string& chemin, std::string& octets)
{
    std::ifstream entree;
    std::streamoff taille = 0;
    if (!Ouvre(chemin, entree, taille))
        return false;
    octets.resize(static_cast<std::size_t>(taille));
    entree.read(octets.data(), taille);
    return static_cast<bool>(entree) || entree.gcount() == taille;
}

bool MemesOctets(const std::string& chemin, std::string_view octets, bool& identiques)
{
    identiques = false;
    std::ifstream entree;
    std::streamoff taille = 0;
    if (!Ouvre(chemin, entree, taille))
        return false;
    if (static_cast<std::size_t>(taille) != octets.size())
        return true;
    std::vector<char> morceau(std::min<std::size_t>(octets.size(), 64 * 1024));
    for (std::size_t lus = 0; lus < octets.size();) {
        const std::size_t n = std::min(morceau.size(), octets.size() - lus);
        if (!entree.read(morceau.data(), static_cast<std::streamsize>(n)))
            return false;
        if (std::memcmp(morceau.data(), octets.data() + lus, n) != 0)
            return true;
        lus += n;
    }
    identiques = true;
    return true;
}

bool EcritTout(const std::string& chemin, std::string_view octets)
{
    if (chemin.empty())
        return false;
    return Ecrit(CheminNatif(chemin), octets);
}

bool RemplaceFichier(const std::string& chemin, std::string_view octets)
{
    if (chemin.empty())
        return false;
    const auto cible = CheminNatif(chemin);
    std::error_code erreur;
    if (std::filesystem::is_directory(cible, erreur))
        return false;
    std::random_device alea;
    auto provisoire = cible;
    provisoire += ".tl" + std::to_string(alea() % 1000000) + ".tmp";
    if (!Ecrit(provisoire, octets)) {
        std::filesystem::remove(provisoire, erreur);
        return false;
    }
    std::filesystem::rename(provisoire, cible, erreur);
    if (erreur) {
        std::filesystem::remove(provisoire, erreur);
        return false;
    }
    return true;
}

} // namespace tessaline
