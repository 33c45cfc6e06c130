// Fuzz target for the page engine: the reader, the writer and the card
// operations, with the editor's typing.
//
// Input: a directory page, then optionally Separateur and a script, one
// operation per byte followed by its arguments (see Joue). The first 64
// operations run, with at most three saves among them, then a last save.
// Properties checked on every input, beyond running clean under
// AddressSanitizer and UndefinedBehaviorSanitizer:
//   1. Saving right after the read gives the page's bytes, or the page followed
//      by "<!z>" when it has none; the store read back is the store saved.
//   2. After any save, saving again without a change gives the same bytes.
//   3. When the page keeps the format's line rules, every save of the script
//      reads back as the store that was saved (the eight strings of every
//      card), but for what the format cannot hold: an empty category reads back
//      as the previous card's, or "VIDE" for the first card.
//   4. The export for spreadsheets of the cards read reads back without a
//      refusal and without an unreadable row, whatever bytes the page held.
// A page keeps the line rules when it is exactly what the writer writes whole
// for the cards it holds, between its head and its tail: the canonical form,
// with any values in the fields (see EstCanonique). So that property 3 runs on
// every input, the cards read from the page are also written whole into a
// page of their own, which must read back as the same cards, and the script
// runs a second time on that page.
// TESSALINE_TRACE_FUZZ set in the environment lists the operations as they run.
// Typed values have their markers escaped as the editor does ("<" of a marker
// becomes "&lt;"), since a value can never hold one.

#include "store/EditeurMuet.h"

#include "store/Ecrivain.h"
#include "store/Fichiers.h"
#include "store/FichiersSysteme.h"
#include "store/Lecteur.h"
#include "store/Operations.h"
#include "store/Repere.h"
#include "store/Tableur.h"
#include "store/Tstade.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace tessaline;
namespace fs = std::filesystem;

constexpr std::string_view Separateur("\0OPS\0", 5);

using Cartes = std::vector<std::array<std::string, 8>>;

[[noreturn]] void Echec(const char* propriete, std::string_view attendu, std::string_view obtenu)
{
    std::fprintf(stderr, "\n*** Propriété violée : %s\n--- attendu (%zu octets)\n%.*s\n--- obtenu (%zu octets)\n%.*s\n",
                 propriete, attendu.size(), static_cast<int>(std::min<std::size_t>(attendu.size(), 4000)),
                 attendu.data(), obtenu.size(), static_cast<int>(std::min<std::size_t>(obtenu.size(), 4000)),
                 obtenu.data());
    std::abort();
}

std::string Decrit(const Cartes& cartes)
{
    std::string s;
    for (const auto& c : cartes) {
        for (const auto& champ : c)
            s.append("[").append(champ).append("]");
        s += '\n';
    }
    return s;
}

// A working folder of this process, for the page and temp.htm.
const fs::path& Dossier()
{
    static const fs::path dossier = [] {
        std::random_device alea;
        fs::path d = fs::temp_directory_path() / ("tessaline-fuzz-" + std::to_string(alea()));
        fs::create_directories(d);
        // The run checks bytes, not the disk: waiting for the disk at every
        // save would slow it tenfold.
        auto& appels = tessaline::systeme::Appels();
        appels.Vide = [](tessaline::systeme::Poignee) { return true; };
        appels.VideDossier = [](const fs::path&) { return true; };
        return d;
    }();
    // Registered once the path is made, so that it runs before the path is
    // destroyed (exit undoes in reverse order).
    static const bool nettoye = [] {
        std::atexit([] {
            std::error_code e;
            fs::remove_all(dossier, e);
        });
        return true;
    }();
    (void)nettoye;
    return dossier;
}

Cartes LesCartes(const Tstade& stade)
{
    Cartes r;
    for (int k = 1; k <= stade.NbFiches; ++k) {
        std::array<std::string, 8> c;
        for (std::size_t j = 0; j < 8; ++j)
            c[j] = Texte(stade.Fiches[static_cast<std::size_t>(k)], TousLesChamps[j]);
        r.push_back(c);
    }
    return r;
}

// What the read-back must give: the store as saved, with each empty category
// taken from the card before ("VIDE" for the first).
Cartes Attendues(const Tstade& stade)
{
    Cartes r = LesCartes(stade);
    const Tfiches& premiere = stade.Fiches[1];
    if (stade.NbFiches == 1 && premiere.Numero == 0 && r[0] == std::array<std::string, 8>{})
        return r; // an empty directory stays empty: no card is written
    for (std::size_t k = 0; k < r.size(); ++k)
        if (r[k][0].empty())
            r[k][0] = k == 0 ? "VIDE" : r[k - 1][0];
    return r;
}

