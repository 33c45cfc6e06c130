#pragma once
// The store as the editor holds it after opening a page, without the window.

#include "Tstade.h"

#include <memory>
#include <string>

namespace repert {

// The reader and the writer talk to the editor window; here there is none.
class EditeurMuet : public tessaline::InterfaceEditeur {
public:
    void VideRubriques() override {}
    void AjouteRubrique(const std::string&) override {}
    void AfficheFiche() override {}
    void PlaceDebut(int) override {}
    void PlaceFin(int) override {}
    void PlaceEnregistre(int) override {}
    void Bip() override {}
    void Signale(Alerte, const std::string&) override {}
    // Never asked: the page walked is always the one read.
    bool ConfirmeRemplacement(const std::string&) override { return false; }
};

// A new store holding the page `octets` read from `chemin`, card 1 current.
std::unique_ptr<tessaline::Tstade> Charge(const std::string& chemin, std::string octets);

} // namespace repert
