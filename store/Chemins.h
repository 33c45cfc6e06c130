#pragma once
// Paths are kept as the user and the settings file give them, with "\" as the
// separator (".\html\repert.htm"). Every path handed to the file system goes
// through CheminNatif.

#include <filesystem>
#include <string>

namespace tessaline {

// Outside Windows "\" becomes "/". The program holds its paths as UTF-8 text
// (the settings file's Windows-1252 is converted when it is read and written):
// this is the one conversion between them and the file system.
// On Windows a path that is not UTF-8 (an older settings file) is taken in
// the system's code page; names reach the wide-character file API.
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

// The name the CSV export proposes for the page `page`: the page's file name
// with ".csv" in place of its extension (or added when it has none), in the
// page's folder. A dot in a folder name is not an extension.
std::string CheminCsvPropose(const std::string& page);

// The process's current directory, without a final separator except at a
// root, as UTF-8 text.
std::string RepertoireCourant();

// The application directory (settings file, html\, temp.htm, backups) is the
// current directory, as the program was started in it: a build folder or a
// copied package. An installed program's folder cannot be written, so when the
// program runs from an installation it works in a folder of the user's that
// receives a copy of the package on the first run. This is the one place that
// decides which.

// The installed package beside an installed program: <prefix>/share/tessaline
// for a program in <prefix>/bin; empty when the program does not run from an
// installation.
std::filesystem::path PaquetInstalle(const std::filesystem::path& dossierProgramme);

// The user's folder: "Tessaline" in the documents folder when there is one
// (an existing folder other than the home folder), else in the home folder.
std::filesystem::path DossierUtilisateur(const std::filesystem::path& maison, const std::filesystem::path& documents);

// The folder to work in: empty to stay in the current directory; else the
// user's folder, where the package is copied when the folder is missing or
// empty (a folder the user already has is never touched). Empty too when that
// copy fails, so that the program still starts.
std::filesystem::path RepertoireApplication(const std::filesystem::path& dossierProgramme,
                                            const std::filesystem::path& maison,
                                            const std::filesystem::path& documents);

} // namespace tessaline
