#include "Conversion.h"

#include "Encodage.h"
#include "Windows1252.h"

namespace repert {

using tessaline::AjouteUtf8;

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
    if (!tessaline::DepuisUtf8(utf8, texte))
        return false;
    octets = tessaline::TexteVersPage(texte);
    return true;
}

} // namespace repert
