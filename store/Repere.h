#pragma once
// Markers: four bytes "<", "!", a lower-case letter, ">".

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "store/Tstade.h"

namespace tessaline {

// The letters the reader and the writer act on. The reader also stops at "<!z>":
// the directory ends there, and what follows is the page tail.
inline constexpr std::string_view LettresRepere = ".adefirstz";

// The same letters as a table, so that a test costs one look-up.
inline constexpr std::array<bool, 256> TableLettresRepere = [] {
    std::array<bool, 256> table{};
    for (char c : LettresRepere)
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

inline bool EstLettreRepere(char c)
{
    return TableLettresRepere[static_cast<unsigned char>(c)];
}

// The field a marker letter opens: "<!i>" the title, "<!a>" the address, and so
// on. The reader and the writer both ask here, so the two can never disagree.
inline constexpr Champ ChampDuRepere(char lettre)
{
    switch (lettre) {
    case 'i': return Champ::Intitule;
    case 'a': return Champ::Adresse;
    case 'd': return Champ::Description;
    case 't': return Champ::Telephone;
    case 'f': return Champ::Fax;
    case 'e': return Champ::Email;
    default: return Champ::SiteWeb; // 's'
    }
}

inline bool EstRepere(std::string_view page, std::size_t i)
{
    return i + 3 < page.size() && page[i] == '<' && page[i + 1] == '!' && page[i + 3] == '>'
        && EstLettreRepere(page[i + 2]);
}

// Bytes that can stand in a value: the "<" of every marker in `octets` is
// written "&lt;" (the browser shows the same text), so that nothing typed in a
// field can break the page's structure.
inline std::string EchappeReperes(std::string_view octets)
{
    std::string r;
    r.reserve(octets.size());
    for (std::size_t i = 0; i < octets.size(); ++i) {
        if (EstRepere(octets, i))
            r += "&lt;";
        else
            r += octets[i];
    }
    return r;
}

// Position of the next marker at or after `depuis`, or npos. It looks for the
// "!": HTML is full of "<", but "!" is rare outside the markers, so a large page
// is crossed in a few long strides.
inline std::size_t ProchainRepere(std::string_view page, std::size_t depuis)
{
    for (std::size_t point = depuis + 1; point < page.size(); ++point) {
        point = page.find('!', point);
        if (point == std::string_view::npos)
            return std::string_view::npos;
        if (page[point - 1] == '<' && EstRepere(page, point - 1))
            return point - 1;
    }
    return std::string_view::npos;
}

} // namespace tessaline
