#pragma once
// The one conversion between the page's bytes (Windows-1252) and the screen.

#include <QString>
#include <string>

namespace texte {

// Bytes of the page to screen text; CR LF becomes one line break.
QString VersEcran(const std::string& octets);
// Screen text to page bytes: line breaks become CR LF, a character that
// Windows-1252 cannot hold becomes a decimal character reference, and a marker
// typed into a field is written with "&lt;" so that it cannot break the page.
std::string VersPage(const QString& texte);

// Paths and settings: bytes in the system's 8-bit encoding.
QString DepuisLocal(const std::string& octets);
std::string VersLocal(const QString& texte);

} // namespace texte
