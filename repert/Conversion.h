#pragma once
// Between the page's bytes (in the page's encoding) and the UTF-8 of the
// terminal and of scripts. The same rules as the editor's fields: a value typed
// in a script reaches the page exactly as the same text typed in the editor
// would.

#include "store/Encodage.h"

#include <string>
#include <string_view>

namespace repert {

// Page bytes to UTF-8, character for character: no reference is resolved and
// CR LF stays CR LF.
std::string DepuisPage(std::string_view octets, tessaline::Encodage encodage);

// Page bytes as the editor's fields show them: character references resolved
// (but for the four that keep markup apart), CR LF as one LF.
std::string VersEcran(std::string_view octets, tessaline::Encodage encodage);

// UTF-8 text to page bytes: LF (and U+2028, U+2029) becomes CR LF, in
// Windows-1252 a character the code page lacks becomes a decimal character
// reference ("&#10003;"), and a marker ("<!z>", "<!r>", ...) is written with
// "&lt;" so that it cannot break the page. False when the text is not valid UTF-8.
bool VersPage(std::string_view utf8, tessaline::Encodage encodage, std::string& octets);

} // namespace repert
