#pragma once
// The page's text, in four parts: which encoding a page is in (and why) and
// its bytes as characters (Encodage.cpp); UTF-8 in and out (Utf8.cpp); a
// value's bytes as the text a reader of the page sees, character references
// resolved, and text typed by the user back into the page's bytes
// (References.cpp); the case folding of the search (Pliage.cpp). The page
// engine itself never converts: it works on bytes, and the markers are ASCII
// in both encodings.

#include <string>
#include <string_view>

namespace tessaline {

enum class Encodage { Windows1252, Utf8 };

// The encoding of a page and why it was chosen.
struct EncodageLu {
    enum class Raison {
        ParDefaut, // no declaration, and the bytes are not UTF-8 with accents
        Bom, // a UTF-8 byte order mark
        Declare, // <meta charset> or <meta http-equiv="Content-Type"> in the head
        Utf8NonDeclare, // no declaration, valid UTF-8 holding at least one non-ASCII character
        Inconnu, // a declaration naming neither: read as Windows-1252, the user is told
    };
    Encodage Choisi = Encodage::Windows1252;
    Raison Pourquoi = Raison::ParDefaut;
    std::string Declaration; // the name as the page's head declares it, if it does
};

// Decided once when a page is read, in this order: a UTF-8 byte order mark; a
// declaration in the head (any case, any quoting; ISO-8859-1, Latin-1 and
// US-ASCII count as Windows-1252, as browsers do); valid UTF-8 with a
// non-ASCII character; Windows-1252.
EncodageLu EncodageDeLaPage(std::string_view page);
// "UTF-8" or "Windows-1252".
const char* NomEncodage(Encodage encodage);
// One French line saying which encoding and why (UTF-8 text).
std::string ExpliqueEncodage(const EncodageLu& lu);

// UTF-8 primitives. LitUtf8 decodes one character at `i` and moves past it;
// false (and `i` unchanged) on a malformed, overlong or surrogate sequence.
void AjouteUtf8(std::string& sortie, char32_t caractere);
bool LitUtf8(std::string_view texte, std::size_t& i, char32_t& caractere);
std::string EnUtf8(std::u32string_view texte);
// False when `utf8` is not valid UTF-8.
bool DepuisUtf8(std::string_view utf8, std::u32string& texte);
bool Utf8Valide(std::string_view texte);

// ASCII letters in lower case, other bytes as they are: tag and attribute
// names, schemes, host names, file names compared as a web host does.
std::string EnMinuscules(std::string_view texte);
// "%20" and the other escapes of an address, as bytes. An escape that is not
// one is kept as written, and `valide` (when given) set to false.
std::string DecodePourcents(std::string_view texte, bool* valide = nullptr);

// A control character other than tab and line ends: no field, cell or
// printed line can hold one, and a CSV reader takes a file with one for a
// binary file.
inline bool EstControle(char32_t caractere)
{
    return caractere < 0x20 && caractere != '\t' && caractere != '\n' && caractere != '\r';
}

// Bytes to text and back, character by character, nothing else: no reference
// is resolved, line ends stay as they are. In UTF-8 a byte that is no UTF-8
// reads as its Windows-1252 character; in Windows-1252 a character the code
// page lacks is written "&#N;" (decimal).
std::u32string DecodeOctets(std::string_view octets, Encodage encodage);
// One character of the page's text at `i`, moving past it.
char32_t LitCaractere(std::string_view octets, std::size_t& i, Encodage encodage);
std::string OctetsEnUtf8(std::string_view octets, Encodage encodage);
std::string EncodeCaracteres(std::u32string_view texte, Encodage encodage);

// A value's bytes as the page's reader sees them: decoded in `encodage` (in a
// UTF-8 page a byte that is not UTF-8 reads as its Windows-1252 character), and
// every character reference ending with ";" (all HTML names, "&#233;",
// "&#xE9;") replaced by its character. The references to "<", ">", "&" and '"'
// stay as they are written ("&lt;", "&#60;", ...): they keep markup apart, and
// text typed back is written as it stands; so do references to control
// characters other than tab and line ends ("&#8;"). Line ends are kept as they are.
std::u32string DecodeValeur(std::string_view octets, Encodage encodage);
std::string DecodeValeurUtf8(std::string_view octets, Encodage encodage);

// Text typed by the user to page bytes: a line break (LF, U+2028, U+2029)
// becomes CR LF; in UTF-8 every other character is itself; in Windows-1252 a
// character the code page lacks becomes "&#N;" (decimal); a marker typed into
// a field ("<!z>", ...) is written with "&lt;" so that it cannot break the page.
std::string EncodeValeur(std::u32string_view texte, Encodage encodage);

// The search's folding: a to z as A to Z, accented Latin letters as their
// capitals (é as É, œ as Œ), the no-break space as a space; anything else as it is.
char32_t PlieCasse(char32_t caractere);
std::u32string Plie(std::u32string_view texte);

} // namespace tessaline
