// Previous versions kept before each save: written in the application
// directory, rotated, not duplicated, named in UTC, and a folder or a page that
// cannot be written or read.

#include "Banc.h"

#include "store/Chemins.h"
#include "store/Versions.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using namespace tessaline;
using pages::Carte;
using pages::Page;

namespace {

class Versions : public banc::Banc {
protected:
    void SetUp() override
    {
        Banc::SetUp();
        EcritPage(Page(Carte("Commerces", "A")));
        Lit();
    }
    // A change of card 1's title, saved.
    void Change(const std::string& titre)
    {
        F(1).Intitule = titre;
        F(1).ModifIntitule = true;
        ASSERT_EQ(Sauve(), Sauvegarde::Faite);
    }
    std::vector<std::string> Gardees() const { return VersionsDe(*stade, stade->FichierSource); }
};

} // namespace

TEST_F(Versions, ChaqueSauvegardeGardeLaPageDAvant)
{
    const std::string premiere = Disque();
    Change("B");
    const std::string deuxieme = Disque();
    Change("C");
    const auto gardees = Gardees();
    ASSERT_EQ(gardees.size(), 2u);
    EXPECT_EQ(Disque(gardees[0]), deuxieme);
    EXPECT_EQ(Disque(gardees[1]), premiere);
    EXPECT_TRUE(std::filesystem::is_directory(dossier / "sauvegardes"));
    EXPECT_EQ(std::filesystem::path(CheminNatif(gardees[0])).parent_path(), dossier / "sauvegardes");
    EXPECT_TRUE(editeur.alertes.empty());
    // A save with nothing changed keeps no second copy of the same page.
    ASSERT_EQ(Sauve(), Sauvegarde::Faite);
    ASSERT_EQ(Sauve(), Sauvegarde::Faite);
    EXPECT_EQ(Gardees().size(), 3u);
}

TEST_F(Versions, VingtAuPlusParPage)
{
    std::vector<std::string> pages;
    for (int i = 0; i < 25; ++i) {
        pages.push_back(Disque());
        Change("T" + std::to_string(i));
    }
    const auto gardees = Gardees();
    ASSERT_EQ(gardees.size(), VersionsGardees);
    for (std::size_t i = 0; i < gardees.size(); ++i)
        EXPECT_EQ(Disque(gardees[i]), pages[pages.size() - 1 - i]) << i;
    // Another page of the same name elsewhere has versions of its own.
    std::filesystem::create_directories(dossier / "autre");
    Tstade autre;
    autre.RepertoireAppli = stade->RepertoireAppli;
    EXPECT_TRUE(VersionsDe(autre, (dossier / "autre" / "repert.htm").string()).empty());
}

TEST_F(Versions, DossierImpossibleNArretePasLaSauvegarde)
{
    ASSERT_TRUE(EcritTout((dossier / "sauvegardes").string(), "un fichier, pas un dossier"));
    Change("B");
    EXPECT_EQ(F(1).Intitule, "B");
    ASSERT_EQ(editeur.alertes.size(), 1u);
    EXPECT_EQ(editeur.alertes[0].first, InterfaceEditeur::Alerte::VersionNonGardee);
    EXPECT_NE(Disque().find("<!i>B<!.>"), std::string::npos);
}

// What the list of versions shows, and the cards a version gives back, in the
// open page's encoding even when the version was written in another.
TEST_F(Versions, ListeEtFichesDUneVersion)
{
    const std::string premiere = Disque();
    Change("B");
    const auto versions = DecritVersions(*stade, stade->FichierSource);
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0].NbFiches, 1);
    EXPECT_EQ(versions[0].Taille, premiere.size());
    ASSERT_EQ(versions[0].Quand.size(), 19u) << versions[0].Quand;
    EXPECT_EQ(versions[0].Quand[2], '/');
    EXPECT_EQ(versions[0].Quand[13], ':');

    std::vector<Tfiches> cartes;
    ASSERT_TRUE(CartesDeVersion(versions[0].Chemin, Encodage::Windows1252, cartes));
    ASSERT_EQ(cartes.size(), 1u);
    EXPECT_EQ(cartes[0].Intitule, "A");
    EXPECT_EQ(cartes[0].Rubrique, "Commerces");

    const std::string utf8 = "<HTML><HEAD><META CHARSET=\"utf-8\"></HEAD><BODY>\n"
        + Carte("Sant\xC3\xA9", "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x98\x83") + "<!z>\n</BODY></HTML>\n";
    ASSERT_TRUE(EcritTout(versions[0].Chemin, utf8));
    ASSERT_TRUE(CartesDeVersion(versions[0].Chemin, Encodage::Windows1252, cartes));
    ASSERT_EQ(cartes.size(), 1u);
    EXPECT_EQ(cartes[0].Rubrique, "Sant\xE9");
    // The euro sign is in the code page; the snowman is not, and becomes its reference.
    EXPECT_EQ(cartes[0].Intitule, "Caf\xE9 \x80 &#9731;");
    ASSERT_TRUE(CartesDeVersion(versions[0].Chemin, Encodage::Utf8, cartes));
    EXPECT_EQ(cartes[0].Intitule, "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x98\x83");

    // An empty directory holds no card, not the reader's blank one.
    ASSERT_TRUE(EcritTout(versions[0].Chemin, Page("")));
    ASSERT_TRUE(CartesDeVersion(versions[0].Chemin, Encodage::Windows1252, cartes));
    EXPECT_TRUE(cartes.empty());
    EXPECT_EQ(DecritVersions(*stade, stade->FichierSource)[0].NbFiches, 0);

    EXPECT_FALSE(CartesDeVersion((dossier / "absente.htm").string(), Encodage::Windows1252, cartes));
}

