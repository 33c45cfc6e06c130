#pragma once
// Layout of the printed card sheet: labelled entries, tags removed, lines split
// at CR, the first line wrapped at 68 characters, later lines indented.

#include "store/Tstade.h"

#include <string>
#include <vector>

namespace tessaline {

// The lines of one entry (label followed by its value, UTF-8 text), as
// printed: the first unchanged and the others after 16 spaces. A long entry
// keeps all its lines. Columns count characters.
std::vector<std::string> ImprimeChamp(const std::string& texte);

// Every line of the sheet, in order: the 15-line top margin, the ten entries
// with two blank lines between them, as UTF-8 text: values shown as the fields
// show them, the path as the program holds it. `compteur` is the editor's
// counter text.
std::vector<std::string> LignesFiche(const Tstade& stade, const std::string& compteur);

} // namespace tessaline
