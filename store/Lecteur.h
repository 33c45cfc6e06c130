#pragma once
// Reads the directory page named by FichierSource into the store.

#include "Tstade.h"

#include <string>

namespace tessaline {

// Rebuilds the cards and their page positions, refills the editor's category
// list, shows a card, clears every flag and marks the store saved. With
// `reset`, card 1 becomes current.
void LitFichier(Tstade& stade, InterfaceEditeur& editeur, bool reset);
// The same, reading the page into `tampon`, whose memory it reuses: a save
// hands over the bytes it has just written, of the page's size.
void LitFichier(Tstade& stade, InterfaceEditeur& editeur, bool reset, std::string tampon);

// The same reading, of page bytes already in memory (a page built but not yet
// written, for one); FichierSource is left as it is.
void LitOctets(Tstade& stade, InterfaceEditeur& editeur, std::string page, bool reset);

} // namespace tessaline
