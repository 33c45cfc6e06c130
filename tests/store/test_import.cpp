// Importing a spreadsheet's rows: where each card goes, the page bookkeeping
// kept, the capacity, the possible duplicates, and the round trip through the
// spreadsheet export.

#include "EtatStade.h"
#include "store/Encodage.h"
#include "store/Import.h"
#include "store/Tableur.h"
#include "store/Windows1252.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace tessaline;

namespace {

std::unique_ptr<Tstade> StadeVide()
{
    auto stade = std::make_unique<Tstade>();
    stade->NbFiches = 1;
    stade->FicheCourante = 1;
    return stade;
}

// The categories and titles of the store's cards, "R:T" each, in order.
std::string Ordre(const Tstade& s)
{
    std::string r;
    for (int i = 1; i <= s.NbFiches; ++i)
        r += (i > 1 ? " " : "") + s.Fiches[i].Rubrique + ":" + s.Fiches[i].Intitule;
    return r;
}

PlanImport Plan(const Tstade& stade, const std::string& csv)
{
    const LectureCSV l = LitCSV(csv);
    EXPECT_TRUE(l.Lisible) << l.Erreur.Ligne << ": " << l.Erreur.Raison;
    return PrepareImport(stade, l);
}

} // namespace

TEST(Importe, ChaqueFicheAuBoutDeSaRubrique)
{
    // A, B, A again (a card moved out of its run), C; the current card is 2.
    auto stade = etat::StadeLu("ABAC", 2);
    const PlanImport plan = Plan(*stade,
                                 "Rubrique;Intitul\xC3\xA9\r\n"
                                 "A;n1\r\nN;n2\r\n;n3\r\nB;n4\r\nM;n5\r\nN;n6\r\n;n7\r\nA;n8\r\n");
    ASSERT_EQ(plan.Cartes.size(), 8u);
    EXPECT_FALSE(plan.Cartes[0].RubriqueNouvelle);
    EXPECT_TRUE(plan.Cartes[1].RubriqueNouvelle);
    EXPECT_TRUE(plan.Cartes[2].SansRubrique);
    EXPECT_EQ(plan.RubriqueCourante, "B");

    const ResultatImport r = Importe(*stade, plan, {});
    ASSERT_TRUE(r.Fait) << r.Message;
    EXPECT_EQ(r.Ajoutees, 8);
    // Cards without a category after the current card, in its category;
    // existing categories at their last card; new ones at the end, in the
    // order the file names them.
    EXPECT_EQ(Ordre(*stade), "A:F1 B:F2 B:n3 B:n7 B:n4 A:F3 A:n1 A:n8 C:F4 N:n2 N:n6 M:n5");
    EXPECT_EQ(stade->NbFiches, 12);
    EXPECT_EQ(stade->FicheCourante, 3);
    // The cards of the page keep their tie to it; the new ones are written whole.
    const int numeros[] = {1, 2, 0, 0, 0, 3, 0, 0, 4, 0, 0, 0};
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(stade->Fiches[i].Numero, numeros[i - 1]) << i;
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE(stade->FicheLue[k]);
    EXPECT_TRUE(stade->Fiches[1].TeteRubrique);
    EXPECT_FALSE(stade->Fiches[3].TeteRubrique);
}

TEST(Importe, RubriqueExistanteReconnueDansLEncodageDeLaPage)
{
    // The file's "Santé" (UTF-8) is the page's "Sant\xE9" (Windows-1252).
    auto stade = etat::StadeLu("AB");
    stade->Fiches[2].Rubrique = "Sant\xE9";
    const PlanImport plan
        = Plan(*stade, "Rubrique;Intitul\xC3\xA9;Adresse\r\nSant\xC3\xA9 ;Pharmacie;\"1 place\nBP 2\"\r\n");
    ASSERT_EQ(plan.Cartes.size(), 1u);
    EXPECT_FALSE(plan.Cartes[0].RubriqueNouvelle);
    ASSERT_TRUE(Importe(*stade, plan, {}).Fait);
    EXPECT_EQ(stade->NbFiches, 3);
    EXPECT_EQ(stade->Fiches[3].Rubrique, "Sant\xE9");
    // A line break in a cell is a line break of the value: CR LF on the page.
    EXPECT_EQ(stade->Fiches[3].Adresse, "1 place\r\nBP 2");
}

