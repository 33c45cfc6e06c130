/*
 * Writes JSON string literals by quoting and escaping through Echappe. ChaineJson keeps every byte
 * from 0x20 up except the quote and backslash, so UTF-8 passes through, while ChaineJsonOctets
 * also escapes 0x7F and above.
 */
#include "store/Json.h"

#include <cstdio>

namespace tessaline {
namespace {

void Echappe(std::string& r, unsigned char c)
{
    switch (c) {
    case '"': r += "\\\""; return;
    case '\\': r += "\\\\"; return;
    case '\n': r += "\\n"; return;
    case '\r': r += "\\r"; return;
    case '\t': r += "\\t"; return;
    }
    char code[8];
    std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
    r += code;
}

} // namespace

std::string ChaineJson(std::string_view utf8)
{
    std::string r = "\"";
    for (char c : utf8) {
        const auto o = static_cast<unsigned char>(c);
        if (o < 0x20 || o == '"' || o == '\\')
            Echappe(r, o);
        else
            r += c;
    }
    return r + '"';
}

std::string ChaineJsonOctets(std::string_view octets)
{
    std::string r = "\"";
    for (char c : octets) {
        const auto o = static_cast<unsigned char>(c);
        if (o < 0x20 || o >= 0x7F || o == '"' || o == '\\')
            Echappe(r, o);
        else
            r += c;
    }
    return r + '"';
}

} // namespace tessaline
