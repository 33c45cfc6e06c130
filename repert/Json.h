#pragma once
// The cards as JSON, for scripts.

#include "store/Tstade.h"

#include <string>

namespace repert {

// Cards 1 to NbFiches, one object a line: the card's number, its category and
// its seven fields. Text is decoded as the editor's fields show it (in the
// page's encoding, character references resolved, line ends kept) unless
// `octets`, which gives the page's bytes.
std::string FichesJson(const tessaline::Tstade& stade, bool octets);

} // namespace repert