TEST(Importe, RubriqueEcriteAvecDesReferences)
{
    // The page's "Santé" is the file's "Sant&eacute;"; blanks written as
    // references around a category are left out as typed ones are; one new
    // category however its rows spell it.
    auto stade = etat::StadeLu("AB");
    stade->Fiches[2].Rubrique = "Sant\xE9";
    const PlanImport plan = Plan(*stade,
                                 "Rubrique;Intitul\xC3\xA9\r\n"
                                 "\"Sant&eacute;&nbsp;\";p\r\n\"Co&#9;\";c1\r\nCo;c2\r\n\"Nouvelle&#233;\";n1\r\n"
                                 "Nouvelle\xC3\xA9;n2\r\n");
    ASSERT_EQ(plan.Cartes.size(), 5u);
    EXPECT_FALSE(plan.Cartes[0].RubriqueNouvelle);
    // The preview counts them as the import places them.
    const auto parts = Repartition(plan, {});
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].Rubrique, "Sant\xC3\xA9");
    EXPECT_EQ(parts[1].Rubrique, "Co");
    EXPECT_EQ(parts[1].Nombre, 2);
    EXPECT_EQ(parts[2].Rubrique, "Nouvelle\xC3\xA9");
    EXPECT_TRUE(parts[2].Nouvelle);
    EXPECT_EQ(parts[2].Nombre, 2);
    ASSERT_TRUE(Importe(*stade, plan, {}).Fait);
    EXPECT_EQ(Ordre(*stade), "A:F1 Sant\xE9:F2 Sant\xE9:p Co:c1 Co:c2 Nouvelle&#233;:n1 Nouvelle&#233;:n2");
}

TEST(Importe, PageVideRemplaceSaFicheVide)
{
    auto stade = StadeVide();
    ASSERT_TRUE(Importe(*stade, Plan(*stade, "Rubrique;Intitul\xC3\xA9\r\n;sans\r\nA;a\r\n"), {}).Fait);
    EXPECT_EQ(Ordre(*stade), ":sans A:a");
    EXPECT_EQ(stade->FicheCourante, 1);
}

TEST(Importe, CapaciteRespectee)
{
    auto stade = etat::StadeLu(std::string(995, 'A'), 7);
    std::string csv = "Rubrique;Intitul\xC3\xA9\r\n";
    for (int i = 0; i < 6; ++i)
        csv += "B;n" + std::to_string(i) + "\r\n";
    const PlanImport plan = Plan(*stade, csv);
    const ResultatImport r = Importe(*stade, plan, {});
    EXPECT_FALSE(r.Fait);
    EXPECT_NE(r.Message.find("6 fiches aux 995 du r\xC3\xA9pertoire, soit 1001 fiches"), std::string::npos)
        << r.Message;
    EXPECT_EQ(stade->NbFiches, 995);
    EXPECT_EQ(stade->FicheCourante, 7);
    EXPECT_EQ(stade->Fiches[996].Intitule, "");

    // Leaving one row out brings it to 1000 exactly.
    std::vector<bool> garder(6, true);
    garder[2] = false;
    const ResultatImport r2 = Importe(*stade, plan, garder);
    ASSERT_TRUE(r2.Fait) << r2.Message;
    EXPECT_EQ(stade->NbFiches, 1000);
    EXPECT_EQ(stade->Fiches[996].Intitule, "n0");
    EXPECT_EQ(stade->Fiches[998].Intitule, "n3");

    EXPECT_EQ(Importe(*stade, plan, std::vector<bool>(6, false)).Message, "Aucune fiche \xC3\xA0 importer.");
}

