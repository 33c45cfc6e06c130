#pragma once
// Paths are kept as the user and the settings file give them, with "\" as the
// separator (".\html\repert.htm"). Every path handed to the file system goes
// through CheminNatif.

#include <filesystem>
#include <string>

namespace tessaline {

// Outside Windows "\" becomes "/", and the bytes are the system's own (a
// path's bytes on Linux). On Windows the bytes are UTF-8, so that every name
// reaches the wide-character file API, accents and all; a path that is not
// UTF-8 (an older settings file) is taken in the system's code page.
std::filesystem::path CheminNatif(const std::string& chemin);

#ifdef _WIN32
// UTF-8 to the wide characters of the Windows API, with the same fallback.
// Paths and the other strings handed to the Windows API go through it.
std::wstring TexteLarge(const std::string& texte);
// Wide characters of the Windows API (a command line, a folder) to UTF-8.
std::string DepuisLarge(const std::wstring& texte);
#endif

// "\" always separates; outside Windows "/" does too.
bool EstSeparateur(char c);

// Splits a path into its folder (with its final separator) and its name, the
// launcher's way: at least one character goes to the name, so a final
// separator goes with it; without a separator the name is the whole value.
void DecoupeChemin(const std::string& valeur, std::string& dossier, std::string& nom);

// The process's current directory, without a final separator except at a root
// (UTF-8 on Windows, as above).
std::string RepertoireCourant();

} // namespace tessaline
