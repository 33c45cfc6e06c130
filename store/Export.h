#pragma once
// CSV export: one line per card, the eight fields each followed by ";".

#include "store/Tstade.h"

#include <string>

namespace tessaline {

// The whole file's bytes, cards 1 to NbFiches, CR LF line ends: each field as
// its field shows it, written in the page's encoding.
std::string ContenuCSV(const Tstade& stade);
// Creates (or replaces) the file; false when it cannot be written.
bool EcritFichierCSV(const Tstade& stade, const std::string& chemin);

} // namespace tessaline
