#pragma once
// Reads the directory page named by FichierSource into the store.

#include "store/Tstade.h"

#include <string>
#include <vector>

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

// An editor that keeps what a read tells it (the category list, the twins'
// places), for a window made after the read: `Rejoue` tells it the same. The
// beep, the alerts and the question are the window's, left to a subclass.
class LectureRetenue : public InterfaceEditeur {
public:
    void VideRubriques() override { m_rubriques.clear(); }
    void AjouteRubrique(const std::string& rubrique) override { m_rubriques.push_back(rubrique); }
    void AfficheFiche() override { }
    void PlaceDebut(int x) override { m_debut = x; }
    void PlaceFin(int x) override { m_fin = x; }
    void PlaceEnregistre(int x) override { m_enregistre = x; }

    void Rejoue(InterfaceEditeur& editeur) const;

private:
    std::vector<std::string> m_rubriques;
    int m_debut = DebutCouvre;
    int m_fin = FinCouvre;
    int m_enregistre = EnregistreCouvre;
};

} // namespace tessaline
