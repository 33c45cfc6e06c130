// Fuzz target for the CSV reader and the import.
//
// Input: a CSV file, as any program might have written it.
// Properties checked on every input, beyond running clean under
// AddressSanitizer and UndefinedBehaviorSanitizer:
//   1. The reader either refuses the file with a line inside it, or gives rows
//      in line order, each with a value, and unreadable rows inside the file.
//   2. The import into a directory of a few cards and into an empty one keeps
//      the store within its capacity and the current card within the store,
//      and leaves every card of the page tied where it was.
//   3. Round trip: when the file imports into an empty directory, the export
//      for spreadsheets of that directory reads back without a fault and
//      imports into another empty directory whose export is the same bytes.
//   4. The same export saved again as a spreadsheet program saves it in
//      Windows-1252, the guard written "?" (when every other character has a
//      place there), imports into an empty directory whose export is the
//      same bytes again.

#include "store/Encodage.h"
#include "store/Import.h"
#include "store/Tableur.h"
#include "store/Tstade.h"
#include "store/Windows1252.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace tessaline;

[[noreturn]] void Echec(const char* propriete, const std::string& detail)
{
    std::fprintf(stderr, "\n*** Propriété violée : %s\n%s\n", propriete, detail.c_str());
    std::abort();
}

int NombreDeLignes(std::string_view t)
{
    int n = 1;
    for (std::size_t i = 0; i < t.size(); ++i)
        n += t[i] == '\n' || (t[i] == '\r' && (i + 1 == t.size() || t[i + 1] != '\n'));
    return n;
}

std::unique_ptr<Tstade> StadeVide()
{
    auto s = std::make_unique<Tstade>();
    s->NbFiches = 1;
    s->FicheCourante = 1;
    return s;
}

// Three cards of the page, in two categories, the second current.
std::unique_ptr<Tstade> StadeDeTrois()
{
    auto s = std::make_unique<Tstade>();
    const char* rubriques[] = {"Commerces", "Commerces", "Sant\xE9"};
    for (int k = 1; k <= 3; ++k) {
        s->Fiches[k].Numero = k;
        s->Fiches[k].Rubrique = rubriques[k - 1];
        s->Fiches[k].Intitule = "F" + std::to_string(k);
        s->FicheLue[k] = true;
    }
    s->NbFiches = 3;
    s->FicheCourante = 2;
    return s;
}

void VerifieStade(const Tstade& s, int tiees)
{
    if (s.NbFiches < 1 || s.NbFiches > CapaciteFiches || s.FicheCourante < 1 || s.FicheCourante > s.NbFiches)
        Echec("store within its capacity", std::to_string(s.NbFiches) + " / " + std::to_string(s.FicheCourante));
    int suivante = 1;
    for (int i = 1; i <= s.NbFiches; ++i)
        if (s.Fiches[i].Numero != 0 && s.Fiches[i].Numero != suivante++)
            Echec("cards of the page tied in order", std::to_string(i));
    if (suivante != tiees + 1)
        Echec("every card of the page kept", std::to_string(suivante - 1));
}

// The export in Windows-1252, the guard at the start of a cell as "?"; empty
// when another character (a zero-width space of a value among them) has no
// place there.
std::string EnWindows1252(const std::string& exporte)
{
    std::string r;
    bool guillemets = false, debut = true;
    std::size_t i = 3; // past the byte order mark
    while (i < exporte.size()) {
        char32_t u = 0;
        if (!LitUtf8(exporte, i, u))
            Echec("the export is UTF-8", exporte);
        const int octet = u == Garde && debut ? '?' : VersOctet1252(u);
        if (octet < 0 || (u >= 0x80 && u < 0xA0)) // the code page's unassigned bytes are no text either
            return {};
        r += static_cast<char>(octet);
        if (u == '"') {
            guillemets = !guillemets;
            debut = debut && guillemets;
        } else {
            debut = !guillemets && (u == ';' || u == '\n');
        }
    }
    return r;
}

bool derniereAllerRetour = false;

} // namespace

// For the corpus replay: whether the round trip ran on the last input.
bool DerniereEntreeAllerRetour()
{
    return derniereAllerRetour;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    derniereAllerRetour = false;
    const std::string_view csv(reinterpret_cast<const char*>(donnees), taille);
    const int lignes = NombreDeLignes(csv);
    const LectureCSV l = LitCSV(csv);
    if (!l.Lisible) {
        if (l.Erreur.Ligne < 1 || l.Erreur.Ligne > lignes || l.Erreur.Raison.empty())
            Echec("a refusal names a line of the file", std::to_string(l.Erreur.Ligne));
        return 0;
    }
    int precedente = 0;
    for (const LigneCSV& ligne : l.Lignes) {
        if (ligne.Ligne <= precedente || ligne.Ligne > lignes)
            Echec("rows in line order", std::to_string(ligne.Ligne));
        precedente = ligne.Ligne;
        if (std::all_of(ligne.Champs.begin(), ligne.Champs.end(), [](const std::u32string& c) { return c.empty(); }))
            Echec("every row holds a value", std::to_string(ligne.Ligne));
    }
    for (const ProblemeCSV& p : l.Illisibles)
        if (p.Ligne < 1 || p.Ligne > lignes || p.Raison.empty())
            Echec("unreadable rows inside the file", std::to_string(p.Ligne));

    auto trois = StadeDeTrois();
    const PlanImport planTrois = PrepareImport(*trois, l);
    const bool fait = Importe(*trois, planTrois, {}).Fait;
    VerifieStade(*trois, 3);
    if (fait != (!l.Lignes.empty() && 3 + l.Lignes.size() <= CapaciteFiches))
        Echec("the import is refused only past the capacity", std::to_string(l.Lignes.size()));

    auto premier = StadeVide();
    if (!Importe(*premier, PrepareImport(*premier, l), {}).Fait)
        return 0;
    VerifieStade(*premier, 0);
    const std::string export1 = ContenuCSVTableur(*premier);
    const LectureCSV relue = LitCSV(export1);
    if (!relue.Lisible || !relue.Illisibles.empty())
        Echec("the export reads back", export1);
    auto second = StadeVide();
    if (!Importe(*second, PrepareImport(*second, relue), {}).Fait)
        Echec("the export imports back", export1);
    const std::string export2 = ContenuCSVTableur(*second);
    if (export2 != export1)
        Echec("export, import, export gives the same bytes", export1 + "\n---\n" + export2);
    if (const std::string windows = EnWindows1252(export1); !windows.empty()) {
        const LectureCSV relueWindows = LitCSV(windows);
        auto troisieme = StadeVide();
        if (!relueWindows.Lisible || !Importe(*troisieme, PrepareImport(*troisieme, relueWindows), {}).Fait)
            Echec("the export saved in Windows-1252 imports back", windows);
        const std::string export3 = ContenuCSVTableur(*troisieme);
        if (export3 != export1)
            Echec("the export saved in Windows-1252 gives the same cards", export1 + "\n---\n" + export3);
    }
    derniereAllerRetour = true;
    return 0;
}