TEST(PrepareImport, DoublonsPossibles)
{
    auto stade = etat::StadeLu("AA");
    stade->Fiches[1].Intitule = "Boulangerie Martin";
    stade->Fiches[2].Telephone = "05 61 00 00 01";
    const PlanImport plan = Plan(*stade,
                                 "Intitul\xC3\xA9;T\xC3\xA9l\xC3\xA9phone\r\n"
                                 "BOULANGERIE  martin;\r\n" // line 2: card 1, by its title
                                 "Autre;05.61.00.00.01\r\n" // line 3: card 2, by its number
                                 "\xC3\x89"
                                 "cole;01\r\n" // line 4: new
                                 "Ecole;\r\n" // line 5: line 4, accents ignored
                                 "Autre chose;+01\r\n" // line 6: line 4, by its digits
                                 "Neuve;\r\n"); // line 7: new
    ASSERT_EQ(plan.Cartes.size(), 6u);
    const auto& c = plan.Cartes;
    EXPECT_EQ(c[0].Doublon.Fiche, 1);
    EXPECT_FALSE(c[0].Doublon.ParTelephone);
    EXPECT_EQ(c[1].Doublon.Fiche, 2);
    EXPECT_TRUE(c[1].Doublon.ParTelephone);
    EXPECT_FALSE(c[2].Doublon.Existe());
    EXPECT_EQ(c[3].Doublon.Ligne, 4);
    EXPECT_EQ(c[4].Doublon.Ligne, 4);
    EXPECT_TRUE(c[4].Doublon.ParTelephone);
    EXPECT_FALSE(c[5].Doublon.Existe());

    // Leaving the duplicates out.
    std::vector<bool> garder;
    for (const CarteImportee& carte : c)
        garder.push_back(!carte.Doublon.Existe());
    const auto parts = Repartition(plan, garder);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(parts[0].SansRubrique);
    EXPECT_EQ(parts[0].Rubrique, "A");
    EXPECT_EQ(parts[0].Nombre, 2);
    ASSERT_TRUE(Importe(*stade, plan, garder).Fait);
    EXPECT_EQ(Ordre(*stade),
              "A:Boulangerie Martin A:\xC9"
              "cole A:Neuve A:F2");
}

TEST(DoublonsDuRepertoire, TitresEtTelephones)
{
    auto stade = etat::StadeLu("AAAAAA");
    stade->Fiches[3].Intitule = "f 1";
    // Cards without a title read as "Aucun": not duplicates of each other.
    stade->Fiches[5].Intitule = "Aucun";
    stade->Fiches[6].Intitule = "Aucun";
    stade->Fiches[2].Telephone = "0561";
    stade->Fiches[4].Telephone = "05-61";
    const auto d = DoublonsDuRepertoire(*stade);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].Fiche, 3);
    EXPECT_EQ(d[0].Autre, 1);
    EXPECT_FALSE(d[0].ParTelephone);
    EXPECT_EQ(d[1].Fiche, 4);
    EXPECT_EQ(d[1].Autre, 2);
    EXPECT_TRUE(d[1].ParTelephone);
}

