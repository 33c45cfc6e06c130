#pragma once
// The operations that change the card store as a whole: insert, new category,
// copy, paste, delete, move back and forward, search. Each keeps the page
// bookkeeping (Numero, FicheLue, TeteRubrique, the flags) that the writer relies
// on, and says what the editor must then do.

#include "store/Tstade.h"

#include <string>
#include <vector>

namespace tessaline {

struct Effet {
    const char* Message = nullptr; // one-line message to show first (UTF-8), or none
    bool Affiche = false; // show the current card afterwards
    bool Modifie = false; // mark the store changed afterwards
};

// The category list's entries: each category the cards hold, once, in the
// order of the cards. The list shows them sorted as the window sorts.
std::vector<std::string> RubriquesDe(const Tstade& stade);

// Sets the eight modification flags of Fiches[index].
void MarqueFiche(Tstade& stade, int index);

Effet InsereFiche(Tstade& stade);
// The window adds `nom` to its category list before calling this.
Effet NouvelleRubrique(Tstade& stade, const std::string& nom);
Effet CopierLaFiche(Tstade& stade);
Effet CollerLafiche(Tstade& stade);
Effet SupprimeLaFiche(Tstade& stade);
Effet DecalerAGauche(Tstade& stade);
Effet DecalerADroite(Tstade& stade);
// The next save gives every separator of the page's cards its empty alternative
// (cards written whole have it already). Nothing to do on a page whose
// separators all have one.
Effet RendAccessible(Tstade& stade);

// The cards of a previous version take the place of every card, by their
// contents (RemplaceContenus); `message` (UTF-8, kept by the caller) says
// which version came back.
Effet RestaureVersion(Tstade& stade, const std::vector<Tfiches>& cartes, const char* message);

struct Recherche {
    bool Trouvee = false;
    unsigned Champs = 0; // bit (1 << int(Champ)) for each matching field of the card found
};
// Finds the next card holding ChaineCherchee (UTF-8 text), from the card after
// the current one round to the current one; makes it current. Fields are
// compared as they show (references resolved), with ASCII and accented
// letters folded to capitals: "é" finds "É", "&eacute;" and "&Eacute;".
Recherche ChercheFiche(Tstade& stade);

} // namespace tessaline
