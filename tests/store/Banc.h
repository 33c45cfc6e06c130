#pragma once
// A test bench for the reader and the writer: a temporary application
// directory, a store of its own and a recording stand-in for the editor window.

#include "store/Ecrivain.h"
#include "store/Fichiers.h"
#include "store/Lecteur.h"
#include "store/Tstade.h"

#include "DossierTemporaire.h"
#include "EtatStade.h"
#include "Pages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace banc {

using pages::crlf;

class EditeurEnregistreur : public tessaline::InterfaceEditeur {
public:
    std::vector<std::string> rubriques;
    int affichages = 0, bips = 0, debut = -1, fin = -1, enregistre = -1;
    std::vector<std::pair<Alerte, std::string>> alertes;
    bool reponseRemplacement = false;
    int questions = 0;

    void VideRubriques() override { rubriques.clear(); }
    void AjouteRubrique(const std::string& r) override { rubriques.push_back(r); }
    void AfficheFiche() override { ++affichages; }
    void PlaceDebut(int x) override { debut = x; }
    void PlaceFin(int x) override { fin = x; }
    void PlaceEnregistre(int x) override { enregistre = x; }
    void Bip() override { ++bips; }
    void Signale(Alerte a, const std::string& chemin) override { alertes.emplace_back(a, chemin); }
    bool ConfirmeRemplacement(const std::string&) override
    {
        ++questions;
        return reponseRemplacement;
    }
};

class Banc : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(dossier / "html");
        stade = std::make_unique<tessaline::Tstade>();
        stade->RepertoireAppli = dossier.string();
        stade->FichierSource = (dossier / "html" / "repert.htm").string();
    }
    void EcritPage(const std::string& octets) { ASSERT_TRUE(tessaline::EcritTout(stade->FichierSource, octets)); }
    std::string Disque(const std::string& chemin = {}) const
    {
        std::string octets;
        tessaline::LitTout(chemin.empty() ? stade->FichierSource : chemin, octets);
        return octets;
    }
    void Lit(bool reset = true) { tessaline::LitFichier(*stade, editeur, reset); }
    tessaline::Sauvegarde Sauve() { return tessaline::SauveFichier(*stade, editeur); }
    tessaline::Tfiches& F(int k) { return stade->Fiches[static_cast<std::size_t>(k)]; }

    // The eight strings of every card, for comparing a store with its read-back.
    etat::Cartes Cartes() const { return etat::LesCartes(*stade); }

    // Saves, reads back, and checks the store read equals the store saved.
    void SauveEtRelit()
    {
        const auto avant = Cartes();
        ASSERT_EQ(Sauve(), tessaline::Sauvegarde::Faite);
        EXPECT_EQ(Cartes(), avant) << Disque();
    }

    commun::DossierTemporaire temporaire;
    std::filesystem::path dossier = temporaire.Racine();
    std::unique_ptr<tessaline::Tstade> stade;
    EditeurEnregistreur editeur;
};

} // namespace banc
