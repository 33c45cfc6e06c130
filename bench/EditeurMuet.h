#pragma once
// An editor window that does nothing: the reader and the writer run on their
// own, for benchmarks and the fuzz target. A page changed on disk is replaced.

#include "Tstade.h"

#include <string>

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
    bool ConfirmeRemplacement(const std::string&) override { return true; }
};
