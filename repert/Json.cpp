#include "repert/Json.h"

#include "store/Encodage.h"

#include <cstdio>

namespace repert {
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

constexpr const char* Cles[]
    = {"rubrique", "intitule", "adresse", "description", "telephone", "fax", "email", "siteweb"};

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

std::string FichesJson(const tessaline::Tstade& stade, bool octets)
{
    std::string r = "[\n";
    for (int k = 1; k <= stade.NbFiches; ++k) {
        const tessaline::Tfiches& fiche = stade.Fiches[static_cast<std::size_t>(k)];
        r += "  {\"fiche\": " + std::to_string(k);
        for (std::size_t j = 0; j < tessaline::TousLesChamps.size(); ++j) {
            const std::string& valeur = tessaline::Texte(fiche, tessaline::TousLesChamps[j]);
            r += ", \"";
            r += Cles[j];
            r += "\": ";
            r += octets ? ChaineJsonOctets(valeur)
                        : ChaineJson(tessaline::DecodeValeurUtf8(valeur, stade.EncodagePage.Choisi));
        }
        r += k < stade.NbFiches ? "},\n" : "}\n";
    }
    return r + "]\n";
}

} // namespace repert
