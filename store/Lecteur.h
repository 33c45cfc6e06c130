#pragma once
// Reads the directory page named by FichierSource into the store.

#include "Tstade.h"

namespace tessaline {

// Rebuilds the cards and their page positions, refills the editor's category
// list, shows a card, clears every flag and marks the store saved. With
// `reset`, card 1 becomes current.
void LitFichier(Tstade& stade, InterfaceEditeur& editeur, bool reset);

} // namespace tessaline
