#pragma once
// The HTML named character references ("&eacute;" style), generated into
// EntitesHtml.cpp by scripts/entites-html.py.

#include <cstddef>

namespace tessaline {

struct EntiteHtml {
    const char* Nom; // without "&" and ";"
    char32_t Premier;
    char32_t Second; // 0 for the names that stand for one character
};

// Sorted by name, byte order, for a binary search.
extern const EntiteHtml EntitesHtml[];
extern const std::size_t NombreEntitesHtml;

} // namespace tessaline
