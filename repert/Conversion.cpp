#include "Conversion.h"

#include "Windows1252.h"


namespace repert {
namespace {

void AjouteUtf8(std::string& s, char32_t u)
{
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
        s += static_cast<char>(0xF0 | (u >> 18));
        s += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (u & 0x3F));
    }
}

// Decodes one character at `i` and moves past it; false on a malformed,
// overlong or surrogate sequence.
bool LitUtf8(std::string_view s, std::size_t& i, char32_t& u)
{
    const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = octet(i);
    int suite = 0;
    char32_t min = 0;
    if (c < 0x80) {
        u = c;
        ++i;
        return true;
    } else if ((c & 0xE0) == 0xC0) {
        u = c & 0x1F;
        suite = 1;
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        u = c & 0x0F;
        suite = 2;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        u = c & 0x07;
        suite = 3;
        min = 0x10000;
    } else {
        return false;
    }
    if (i + static_cast<std::size_t>(suite) >= s.size())
        return false;
    for (int k = 1; k <= suite; ++k) {
        const unsigned char d = octet(i + static_cast<std::size_t>(k));
        if ((d & 0xC0) != 0x80)
            return false;
        u = (u << 6) | (d & 0x3F);
    }
    if (u < min || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
        return false;
    i += static_cast<std::size_t>(suite) + 1;
    return true;
}

} // namespace

std::string DepuisPage(std::string_view octets)
{
    std::string r;
    r.reserve(octets.size() + octets.size() / 8);
    for (char c : octets)
        AjouteUtf8(r, tessaline::DepuisOctet1252(static_cast<unsigned char>(c)));
    return r;
}

std::string VersEcran(std::string_view octets)
{
    std::string r;
    r.reserve(octets.size() + octets.size() / 8);
    for (std::size_t i = 0; i < octets.size(); ++i) {
        if (octets[i] == '\r' && i + 1 < octets.size() && octets[i + 1] == '\n')
            continue;
        AjouteUtf8(r, tessaline::DepuisOctet1252(static_cast<unsigned char>(octets[i])));
    }
    return r;
}

bool VersPage(std::string_view utf8, std::string& octets)
{
    std::u32string texte;
    texte.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t u = 0;
        if (!LitUtf8(utf8, i, u))
            return false;
        texte += u;
    }
    octets = tessaline::TexteVersPage(texte);
    return true;
}

} // namespace repert