// Export for a spreadsheet, import into an empty page: the same cards, on
// values that break a naive CSV.
TEST(AllerRetour, ExportPuisImport)
{
    const std::vector<std::array<std::string, 8>> cartes = {
        {"Commerces", "Boulangerie \"Au bon pain\"", "Ligne 1\r\nLigne 2", "Pain; g\xE2teaux \x80 \x9C", "0561000000",
         "+33 5 61 00 00 01", "a@b.fr", "boulangerie"},
        {"Commerces", "=SOMME(A1:A3)", "\r\n", "\"", ";", "-", "@moi", " espace "},
        {"Sant\xE9", "<B>Pharmacie</B>", "12/03", "10:30", "1,5", "0033", "VRAI", "http://x.fr/?a=1;b=2"},
        {"Sant\xE9", "\"\"", ";;", "a\rb", "\t=1", "0", "", "mars 2024"},
        {"Z\xE9ro", "&#8203;0561", "&lt;B&gt; &amp; &#9742;", "", "", "", "", ""},
    };
    auto source = std::make_unique<Tstade>();
    for (std::size_t i = 0; i < cartes.size(); ++i)
        for (std::size_t k = 0; k < 8; ++k)
            Texte(source->Fiches[i + 1], TousLesChamps[k]) = cartes[i][k];
    source->NbFiches = static_cast<int>(cartes.size());
    source->FicheCourante = 1;

    auto cible = StadeVide();
    const LectureCSV l = LitCSV(ContenuCSVTableur(*source));
    ASSERT_TRUE(l.Lisible) << l.Erreur.Raison;
    ASSERT_TRUE(Importe(*cible, PrepareImport(*cible, l), {}).Fait);
    ASSERT_EQ(cible->NbFiches, source->NbFiches);
    for (int i = 1; i <= source->NbFiches; ++i)
        for (Champ c : TousLesChamps)
            EXPECT_EQ(Texte(cible->Fiches[i], c), Texte(source->Fiches[i], c)) << "fiche " << i << " champ " << int(c);
}

namespace {

// The export as a spreadsheet program saves it in Windows-1252: the guard,
// which has no place there, as "?".
std::string EnregistreEnWindows1252(const std::string& exporte)
{
    std::string r;
    std::size_t i = 3; // past the byte order mark
    while (i < exporte.size()) {
        char32_t u = 0;
        EXPECT_TRUE(LitUtf8(exporte, i, u));
        const int octet = u == Garde ? '?' : VersOctet1252(u);
        EXPECT_GE(octet, 0) << "U+" << std::hex << static_cast<unsigned>(u);
        r += static_cast<char>(octet);
    }
    return r;
}

} // namespace

TEST(AllerRetour, TableurEnWindows1252)
{
    // Telephone values as the page holds them (Windows-1252), and whether the
    // reader must take back a "?" before them.
    const std::pair<const char*, bool> cas[] = {
        {"01 99 00 10 00", true},
        {"+33 5 61 00 00 01", true},
        {"0561000000", true},
        {"0033", true},
        {"=1+1", true},
        {"@moi", true},
        {"-5", true},
        {"12/03", true},
        {"10:30", true},
        {"1,5", true},
        {"mars 2024", true},
        {"VRAI", true},
        {"  deux espaces", true},
        {"?0561000000", true}, // a "?" the page holds, before a value the export guards
        {"?\?=1", true},
        {"?quoi", false},
        {"?", false},
        {"Caf\xE9 ?", false},
        {"a@b.fr", false},
        {"12 rue des Lilas", false},
        {"", false},
    };
    auto source = std::make_unique<Tstade>();
    int n = 0;
    for (const auto& [valeur, garde] : cas) {
        Tfiches& f = source->Fiches[++n];
        f.Rubrique = "R";
        f.Intitule = "F" + std::to_string(n);
        f.Telephone = valeur;
    }
    source->NbFiches = n;
    source->FicheCourante = 1;

    const LectureCSV l = LitCSV(EnregistreEnWindows1252(ContenuCSVTableur(*source)));
    ASSERT_TRUE(l.Lisible) << l.Erreur.Raison;
    EXPECT_STREQ(l.Codage, "Windows-1252");
    std::vector<std::string> retablies, attendues;
    for (const ValeurRetablie& v : l.Retablies)
        retablies.push_back(std::to_string(v.Ligne) + " " + DecritRetablie(v));
    for (int i = 0; i < n; ++i)
        if (cas[i].second)
            attendues.push_back(std::to_string(i + 2) + " T\xC3\xA9l\xC3\xA9phone : \xC2\xAB ?"
                                + OctetsEnUtf8(cas[i].first, Encodage::Windows1252) + " \xC2\xBB lu \xC2\xAB "
                                + OctetsEnUtf8(cas[i].first, Encodage::Windows1252) + " \xC2\xBB");
    EXPECT_EQ(retablies, attendues);
    EXPECT_EQ(DecritRetablies(l),
              std::to_string(attendues.size())
                  + " valeurs r\xC3\xA9tablies : le tableur avait \xC3\xA9"
                    "crit \xC2\xAB ? \xC2\xBB \xC3\xA0 la place du caract\xC3\xA8re invisible que "
                    "l'export met devant les num\xC3\xA9ros, les dates et les formules.");

    // Imported into an empty directory: the same bytes, field for field.
    auto cible = StadeVide();
    ASSERT_TRUE(Importe(*cible, PrepareImport(*cible, l), {}).Fait);
    ASSERT_EQ(cible->NbFiches, n);
    for (int i = 1; i <= n; ++i)
        for (Champ c : TousLesChamps)
            EXPECT_EQ(Texte(cible->Fiches[i], c), Texte(source->Fiches[i], c)) << "fiche " << i << " champ " << int(c);
}