// The cards of the store written whole, as the writer writes new cards, into
// `vide`: a page holding only its head, "<!z>" and its tail.
std::string Entiere(Tstade& stade, std::string_view vide)
{
    std::vector<std::int32_t> numeros;
    for (int k = 1; k <= stade.NbFiches; ++k)
        numeros.push_back(std::exchange(stade.Fiches[static_cast<std::size_t>(k)].Numero, 0));
    const auto lues = std::exchange(stade.FicheLue, {});
    std::string page = ConstruitPage(stade, vide);
    for (int k = 1; k <= stade.NbFiches; ++k)
        stade.Fiches[static_cast<std::size_t>(k)].Numero = numeros[static_cast<std::size_t>(k - 1)];
    stade.FicheLue = lues;
    return page;
}

// The page is the canonical form of the cards just read from it: writing
// every card whole between its head and its tail gives back its bytes.
bool EstCanonique(Tstade& stade, std::string_view page)
{
    if (stade.FichesNonChargees > 0)
        return false;
    const std::size_t premier = ProchainRepere(page, 0);
    if (premier == std::string_view::npos || (page[premier + 2] != 'r' && page[premier + 2] != 'z'))
        return false;
    std::size_t fin = premier;
    while (fin != std::string_view::npos && page[fin + 2] != 'z')
        fin = ProchainRepere(page, fin + 4);
    if (fin == std::string_view::npos)
        return false;
    // The first heading line's prefix belongs to the card, not to the head.
    std::size_t tete = premier;
    if (page[premier + 2] == 'r' && premier >= PrefixeRubrique.size()
        && page.substr(premier - PrefixeRubrique.size(), PrefixeRubrique.size()) == PrefixeRubrique)
        tete = premier - PrefixeRubrique.size();
    std::string vide(page.substr(0, tete));
    vide.append(page.substr(fin));
    return Entiere(stade, vide) == page;
}

// One store for the whole run, as the program has, emptied before each input
// so that each input gives the same run on its own.
Tstade& LeStade()
{
    static const auto stade = std::make_unique<Tstade>();
    // Swapped with new ones, so that every string of the last input is freed
    // within it and libFuzzer sees no growing memory.
    for (Tfiches& fiche : stade->Fiches) {
        Tfiches vide;
        std::swap(fiche, vide);
    }
    stade->FicheLue.fill(false);
    stade->NbFiches = 0;
    stade->FicheCourante = 0;
    stade->SauveSous = false;
    std::string().swap(stade->ChaineCherchee);
    std::string().swap(stade->PageLue);
    stade->FichesNonChargees = 0;
    return *stade;
}

class Session {
public:
    explicit Session(std::string_view page) : m_page(page), m_stade(&LeStade())
    {
        m_stade->RepertoireAppli = Dossier().string();
        m_stade->FichierSource = (Dossier() / "repert.htm").string();
        if (!EcritTout(m_stade->FichierSource, page))
            std::abort();
        LitFichier(*m_stade, m_muet, true);
        m_canonique = EstCanonique(*m_stade, page);
        m_lues = LesCartes(*m_stade);
    }

    // The cards just read, in the canonical form: a page that keeps the line rules.
    std::string PageCanonique() { return Entiere(*m_stade, "<!z>"); }
    const Cartes& Lues() const { return m_lues; }

    // Property 4.
    void ExporteTableur() const
    {
        const std::string csv = ContenuCSVTableur(*m_stade);
        // An empty directory exports its column names only, which the
        // reader refuses as holding no card.
        if (csv.find("\r\n") + 2 == csv.size())
            return;
        const LectureCSV relue = LitCSV(csv);
        if (!relue.Lisible || !relue.Illisibles.empty())
            Echec("l'export pour tableur se relit", csv,
                  relue.Lisible ? relue.Illisibles.front().Raison : relue.Erreur.Raison);
    }

    // Property 1.
    void SauveIntacte()
    {
        const Cartes avant = LesCartes(*m_stade);
        if (SauveFichier(*m_stade, m_muet) != Sauvegarde::Faite)
            Echec("sauvegarde sans changement faite", "Faite", "échec");
        std::string attendu(m_page);
        if (attendu.find("<!z>") == std::string::npos)
            attendu += "<!z>";
        if (m_stade->PageLue != attendu)
            Echec("sauvegarde sans changement identique", attendu, m_stade->PageLue);
        if (LesCartes(*m_stade) != avant)
            Echec("relecture sans changement", Decrit(avant), Decrit(LesCartes(*m_stade)));
    }

