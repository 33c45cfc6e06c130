/*
 * Tests the settings file TLDAT.TXT that LitParametres reads into a Tstade and SauveParametres
 * writes back from it, five lines in a fixed order. Each fixture test points RepertoireAppli at a
 * fresh temporary folder, writes raw bytes there with Ecrit, reads them with LitParametres and
 * checks all five fields at once. The cases fix which bytes end a line, that Ctrl-Z ends the file,
 * and that only a missing or unreadable file gives the defaults. They also fix the Windows-1252 to
 * UTF-8 conversion both ways.
 */
#include "DossierTemporaire.h"
#include "store/Fichiers.h"
#include "store/Parametres.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace tessaline;
namespace fs = std::filesystem;

namespace {

class FichierParametres : public ::testing::Test {
protected:
    // Runs before every test, so CheminParametres resolves inside the temporary folder and never
    // touches a real application directory.
    void SetUp() override { stade->RepertoireAppli = dossier.string(); }

    // An ASSERT in a helper only returns from the helper, so the calling test goes on after a
    // failed write and fails later on its expectations.
    void Ecrit(std::string_view octets) { ASSERT_TRUE(EcritTout((dossier / "TLDAT.TXT").string(), octets)); }
    std::string Lit() const
    {
        std::string octets;
        EXPECT_TRUE(LitTout((dossier / "TLDAT.TXT").string(), octets));
        return octets;
    }
    // Order follows the file's lines: first line FichierSource, then SiteVille, Editeur, Projet,
    // and UtiliseEditeur on the fifth.
    void AttendReglages(const char* source, const char* ville, const char* editeur, const char* projet,
                        const char* utilise) const
    {
        EXPECT_EQ(stade->FichierSource, source);
        EXPECT_EQ(stade->SiteVille, ville);
        EXPECT_EQ(stade->Editeur, editeur);
        EXPECT_EQ(stade->Projet, projet);
        EXPECT_EQ(stade->UtiliseEditeur, utilise);
    }

    // Declared before dossier, so it is already built when dossier is initialised from its Racine;
    // swapping the two members would read an unbuilt object.
    commun::DossierTemporaire temporaire{"tessaline-param"};
    fs::path dossier = temporaire.Racine();
    std::unique_ptr<Tstade> stade = std::make_unique<Tstade>();
};

// The bytes a save writes after a read that found no file: five values, each ended by CR LF, the
// last one included.
const char* const Defauts = ".\\html\\repert.htm\r\nhttp://\r\nnotepad.exe\r\n.\\html\\present.htm\r\nNON\r\n";

} // namespace

TEST(CheminParametres, DansLeRepertoireDeLAppli)
{
    auto stade = std::make_unique<Tstade>();
    stade->RepertoireAppli = "C:\\Tessaline";
    // The folder and the file name are joined with a backslash whatever the platform.
    EXPECT_EQ(CheminParametres(*stade), "C:\\Tessaline\\TLDAT.TXT");
}

TEST_F(FichierParametres, PremierLancementSansFichier)
{
    // A non-default value first, so the test shows that a read with no file overwrites the field
    // rather than leaving it as it was.
    stade->FichierSource = "ancien";
    LitParametres(*stade);
    AttendReglages(".\\html\\repert.htm", "http://", "notepad.exe", ".\\html\\present.htm", "NON");
    // The first quit writes the defaults.
    ASSERT_TRUE(SauveParametres(*stade));
    EXPECT_EQ(Lit(), Defauts);
}

