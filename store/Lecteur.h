#pragma once
// Reads the directory page named by FichierSource into the store.

#include "store/Tstade.h"

#include <string>
#include <vector>

namespace tessaline {

// What a read found, for the window to show: the core reads, the window tells.
struct Lecture {
    bool Lue = false; // false: the file could not be read (the window beeps)
    // A read that failed keeps the cards before it, with their flags and the
    // save indicator: nothing typed is dropped because another page could not be read.
    bool Garde = false;
    std::vector<Signalement> Alertes; // in the order they are told
};

// Rebuilds the cards and their page positions, keeps the page's bytes, clears
// every flag. With `reset`, card 1 becomes current.
Lecture LitPage(Tstade& stade, bool reset);
// The same, reading the page into `tampon`, whose memory it reuses: a save
// hands over the bytes it has just written, of the page's size.
Lecture LitPage(Tstade& stade, bool reset, std::string tampon);
// The same reading, of page bytes already in memory (a page built but not yet
// written, for one); FichierSource is left as it is.
Lecture LitOctetsPage(Tstade& stade, std::string page, bool reset);

// The reads above, told to an editor as the window once was: the category
// list refilled, a card shown, the twins placed, the alerts.
void LitFichier(Tstade& stade, InterfaceEditeur& editeur, bool reset);
void LitFichier(Tstade& stade, InterfaceEditeur& editeur, bool reset, std::string tampon);
void LitOctets(Tstade& stade, InterfaceEditeur& editeur, std::string page, bool reset);
void Raconte(const Tstade& stade, const Lecture& lecture, InterfaceEditeur& editeur, bool reset);

} // namespace tessaline
