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
// How a replacement ends. Durable: the bytes, then the rename, are on the
// disk before it returns, so that a power cut leaves the old file or the new
// one. Rapide: the same without waiting for the disk, for copies nobody relies
// on (the tests' fixtures). EnPlace: the bytes written over the file itself
// (made when missing), its length then set to theirs: no new file, no rename,
// nothing waited for, so that the blocks it holds are reused and nothing is
// freed or flushed; a failure may leave it part old, part new. For the
// writer's temp.htm, a copy of the last save nobody relies on.
enum class Ecriture { Durable, Rapide, EnPlace };

// The one function that writes files. The bytes go to a temporary file in the
// target's folder (its name does not end in .htm), which is renamed over the
// target. The replaced file keeps its mode, and its owner and group where the
// process may set them; a symbolic link is written through and stays a link.
// False, with the target and its folder left exactly as they were, when the
// target is a folder or read-only (no write permission, or no write bit at
// all, which stops even an administrator as the read-only attribute does), or
// when any step fails: creating, writing (a full disk), flushing, closing,
// renaming, flushing the folder.
bool RemplaceFichier(const std::string& chemin, std::string_view octets, Ecriture ecriture = Ecriture::Durable);
// RemplaceFichier without waiting for the disk.
bool EcritTout(const std::string& chemin, std::string_view octets);

} // namespace tessaline
