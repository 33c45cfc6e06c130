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
std::filesystem::path CheminNatif(const std::string& chemin);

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

} // namespace tessaline
