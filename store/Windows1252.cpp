/*
 * Converts between Windows-1252 bytes and code points. Only 0x80..0x9F need the table, where 0
 * marks an unassigned byte.
 */
#include "store/Windows1252.h"

#include <array>
#include <cstdint>

namespace tessaline {
namespace {

// 0x80..0x9F; 0 where the code page has no character.
constexpr std::array<char32_t, 32> Table80
    = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
       0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
       0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

char32_t DepuisOctet1252(unsigned char c)
{
    if (c >= 0x80 && c <= 0x9F && Table80[c - 0x80] != 0)
        return Table80[c - 0x80];
    return c;
}

int VersOctet1252(char32_t u)
{
    // ASCII and 0xA0..0xFF have the same code in both.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<int>(u);
    for (std::size_t i = 0; i < Table80.size(); ++i)
        if (Table80[i] == u)
            return 0x80 + static_cast<int>(i);
    // An unassigned byte's own code maps back to it, so DepuisOctet1252(0x81) round-trips.
    if (u >= 0x80 && u <= 0x9F && Table80[u - 0x80] == 0)
        return static_cast<int>(u);
    return -1;
}

} // namespace tessaline
