#include "store/Chemins.h"
#include "store/Fichiers.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <utility>

using namespace tessaline;

namespace {
// A path's name in UTF-8, as the tests write their texts.
std::string U8(const std::filesystem::path& chemin)
{
    const std::u8string u8 = chemin.u8string();
    return std::string(u8.begin(), u8.end());
}
} // namespace

TEST(DecoupeChemin, CasDuLanceur)
{
    struct Cas {
        const char* valeur;
        const char* dossier;
        const char* nom;
    };
    const Cas cas[] = {
        {".\\html\\present.htm", ".\\html\\", "present.htm"},
        {"C:\\Sites\\", "C:\\", "Sites\\"},
        {"present.htm", "", "present.htm"},
        {"present\\", "", "present\\"},
        {"", "", ""},
    };
    for (const auto& c : cas) {
        std::string dossier = "x", nom = "x";
        DecoupeChemin(c.valeur, dossier, nom);
        EXPECT_EQ(dossier, c.dossier) << c.valeur;
        EXPECT_EQ(nom, c.nom) << c.valeur;
    }
}

TEST(CheminNatif, BarresInverseesEtLecteurs)
{
    struct Cas {
        const char* chemin;
        const char* windows; // what the Windows API receives
        const char* ailleurs;
    };
    const Cas cas[] = {
        {".\\html\\repert.htm", ".\\html\\repert.htm", "./html/repert.htm"},
        {"C:\\Sites\\Été\\répertoire.htm", "C:\\Sites\\Été\\répertoire.htm", "C:/Sites/Été/répertoire.htm"},
        {"html/présent.htm", "html/présent.htm", "html/présent.htm"},
        {"\\\\serveur\\partage\\Łódź.htm", "\\\\serveur\\partage\\Łódź.htm", "//serveur/partage/Łódź.htm"},
    };
    for (const auto& c : cas) {
#ifdef _WIN32
        EXPECT_EQ(U8(CheminNatif(c.chemin)), c.windows) << c.chemin;
#else
        EXPECT_EQ(U8(CheminNatif(c.chemin)), c.ailleurs) << c.chemin;
#endif
    }
#ifdef _WIN32
    const auto absolu = CheminNatif("C:\\Sites\\Été\\répertoire.htm");
    EXPECT_EQ(U8(absolu.root_name()), "C:");
    EXPECT_TRUE(absolu.is_absolute());
    EXPECT_EQ(U8(absolu.filename()), "répertoire.htm");
    // A settings file from an older version holds its paths in the system's
    // code page: a byte that is not UTF-8 still makes a character.
    EXPECT_EQ(CheminNatif("r\xe9pertoire.htm").native().size(), 14u);
#endif
}

// Files named with accents, in folders given with "\\": the bytes go in and
// come back as they are (CR LF kept), under the very name asked for.
TEST(CheminNatif, FichiersAccentues)
{
    namespace fs = std::filesystem;
    const fs::path racine = fs::temp_directory_path() / ("chemins-" + std::to_string(std::random_device()()));
    fs::create_directories(racine / fs::path(u8"Été"));
    std::string base = U8(racine);
    std::replace(base.begin(), base.end(), '/', '\\');
    const std::string octets = "<HTML>\r\n<!z>\r\nà la ligne\n\r\n";

    const std::string page = base + "\\Été\\répertoire ☎ Łódź.htm";
    ASSERT_TRUE(EcritTout(page, octets));
    std::string lus;
    ASSERT_TRUE(LitTout(page, lus));
    EXPECT_EQ(lus, octets);
    ASSERT_TRUE(RemplaceFichier(page, octets + "fin"));
    ASSERT_TRUE(LitTout(page, lus));
    EXPECT_EQ(lus, octets + "fin");
    std::vector<std::string> noms;
    for (const auto& e : fs::directory_iterator(racine / fs::path(u8"Été")))
        noms.push_back(U8(e.path().filename()));
    EXPECT_EQ(noms, std::vector<std::string>{"répertoire ☎ Łódź.htm"});

    // The current directory comes back in the same encoding.
    const auto avant = fs::current_path();
    fs::current_path(racine / fs::path(u8"Été"));
    const std::string courant = RepertoireCourant();
    fs::current_path(avant);
    EXPECT_EQ(fs::equivalent(CheminNatif(courant), racine / fs::path(u8"Été")), true) << courant;
    EXPECT_TRUE(courant.ends_with("Été")) << courant;
    fs::remove_all(racine);
}

