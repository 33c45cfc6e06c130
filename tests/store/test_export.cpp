#include "DossierTemporaire.h"
#include "Pages.h"
#include "store/EditeurMuet.h"
#include "store/Export.h"
#include "store/Fichiers.h"
#include "store/Lecteur.h"
#include "store/Tableur.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace tessaline;
namespace fs = std::filesystem;

namespace {

class ExportFichier : public ::testing::Test {
protected:
    void SetUp() override
    {
        stade->NbFiches = 1;
        stade->Fiches[1].Rubrique = "Commerces";
        stade->Fiches[1].Intitule = "Boulangerie";
    }

    std::string Chemin(const char* nom) const { return (dossier / nom).string(); }

    commun::DossierTemporaire temporaire{"tessaline-export"};
    fs::path dossier = temporaire.Racine();
    std::unique_ptr<Tstade> stade = std::make_unique<Tstade>();
};

} // namespace

TEST(ContenuCSV, ExempleOctetPourOctet)
{
    auto stade = std::make_unique<Tstade>();
    stade->NbFiches = 1;
    Tfiches& f = stade->Fiches[1];
    f.Rubrique = "Commerces";
    f.Intitule = "Boulangerie";
    f.Adresse = "Ligne 1\r\nLigne 2";
    f.Description = "Pain; g\xE2teaux";
    EXPECT_EQ(ContenuCSV(*stade), "Commerces;Boulangerie;Ligne 1  Ligne 2;Pain  g\xE2teaux;;;;;\r\n");
}

TEST(ContenuCSV, ChampsDansLOrdreEtUneLigneParFiche)
{
    auto stade = std::make_unique<Tstade>();
    stade->NbFiches = 2;
    stade->FicheCourante = 2;
    int i = 0;
    for (Champ c : TousLesChamps)
        Texte(stade->Fiches[1], c) = std::string(1, static_cast<char>('a' + i++));
    // HTML stays as it is, a lone LF becomes a space like CR.
    stade->Fiches[2].SiteWeb = "<b>x</b>\ny";
    stade->Fiches[3].Intitule = "hors du stock";
    stade->Fiches[0].Intitule = "presse-papiers";
    EXPECT_EQ(ContenuCSV(*stade), "a;b;c;d;e;f;g;h;\r\n;;;;;;;<b>x</b> y;\r\n");
}

// The separator and line-end bytes become spaces wherever they stand in a value,
// at its edges too, and never where the export puts its own.
TEST(ContenuCSV, OctetsInterditsAuxBordsDesValeurs)
{
    auto stade = std::make_unique<Tstade>();
    stade->NbFiches = 2;
    Tfiches& f = stade->Fiches[1];
    f.Rubrique = ";";
    f.Intitule = "\r\n";
    f.Adresse = ";debut";
    f.Description = "fin\r";
    f.Telephone = "\n";
    f.SiteWeb = ";;\r\n;;";
    stade->Fiches[2].Email = "a;b\nc\rd";
    EXPECT_EQ(ContenuCSV(*stade), " ;  ; debut;fin ; ;;;      ;\r\n;;;;;;a b c d;;\r\n");
}

// The separator, with its alternative or without, is no value of a card:
// both exports give the same bytes for either form.
TEST(ContenuCSV, SeparationDesDeuxFormes)
{
    const auto exports = [](const std::string& page) {
        auto stade = std::make_unique<Tstade>();
        EditeurMuet muet;
        LitOctets(*stade, muet, page, true);
        return std::pair(ContenuCSV(*stade), ContenuCSVTableur(*stade));
    };
    using namespace pages;
    const auto sans = exports(Page(Carte("Commerces", "A", "01") + Carte("", "B") + Carte("Artisans", "C")));
    const auto avec = exports(Page(Ecrite("Commerces", "A", "01") + Ecrite("", "B") + Ecrite("Artisans", "C")));
    EXPECT_EQ(avec, sans);
    EXPECT_EQ(sans.first.find("ligne.gif"), std::string::npos);
    EXPECT_NE(sans.first.find("Artisans;C;"), std::string::npos) << sans.first;
}

TEST(ContenuCSV, PageSansFiche)
{
    // A page without cards reads as one empty card.
    auto stade = std::make_unique<Tstade>();
    stade->NbFiches = 1;
    EXPECT_EQ(ContenuCSV(*stade), ";;;;;;;;\r\n");
}

TEST_F(ExportFichier, RemplaceUnFichierExistant)
{
    const auto chemin = Chemin("repert.csv");
    ASSERT_TRUE(EcritTout(chemin, "ancien contenu bien plus long que le nouveau\r\n"));
    ASSERT_TRUE(EcritFichierCSV(*stade, chemin));
    std::string lu;
    ASSERT_TRUE(LitTout(chemin, lu));
    EXPECT_EQ(lu, "Commerces;Boulangerie;;;;;;;\r\n");
}

TEST_F(ExportFichier, EchecNeLaisseRien)
{
    // A folder that does not exist, and a folder standing where the file should be.
    EXPECT_FALSE(EcritFichierCSV(*stade, Chemin("absent/repert.csv")));
    EXPECT_FALSE(fs::exists(dossier / "absent"));
    fs::create_directory(dossier / "repert.csv");
    EXPECT_FALSE(EcritFichierCSV(*stade, Chemin("repert.csv")));
    EXPECT_TRUE(fs::is_directory(dossier / "repert.csv"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier), fs::directory_iterator()), 1);
}