TEST(Importe, DansLEncodageDeLaPage)
{
    // A UTF-8 page: values are written as themselves; its category written
    // with a character reference is the file's "Santé".
    auto stade = etat::StadeLu("A");
    stade->EncodagePage.Choisi = Encodage::Utf8;
    stade->Fiches[1].Rubrique = "Sant&eacute;";
    const PlanImport plan = Plan(*stade,
                                 "Rubrique;Intitul\xC3\xA9;T\xC3\xA9l\xC3\xA9phone\r\n"
                                 "Sant\xC3\xA9;Caf\xC3\xA9 \xE2\x82\xAC;\xE2\x98\x8E 05\r\n");
    ASSERT_TRUE(Importe(*stade, plan, {}).Fait);
    EXPECT_EQ(stade->Fiches[2].Rubrique, "Sant&eacute;");
    EXPECT_EQ(stade->Fiches[2].Intitule, "Caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(stade->Fiches[2].Telephone, "\xE2\x98\x8E 05");

    // In a Windows-1252 page, what the code page lacks becomes a reference.
    auto ansi = etat::StadeLu("A");
    ASSERT_TRUE(
        Importe(*ansi, Plan(*ansi, "Intitul\xC3\xA9;Fax\r\nCaf\xC3\xA9 \xE2\x82\xAC;\xE2\x98\x8E\r\n"), {}).Fait);
    EXPECT_EQ(ansi->Fiches[2].Intitule, "Caf\xE9 \x80");
    EXPECT_EQ(ansi->Fiches[2].Fax, "&#9742;");
}

TEST(ContenuCSVTableur, CaracteresDeControleEnReferences)
{
    // A control character pasted into a page (Word's line break, 0x0B) cannot
    // go into a cell: it is written as its reference, and the file reads back.
    auto stade = etat::StadeLu("A");
    stade->Fiches[1].Intitule = "a\x0B"
                                "b&#1;c\td";
    const std::string csv = ContenuCSVTableur(*stade);
    EXPECT_NE(csv.find("\r\nA;\"a&#11;b&#1;c\td\";;;;;;\r\n"), std::string::npos) << csv;
    const LectureCSV relue = LitCSV(csv);
    ASSERT_TRUE(relue.Lisible) << relue.Erreur.Raison;
    auto copie = StadeVide();
    ASSERT_TRUE(Importe(*copie, PrepareImport(*copie, relue), {}).Fait);
    EXPECT_EQ(copie->Fiches[1].Intitule, "a&#11;b&#1;c\td");
    EXPECT_EQ(ContenuCSVTableur(*copie), csv);
}

TEST(ContenuCSVTableur, ReferencesDecodees)
{
    // What the page's reader sees; the references that keep markup apart stay.
    auto stade = etat::StadeLu("A");
    stade->Fiches[1].Intitule = "Caf&eacute; &amp; &#8364;&nbsp;<B>x</B>";
    const std::string csv = ContenuCSVTableur(*stade);
    // "&amp;" holds a ";": quoted.
    EXPECT_NE(csv.find("\r\nA;\"Caf\xC3\xA9 &amp; \xE2\x82\xAC\xC2\xA0<B>x</B>\";;;;;;\r\n"), std::string::npos) << csv;
}
