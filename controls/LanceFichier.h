#pragma once
// Opens a document or a web address in its program, or starts a program.
// Strings are bytes in the system's 8-bit encoding, as the settings hold them.

#include <functional>
#include <string>

// Show commands, as the platform numbers them.
inline constexpr int SW_SHOWNORMAL_ = 1;
inline constexpr int SW_SHOWMAXIMIZED_ = 3;
inline constexpr int SW_SHOW_ = 5;

void LanceFichier(const std::string& cible, const std::string& parametres,
                  const std::string& repertoire, int commande);