TEST_F(FichierParametres, Lectures)
{
    struct Cas {
        const char* nom;
        std::string octets;
        const char* source;
        const char* ville;
        const char* editeur;
        const char* projet;
        const char* utilise;
    };
    // A present file never falls back to defaults: three lines leave the last two empty and an
    // empty file leaves all five empty. CR alone ends a line but LF alone does not, so an LF-only
    // file lands whole in the first value.
    const Cas cas[] = {
        {"CR LF", "a.htm\r\nhttp://ville.fr\r\nedit.exe\r\np.htm\r\nOUI\r\n", "a.htm", "http://ville.fr", "edit.exe",
         "p.htm", "OUI"},
        {"trois lignes, le reste vide et non par defaut", "a.htm\r\nhttp://v\r\nedit.exe\r\n", "a.htm", "http://v",
         "edit.exe", "", ""},
        {"CR seuls", "a.htm\rhttp://v\redit.exe\rp.htm\rOUI\r", "a.htm", "http://v", "edit.exe", "p.htm", "OUI"},
        {"LF seuls restent dans la premiere valeur", "a.htm\nhttp://v\nedit.exe\np.htm\nOUI\n",
         "a.htm\nhttp://v\nedit.exe\np.htm\nOUI\n", "", "", "", ""},
        {"CR LF LF: le second LF commence la valeur", "a\r\n\nb\r\nc\r\nd\r\ne\r\n", "a", "\nb", "c", "d", "e"},
        {"sans fin de ligne finale", "a\r\nb\r\nc\r\nd\r\nNON", "a", "b", "c", "d", "NON"},
        {"lignes vides", "\r\n\r\nnotepad.exe\r\n\r\nNON\r\n", "", "", "notepad.exe", "", "NON"},
        {"Ctrl-Z termine le fichier", "a\r\nb\x1A\r\nc\r\nd\r\ne\r\n", "a", "b", "", "", ""},
        {"minuscules gardees", "a\r\nb\r\nc\r\nd\r\noui\r\n", "a", "b", "c", "d", "oui"},
        {"fichier vide", "", "", "", "", "", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case rewrites the same file; every case states all five values, so a field kept
        // from the case before would show up as a failure.
        Ecrit(c.octets);
        LitParametres(*stade);
        AttendReglages(c.source, c.ville, c.editeur, c.projet, c.utilise);
    }
}

TEST_F(FichierParametres, AllerRetour)
{
    // "oui" stays as it is, a long value goes through whole, lines after the
    // fifth are dropped at the next write.
    const std::string longue(300, 'L');
    // A 300-character value, to show that neither the read nor the write cuts a long line.
    Ecrit("a.htm\r\n" + longue + "\r\nedit.exe\r\np.htm\r\noui\r\nsixieme\r\nseptieme\r\n");
    LitParametres(*stade);
    AttendReglages("a.htm", longue.c_str(), "edit.exe", "p.htm", "oui");
    ASSERT_TRUE(SauveParametres(*stade));
    EXPECT_EQ(Lit(), "a.htm\r\n" + longue + "\r\nedit.exe\r\np.htm\r\noui\r\n");
}

TEST_F(FichierParametres, FichierImpossibleAEcrire)
{
    stade->FichierSource = "x";
    // A folder standing where the file should be.
    fs::create_directory(dossier / "TLDAT.TXT");
    EXPECT_FALSE(SauveParametres(*stade));
    EXPECT_TRUE(fs::is_directory(dossier / "TLDAT.TXT"));
    // Reading it gives the defaults, as a missing file does.
    LitParametres(*stade);
    EXPECT_EQ(stade->FichierSource, ".\\html\\repert.htm");

    // An application directory that does not exist.
    stade->RepertoireAppli = (dossier / "absent").string();
    // The save reports failure and does not create the missing directory.
    EXPECT_FALSE(SauveParametres(*stade));
    EXPECT_FALSE(fs::exists(dossier / "absent"));
}

// The file is Windows-1252 on every platform; the program holds UTF-8. Every
// byte comes back as it was; a character the code page lacks is written "?".
TEST_F(FichierParametres, Windows1252DansLeFichierUtf8DansLeProgramme)
{
    // Every byte here, \x81 included, must come back unchanged after a read and a save.
    const std::string fichier = "C:\\Sites\\\xC9t\xE9\\repert.htm\r\nhttp://caf\xE9.example\r\n"
                                "C:\\\xC9"
                                "diteurs\\\x80\x81.exe\r\n.\\html\\pr\xE9sent.htm\r\nNON\r\n";
    Ecrit(fichier);
    LitParametres(*stade);
    AttendReglages("C:\\Sites\\Été\\repert.htm", "http://café.example", "C:\\Éditeurs\\€\xC2\x81.exe",
                   ".\\html\\présent.htm", "NON");
    ASSERT_TRUE(SauveParametres(*stade));
    EXPECT_EQ(Lit(), fichier);

    stade->Projet = "\xE2\x98\x8E-\xC5\x93.htm"; // ☎ is not in the code page, œ is
    ASSERT_TRUE(SauveParametres(*stade));
    LitParametres(*stade);
    // After the save and the read, the character the code page lacks reads back as "?" and the
    // other survives.
    EXPECT_EQ(stade->Projet, "?-\xC5\x93.htm");
}
