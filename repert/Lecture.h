#pragma once
// The store as the editor holds it after opening a page, without the window.

#include "store/EditeurMuet.h"
#include "store/Tstade.h"

#include <memory>
#include <string>

namespace repert {

// The reader and the writer talk to the editor window; here there is none.
using tessaline::EditeurMuet;

// A new store holding the page `octets` read from `chemin`, card 1 current.
std::unique_ptr<tessaline::Tstade> Charge(const std::string& chemin, std::string octets);

} // namespace repert
