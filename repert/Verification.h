#pragma once
// What breaks the format of a directory page, line by line: what the reader
// would misread, and what would make the writer's in-place rewrite unsafe.

#include "Encodage.h"

#include <string>
#include <string_view>
#include <vector>

namespace repert {

struct Probleme {
    int Ligne = 0; // from 1
    std::string Message;
};

struct Verification {
    std::vector<Probleme> Problemes; // in line order
    int Fiches = 0;                  // every "<!r>" of the directory, past 1000 included
    int Rubriques = 0;               // distinct categories, as the reader assigns them
    tessaline::EncodageLu Encodage;  // the page's, and why
};

Verification Verifie(std::string_view page);

} // namespace repert
