#pragma once
// Undoable changes of the card store. Every change is a splice: the cards of
// slots [Debut, Debut + Avant.size()) give way to the cards of Apres, and the
// cards after them shift. Undo and redo put the cards back whole, with their
// ties to the page (Numero, TeteRubrique, FicheLue) and their flags, as long as
// the store is still tied as it was when the change was made. Once a save (or a
// replay of that kind) has tied the cards anew, only their contents and places
// come back, marked changed, so that the next save writes them.

#include "store/Operations.h"
#include "store/Tstade.h"

#include <cstdint>
#include <vector>

namespace tessaline {

struct Changement {
    std::int32_t Debut = 1;
    std::vector<Tfiches> Avant;
    std::vector<Tfiches> Apres;
    std::int32_t CouranteAvant = 0;
    std::int32_t CouranteApres = 0;
    std::vector<std::int32_t> LuesBasculees; // page positions whose FicheLue the change flipped
    std::uint64_t Generation = 0; // Tstade::Generation the change was made on
};

// The slots an operation replaces, as the store stands before it runs.
struct Portee {
    std::int32_t Debut = 1;
    std::int32_t Nombre = 0;
};

// The changes the editor and the toolbox make; each has its slots.
enum class GenreChangement { Saisie, Insertion, NouvelleRubrique, Collage, Suppression, Recul, Avance };
Portee PorteeDe(const Tstade& stade, GenreChangement genre);
// Every card: what replaces the whole directory (a version restored, an import).
Portee ToutesLesFiches(const Tstade& stade);

// Records one change: made before the operation runs, finished after it.
class Enregistrement {
public:
    Enregistrement(const Tstade& stade, Portee portee);
    // The change made since; NbFiches tells how many cards took the slots' place.
    Changement Termine(const Tstade& stade);

private:
    Changement m_changement;
    std::int32_t m_nbFiches;
    std::array<bool, CapaciteFiches + 1> m_lues;
};

// Whether the store is still tied as when `changement` was made.
bool Exact(const Tstade& stade, const Changement& changement);
void Defait(Tstade& stade, const Changement& changement);
void Refait(Tstade& stade, const Changement& changement);

// `suivant` made right after `premier` on the same slots (a run of typing):
// `premier` becomes both. False, and nothing changed, when they do not follow.
bool Fusionne(Changement& premier, const Changement& suivant);

// The cards of slots [debut, debut + nombre) give way to `cartes` by their
// contents: slots kept keep their tie and are marked changed, slots left over
// leave the page, new ones are written whole. What a version restored, and an
// undo across a save, do.
void RemplaceContenus(Tstade& stade, Portee portee, const std::vector<Tfiches>& cartes);

} // namespace tessaline
