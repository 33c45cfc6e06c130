#pragma once
// The cards as JSON, for scripts.

#include "store/Tstade.h"

#include <string>
#include <string_view>

namespace repert {

// A JSON string of UTF-8 text.
std::string ChaineJson(std::string_view utf8);
// A JSON string of raw bytes: each byte is the character of the same code,
// U+0000 to U+00FF, and every byte from 0x80 up is written "\u00XX" so that
// the output stays ASCII ("é" in the page, byte 0xE9, gives "\u00e9").
std::string ChaineJsonOctets(std::string_view octets);

// Cards 1 to NbFiches, one object a line: the card's number, its category and
// its seven fields. Text is decoded as the editor's fields show it (in the
// page's encoding, character references resolved, line ends kept) unless
// `octets`, which gives the page's bytes.
std::string FichesJson(const tessaline::Tstade& stade, bool octets);

} // namespace repert
