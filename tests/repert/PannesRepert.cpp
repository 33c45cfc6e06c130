// Built into the tests' copy of repert only: TESSALINE_PANNE
// ("etape:numero[:morceau]", see Pannes.h) makes one step of its file
// writes fail, before main runs.

#include "Pannes.h"

#include <cstdlib>

namespace {

const bool installee = [] {
    pannes::Panne panne;
    const char* texte = std::getenv("TESSALINE_PANNE");
    if (texte == nullptr || !pannes::Lit(texte, panne))
        return false;
    pannes::Installe(panne);
    return true;
}();

} // namespace
