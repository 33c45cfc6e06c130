// The library under repert: the text conversion of typed values, the
// modification flags a script sets, and reading page bytes from memory.

#include "Outils.h"

#include "repert/Conversion.h"
#include "repert/Json.h"
#include "repert/Lecture.h"
#include "repert/Script.h"
#include "store/Lecteur.h"

#include <memory>

using namespace outils;
using tessaline::Champ;
using tessaline::Encodage;

namespace {

// VersPage turns typed UTF-8 into page bytes. When retour is false, the conversion loses the typed
// form (a numeric reference, or U+2028 written as CR LF), so VersEcran cannot give the input back.
TEST(Conversion, VersPageCommeLesChampsDeLEditeur)
{
    struct Cas {
        std::string utf8, octets;
        bool retour; // the field shows the same text again
    };
    const Cas cas[] = {
        {"Café crème", "Caf\xE9 cr\xE8me", true},
        {"€ œ Ÿ ‘’ “” …", "\x80 \x9C \x9F \x91\x92 \x93\x94 \x85", true},
        {"ligne 1\nligne 2", "ligne 1\r\nligne 2", true},
        {"\u2028", "\r\n", false},
        {"✓ 😀 Ā", "&#10003; &#128512; &#256;", false},
        {"<!z> <!r> <!.> <!x> <!Z> <!-- -->", "&lt;!z> &lt;!r> &lt;!.> <!x> <!Z> <!-- -->", false},
        {"\xC2\x81", "\x81", true}, // U+0081, one of the five bytes the code page leaves unassigned
    };
    for (const Cas& c : cas) {
        std::string r;
        ASSERT_TRUE(repert::VersPage(c.utf8, Encodage::Windows1252, r)) << c.utf8;
        EXPECT_EQ(r, c.octets) << c.utf8;
        if (c.retour) {
            EXPECT_EQ(repert::VersEcran(r, Encodage::Windows1252), c.utf8);
        }
    }
    // Each of these inputs is malformed UTF-8, and VersPage returns false for all of them.
    for (const std::string mauvais : {"\xE9t\xE9", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\xE2\x82"}) {
        std::string r;
        EXPECT_FALSE(repert::VersPage(mauvais, Encodage::Utf8, r)) << mauvais;
    }
    // In a UTF-8 page every character is itself; only line ends and markers change.
    std::string r;
    ASSERT_TRUE(repert::VersPage("✓ Café\n<!z>", Encodage::Utf8, r));
    EXPECT_EQ(r, "✓ Café\r\n&lt;!z>");
    // VersEcran decodes "&eacute;" but leaves "&amp;" as it is, and turns CR LF into LF.
    // DepuisPage, by contrast, only maps the bytes (\x80 to €, \xFF to ÿ) and keeps both CR LF and
    // the entities.
    EXPECT_EQ(repert::VersEcran("Caf&eacute; &amp;\r\n\xC3\xA9", Encodage::Utf8), "Café &amp;\né");
    EXPECT_EQ(repert::DepuisPage("a\r\n\x80\xFF&eacute;", Encodage::Windows1252), "a\r\n€ÿ&eacute;");
}

TEST(Script, LeDrapeauSeulementQuandLaValeurChange)
{
    repert::Edition edition("page.htm", PageCinq());
    std::vector<repert::Operation> operations;
    repert::ErreurScript erreur;
    // The script lines end in CR LF, and one line starts with blanks and has a double space after
    // the field name. The parser must still accept it.
    ASSERT_TRUE(repert::LitScript("fiche 2\r\nchamp intitule B\r\nchamp telephone \r\nchamp fax 01\r\n"
                                  "  champ  adresse  deux blancs\r\n",
                                  operations, erreur))
        << erreur.Message;
    // There are five operations: the one fiche and the four champ lines.
    ASSERT_EQ(operations.size(), 5u);
    EXPECT_EQ(operations[4].Champ, Champ::Adresse);
    EXPECT_EQ(operations[4].Texte, " deux blancs"); // the value starts after one blank
    std::string message;
    for (const auto& operation : operations)
        ASSERT_TRUE(edition.Execute(operation, message)) << message;
    // Fiches[2] is the card chosen by "fiche 2". Its title is already B and its telephone already
    // empty, so only fax and address change.
    const tessaline::Tfiches& fiche = edition.Stade().Fiches[2];
    EXPECT_FALSE(fiche.ModifIntitule); // the same title
    EXPECT_FALSE(fiche.ModifTelephone); // already empty
    EXPECT_TRUE(fiche.ModifFax);
    EXPECT_EQ(fiche.Fax, "01");
    EXPECT_TRUE(fiche.ModifAdresse);
    EXPECT_FALSE(edition.Stade().Fiches[1].ModifFax);
    // The script has no sauve, so no write is queued.
    EXPECT_TRUE(edition.Ecritures().empty());
}

// dump decodes as the fields show; --octets keeps the bytes; an edit writes
// in the page's encoding.
TEST(Script, DumpEtEditionSelonLEncodageDeLaPage)
{
    const std::string page = "<meta charset=utf-8>" + Page(Carte("Caf\xC3\xA9s", "Th&eacute; &amp; caf&#xE9;"));
    repert::Edition edition("page.htm", page);
    // The false argument decodes entities as the fields show them, although "&amp;" stays as it
    // is. True keeps the page's bytes, entities included.
    const std::string json = repert::FichesJson(edition.Stade(), false);
    EXPECT_NE(json.find("\"rubrique\": \"Cafés\", \"intitule\": \"Thé &amp; café\""), std::string::npos) << json;
    EXPECT_NE(repert::FichesJson(edition.Stade(), true).find("Th&eacute; &amp; caf&#xE9;"), std::string::npos);
    std::string message;
    repert::Operation champ;
    champ.Genre = repert::Genre::Champ;
    champ.Champ = Champ::Telephone;
    champ.Texte = "☎ é";
    ASSERT_TRUE(edition.Execute(champ, message));
    // With no fiche operation, the change lands on card 1. In a UTF-8 page the typed text is
    // stored byte for byte.
    EXPECT_EQ(edition.Stade().Fiches[1].Telephone, "\xE2\x98\x8E \xC3\xA9");
}

TEST(Script, DerniereFicheVideeEstUneRemarque)
{
    repert::Edition edition("page.htm", Page(Carte("A", "Seule")));
    std::vector<repert::Operation> operations;
    repert::ErreurScript erreur;
    ASSERT_TRUE(repert::LitScript("supprime\nsauve\n", operations, erreur));
    std::string message;
    ASSERT_TRUE(edition.Execute(operations[0], message));
    // Deleting the only card produces this message, yet Execute still succeeds. The following save
    // queues one write of an empty page.
    EXPECT_EQ(message, "Il n'y a plus de fiche !");
    ASSERT_TRUE(edition.Execute(operations[1], message));
    ASSERT_EQ(edition.Ecritures().size(), 1u);
    EXPECT_EQ(edition.Ecritures()[0].Octets, Page(""));
}

class LectureEnMemoire : public Dossier { };

// LitOctets reads exactly as LitFichier reads the same bytes from the file.
TEST_F(LectureEnMemoire, CommeLaLectureDuFichier)
{
    // This editor records every heading the reading reports and counts its alerts, so the two ways
    // of reading can be compared.
    struct Enregistreur : repert::EditeurMuet {
        std::vector<std::string> rubriques;
        int alertes = 0;
        void AjouteRubrique(const std::string& r) override { rubriques.push_back(r); }
        void Signale(Alerte, const std::string&) override { ++alertes; }
    };
    // The pages include an empty string and a truncated fragment as well as full pages.
    const std::string pages[] = {
        commun::Lit(TESSALINE_PAQUET "/html/repert.htm"),
        commun::Lit(TESSALINE_DONNEES "/repert/plus_de_1000.htm"),
        commun::Lit(TESSALINE_DONNEES "/repert/champ_avant_carte.htm"),
        PageCinq(),
        "",
        "<!r>A<!.><!i>titre",
    };
    for (const std::string& page : pages) {
        Ecrit("page.htm", page);
        auto parFichier = std::make_unique<tessaline::Tstade>();
        auto enMemoire = std::make_unique<tessaline::Tstade>();
        // Both reads are given the same source path, so anything derived from it matches.
        parFichier->FichierSource = enMemoire->FichierSource = Chemin("page.htm").string();
        Enregistreur e1, e2;
        tessaline::LitFichier(*parFichier, e1, true);
        tessaline::LitOctets(*enMemoire, e2, page, true);
        EXPECT_EQ(e1.rubriques, e2.rubriques);
        EXPECT_EQ(e1.alertes, e2.alertes);
        EXPECT_EQ(parFichier->NbFiches, enMemoire->NbFiches);
        EXPECT_EQ(parFichier->FicheCourante, enMemoire->FicheCourante);
        EXPECT_EQ(parFichier->FichesNonChargees, enMemoire->FichesNonChargees);
        EXPECT_EQ(parFichier->PageLue, enMemoire->PageLue);
        EXPECT_EQ(parFichier->FicheLue, enMemoire->FicheLue);
        // The bound is inclusive and starts at 0, so slot 0 and card NbFiches are both compared.
        for (int k = 0; k <= parFichier->NbFiches; ++k) {
            const auto& a = parFichier->Fiches[static_cast<std::size_t>(k)];
            const auto& b = enMemoire->Fiches[static_cast<std::size_t>(k)];
            EXPECT_EQ(a.Numero, b.Numero);
            EXPECT_EQ(a.TeteRubrique, b.TeteRubrique);
            for (Champ c : tessaline::TousLesChamps) {
                EXPECT_EQ(tessaline::Texte(a, c), tessaline::Texte(b, c));
                EXPECT_EQ(tessaline::Modif(a, c), tessaline::Modif(b, c));
            }
        }
    }
}

} // namespace
