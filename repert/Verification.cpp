/*
 * Checks a directory page against the marker format and collects each problem with its line
 * number. The constructor indexes every newline and every four-byte marker once. Verifie then
 * checks the tail from the first <!z>, flags markers standing before the first <!r>, and walks the
 * remaining markers card by card. Each <!r> starts a card and clears the set of fields seen, and
 * each field letter is checked against that card. Problems are sorted by line at the end and the
 * result is moved out, so each Verificateur serves a single call.
 */
#include "repert/Verification.h"

#include "repert/Conversion.h"
#include "store/Ecrivain.h"
#include "store/Repere.h"
#include "store/Tstade.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace repert {
namespace {

using tessaline::LigneSeparation;
using tessaline::PrefixeRubrique;

// A marker found in the page: the offset of its "<!" and the letter two bytes further on.
struct Repere {
    std::size_t Position;
    char Lettre;
};

// Rebuilds the marker text for messages: 'r' gives "<!r>".
std::string Nom(char lettre)
{
    return std::string("<!") + lettre + '>';
}

// The seven field letters. Their order here also gives each field's bit in VerifieChamp, so the
// two must stay in step.
bool EstChamp(char lettre)
{
    return std::string_view("iadtfes").find(lettre) != std::string_view::npos;
}

// Case-insensitive ASCII comparison of `texte` at `i` with `motif` (upper case).
bool Commence(std::string_view texte, std::size_t i, std::string_view motif)
{
    // Requires i <= texte.size(), which both callers ensure. Only texte is upper-cased before
    // comparing.
    if (texte.size() - i < motif.size())
        return false;
    for (std::size_t k = 0; k < motif.size(); ++k)
        if (std::toupper(static_cast<unsigned char>(texte[i + k])) != motif[k])
            return false;
    return true;
}

// What stands before the marker of an e-mail or web page line: nothing, or
// the link that the writer replaces with the line.
bool EstOuvertureDeLien(std::string_view avant)
{
    if (avant.empty())
        return true;
    // Accepts only a single opening tag: "<A" and a blank, a final '>', and no other '<' or '>'.
    // For <a href="x"><b> the first '>' after index 0 is at index 11, not the last index 14, so it
    // fails.
    if (!(Commence(avant, 0, "<A ") || Commence(avant, 0, "<A\t")) || avant.back() != '>')
        return false;
    return avant.find_first_of("<>", 1) == avant.size() - 1;
}

// What may follow the "<!.>" of an e-mail or web page line: "</A>", "<BR>", blanks.
bool EstFinDeLien(std::string_view apres)
{
    // Consumes blanks one byte at a time and the two tags four bytes at a time, in any order and
    // number. " </a><br>" passes, any other text fails, and an empty rest passes.
    for (std::size_t i = 0; i < apres.size();) {
        if (apres[i] == ' ' || apres[i] == '\t') {
            ++i;
        } else if (Commence(apres, i, "</A>") || Commence(apres, i, "<BR>")) {
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

class Verificateur {
public:
    explicit Verificateur(std::string_view page) : m_page(page)
    {
        // Newline offsets in ascending order, so Ligne can find a line by binary search.
        for (std::size_t i = 0; i < page.size(); ++i)
            if (page[i] == '\n')
                m_lf.push_back(i);
        // Resuming at r + 4 skips the whole four-byte marker just found.
        for (std::size_t r = tessaline::ProchainRepere(page, 0); r != std::string_view::npos;
             r = tessaline::ProchainRepere(page, r + 4))
            m_reperes.push_back({r, page[r + 2]});
    }

    Verification Verifie()
    {
        m_resultat.Encodage = tessaline::EncodageDeLaPage(m_page);
        // Only the first NUL is reported, and checking goes on.
        const std::size_t nul = m_page.find('\0');
        if (nul != std::string_view::npos)
            SignalePerte(nul, "la page contient des octets nuls : ce n'est pas une page HTML");

        const auto finRepertoire
            = std::find_if(m_reperes.begin(), m_reperes.end(), [](const Repere& r) { return r.Lettre == 'z'; });
        // Without any <!z>, iz equals the marker count, so every marker is checked as part of the
        // directory.
        const std::size_t iz = static_cast<std::size_t>(finRepertoire - m_reperes.begin());
        if (finRepertoire == m_reperes.end())
            Signale(m_page.empty() ? 0 : m_page.size() - 1, "il manque le repère <!z> qui termine le répertoire");
        else
            VerifieQueue(iz);

        std::size_t k = 0;
        // Markers before the first <!r> belong to no card, so each one is a loss. The loop stops
        // at the first <!r>, which the next loop handles.
        for (; k < iz && m_reperes[k].Lettre != 'r'; ++k) {
            const Repere& r = m_reperes[k];
            if (r.Lettre == '.')
                SignalePerte(r.Position, "repère <!.> dans le haut de page, avant le premier <!r>");
            else {
                SignalePerte(r.Position,
                             "champ " + Nom(r.Lettre) + " avant le premier <!r> : il n'appartient à aucune fiche");
                // Skipping the field's closing <!.> keeps it from being reported again as a stray
                // marker on the next turn.
                if (Ferme(k) && k + 1 < iz)
                    ++k; // its own "<!.>" is part of that fault
            }
        }
        // From the first <!r> up to <!z>. Closing <!.> markers and unknown letters are passed over
        // here, because fields find their own closing marker through Ferme.
        for (; k < iz; ++k) {
            if (m_reperes[k].Lettre == 'r')
                VerifieTete(k);
            else if (EstChamp(m_reperes[k].Lettre))
                VerifieChamp(k);
        }

        // The sort is stable, so problems on the same line keep the order in which they were
        // found.
        std::stable_sort(m_resultat.Problemes.begin(), m_resultat.Problemes.end(),
                         [](const Probleme& a, const Probleme& b) { return a.Ligne < b.Ligne; });
        m_resultat.Rubriques = static_cast<int>(m_rubriques.size());
        return std::move(m_resultat);
    }

private:
    int Ligne(std::size_t position) const
    {
        return 1 + static_cast<int>(std::lower_bound(m_lf.begin(), m_lf.end(), position) - m_lf.begin());
    }

    void Signale(std::size_t position, std::string message, bool perte = false)
    {
        m_resultat.Problemes.push_back({Ligne(position), std::move(message), perte});
    }
    // What the editor would not read, or not keep.
    void SignalePerte(std::size_t position, std::string message) { Signale(position, std::move(message), true); }

    std::size_t DebutDeLigne(std::size_t position) const
    {
        // The search starts at the byte before position, so a position just after a newline starts
        // its own line. Position 0 skips the search.
        const std::size_t lf = position == 0 ? std::string_view::npos : m_page.rfind('\n', position - 1);
        return lf == std::string_view::npos ? 0 : lf + 1;
    }

    // The line's content from `position` to its end, line end excluded.
    std::string_view FinDeLigne(std::size_t position) const
    {
        std::size_t fin = m_page.find('\n', position);
        if (fin == std::string_view::npos)
            fin = m_page.size();
        std::string_view reste = m_page.substr(position, fin - position);
        // Drops the CR of a CRLF line end, so comparisons see the same text with either line-end
        // style.
        if (!reste.empty() && reste.back() == '\r')
            reste.remove_suffix(1);
        return reste;
    }

    // The position just after the line that holds `position`, or npos at the last line.
    std::size_t LigneSuivante(std::size_t position) const
    {
        const std::size_t lf = m_page.find('\n', position);
        return lf == std::string_view::npos ? std::string_view::npos : lf + 1;
    }

    // Whether marker k has its "<!.>" right after its value.
    bool Ferme(std::size_t k) const { return k + 1 < m_reperes.size() && m_reperes[k + 1].Lettre == '.'; }

    // The bytes between marker k's closing '>' and the next marker, or the page end. For <!r> this
    // is the category as stored in the page.
    std::string_view Valeur(std::size_t k) const
    {
        const std::size_t debut = m_reperes[k].Position + 4;
        const std::size_t fin = k + 1 < m_reperes.size() ? m_reperes[k + 1].Position : m_page.size();
        return m_page.substr(debut, fin - debut);
    }

    void VerifieQueue(std::size_t iz)
    {
        const std::size_t z = m_reperes[iz].Position;
        const std::size_t debut = DebutDeLigne(z);
        // Searches from the start of z's line up to z itself, so finding any marker means another
        // marker shares that line.
        if (tessaline::ProchainRepere(m_page.substr(0, z), debut) != std::string_view::npos)
            Signale(z,
                    "le repère <!z> est sur la ligne d'un champ ou d'une tête : les réécrire "
                    "l'emporterait avec eux");
        // Everything after the first <!z> lies outside the directory. Each marker there is a loss,
        // and its message names the line of the <!z>.
        for (std::size_t k = iz + 1; k < m_reperes.size(); ++k) {
            const Repere& r = m_reperes[k];
            if (r.Lettre == 'z')
                SignalePerte(r.Position,
                             "second repère <!z> : le répertoire se termine au premier, ligne "
                                 + std::to_string(Ligne(z)));
            else
                SignalePerte(r.Position,
                             "repère " + Nom(r.Lettre) + " dans le bas de page, après <!z> (ligne "
                                 + std::to_string(Ligne(z)) + ")");
        }
    }

    void VerifieTete(std::size_t k)
    {
        const std::size_t position = m_reperes[k].Position;
        // Fiches counts every <!r>, including those past the capacity. Clearing m_vus here makes
        // duplicate fields a per-card matter.
        ++m_resultat.Fiches;
        m_vus = 0;
        // The test is equality, not greater-than, so the capacity message is given once, on the
        // first card past it.
        if (m_resultat.Fiches == tessaline::CapaciteFiches + 1)
            SignalePerte(position,
                         "plus de 1000 fiches : l'éditeur ne charge que les 1000 premières, "
                         "la 1001e commence ici");

        const std::string texte(Valeur(k));
        // A heading with empty text keeps the current category. Only the first card, which has
        // none yet, gets "VIDE".
        if (!texte.empty())
            m_rubrique = texte;
        else if (m_resultat.Fiches == 1)
            m_rubrique = "VIDE";
        // The set counts each category once, however many headings repeat it.
        m_rubriques.insert(m_rubrique);

        if (!Ferme(k)) {
            Signale(position, "la tête de rubrique <!r> n'a pas son <!.>");
            return;
        }
        const std::string_view avant = m_page.substr(DebutDeLigne(position), position - DebutDeLigne(position));
        if (texte.empty()) {
            if (!avant.empty())
                Signale(position, "la tête sans texte <!r><!.> ne commence pas sa ligne");
            return;
        }
        // Converted from the page's chosen encoding only for messages; the checks below compare
        // raw bytes.
        const std::string nom = DepuisPage(texte, m_resultat.Encodage.Choisi); // messages are UTF-8
        // The text before <!r> must equal the prefix byte for byte, with no extra blanks and no
        // case difference.
        if (avant != PrefixeRubrique)
            Signale(position,
                    "la ligne de la tête « " + nom + " » porte autre chose que " + std::string(PrefixeRubrique)
                        + " avant <!r>");

        // The separator follows on the next line, or, as the writer leaves it
        // when a card takes over a heading, at the end of the heading line.
        const std::size_t fermeture = m_reperes[k + 1].Position + 4;
        // Either form: with the picture's empty alternative or, as older pages have it, without.
        const std::string_view reste = FinDeLigne(fermeture);
        int separations = reste.find(LigneSeparation) != std::string_view::npos
                || reste.find(tessaline::LigneSeparationSansAlt) != std::string_view::npos
            ? 1
            : 0;
        // Counts consecutive separator lines after the heading line and stops at the first other
        // line or at the page end.
        for (std::size_t ligne = LigneSuivante(fermeture);
             ligne != std::string_view::npos && tessaline::EstSeparation(FinDeLigne(ligne));
             ligne = LigneSuivante(ligne))
            ++separations;
        // Exactly one separator is expected in total. One at the end of the heading line plus one
        // on the next line makes 2, which is reported.
        if (separations == 0)
            Signale(position, "la tête « " + nom + " » n'est pas suivie de sa ligne de séparation");
        else if (separations > 1)
            Signale(position,
                    "la tête « " + nom + " » est suivie de " + std::to_string(separations)
                        + " lignes de séparation au lieu d'une");
    }

    void VerifieChamp(std::size_t k)
    {
        const Repere& r = m_reperes[k];
        // The letter's index in "iadtfes" gives its bit, so 'i' is bit 0 and 's' is bit 6. The
        // caller passes only field letters, so find never yields npos here.
        const unsigned bit = 1u << std::string_view("iadtfes").find(r.Lettre);
        if (m_vus & bit)
            SignalePerte(r.Position,
                         "champ " + Nom(r.Lettre)
                             + " donné deux fois dans la même fiche : "
                               "la seconde valeur remplace la première");
        // The bit stays set after a duplicate, so every later occurrence in the card is reported
        // too.
        m_vus |= bit;
        if (!Ferme(k)) {
            Signale(r.Position, "la valeur du champ " + Nom(r.Lettre) + " n'a pas son <!.>");
            return;
        }

        const std::size_t debut = DebutDeLigne(r.Position);
        const std::string_view avant = m_page.substr(debut, r.Position - debut);
        // Any earlier marker on the line means the field shares it, and the remaining layout
        // checks are skipped.
        if (tessaline::ProchainRepere(avant, 0) != std::string_view::npos) {
            Signale(r.Position,
                    "le champ " + Nom(r.Lettre)
                        + " ne commence pas sa ligne : "
                          "il suit un autre repère sur la même ligne");
            return;
        }
        // Fields other than e and s must start their line outright; e and s may also be wrapped in
        // a link.
        if (r.Lettre != 'e' && r.Lettre != 's') {
            if (!avant.empty())
                Signale(r.Position, "le champ " + Nom(r.Lettre) + " ne commence pas sa ligne");
            return;
        }
        // Replaced whole when its value changes: nothing else may stand on the line.
        std::string_view apres = FinDeLigne(m_reperes[k + 1].Position + 4);
        const std::size_t suivant = tessaline::ProchainRepere(apres, 0);
        if (suivant != std::string_view::npos)
            apres = apres.substr(0, suivant); // that marker is told about on its own
        if (!EstOuvertureDeLien(avant) || !EstFinDeLien(apres))
            Signale(r.Position,
                    "la ligne du champ " + Nom(r.Lettre)
                        + " porte autre chose que le champ "
                          "et son lien : elle est remplacée entière quand la valeur change");
    }

    std::string_view m_page;
    std::vector<std::size_t> m_lf;
    std::vector<Repere> m_reperes;
    Verification m_resultat;
    std::set<std::string> m_rubriques;
    // The current card's category, carried over headings whose text is empty.
    std::string m_rubrique;
    // One bit per field letter already seen in the current card, cleared at each <!r>.
    unsigned m_vus = 0;
};

} // namespace

const char* Genre(const Probleme& probleme)
{
    return probleme.PerteDeDonnees ? "perte de données" : "mise en page";
}

Verification Verifie(std::string_view page)
{
    // A fresh checker for each page, so no state carries over between calls.
    return Verificateur(page).Verifie();
}

} // namespace repert
