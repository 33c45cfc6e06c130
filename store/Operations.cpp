#include "store/Operations.h"

#include "store/Ecrivain.h"
#include "store/Encodage.h"
#include "store/Messages.h"
#include "store/Windows1252.h"

#include "store/Historique.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <utility>

namespace tessaline {
namespace {

constexpr std::array<Champ, 7> ChampsDetail
    = {Champ::Intitule, Champ::Adresse, Champ::Description, Champ::Telephone, Champ::Fax, Champ::Email, Champ::SiteWeb};

Tfiches& Fiche(Tstade& stade, int index)
{
    return stade.Fiches[static_cast<std::size_t>(index)];
}

// A card that leaves its page position frees that position for the writer.
void Delie(Tstade& stade, Tfiches& fiche)
{
    if (fiche.Numero > 0) {
        stade.FicheLue[static_cast<std::size_t>(fiche.Numero)] = false;
        fiche.Numero = 0;
    }
}

// The current card (slot `courant`) and its neighbour (slot `voisin`) change
// places: the moved card keeps its details and TeteRubrique but loses its page
// position and takes the neighbour's category; the neighbour keeps everything.
void Echange(Tstade& stade, int courant, int voisin)
{
    Tfiches& c = Fiche(stade, courant);
    Tfiches& v = Fiche(stade, voisin);
    Delie(stade, c);
    std::swap(c.Numero, v.Numero);
    std::swap(c.TeteRubrique, v.TeteRubrique);
    c.Rubrique = v.Rubrique;
    for (Champ champ : ChampsDetail)
        std::swap(Texte(c, champ), Texte(v, champ));
    stade.FicheCourante = voisin;
    MarqueFiche(stade, voisin);
    MarqueFiche(stade, courant);
}

// A field's text as the search compares it: decoded as the field shows it,
// then folded. Kept with the bytes it came from, so that it is made again
// only when they changed.
const std::u32string& TextePlie(Tstade& stade, int index, Champ champ)
{
    if (stade.PlisRecherche.empty())
        stade.PlisRecherche.resize(stade.Fiches.size());
    Tstade::TextePlie& pli = stade.PlisRecherche[static_cast<std::size_t>(index)][static_cast<std::size_t>(champ)];
    const std::string& octets = Texte(Fiche(stade, index), champ);
    const Encodage encodage = stade.EncodagePage.Choisi;
    if (pli.Octets != octets || pli.Selon != encodage) {
        pli.Octets = octets;
        pli.Selon = encodage;
        pli.Plie = Plie(DecodeValeur(octets, encodage));
    }
    return pli.Plie;
}

// A search text that can be looked for in a field's bytes as they stand,
// without decoding them: every byte of the field is then one character of
// the text the field shows. That holds for a field without "&" (no reference
// to resolve) in a Windows-1252 page, and in a UTF-8 page for a text in ASCII
// (the bytes of a longer character are never ASCII). In a UTF-8 page a field
// holding the byte 0xA0 (a no-break space, or part of "à") is left to the
// decoding search when the text holds a space, which the no-break space folds to.
class RechercheOctets {
public:
    RechercheOctets(const std::u32string& cherchee, Encodage encodage)
        : m_cherchee(cherchee)
        , m_utf8(encodage == Encodage::Utf8)
    {
        for (const char32_t u : cherchee) {
            m_ascii = m_ascii && u < 0x80;
            m_espace = m_espace || u == ' ';
        }
        // Each byte as the character it shows, folded; in a UTF-8 page a
        // byte past ASCII matches no character of an ASCII text.
        for (int b = 0; b < 256; ++b) {
            const auto octet = static_cast<unsigned char>(b);
            m_plis[octet] = m_utf8 && octet >= 0x80 ? Aucun : PlieCasse(DepuisOctet1252(octet));
        }
        // Horspool's shifts, by the byte under the end of the window.
        const std::size_t m = cherchee.size();
        for (int b = 0; b < 256; ++b) {
            std::size_t saut = m;
            for (std::size_t j = 0; j + 1 < m; ++j)
                if (cherchee[j] == m_plis[b])
                    saut = m - 1 - j;
            m_sauts[static_cast<std::size_t>(b)] = saut;
        }
    }