// Run from an installation (<prefix>/bin beside <prefix>/share/tessaline), the
// program works in the user's folder, filled with the package on the first run
// and never overwritten after; run from anywhere else, it stays where it is.
TEST(RepertoireApplication, InstalleOuNon)
{
    namespace fs = std::filesystem;
    const fs::path racine = fs::temp_directory_path() / ("appli-" + std::to_string(std::random_device()()));
    const fs::path prefixe = racine / "usr", paquet = prefixe / "share" / "tessaline";
    const fs::path maison = racine / fs::path(u8"maison de Léa"), documents = maison / "Documents";
    fs::create_directories(prefixe / "bin");
    fs::create_directories(paquet / "html");
    fs::create_directories(paquet / "doc");
    fs::create_directories(maison);
    ASSERT_TRUE(EcritTout(U8(paquet / "html" / "repert.htm"), "<!z>\r\n"));
    ASSERT_TRUE(EcritTout(U8(paquet / "doc" / "general.htm"), "<html>"));

    EXPECT_EQ(PaquetInstalle(prefixe / "bin"), paquet);
    EXPECT_EQ(PaquetInstalle(racine / "build"), fs::path());
    EXPECT_EQ(RepertoireApplication(racine / "build", maison, documents), fs::path());

    // No documents folder: ~/Tessaline, filled with the package.
    const fs::path dansMaison = maison / "Tessaline";
    EXPECT_EQ(RepertoireApplication(prefixe / "bin", maison, documents), dansMaison);
    std::string lus;
    EXPECT_TRUE(LitTout(U8(dansMaison / "html" / "repert.htm"), lus));
    EXPECT_EQ(lus, "<!z>\r\n");
    EXPECT_TRUE(fs::exists(dansMaison / "doc" / "general.htm"));

    // The user's edits stay; a file they removed does not come back.
    ASSERT_TRUE(EcritTout(U8(dansMaison / "html" / "repert.htm"), "mes fiches"));
    fs::remove(dansMaison / "doc" / "general.htm");
    EXPECT_EQ(RepertoireApplication(prefixe / "bin", maison, documents), dansMaison);
    EXPECT_TRUE(LitTout(U8(dansMaison / "html" / "repert.htm"), lus));
    EXPECT_EQ(lus, "mes fiches");
    EXPECT_FALSE(fs::exists(dansMaison / "doc" / "general.htm"));

    // A documents folder: the user's folder goes there.
    fs::create_directories(documents);
    EXPECT_EQ(DossierUtilisateur(maison, documents), documents / "Tessaline");
    EXPECT_EQ(DossierUtilisateur(maison, maison), dansMaison);
    EXPECT_EQ(RepertoireApplication(prefixe / "bin", maison, documents), documents / "Tessaline");
    EXPECT_TRUE(fs::exists(documents / "Tessaline" / "html" / "repert.htm"));

    // A folder that cannot be made (a file stands in its way): stay where we are.
    fs::remove_all(documents);
    fs::remove_all(dansMaison);
    ASSERT_TRUE(EcritTout(U8(dansMaison), "un fichier"));
    EXPECT_EQ(RepertoireApplication(prefixe / "bin", maison, documents), fs::path());
    fs::remove_all(racine);
}

// The page's name with ".csv" for its extension, in the page's folder: a dot in
// a folder never cuts the proposal, so a cancelled export dialog never writes
// (and replaces) a file outside the page's folder.
TEST(CheminCsvPropose, Cas)
{
    const std::pair<const char*, const char*> cas[] = {
        {"C:\\site\\html\\repert.htm", "C:\\site\\html\\repert.csv"},
        {".\\html\\repert.htm", ".\\html\\repert.csv"},
        {"C:\\mon.site\\repert.htm", "C:\\mon.site\\repert.csv"},
        {"C:\\mon.site\\repert", "C:\\mon.site\\repert.csv"},
        {"repert", "repert.csv"},
        {"repert.", "repert.csv"},
        {"page.tar.htm", "page.tar.csv"},
        {".\\html\\.repert", ".\\html\\.repert.csv"},
#ifndef _WIN32
        {"/home/jean.dupont/site/html/repert.htm", "/home/jean.dupont/site/html/repert.csv"},
        {"/home/jean.dupont/site/html/repert", "/home/jean.dupont/site/html/repert.csv"},
#endif
    };
    for (const auto& [page, propose] : cas)
        EXPECT_EQ(CheminCsvPropose(page), propose) << page;
}
