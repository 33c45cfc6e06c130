/*
 * Converts between page bytes and UTF-8 with the tessaline encoding functions: a raw transcoding,
 * the editor-field view, and the reverse encoding, which fails only on invalid UTF-8.
 */
#include "repert/Conversion.h"

namespace repert {

std::string DepuisPage(std::string_view octets, tessaline::Encodage encodage)
{
    return tessaline::OctetsEnUtf8(octets, encodage);
}

std::string VersEcran(std::string_view octets, tessaline::Encodage encodage)
{
    std::string r;
    const std::string texte = tessaline::DecodeValeurUtf8(octets, encodage);
    r.reserve(texte.size());
    // Only a CR directly followed by LF is dropped; a lone CR, or one ending the text, is kept.
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n')
            continue;
        r += texte[i];
    }
    return r;
}

bool VersPage(std::string_view utf8, tessaline::Encodage encodage, std::string& octets)
{
    std::u32string texte;
    if (!tessaline::DepuisUtf8(utf8, texte))
        return false;
    octets = tessaline::EncodeValeur(texte, encodage);
    return true;
}

} // namespace repert
