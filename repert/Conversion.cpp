#include "Conversion.h"

#include "Repere.h"

#include <array>
#include <cstdint>

namespace repert {
namespace {

// 0x80..0x9F in Windows-1252; 0 where the code page has no character.
constexpr std::array<char32_t, 32> Table80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t DepuisOctet(unsigned char c)
{
    if (c >= 0x80 && c <= 0x9F && Table80[c - 0x80] != 0)
        return Table80[c - 0x80];
    return c;
}

int VersOctet(char32_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<int>(u);
    for (std::size_t i = 0; i < Table80.size(); ++i)
        if (Table80[i] == u)
            return 0x80 + static_cast<int>(i);
    if (u >= 0x80 && u <= 0x9F && Table80[u - 0x80] == 0)
        return static_cast<int>(u);
    return -1;
}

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
        AjouteUtf8(r, DepuisOctet(static_cast<unsigned char>(c)));
    return r;
}

std::string VersEcran(std::string_view octets)
{
    std::string r;
    r.reserve(octets.size() + octets.size() / 8);
    for (std::size_t i = 0; i < octets.size(); ++i) {
        if (octets[i] == '\r' && i + 1 < octets.size() && octets[i + 1] == '\n')
            continue;
        AjouteUtf8(r, DepuisOctet(static_cast<unsigned char>(octets[i])));
    }
    return r;
}

bool VersPage(std::string_view utf8, std::string& octets)
{
    std::string brut;
    brut.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t u = 0;
        if (!LitUtf8(utf8, i, u))
            return false;
        if (u == '\n' || u == 0x2028 || u == 0x2029) {
            brut += "\r\n";
            continue;
        }
        const int octet = VersOctet(u);
        if (octet >= 0)
            brut += static_cast<char>(octet);
        else
            brut += "&#" + std::to_string(static_cast<std::uint32_t>(u)) + ';';
    }
    octets.clear();
    octets.reserve(brut.size());
    for (std::size_t i = 0; i < brut.size(); ++i) {
        if (tessaline::EstRepere(brut, i))
            octets += "&lt;";
        else
            octets += brut[i];
    }
    return true;
}

} // namespace repert
