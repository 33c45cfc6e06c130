/*
 * Records, replays and merges splices of the card store, whose cards sit in slots 1 to NbFiches of
 * Fiches. Enregistrement copies the slots of a Portee and every FicheLue flag before an operation,
 * and Termine takes the slots that replaced them after it. Defait and Refait give the same two
 * sides to Applique in opposite order. Applique splices exactly while the store's Generation
 * matches the change's; otherwise it goes through RemplaceContenus and raises Generation, so no
 * change recorded earlier counts as exact any more.
 */
#include "store/Historique.h"

#include <algorithm>

namespace tessaline {
namespace {

Tfiches& Fiche(Tstade& stade, std::int32_t index)
{
    return stade.Fiches[static_cast<std::size_t>(index)];
}

std::int32_t Taille(const std::vector<Tfiches>& cartes)
{
    return static_cast<std::int32_t>(cartes.size());
}

// The cards of slots [debut, debut + retires) give way to `cartes`, exactly.
void Remplace(Tstade& stade, std::int32_t debut, std::int32_t retires, const std::vector<Tfiches>& cartes)
{
    // Growing moves cards from the far end and shrinking from the near end, so no card is
    // overwritten before it moves. Example: NbFiches 5, debut 2, one removed, three given:
    // decalage 2, slots 5..3 go to 7..5, slots 2 to 4 take the cards, NbFiches becomes 7.
    const std::int32_t n = stade.NbFiches;
    const std::int32_t decalage = Taille(cartes) - retires;
    const std::int32_t suite = debut + retires;
    if (decalage > 0)
        for (std::int32_t k = n; k >= suite; --k)
            Fiche(stade, k + decalage) = std::move(Fiche(stade, k));
    else if (decalage < 0)
        for (std::int32_t k = suite; k <= n; ++k)
            Fiche(stade, k + decalage) = std::move(Fiche(stade, k));
    for (std::int32_t i = 0; i < Taille(cartes); ++i)
        Fiche(stade, debut + i) = cartes[static_cast<std::size_t>(i)];
    stade.NbFiches = n + decalage;
}

void Bascule(Tstade& stade, const std::vector<std::int32_t>& positions)
{
    for (std::int32_t p : positions)
        stade.FicheLue[static_cast<std::size_t>(p)] = !stade.FicheLue[static_cast<std::size_t>(p)];
}

// One side of a change put back: exactly, or by contents over ties made since.
void Applique(Tstade& stade, const Changement& c, const std::vector<Tfiches>& partantes,
              const std::vector<Tfiches>& venues, std::int32_t courante)
{
    if (Exact(stade, c)) {
        Remplace(stade, c.Debut, Taille(partantes), venues);
        Bascule(stade, c.LuesBasculees);
        stade.FicheCourante = courante;
        return;
    }
    RemplaceContenus(stade, {c.Debut, Taille(partantes)}, venues);
    // The ties are now none that a recorded change was made on.
    ++stade.Generation;
    // RemplaceContenus may hold cards back for capacity, so the recorded current card is kept
    // within 1 to the new NbFiches.
    stade.FicheCourante = std::clamp(courante, 1, stade.NbFiches);
}

} // namespace

Portee PorteeDe(const Tstade& stade, GenreChangement genre)
{
    // A current card of 0 counts as 1. Recul and Avance take the current card and its neighbour
    // before or after it, or no slot at that edge; Suppression of the last remaining card takes
    // slot 1.
    const std::int32_t f = std::max(stade.FicheCourante, 1);
    const std::int32_t n = stade.NbFiches;
    switch (genre) {
    case GenreChangement::Saisie:
    case GenreChangement::Collage: return {f, 1};
    case GenreChangement::Insertion: return {f + 1, 0};
    case GenreChangement::NouvelleRubrique: return {n + 1, 0};
    case GenreChangement::Suppression: return {n <= 1 ? 1 : f, 1};
    case GenreChangement::Recul: return f >= 2 ? Portee{f - 1, 2} : Portee{f, 0};
    case GenreChangement::Avance: return f < n ? Portee{f, 2} : Portee{f, 0};
    }
    return {f, 0};
}

Portee ToutesLesFiches(const Tstade& stade)
{
    return {1, stade.NbFiches};
}

Enregistrement::Enregistrement(const Tstade& stade, Portee portee) : m_nbFiches(stade.NbFiches), m_lues(stade.FicheLue)
{
    m_changement.Debut = portee.Debut;
    m_changement.Avant.assign(stade.Fiches.begin() + portee.Debut, stade.Fiches.begin() + portee.Debut + portee.Nombre);
    m_changement.CouranteAvant = stade.FicheCourante;
    m_changement.Generation = stade.Generation;
}

Changement Enregistrement::Termine(const Tstade& stade)
{
    Changement& c = m_changement;
    // The count change tells how many slots took Avant's place. Example: an insertion records no
    // card and NbFiches grows by one, so Apres is one card; a deletion records one and NbFiches
    // drops by one, so Apres is empty.
    const std::int32_t apres = Taille(c.Avant) + stade.NbFiches - m_nbFiches;
    c.Apres.assign(stade.Fiches.begin() + c.Debut, stade.Fiches.begin() + c.Debut + apres);
    c.CouranteApres = stade.FicheCourante;
    // Page positions start at 1. The change is moved out, so the recording holds no usable change
    // afterwards.
    for (std::size_t p = 1; p < m_lues.size(); ++p)
        if (m_lues[p] != stade.FicheLue[p])
            c.LuesBasculees.push_back(static_cast<std::int32_t>(p));
    return std::move(c);
}

bool Exact(const Tstade& stade, const Changement& changement)
{
    return stade.Generation == changement.Generation;
}

void Defait(Tstade& stade, const Changement& c)
{
    Applique(stade, c, c.Apres, c.Avant, c.CouranteAvant);
}

void Refait(Tstade& stade, const Changement& c)
{
    Applique(stade, c, c.Avant, c.Apres, c.CouranteApres);
}

bool Fusionne(Changement& premier, const Changement& suivant)
{
    // suivant must start from exactly the slots premier left: same Generation, same Debut, and
    // premier's after side as long as suivant's before side.
    if (premier.Generation != suivant.Generation || premier.Debut != suivant.Debut
        || premier.Apres.size() != suivant.Avant.size())
        return false;
    premier.Apres = suivant.Apres;
    premier.CouranteApres = suivant.CouranteApres;
    // A position flipped twice is back as it was.
    for (std::int32_t p : suivant.LuesBasculees) {
        const auto deja = std::find(premier.LuesBasculees.begin(), premier.LuesBasculees.end(), p);
        if (deja != premier.LuesBasculees.end())
            premier.LuesBasculees.erase(deja);
        else
            premier.LuesBasculees.push_back(p);
    }
    return true;
}

void RemplaceContenus(Tstade& stade, Portee portee, const std::vector<Tfiches>& cartes)
{
    // place is how many cards the range may take once its own slots are freed: with NbFiches 10
    // and Nombre 4 it is CapaciteFiches minus 6.
    portee.Nombre = std::clamp(portee.Nombre, 0, stade.NbFiches - portee.Debut + 1);
    // Never more cards than the store holds.
    const std::int32_t place = CapaciteFiches - (stade.NbFiches - portee.Nombre);
    const std::int32_t venues = std::min(Taille(cartes), place);
    const std::int32_t gardees = std::min(portee.Nombre, venues);
    for (std::int32_t i = 0; i < gardees; ++i) {
        Tfiches& fiche = Fiche(stade, portee.Debut + i);
        for (Champ champ : TousLesChamps)
            Texte(fiche, champ) = Texte(cartes[static_cast<std::size_t>(i)], champ);
        fiche.ModifSeparation = cartes[static_cast<std::size_t>(i)].ModifSeparation;
        MarqueFiche(stade, portee.Debut + i);
    }
    // Slots past the new cards leave the page: the FicheLue flag of their page position is
    // cleared, and Remplace below drops them. Example: Nombre 4 and two cards remove slots 3 and
    // 4; Nombre 3 and five cards keep three and insert two.
    for (std::int32_t i = gardees; i < portee.Nombre; ++i) {
        const std::int32_t numero = Fiche(stade, portee.Debut + i).Numero;
        if (numero > 0)
            stade.FicheLue[static_cast<std::size_t>(numero)] = false;
    }
    std::vector<Tfiches> nouvelles;
    for (std::int32_t i = gardees; i < venues; ++i) {
        // Cards beyond the kept slots start untied, every field flagged changed.
        Tfiches nouvelle;
        for (Champ champ : TousLesChamps) {
            Texte(nouvelle, champ) = Texte(cartes[static_cast<std::size_t>(i)], champ);
            Modif(nouvelle, champ) = true;
        }
        nouvelles.push_back(std::move(nouvelle));
    }
    Remplace(stade, portee.Debut + gardees, portee.Nombre - gardees, nouvelles);
}

} // namespace tessaline