    bool Utilisable() const { return m_ascii || !m_utf8; }

    // Whether `octets` can be searched here; when it can, `trouvee` tells
    // whether the text is in it.
    bool Cherche(const std::string& octets, bool& trouvee) const
    {
        const char* const d = octets.data();
        const std::size_t n = octets.size();
        if (std::memchr(d, '&', n) != nullptr || (m_utf8 && m_espace && std::memchr(d, 0xA0, n) != nullptr))
            return false;
        trouvee = false;
        const std::size_t m = m_cherchee.size();
        const auto* o = reinterpret_cast<const unsigned char*>(d);
        for (std::size_t i = 0; i + m <= n; i += m_sauts[o[i + m - 1]]) {
            std::size_t j = m;
            while (j > 0 && m_plis[o[i + j - 1]] == m_cherchee[j - 1])
                --j;
            if (j == 0) {
                trouvee = true;
                break;
            }
        }
        return true;
    }

private:
    static constexpr char32_t Aucun = 0xFFFFFFFF;
    const std::u32string& m_cherchee;
    bool m_utf8;
    bool m_ascii = true;
    bool m_espace = false;
    std::array<char32_t, 256> m_plis{};
    std::array<std::size_t, 256> m_sauts{};
};

} // namespace

void MarqueFiche(Tstade& stade, int index)
{
    Tfiches& fiche = Fiche(stade, index);
    for (Champ champ : TousLesChamps)
        Modif(fiche, champ) = true;
}

Effet InsereFiche(Tstade& stade)
{
    if (stade.NbFiches >= CapaciteFiches)
        return {.Message = messages::RepertoirePlein};
    const int f = stade.FicheCourante;
    const int n = stade.NbFiches;
    stade.NbFiches = n + 1;
    stade.FicheCourante = f + 1;
    for (int k = n; k >= f + 1; --k)
        Fiche(stade, k + 1) = Fiche(stade, k);
    Tfiches& nouvelle = Fiche(stade, f + 1);
    nouvelle.Numero = 0;
    nouvelle.TeteRubrique = false;
    nouvelle.Rubrique = Fiche(stade, f).Rubrique;
    for (Champ champ : ChampsDetail)
        Texte(nouvelle, champ).clear();
    return {.Affiche = true, .Modifie = true};
}

Effet NouvelleRubrique(Tstade& stade, const std::string& nom)
{
    if (stade.NbFiches >= CapaciteFiches)
        return {.Message = messages::RepertoirePlein};
    stade.FicheCourante = stade.NbFiches;
    const Effet effet = InsereFiche(stade);
    stade.Courante().Rubrique = nom;
    return effet;
}

Effet CopierLaFiche(Tstade& stade)
{
    for (Champ champ : TousLesChamps)
        Texte(stade.Fiches[0], champ) = Texte(stade.Courante(), champ);
    return {};
}

Effet CollerLafiche(Tstade& stade)
{
    for (Champ champ : TousLesChamps)
        Texte(stade.Courante(), champ) = Texte(stade.Fiches[0], champ);
    MarqueFiche(stade, stade.FicheCourante);
    return {.Affiche = true, .Modifie = true};
}

Effet SupprimeLaFiche(Tstade& stade)
{
    const int f = stade.FicheCourante;
    const int n = stade.NbFiches;
    if (n <= 1) {
        // The store keeps one card, emptied and untied; it becomes the current
        // card even when none was (a page that could not be read shows slot 0).
        Tfiches& seule = Fiche(stade, 1);
        Delie(stade, seule);
        for (Champ champ : TousLesChamps)
            Texte(seule, champ).clear();
        stade.NbFiches = 1;
        stade.FicheCourante = 1;
        return {.Message = messages::PlusDeFiche, .Affiche = true, .Modifie = true};
    }
    const int numero = Fiche(stade, f).Numero;
    if (numero > 0)
        stade.FicheLue[static_cast<std::size_t>(numero)] = false;
    stade.NbFiches = n - 1;
    if (f == n)
        stade.FicheCourante = n - 1;
    else
        for (int k = f; k <= n - 1; ++k)
            Fiche(stade, k) = Fiche(stade, k + 1);
    return {.Affiche = true, .Modifie = true};
}

Effet DecalerAGauche(Tstade& stade)
{
    const int f = stade.FicheCourante;
    if (f < 2)
        return {.Message = messages::PremiereFiche};
    Echange(stade, f, f - 1);
    return {.Affiche = true, .Modifie = true};
}

Effet DecalerADroite(Tstade& stade)
{
    const int f = stade.FicheCourante;
    if (f >= stade.NbFiches)
        return {.Message = messages::DerniereFiche};
    Echange(stade, f, f + 1);
    return {.Affiche = true, .Modifie = true};
}

Effet RendAccessible(Tstade& stade)
{
    bool faite = false;
    if (SeparationsSansAlt(stade.PageLue))
        for (int k = 1; k <= stade.NbFiches; ++k) {
            Tfiches& fiche = Fiche(stade, k);
            if (fiche.Numero > 0 && !fiche.ModifSeparation) {
                fiche.ModifSeparation = true;
                faite = true;
            }
        }
    if (!faite)
        return {messages::DejaAccessible, false, false};
    return {nullptr, false, true};
}

Recherche ChercheFiche(Tstade& stade)
{
    const int n = stade.NbFiches;
    // The search text is the user's own, UTF-8; its references are not resolved.
    std::u32string cherchee;
    if (!DepuisUtf8(stade.ChaineCherchee, cherchee))
        cherchee = DecodeOctets(stade.ChaineCherchee, Encodage::Utf8);
    cherchee = Plie(cherchee);
    if (cherchee.empty() || n < 1)
        return {};
    // Most fields are searched in their bytes; the others decoded.
    const RechercheOctets octets(cherchee, stade.EncodagePage.Choisi);
    int p = stade.FicheCourante;
    for (int compte = 0; compte < n; ++compte) {
        p = p + 1 > n ? 1 : p + 1;
        unsigned champs = 0;
        for (Champ champ : TousLesChamps) {
            bool trouvee = false;
            if (!octets.Utilisable() || !octets.Cherche(Texte(Fiche(stade, p), champ), trouvee))
                trouvee = TextePlie(stade, p, champ).find(cherchee) != std::u32string::npos;
            if (trouvee)
                champs |= 1u << static_cast<int>(champ);
        }
        if (champs != 0) {
            stade.FicheCourante = p;
            return {true, champs};
        }
    }
    return {};
}

std::vector<std::string> RubriquesDe(const Tstade& stade)
{
    std::vector<std::string> rubriques;
    std::set<std::string> vues;
    for (std::int32_t k = 1; k <= stade.NbFiches; ++k) {
        const std::string& rubrique = stade.Fiches[static_cast<std::size_t>(k)].Rubrique;
        if (!rubrique.empty() && vues.insert(rubrique).second)
            rubriques.push_back(rubrique);
    }
    return rubriques;
}

Effet RestaureVersion(Tstade& stade, const std::vector<Tfiches>& cartes, const char* message)
{
    RemplaceContenus(stade, ToutesLesFiches(stade), cartes);
    if (stade.NbFiches == 0) {
        // An empty directory: the one blank card tied to no place, as a read leaves it.
        stade.NbFiches = 1;
        stade.Fiches[1] = Tfiches{};
    }
    stade.FicheCourante = std::clamp(stade.FicheCourante, 1, stade.NbFiches);
    return {.Message = message, .Affiche = true, .Modifie = true};
}

} // namespace tessaline
