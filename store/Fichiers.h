#pragma once
// The core's file layer: whole files in and out, byte for byte.

#include <string>
#include <string_view>

namespace tessaline {

// False when the file cannot be opened or read.
bool LitTout(const std::string& chemin, std::string& octets);
// Whether the file holds exactly `octets`, compared piece by piece as it is
// read, without a copy of the file in memory; false when it cannot be opened
// or read.
bool MemesOctets(const std::string& chemin, std::string_view octets, bool& identiques);
// Creates or empties the file and writes the bytes; false on any failure.
bool EcritTout(const std::string& chemin, std::string_view octets);
// Replaces the file so that it is never seen half-written: the bytes go to a
// temporary file in the same folder, which is then renamed over the target.
// On failure the target is left as it was.
bool RemplaceFichier(const std::string& chemin, std::string_view octets);

} // namespace tessaline
