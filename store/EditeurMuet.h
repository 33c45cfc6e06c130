#pragma once
// An editor window that does nothing, for running the reader and the writer
// with no window: the command-line companion, the benchmarks, the fuzz target.

#include "store/Tstade.h"

#include <string>

namespace tessaline {

class EditeurMuet : public InterfaceEditeur {
public:
    // `remplace`: the answer when the page on disk changed since it was read.
    explicit EditeurMuet(bool remplace = false) : m_remplace(remplace) { }

    void VideRubriques() override { }
    void AjouteRubrique(const std::string&) override { }
    void AfficheFiche() override { }
    void PlaceDebut(int) override { }
    void PlaceFin(int) override { }
    void PlaceEnregistre(int) override { }
    void Bip() override { }
    void Signale(Alerte, const std::string&) override { }
    bool ConfirmeRemplacement(const std::string&) override { return m_remplace; }

private:
    bool m_remplace;
};

} // namespace tessaline
