#pragma once
// repert import, and the possible duplicates that repert check remarks on.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace repert {

// A remark for each card that resembles an earlier card of the page (same
// title, case, accents and spacing ignored, or same telephone digits), on the
// line of the card's "<!r>".
struct Remarque {
    int Ligne = 0;
    std::string Message;
};
std::vector<Remarque> RemarquesDoublons(std::string_view page);

struct OptionsImport {
    bool Essai = false; // report only
    bool SansDoublons = false; // leave the possible duplicates out
};

// Imports the CSV file `csv` (read from `fichier`) into the page `octets`
// (read from `page`) and saves it; tells what it adds on `sortie`, what
// stops it on `erreurs`. Returns the exit code.
int ImporteCsv(const std::string& page, std::string octets, const std::string& fichier, std::string_view csv,
               const OptionsImport& options, std::ostream& sortie, std::ostream& erreurs);

} // namespace repert
