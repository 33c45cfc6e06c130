#pragma once
// What breaks the format of a directory page, line by line: what the reader
// would misread, and what would make the writer's in-place rewrite unsafe.

#include "store/Encodage.h"

#include <string>
#include <string_view>
#include <vector>

namespace repert {

struct Probleme {
    int Ligne = 0; // from 1
    std::string Message;
    // What the editor would lose (content it does not read, or cards past
    // 1000), as against a line whose layout is lost when a value changes.
    bool PerteDeDonnees = false;
};

// "perte de données" or "mise en page", as `repert check` prints it.
const char* Genre(const Probleme& probleme);

struct Verification {
    std::vector<Probleme> Problemes; // in line order
    int Fiches = 0; // every "<!r>" of the directory, past 1000 included
    int Rubriques = 0; // distinct categories, as the reader assigns them
    tessaline::EncodageLu Encodage; // the page's, and why
};

Verification Verifie(std::string_view page);

} // namespace repert
