#include "store/Encodage.h"

namespace tessaline {

char32_t PlieCasse(char32_t u)
{
    if (u < 0x80)
        return (u >= 'a' && u <= 'z') ? u - 0x20 : u;
    if (u == 0xA0)
        return ' ';
    if ((u >= 0xE0 && u <= 0xFE && u != 0xF7))
        return u - 0x20;
    if (u == 0xFF)
        return 0x178;
    // Latin Extended-A: capitals and small letters alternate, the capital
    // first, except in the two runs where it comes second.
    if ((u >= 0x100 && u <= 0x137) || (u >= 0x14A && u <= 0x177))
        return u & ~char32_t(1);
    if ((u >= 0x139 && u <= 0x148) || (u >= 0x179 && u <= 0x17E))
        return (u & 1) ? u : u - 1;
    return u;
}

std::u32string Plie(std::u32string_view texte)
{
    std::u32string r(texte);
    for (char32_t& u : r)
        u = PlieCasse(u);
    return r;
}

} // namespace tessaline
