#pragma once
// Faults injected into the core's file layer: the n-th call of one step of a
// file replacement fails as the system fails it (no permission, a full disk, a
// disk error), and writes can be cut into short pieces as a nearly full disk
// cuts them.

#include "store/FichiersSysteme.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

namespace pannes {

using tessaline::systeme::AppelsFichier;
using tessaline::systeme::AppelsReels;
using tessaline::systeme::Poignee;

enum class Etape { Cree, Ecrit, Vide, Ferme, Renomme, VideDossier, Ouvre, Tronque, Aucune };

struct Panne {
    Etape etape = Etape::Aucune;
    int numero = 1; // the call of that step that fails, counted from 1
    std::size_t morceau = 0; // at most this many bytes a write; 0: as many as asked
};

struct Etat {
    Panne panne;
    std::array<int, 8> appels{};
};

inline Etat& Courant()
{
    static Etat etat;
    return etat;
}

// Counts the call; true when it is the one to fail.
inline bool Frappe(Etape etape, int code)
{
    Etat& e = Courant();
    if (etape != e.panne.etape || ++e.appels[static_cast<std::size_t>(etape)] != e.panne.numero)
        return false;
    errno = code;
    return true;
}

inline const AppelsFichier& AppelsEnPanne()
{
    static const AppelsFichier table{
        [](const std::filesystem::path& chemin, Poignee& p) {
            return !Frappe(Etape::Cree, EACCES) && AppelsReels().Cree(chemin, p);
        },
        [](Poignee p, const char* octets, std::size_t taille, std::size_t& ecrits) {
            if (Frappe(Etape::Ecrit, ENOSPC))
                return false;
            const std::size_t morceau = Courant().panne.morceau;
            return AppelsReels().Ecrit(p, octets, morceau ? std::min(taille, morceau) : taille, ecrits);
        },
        [](Poignee p) { return !Frappe(Etape::Vide, EIO) && AppelsReels().Vide(p); },
        [](Poignee p) {
            // The handle is released all the same, as a real failed close does.
            const bool ferme = AppelsReels().Ferme(p);
            return !Frappe(Etape::Ferme, EIO) && ferme;
        },
        [](const std::filesystem::path& de, const std::filesystem::path& vers) {
            return !Frappe(Etape::Renomme, EACCES) && AppelsReels().Renomme(de, vers);
        },
        [](const std::filesystem::path& dossier) {
            return !Frappe(Etape::VideDossier, EIO) && AppelsReels().VideDossier(dossier);
        },
        [](const std::filesystem::path& chemin, Poignee& p) {
            return !Frappe(Etape::Ouvre, EACCES) && AppelsReels().Ouvre(chemin, p);
        },
        [](Poignee p, std::uint64_t taille) {
            return !Frappe(Etape::Tronque, EIO) && AppelsReels().Tronque(p, taille);
        },
    };
    return table;
}

inline void Installe(const Panne& panne)
{
    Courant() = Etat{panne, {}};
    tessaline::systeme::Appels() = AppelsEnPanne();
}

inline void Retire()
{
    tessaline::systeme::Appels() = AppelsReels();
}

// For a program run by the tests: "etape:numero[:morceau]", the step by name.
inline bool Lit(const std::string& texte, Panne& panne)
{
    static const char* const noms[] = {"cree", "ecrit", "vide", "ferme", "renomme", "videdossier", "ouvre", "tronque"};
    const auto deux = texte.find(':');
    if (deux == std::string::npos)
        return false;
    const std::string nom = texte.substr(0, deux);
    for (std::size_t k = 0; k < std::size(noms); ++k)
        if (nom == noms[k])
            panne.etape = static_cast<Etape>(k);
    if (panne.etape == Etape::Aucune)
        return false;
    std::size_t fin = 0;
    panne.numero = std::stoi(texte.substr(deux + 1), &fin);
    const auto reste = texte.substr(deux + 1 + fin);
    if (!reste.empty() && reste[0] == ':')
        panne.morceau = static_cast<std::size_t>(std::stoul(reste.substr(1)));
    return true;
}

} // namespace pannes
