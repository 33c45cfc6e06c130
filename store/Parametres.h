#pragma once
// The settings file TLDAT.TXT in the application directory: five lines,
// FichierSource, SiteVille, Editeur, Projet, UtiliseEditeur, each ended by CR LF,
// in Windows-1252 on every platform; the settings are held as UTF-8 text.

#include "store/Tstade.h"

#include <string>

namespace tessaline {

inline constexpr const char* NomFichierParametres = "TLDAT.TXT";

// Defaults, then the file when it can be opened.
void LitParametres(Tstade& stade);
// False when the file could not be created (nothing is then written).
bool SauveParametres(const Tstade& stade);

// The file's path: RepertoireAppli, "\", TLDAT.TXT.
std::string CheminParametres(const Tstade& stade);

} // namespace tessaline
