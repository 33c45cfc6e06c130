#pragma once
// Document launching on Windows: the shell opens a document, an address or a
// program as Explorer would. No Qt here, so the Qt-free Windows build compiles
// and tests it.

#include <cstdint>
#include <string>

namespace lancement {

// Strings are the program's paths (UTF-8 on Windows, see CheminNatif), passed
// whole whatever their length. `fenetre` is the owner window's handle, or 0.
// False when the shell could not do it (a missing document or program).
bool OuvreParLeShell(const std::string& cible, const std::string& parametres, const std::string& repertoire,
                     int commande, std::uintptr_t fenetre);

} // namespace lancement
