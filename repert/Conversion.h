#pragma once
// Between the page's bytes (Windows-1252) and the UTF-8 of the terminal and of
// scripts. The same rules as the editor's fields: a value typed in a script
// reaches the page exactly as the same text typed in the editor would.

#include <string>
#include <string_view>

namespace repert {

// Page bytes to UTF-8, byte for byte (CR LF stays CR LF). The five bytes the
// code page leaves unassigned keep their own code (0x81 gives U+0081).
std::string DepuisPage(std::string_view octets);

// Page bytes as the editor's fields show them: the same, with CR LF as one LF.
std::string VersEcran(std::string_view octets);

// UTF-8 text to page bytes: LF (and U+2028, U+2029) becomes CR LF, a character
// Windows-1252 cannot hold becomes a decimal character reference ("&#10003;"),
// and a marker ("<!z>", "<!r>", ...) is written with "&lt;" so that it cannot
// break the page. False when the text is not valid UTF-8.
bool VersPage(std::string_view utf8, std::string& octets);

} // namespace repert
