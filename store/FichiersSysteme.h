#pragma once
// The system steps of a file replacement, as a table of calls. The program
// never changes it; the tests put their own calls in its place to make each
// step fail in turn (a disk error, a full disk, a write cut short).

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace tessaline::systeme {

// A file descriptor, or a Windows HANDLE.
using Poignee = std::intptr_t;

struct AppelsFichier {
    // Creates the file, which must not exist yet, for writing.
    bool (*Cree)(const std::filesystem::path& chemin, Poignee& poignee);
    // Writes at most `taille` bytes and tells how many went: possibly fewer.
    bool (*Ecrit)(Poignee poignee, const char* octets, std::size_t taille, std::size_t& ecrits);
    // Waits until the file's bytes are on the disk.
    bool (*Vide)(Poignee poignee);
    // Releases the handle even when it reports a failure.
    bool (*Ferme)(Poignee poignee);
    // Puts `de` in the place of `vers`, replacing it in one step.
    bool (*Renomme)(const std::filesystem::path& de, const std::filesystem::path& vers);
    // Waits until the folder's entries (the rename) are on the disk.
    bool (*VideDossier)(const std::filesystem::path& dossier);
    // Opens the file for writing over its bytes from the start, making it
    // when it does not exist; nothing is cut off.
    bool (*Ouvre)(const std::filesystem::path& chemin, Poignee& poignee);
    // Sets the length of the file open for writing.
    bool (*Tronque)(Poignee poignee, std::uint64_t taille);
};

// The table every replacement uses.
AppelsFichier& Appels();
// The system's own calls.
const AppelsFichier& AppelsReels();

} // namespace tessaline::systeme