    // Properties 2 and 3.
    void Sauve()
    {
        const Cartes attendues = Attendues(*m_stade);
        if (SauveFichier(*m_stade, m_muet) != Sauvegarde::Faite)
            Echec("sauvegarde faite", "Faite", "échec");
        if (m_canonique && LesCartes(*m_stade) != attendues)
            Echec("relecture de la sauvegarde", Decrit(attendues) + "\n" + m_stade->PageLue,
                  Decrit(LesCartes(*m_stade)));
        const std::string encore = ConstruitPage(*m_stade, m_stade->PageLue);
        if (encore != m_stade->PageLue)
            Echec("deuxième sauvegarde identique", m_stade->PageLue, encore);
    }

    // One operation per byte: its low bits choose it, the next bytes are its arguments.
    void Joue(std::string_view script)
    {
        std::size_t i = 0;
        const auto octet
            = [&]() -> unsigned { return i < script.size() ? static_cast<unsigned char>(script[i++]) : 0u; };
        const auto texte = [&]() {
            const std::size_t n = std::min<std::size_t>(octet() % 24, script.size() - i);
            const std::string_view t = script.substr(i, n);
            i += n;
            return EchappeReperes(t);
        };
        Tstade& s = *m_stade;
        // Short scripts: a few saves each, so that an input stays quick.
        int operations = 0, sauvegardes = 0;
        static const bool trace = std::getenv("TESSALINE_TRACE_FUZZ") != nullptr;
        while (i < script.size() && ++operations <= 64) {
            // The bytes from 0xF4 on make the page accessible; kept apart, so
            // that the other bytes of the seeds keep their operations.
            const unsigned code = octet();
            const unsigned operation = code >= 0xF4 ? 12 : code % 12;
            switch (operation) {
            case 0: // step to a card
                s.FicheCourante = 1 + static_cast<int>(octet() % static_cast<unsigned>(s.NbFiches));
                break;
            case 1: { // type into a detail field: the change handler stores and flags
                const Champ champ = TousLesChamps[1 + octet() % 7];
                const std::string valeur = texte();
                if (Texte(s.Courante(), champ) != valeur) {
                    Texte(s.Courante(), champ) = valeur;
                    Modif(s.Courante(), champ) = true;
                }
                break;
            }
            case 2: InsereFiche(s); break;
            case 3: NouvelleRubrique(s, texte()); break;
            case 4: CopierLaFiche(s); break;
            case 5: CollerLafiche(s); break;
            case 6: SupprimeLaFiche(s); break;
            case 7: DecalerAGauche(s); break;
            case 8: DecalerADroite(s); break;
            case 9:
                s.ChaineCherchee = texte();
                ChercheFiche(s);
                break;
            case 10:
                if (++sauvegardes <= 3)
                    Sauve();
                break;
            case 11: { // another program changes the page on disk; the save walks the page as read
                std::string autre;
                LitTout(s.FichierSource, autre);
                EcritTout(s.FichierSource, autre + texte());
                break;
            }
            case 12: RendAccessible(s); break;
            }
            if (trace)
                std::fprintf(stderr, "opération %u : fiche %d de %d\n", operation, s.FicheCourante, s.NbFiches);
            if (s.FicheCourante < 1 || s.FicheCourante > s.NbFiches || s.NbFiches < 1 || s.NbFiches > CapaciteFiches)
                Echec("fiche courante dans le répertoire", "1..NbFiches", std::to_string(s.FicheCourante));
        }
    }

    bool Canonique() const { return m_canonique; }

private:
    std::string_view m_page;
    Tstade* m_stade;
    Cartes m_lues;
    tessaline::EditeurMuet m_muet{true};
    bool m_canonique = false;
};

bool derniereCanonique = false;

} // namespace

// For the corpus replay: whether property 3 ran on the last input.
bool DerniereEntreeCanonique()
{
    return derniereCanonique;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const std::string_view entree(reinterpret_cast<const char*>(donnees), taille);
    const std::size_t sep = entree.find(Separateur);
    const std::string_view page = entree.substr(0, sep);
    const std::string_view script
        = sep == std::string_view::npos ? std::string_view() : entree.substr(sep + Separateur.size());

    std::string canonique;
    Cartes lues;
    {
        Session session(page);
        derniereCanonique = session.Canonique();
        canonique = session.PageCanonique();
        lues = session.Lues();
        session.ExporteTableur();
        session.SauveIntacte();
        session.Joue(script);
        session.Sauve();
    }

    // The same cards in the canonical form, and the same script: the
    // round trip is checked whatever the page, with whatever values it held.
    Session entiere(canonique);
    if (!entiere.Canonique())
        Echec("page canonique reconnue", canonique, "");
    if (entiere.Lues() != lues)
        Echec("cartes écrites entières relues", Decrit(lues), Decrit(entiere.Lues()));
    entiere.SauveIntacte();
    entiere.Joue(script);
    entiere.Sauve();
    return 0;
}
