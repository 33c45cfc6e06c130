#pragma once
// Strings written into JSON, for the reports and listings scripts read.

#include <string>
#include <string_view>

namespace tessaline {

// A JSON string of UTF-8 text.
std::string ChaineJson(std::string_view utf8);
// A JSON string of raw bytes: each byte is the character of the same code,
// U+0000 to U+00FF, and every byte from 0x80 up is written "\u00XX" so that
// the output stays ASCII ("é" in the page, byte 0xE9, gives "\u00e9").
std::string ChaineJsonOctets(std::string_view octets);

} // namespace tessaline