#ifndef _WIN32
// (Time zones and read permissions are set the POSIX way.)

// Version names are in UTC: in autumn, when the clock goes back an hour, the
// version kept after the change still comes first, and is shown in local time.
// Two versions within one millisecond are both kept.
// The process's time zone for the life of the object, the old one back after.
class Fuseau {
public:
    explicit Fuseau(const char* regles)
    {
        if (const char* ancien = std::getenv("TZ"))
            m_ancien = ancien;
        setenv("TZ", regles, 1);
        tzset();
    }
    ~Fuseau()
    {
        if (m_ancien)
            setenv("TZ", m_ancien->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    Fuseau(const Fuseau&) = delete;
    Fuseau& operator=(const Fuseau&) = delete;

private:
    std::optional<std::string> m_ancien;
};

TEST_F(Versions, OrdreDesVersionsMemeQuandLHeureChange)
{
    // Paris's rules, written out: no time zone database needed.
    const Fuseau paris("CET-1CEST,M3.5.0,M10.5.0/3");
    using namespace std::chrono;
    // 25 October 2026: 00:30 UTC is 02:30 summer time; 01:10 UTC is 02:10 winter time.
    const sys_seconds avant = sys_days{2026y / October / 25} + 30min;
    const sys_seconds apres = sys_days{2026y / October / 25} + 1h + 10min;
    const std::string page = stade->FichierSource;
    ASSERT_TRUE(GardeVersion(*stade, page, "avant", avant));
    ASSERT_TRUE(GardeVersion(*stade, page, "apres", apres));
    ASSERT_TRUE(GardeVersion(*stade, page, "apres, meme milliseconde", apres));
    const auto versions = DecritVersions(*stade, page);
    ASSERT_EQ(versions.size(), 3u);
    EXPECT_EQ(Disque(versions[0].Chemin), "apres, meme milliseconde");
    EXPECT_EQ(Disque(versions[1].Chemin), "apres");
    EXPECT_EQ(Disque(versions[2].Chemin), "avant");
    EXPECT_EQ(versions[1].Quand, "25/10/2026 02:10:00");
    EXPECT_EQ(versions[2].Quand, "25/10/2026 02:30:00");
}

// Save as over a file that exists but cannot be read: it cannot be kept, and
// the user is told; the save goes on.
TEST_F(Versions, FichierIlliblePasGardeEtSignale)
{
    const auto illisible = dossier / "illisible.htm";
    ASSERT_TRUE(EcritTout(illisible.string(), "ancien"));
    std::filesystem::permissions(illisible, std::filesystem::perms::owner_write);
    std::string octets;
    if (LitTout(illisible.string(), octets))
        GTEST_SKIP() << "lancé en administrateur : tout fichier se lit";
    stade->SauveSous = true;
    stade->FichierSauveSous = illisible.string();
    ASSERT_EQ(Sauve(), Sauvegarde::Faite);
    ASSERT_EQ(editeur.alertes.size(), 1u);
    EXPECT_EQ(editeur.alertes[0].first, InterfaceEditeur::Alerte::VersionNonGardee);
    // A file that was not there has nothing to keep: no alert.
    editeur.alertes.clear();
    stade->SauveSous = true;
    stade->FichierSauveSous = (dossier / "nouvelle.htm").string();
    ASSERT_EQ(Sauve(), Sauvegarde::Faite);
    EXPECT_TRUE(editeur.alertes.empty());
}
#endif
