/*
 * Builds a store from page bytes the way the editor opens a file, with EditeurMuet in place of the
 * window.
 */
#include "repert/Lecture.h"

#include "store/Lecteur.h"

namespace repert {

std::unique_ptr<tessaline::Tstade> Charge(const std::string& chemin, std::string octets)
{
    auto stade = std::make_unique<tessaline::Tstade>();
    stade->FichierSource = chemin;
    EditeurMuet editeur;
    tessaline::LitOctets(*stade, editeur, std::move(octets), true);
    return stade;
}

} // namespace repert
