#pragma once
// Previous versions of the directory pages: before a save replaces a page, the
// page as it was is kept in the folder "sauvegardes" of the application
// directory (never beside the page: the site's folders get published).

#include "store/Encodage.h"
#include "store/Tstade.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline {

inline constexpr const char* DossierVersions = "sauvegardes";
inline constexpr std::size_t VersionsGardees = 20;

// The folder: RepertoireAppli, "\", sauvegardes.
std::string CheminVersions(const Tstade& stade);

// Keeps `octets`, the page `page` as it stands before a save, named after the
// page (its name and a mark of its full path, so that two pages of the same
// name stay apart) and `quand`; not when the newest version kept holds the
// same bytes. Only the newest VersionsGardees stay. False when it could not
// be written.
bool GardeVersion(const Tstade& stade, const std::string& page, std::string_view octets,
                  std::chrono::system_clock::time_point quand);

// The paths of the versions kept of `page`, the newest first.
std::vector<std::string> VersionsDe(const Tstade& stade, const std::string& page);

// A kept version as the list of versions shows it.
struct VersionGardee {
    std::string Chemin;
    std::string Quand; // "17/12/2026 10:15:03", local time, from the name (in UTC)
    std::uintmax_t Taille = 0;
    std::int32_t NbFiches = 0;
};
// The versions kept of `page`, the newest first, each read to count its cards.
std::vector<VersionGardee> DecritVersions(const Tstade& stade, const std::string& page);

// The cards of the version at `chemin`, read as the editor reads a page, their
// text in `encodage` (the open page's: a version written in another encoding
// is converted, character by character). False when it cannot be read.
bool CartesDeVersion(const std::string& chemin, Encodage encodage, std::vector<Tfiches>& cartes);

} // namespace tessaline
