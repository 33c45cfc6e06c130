#pragma once
// The page's code page, Windows-1252: Latin-1 plus the euro sign, the curly
// quotes and the other characters of 0x80-0x9F. The one table of the program.

#include <string>
#include <string_view>

namespace tessaline {

// The character a page byte stands for. The five bytes the code page leaves
// unassigned keep their own code (0x81 gives U+0081).
char32_t DepuisOctet1252(unsigned char octet);
// The byte that holds `caractere`, or -1 when the code page has none.
int VersOctet1252(char32_t caractere);

} // namespace tessaline
