#include "store/Operations.h"

#include "store/Encodage.h"
#include "store/Messages.h"

#include <utility>

namespace tessaline {
namespace {

constexpr std::array<Champ, 7> ChampsDetail = {
    Champ::Intitule, Champ::Adresse, Champ::Description, Champ::Telephone,
    Champ::Fax, Champ::Email, Champ::SiteWeb};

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
        return {messages::RepertoirePlein, false, false};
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
    return {nullptr, true, true};
}

Effet NouvelleRubrique(Tstade& stade, const std::string& nom)
{
    if (stade.NbFiches >= CapaciteFiches)
        return {messages::RepertoirePlein, false, false};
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
    return {nullptr, true, true};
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
        return {messages::PlusDeFiche, true, true};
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
    return {nullptr, true, true};
}

Effet DecalerAGauche(Tstade& stade)
{
    const int f = stade.FicheCourante;
    if (f < 2)
        return {messages::PremiereFiche, false, false};
    Echange(stade, f, f - 1);
    return {nullptr, true, true};
}

Effet DecalerADroite(Tstade& stade)
{
    const int f = stade.FicheCourante;
    if (f >= stade.NbFiches)
        return {messages::DerniereFiche, false, false};
    Echange(stade, f, f + 1);
    return {nullptr, true, true};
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
    int p = stade.FicheCourante;
    for (int compte = 0; compte < n; ++compte) {
        p = p + 1 > n ? 1 : p + 1;
        unsigned champs = 0;
        for (Champ champ : TousLesChamps)
            if (TextePlie(stade, p, champ).find(cherchee) != std::u32string::npos)
                champs |= 1u << static_cast<int>(champ);
        if (champs != 0) {
            stade.FicheCourante = p;
            return {true, champs};
        }
    }
    return {};
}

} // namespace tessaline
