#pragma once
// The one text conversion of the windows: between a value's bytes, in the
// page's encoding, and the screen; and between the program's own strings
// (paths, settings, the search text: UTF-8) and the screen.

#include "store/Encodage.h"

#include <QString>
#include <string>

namespace texte {

// A value's bytes to the text its field shows: decoded in the page's encoding,
// character references resolved (the four that keep markup apart shown as
// written), CR LF as one line break.
QString VersEcran(const std::string& octets, tessaline::Encodage encodage);
// Typed text to page bytes: line breaks become CR LF; in Windows-1252 a
// character the code page lacks becomes a decimal character reference; a marker
// typed into a field is written with "&lt;" so that it cannot break the page.
std::string VersPage(const QString& texte, tessaline::Encodage encodage);

// The program's own strings: paths, settings and the search text are UTF-8.
QString DepuisLocal(const std::string& utf8);
std::string VersLocal(const QString& texte);
// A path as the platform writes it ("/" outside Windows), for the screen and
// the file dialogs.
QString CheminEcran(const std::string& chemin);

} // namespace texte
