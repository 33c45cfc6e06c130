/*
 * Decodes a stored field value from page bytes into code points, turning decimal, hex and named
 * HTML character references into their characters, and encodes text back for the page.
 * DecodeValeur walks the bytes and tries LitReference at each "&"; when that fails, it reads one
 * character in the page's encoding. LitReference uses Numerique for the numeric forms and a binary
 * search over EntitesHtml for names. References to "<", ">", "&", the double quote and control
 * characters are kept as written. EncodeValeur turns line ends into CR LF, encodes the characters
 * and escapes markers.
 */
#include "store/Encodage.h"

#include "store/EntitesHtml.h"
#include "store/Repere.h"
#include "store/Windows1252.h"

#include <algorithm>
#include <cstdint>

namespace tessaline {
namespace {

// Digits accumulate in the given base, and a letter is taken as a hex digit, which LitReference
// ensures. Example: "E9" in base 16 gives 14*16+9 = 233, U+00E9. Zero, surrogates and anything
// past U+10FFFF become U+FFFD.
char32_t Numerique(std::string_view chiffres, int base)
{
    std::uint32_t valeur = 0;
    for (char c : chiffres) {
        const std::uint32_t chiffre = (c >= '0' && c <= '9') ? static_cast<std::uint32_t>(c - '0')
            : (c >= 'a' && c <= 'f')                         ? static_cast<std::uint32_t>(c - 'a' + 10)
                                                             : static_cast<std::uint32_t>(c - 'A' + 10);
        valeur = valeur * static_cast<std::uint32_t>(base) + chiffre;
        // The test after each digit keeps valeur at most 0x10FFFF before the next multiply, so it
        // cannot wrap around 32 bits however many digits follow.
        if (valeur > 0x10FFFF)
            return 0xFFFD;
    }
    if (valeur == 0 || (valeur >= 0xD800 && valeur <= 0xDFFF))
        return 0xFFFD;
    // As browsers do: 0x80-0x9F are read as the Windows-1252 characters.
    if (valeur >= 0x80 && valeur <= 0x9F)
        return DepuisOctet1252(static_cast<unsigned char>(valeur));
    return valeur;
}

bool EstChiffre(char c, int base)
{
    if (c >= '0' && c <= '9')
        return true;
    return base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
}

bool EstAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The reference at `i` ("&..."): its characters and its length, or false when
// it is none, or one of the four that stay as written.
bool LitReference(std::string_view s, std::size_t i, char32_t& premier, char32_t& second, std::size_t& longueur)
{
    second = 0;
    std::size_t k = i + 1;
    if (k < s.size() && s[k] == '#') {
        ++k;
        int base = 10;
        if (k < s.size() && (s[k] == 'x' || s[k] == 'X')) {
            base = 16;
            ++k;
        }
        const std::size_t debut = k;
        while (k < s.size() && EstChiffre(s[k], base))
            ++k;
        // The digits must be closed by ";". "&#233" without it, or "&#;" with no digit, is not a
        // reference, and its bytes are read as plain text.
        if (k == debut || k >= s.size() || s[k] != ';')
            return false;
        // Numerique stops as soon as the value passes U+10FFFF: no overflow.
        premier = Numerique(s.substr(debut, k - debut), base);
    } else {
        const std::size_t debut = k;
        // The scan stops after 33 characters. A longer run of letters is then not followed by ";"
        // and is rejected, which bounds the work done at each "&".
        while (k < s.size() && k - debut <= 32 && EstAlnum(s[k]))
            ++k;
        if (k == debut || k >= s.size() || s[k] != ';')
            return false;
        const std::string_view nom = s.substr(debut, k - debut);
        const EntiteHtml* fin = EntitesHtml + NombreEntitesHtml;
        // EntitesHtml must be sorted by Nom in string_view order for this search to work.
        // lower_bound only gives the first name not less than nom, so the match is checked for
        // equality next.
        const EntiteHtml* e = std::lower_bound(
            EntitesHtml, fin, nom, [](const EntiteHtml& a, std::string_view b) { return std::string_view(a.Nom) < b; });
        if (e == fin || std::string_view(e->Nom) != nom)
            return false;
        premier = e->Premier;
        second = e->Second;
    }
    // An entity that yields two characters is not held to this check; only a single "<", ">", "&"
    // or double quote keeps its reference.
    if (second == 0 && (premier == '<' || premier == '>' || premier == '&' || premier == '"'))
        return false;
    // A control character cannot be shown or typed: its reference stays as written.
    if (EstControle(premier))
        return false;
    // The length runs from "&" through ";": for "&#233;" at i, k stops at the ";" at i+5, which
    // gives 6.
    longueur = k + 1 - i;
    return true;
}

} // namespace

std::u32string DecodeValeur(std::string_view s, Encodage encodage)
{
    std::u32string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '&') {
            char32_t premier = 0, second = 0;
            std::size_t longueur = 0;
            // When the read fails, the "&" goes to LitCaractere as an ordinary character, so
            // malformed or kept references pass through unchanged.
            if (LitReference(s, i, premier, second, longueur)) {
                r += premier;
                if (second)
                    r += second;
                i += longueur;
                continue;
            }
        }
        // The loop has no step of its own: LitCaractere moves i past the character it reads.
        r += LitCaractere(s, i, encodage);
    }
    return r;
}

std::string DecodeValeurUtf8(std::string_view octets, Encodage encodage)
{
    return EnUtf8(DecodeValeur(octets, encodage));
}

std::string EncodeValeur(std::u32string_view texte, Encodage encodage)
{
    std::u32string lignes;
    lignes.reserve(texte.size());
    for (const char32_t u : texte) {
        // LF and the Unicode line and paragraph separators all become CR LF.
        if (u == '\n' || u == 0x2028 || u == 0x2029)
            lignes += U"\r\n";
        else
            lignes += u;
    }
    // Markers are escaped after encoding, on the bytes, so no value can hold a marker where the
    // page reader would stop.
    return EchappeReperes(EncodeCaracteres(lignes, encodage));
}

} // namespace tessaline
