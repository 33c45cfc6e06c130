/*
 * Encodes code points as UTF-8 and decodes UTF-8 strictly, one code point at a time. EnUtf8,
 * DepuisUtf8 and Utf8Valide loop over AjouteUtf8 or LitUtf8. LitUtf8 moves the index only past a
 * well-formed sequence.
 */
#include "store/Encodage.h"

namespace tessaline {

void AjouteUtf8(std::string& s, char32_t u)
{
    // Values past U+10FFFF and surrogates are written as U+FFFD, so the output is always valid
    // UTF-8.
    if (u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
        u = 0xFFFD;
    if (u < 0x80) {
        s += static_cast<char>(u);
    } else if (u < 0x800) {
        s += static_cast<char>(0xC0 | (u >> 6));
        s += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        s += static_cast<char>(0xE0 | (u >> 12));
        s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        // For example, U+1F600 gives F0 9F 98 80.
        s += static_cast<char>(0xF0 | (u >> 18));
        s += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (u & 0x3F));
    }
}

// Requires i < s.size(). On failure, i and u are left as they were.
bool LitUtf8(std::string_view s, std::size_t& i, char32_t& u)
{
    const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = octet(i);
    int suite = 0;
    char32_t min = 0;
    char32_t v = 0;
    if (c < 0x80) {
        u = c;
        ++i;
        return true;
    } else if ((c & 0xE0) == 0xC0) {
        v = c & 0x1F;
        suite = 1;
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        v = c & 0x0F;
        suite = 2;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        v = c & 0x07;
        suite = 3;
        min = 0x10000;
    } else {
        // Continuation bytes 0x80..0xBF and 0xF8..0xFF cannot start a sequence.
        return false;
    }
    // The sequence needs bytes i+1..i+suite, so i+suite must lie inside the string.
    if (i + static_cast<std::size_t>(suite) >= s.size())
        return false;
    for (int k = 1; k <= suite; ++k) {
        const unsigned char d = octet(i + static_cast<std::size_t>(k));
        if ((d & 0xC0) != 0x80)
            return false;
        v = (v << 6) | (d & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80. Surrogates and values
    // past U+10FFFF are rejected too.
    if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
        return false;
    u = v;
    i += static_cast<std::size_t>(suite) + 1;
    return true;
}

std::string EnUtf8(std::u32string_view texte)
{
    std::string r;
    // Only a size guess: an ASCII-only text needs exactly texte.size() bytes.
    r.reserve(texte.size() + texte.size() / 4);
    for (char32_t u : texte)
        AjouteUtf8(r, u);
    return r;
}

bool DepuisUtf8(std::string_view utf8, std::u32string& texte)
{
    // On failure, texte keeps the characters decoded before the bad byte.
    texte.clear();
    texte.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t u = 0;
        if (!LitUtf8(utf8, i, u))
            return false;
        texte += u;
    }
    return true;
}

bool Utf8Valide(std::string_view texte)
{
    char32_t c = 0;
    for (std::size_t i = 0; i < texte.size();)
        if (!LitUtf8(texte, i, c))
            return false;
    return true;
}

} // namespace tessaline
