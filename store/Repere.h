#pragma once
// Markers: four bytes "<", "!", a lower-case letter, ">".

#include <cstddef>
#include <string_view>

namespace tessaline {

// The letters the reader and the writer act on. The reader also stops at "<!z>":
// the directory ends there, and what follows is the page tail.
inline constexpr std::string_view LettresRepere = ".adefirstz";

inline bool EstRepere(std::string_view page, std::size_t i)
{
    return i + 3 < page.size() && page[i] == '<' && page[i + 1] == '!' && page[i + 3] == '>'
        && LettresRepere.find(page[i + 2]) != std::string_view::npos;
}

// Position of the next marker at or after `depuis`, or npos.
inline std::size_t ProchainRepere(std::string_view page, std::size_t depuis)
{
    while (depuis < page.size()) {
        const std::size_t chevron = page.find('<', depuis);
        if (chevron == std::string_view::npos)
            return std::string_view::npos;
        if (EstRepere(page, chevron))
            return chevron;
        depuis = chevron + 1;
    }
    return std::string_view::npos;
}

} // namespace tessaline
