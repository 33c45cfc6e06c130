/*
 * Serializes every card of a store as a JSON array, one object a line, taking key names by
 * position from a fixed table.
 */
#include "repert/Json.h"

#include "store/Encodage.h"
#include "store/Json.h"

namespace repert {
namespace {

// In the order of TousLesChamps: entry j names field j, so both lists must keep the same length
// and order.
constexpr const char* Cles[]
    = {"rubrique", "intitule", "adresse", "description", "telephone", "fax", "email", "siteweb"};

} // namespace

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
            r += octets ? tessaline::ChaineJsonOctets(valeur)
                        : tessaline::ChaineJson(tessaline::DecodeValeurUtf8(valeur, stade.EncodagePage.Choisi));
        }
        // The last object has no trailing comma; a store with no cards gives "[\n]\n".
        r += k < stade.NbFiches ? "},\n" : "}\n";
    }
    return r + "]\n";
}

} // namespace repert
