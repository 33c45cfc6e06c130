// CSV for spreadsheets: the export's bytes, the formula and number guard, the
// reader on files as spreadsheet programs write them, and malformed files.

#include "store/Tableur.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace tessaline;
using namespace std::string_literals;

namespace {

std::u32string U(const char* utf8)
{
    // The tests' texts are UTF-8 literals; a small decoder keeps them readable.
    std::u32string r;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    while (*s) {
        char32_t u = *s;
        int suite = 0;
        if (u >= 0xF0) {
            u &= 0x07;
            suite = 3;
        } else if (u >= 0xE0) {
            u &= 0x0F;
            suite = 2;
        } else if (u >= 0xC0) {
            u &= 0x1F;
            suite = 1;
        }
        ++s;
        for (; suite > 0; --suite, ++s)
            u = (u << 6) | (*s & 0x3F);
        r += u;
    }
    return r;
}

std::unique_ptr<Tstade> Stade(const std::vector<std::array<std::string, 8>>& cartes)
{
    auto stade = std::make_unique<Tstade>();
    for (std::size_t i = 0; i < cartes.size(); ++i)
        for (std::size_t k = 0; k < 8; ++k)
            Texte(stade->Fiches[i + 1], TousLesChamps[k]) = cartes[i][k];
    stade->NbFiches = static_cast<int>(cartes.size());
    stade->FicheCourante = 1;
    return stade;
}

const std::string Entete
    = "\xEF\xBB\xBFRubrique;Intitul\xC3\xA9;Adresse;Description;T\xC3\xA9l\xC3\xA9phone;Fax;E-mail;Page web\r\n";
const std::string ZWSP = "\xE2\x80\x8B";

} // namespace

TEST(ContenuCSVTableur, OctetPourOctet)
{
    // Page bytes in Windows-1252: é is 0xE9, € is 0x80.
    auto stade = Stade({
        {"Commerces", "Boulangerie \"Au bon pain\"", "Ligne 1\r\nLigne 2", "Pain; g\xE2teaux \x80", "0561000000",
         "+33 5 61 00 00 01", "", "boulangerie"},
        {"Sant\xE9", "=SOMME(A1)", "", "", "", "", "a@b.fr", "http://x.fr"},
    });
    EXPECT_EQ(ContenuCSVTableur(*stade),
              Entete
                  + "Commerces;\"Boulangerie \"\"Au bon pain\"\"\";\"Ligne 1\r\nLigne 2\";\"Pain; g\xC3\xA2teaux "
                    "\xE2\x82\xAC\";"
                  + ZWSP + "0561000000;" + ZWSP + "+33 5 61 00 00 01;;boulangerie\r\n" + "Sant\xC3\xA9;" + ZWSP
                  + "=SOMME(A1);;;;;a@b.fr;http://x.fr\r\n");
}

TEST(ContenuCSVTableur, RepertoireVideDonneLEnteteSeule)
{
    auto stade = Stade({{"", "", "", "", "", "", "", ""}});
    EXPECT_EQ(ContenuCSVTableur(*stade), Entete);
    // A card on the page with every field empty is a card all the same.
    stade->Fiches[1].Numero = 1;
    EXPECT_EQ(ContenuCSVTableur(*stade), Entete + ";;;;;;;\r\n");
}

TEST(DemandeGarde, Cas)
{
    const std::pair<const char*, bool> cas[] = {
        {"=1+1", true},
        {"+33 1 23 45 67 89", true},
        {"-5", true},
        {"@SOMME(A1)", true},
        {"0561000000", true},
        {"05 61 00 00 00", true},
        {"05.61.00.00.00", true},
        {"1,5", true},
        {"12/03", true},
        {"10:30", true},
        {"3 %", true},
        {"1E5", true},
        {"12 mars", true},
        {"mars 2024", true},
        {"Vrai", true},
        {"FAUX", true},
        {"\xE2\x80\x8B"
         "abc",
         true},
        {" =1", true},
        {"\t=1", true},
        // A "?" before a guarded value is what the guard becomes in Windows-1252.
        {"?0561000000", true},
        {"?\?=1", true},
        {"?", false},
        {"?quoi", false},
        {"??", false},
        {"", false},
        {"Boulangerie", false},
        {"12 rue des Lilas", false},
        {"Mars", false},
        {"Ouvert 7j/7", false},
        {"a@b.fr", false},
        {"http://x.fr", false},
        {"3 rue", false},
        {"<B>1</B>", false},
        {"Vraiment", false},
    };
    for (const auto& [valeur, garde] : cas)
        EXPECT_EQ(DemandeGarde(U(valeur)), garde) << valeur;
}

TEST(Replie, CasseAccentsEspaces)
{
    EXPECT_EQ(Replie(U("  Télé phone\u00A0ÉCOLE Œuvre ")), U("telephoneecoleoeuvre"));
    EXPECT_EQ(Replie(U("Ça-va")), U("ca-va"));
}

namespace {

// The rows a file reads as, each field in UTF-8.
std::vector<std::vector<std::string>> Lignes(const LectureCSV& l)
{
    std::vector<std::vector<std::string>> r;
    for (const LigneCSV& ligne : l.Lignes) {
        std::vector<std::string> champs;
        for (const auto& c : ligne.Champs) {
            std::string s;
            for (char32_t u : c) {
                if (u < 0x80) {
                    s += static_cast<char>(u);
                } else if (u < 0x800) {
                    s += static_cast<char>(0xC0 | (u >> 6));
                    s += static_cast<char>(0x80 | (u & 0x3F));
                } else {
                    s += static_cast<char>(0xE0 | (u >> 12));
                    s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
                    s += static_cast<char>(0x80 | (u & 0x3F));
                }
            }
            champs.push_back(s);
        }
        r.push_back(champs);
    }
    return r;
}

using Rangs = std::vector<std::vector<std::string>>;

} // namespace

TEST(LitCSV, RelitLExportTelQuel)
{
    auto stade = Stade({
        {"Commerces", "Boulangerie \"Au bon pain\"", "Ligne 1\r\nLigne 2", "Pain; g\xE2teaux", "0561000000",
         "+33 5 61 00 00 01", "", ""},
        {"Sant\xE9", "=SOMME(A1)", "\r\n", "\"", ";", "", "a@b.fr", " espace "},
    });
    const LectureCSV l = LitCSV(ContenuCSVTableur(*stade));
    ASSERT_TRUE(l.Lisible) << l.Erreur.Raison;
    EXPECT_STREQ(l.Codage, "UTF-8");
    EXPECT_EQ(l.Separateur, U';');
    EXPECT_TRUE(l.Entete);
    EXPECT_TRUE(l.Illisibles.empty());
    EXPECT_EQ(Lignes(l),
              (Rangs{{"Commerces", "Boulangerie \"Au bon pain\"", "Ligne 1\r\nLigne 2", "Pain; g\xC3\xA2teaux",
                      "0561000000", "+33 5 61 00 00 01", "", ""},
                     {"Sant\xC3\xA9", "=SOMME(A1)", "\r\n", "\"", ";", "", "a@b.fr", " espace "}}));
    EXPECT_EQ(l.Lignes[0].Ligne, 2);
    EXPECT_EQ(l.Lignes[1].Ligne, 4); // the first row spans lines 2 and 3
}

// Hand-written files as spreadsheet programs write them.
TEST(LitCSV, FichiersDeTableurs)
{
    struct Cas {
        const char* Nom;
        std::string Octets;
        const char* Codage;
        char32_t Separateur;
        bool Entete;
        Rangs Attendu;
    };
    const Cas cas[] = {
        // A French spreadsheet's "CSV (point-virgule)": Windows-1252, header in
        // its own order and case, quotes only where needed, CR LF.
        {"point-virgule Windows-1252",
         "INTITULE;T\xE9l\xE9phone;Rubrique;adresse\r\nCaf\xE9 du \"Port\";05 61 00 00 00;Caf\xE9s;\"1 quai\r\nBP "
         "3\"\r\n"
         "\"Bar; tabac\";;Caf\xE9s;\r\n",
         "Windows-1252",
         U';',
         true,
         {{"Caf\xC3\xA9s", "Caf\xC3\xA9 du \"Port\"", "1 quai\r\nBP 3", "", "05 61 00 00 00", "", "", ""},
          {"Caf\xC3\xA9s", "Bar; tabac", "", "", "", "", "", ""}}},
        // "CSV UTF-8": a byte order mark, every field of a row, line breaks
        // inside a cell as LF.
        {"UTF-8 avec BOM",
         "\xEF\xBB\xBFRubrique;Intitul\xC3\xA9;Adresse;Description;T\xC3\xA9l\xC3\xA9phone;Fax;E-mail;Page web\r\n"
         "Sant\xC3\xA9;Pharmacie;\"Place\nde l'\xC3\x89glise\";;;;;\r\n",
         "UTF-8",
         U';',
         true,
         {{"Sant\xC3\xA9", "Pharmacie", "Place\nde l'\xC3\x89glise", "", "", "", "", ""}}},
        // Commas, UTF-8 without a byte order mark, LF line ends, every field
        // quoted, the header naming the web page "Site web".
        {"virgule UTF-8",
         "\"Rubrique\",\"Intitul\xC3\xA9\",\"Site web\"\n\"Mairie\",\"H\xC3\xB4tel de ville, "
         "accueil\",\"http://mairie.fr\"\n",
         "UTF-8",
         U',',
         true,
         {{"Mairie", "H\xC3\xB4tel de ville, accueil", "", "", "", "", "", "http://mairie.fr"}}},
        // Tabs, Windows-1252, no header: the columns in the export's order.
        {"tabulation sans en-tete",
         "Commerces\tCaf\xE9\t\t\t0561000000\r\nCommerces\tBoucherie\r\n",
         "Windows-1252",
         U'\t',
         false,
         {{"Commerces", "Caf\xC3\xA9", "", "", "0561000000", "", "", ""},
          {"Commerces", "Boucherie", "", "", "", "", "", ""}}},
        // The toolbox's own export: every field followed by ";", no header.
        {"export de la boite a outils",
         "Commerces;Boulangerie;Ligne 1  Ligne 2;Pain  g\xE2teaux;;;;;\r\n;;;;;;;;\r\n",
         "Windows-1252",
         U';',
         false,
         {{"Commerces", "Boulangerie", "Ligne 1  Ligne 2", "Pain  g\xC3\xA2teaux", "", "", "", ""}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const LectureCSV l = LitCSV(c.Octets);
        ASSERT_TRUE(l.Lisible) << l.Erreur.Ligne << ": " << l.Erreur.Raison;
        EXPECT_STREQ(l.Codage, c.Codage);
        EXPECT_EQ(l.Separateur, c.Separateur);
        EXPECT_EQ(l.Entete, c.Entete);
        EXPECT_TRUE(l.Illisibles.empty());
        EXPECT_EQ(Lignes(l), c.Attendu);
    }
}

TEST(LitCSV, ColonnesInconnuesIgnorees)
{
    const LectureCSV l = LitCSV("Intitul\xC3\xA9;Remarques;;Rubrique\r\nA;ne pas importer;x;R\r\n");
    ASSERT_TRUE(l.Lisible);
    EXPECT_EQ(l.ColonnesIgnorees, (std::vector<std::string>{"Remarques"}));
    EXPECT_EQ(Lignes(l), (Rangs{{"R", "A", "", "", "", "", "", ""}}));
}

TEST(LitCSV, FichiersMalformes)
{
    struct Cas {
        const char* Nom;
        std::string Octets;
        int Ligne;
        const char* Raison; // a piece of the message
    };
    const Cas cas[] = {
        {"vide", "", 1, "vide"},
        {"BOM seul et lignes vides", "\xEF\xBB\xBF\r\n\r\n", 1, "vide"},
        {"en-tete seul", "Rubrique;Intitul\xC3\xA9\r\n", 1, "aucune fiche"},
        {"des cellules vides seulement", "\"\"\r\n;;;\r\n", 1, "vide"},
        {"en-tete et lignes blanches", "Rubrique;Intitul\xC3\xA9\r\n ; \r\n", 1, "aucune fiche"},
        {"binaire", "Rubrique;Intitul\xC3\xA9\r\nA;B\r\nC\0D;E\r\n"s, 3, "pas un fichier texte"},
        {"classeur", "PK\x03\x04\x14\0\x06\0"s, 1, "pas un fichier texte"},
        {"UTF-16", "\xFF\xFEI\0n\0"s, 1, "UTF-16"},
        {"BOM puis octets qui ne sont pas de l'UTF-8", "\xEF\xBB\xBFR;I\r\nA;B\r\nCaf\xE9;x\r\n", 3, "mal cod"},
        {"UTF-8 et Windows-1252 melanges", "R;I\r\nCaf\xC3\xA9;x\r\nTh\xE9;y\r\n", 3, "mal cod"},
        {"octet sans caractere en Windows-1252", "R;I\r\nA\x81;B\r\n", 2, "mal cod"},
        {"guillemet jamais ferme", "R;I\r\nA;\"B\r\nC;D\r\n", 2, "jamais ferm"},
        {"texte apres un guillemet fermant", "R;I\r\nA;\"B\"C\r\n", 2, "guillemet qui ferme"},
        {"colonne en double", "Intitule;T\xC3\xA9l\xC3\xA9phone;INTITUL\xC3\x89\r\nA;B;C\r\n", 1, "deux fois"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const LectureCSV l = LitCSV(c.Octets);
        EXPECT_FALSE(l.Lisible);
        EXPECT_EQ(l.Erreur.Ligne, c.Ligne);
        EXPECT_NE(l.Erreur.Raison.find(c.Raison), std::string::npos) << l.Erreur.Raison;
        EXPECT_TRUE(l.Lignes.empty());
    }
}

TEST(LitCSV, LignesTropLarges)
{
    // Past the eighth column only empty cells are allowed (a trailing
    // separator); with a header, past the header's last column.
    const LectureCSV sans = LitCSV("a;b;c;d;e;f;g;h;;\r\na;b;c;d;e;f;g;h;i\r\n");
    ASSERT_TRUE(sans.Lisible);
    ASSERT_EQ(sans.Illisibles.size(), 1u);
    EXPECT_EQ(sans.Illisibles[0].Ligne, 2);
    EXPECT_EQ(sans.Illisibles[0].Raison, "9 colonnes, 8 au plus");
    EXPECT_EQ(sans.Lignes.size(), 1u);

    const LectureCSV avec = LitCSV("Intitul\xC3\xA9;Fax\r\nA;1\r\n\"B\nC\";2;3\r\nD;4;\r\n");
    ASSERT_TRUE(avec.Lisible);
    ASSERT_EQ(avec.Illisibles.size(), 1u);
    EXPECT_EQ(avec.Illisibles[0].Ligne, 3);
    EXPECT_EQ(avec.Illisibles[0].Raison, "3 colonnes, 2 au plus");
}

TEST(LitCSV, SeparateurTrouveDansLeFichier)
{
    // Commas inside the values of a ";" file, and ";" inside the values of a "," file.
    EXPECT_EQ(LitCSV("Intitul\xC3\xA9;Adresse\r\nA, B;1, rue\r\nC;2, rue, bis\r\n").Separateur, U';');
    EXPECT_EQ(LitCSV("Intitul\xC3\xA9,Adresse\r\nA; B,1; rue\r\nC,2\r\n").Separateur, U',');
    EXPECT_EQ(LitCSV("Intitul\xC3\xA9\tAdresse\r\n\"A;B,C\"\t1\r\n").Separateur, U'\t');
}

// A spreadsheet program saving in Windows-1252 writes "?" for the guard: such a
// "?" is taken away where the export would have put a guard, and only there,
// and only in a file that is not UTF-8.
TEST(LitCSV, GardeEcriteEnPointDInterrogation)
{
    const std::string lignes = "?quoi;?01 99 00 10 00;??;?=1+1\r\n"
                               "? ;;;\r\n" // blanks once restored: no card, nothing restored
                               ";?12 rue des Lilas;?;??0561\r\n";
    const LectureCSV w = LitCSV("Intitul\xE9;T\xE9l\xE9phone;Fax;Description\r\n" + lignes);
    ASSERT_TRUE(w.Lisible) << w.Erreur.Raison;
    EXPECT_STREQ(w.Codage, "Windows-1252");
    EXPECT_EQ(Lignes(w),
              (Rangs{{"", "?quoi", "", "=1+1", "01 99 00 10 00", "??", "", ""},
                     {"", "", "", "?0561", "?12 rue des Lilas", "?", "", ""}}));
    ASSERT_EQ(w.Retablies.size(), 3u);
    const std::pair<int, Champ> ou[] = {{2, Champ::Telephone}, {2, Champ::Description}, {4, Champ::Description}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(w.Retablies[i].Ligne, ou[i].first) << i;
        EXPECT_EQ(w.Retablies[i].Colonne, ou[i].second) << i;
    }
    EXPECT_EQ(w.Retablies[0].Valeur, U("01 99 00 10 00"));
    EXPECT_EQ(w.Retablies[2].Valeur, U("?0561"));

    // In UTF-8 a "?" was typed: every value stays as it is.
    const LectureCSV u = LitCSV("Intitul\xC3\xA9;T\xC3\xA9l\xC3\xA9phone;Fax;Description\r\n" + lignes);
    ASSERT_TRUE(u.Lisible) << u.Erreur.Raison;
    EXPECT_STREQ(u.Codage, "UTF-8");
    EXPECT_EQ(Lignes(u),
              (Rangs{{"", "?quoi", "", "?=1+1", "?01 99 00 10 00", "??", "", ""},
                     {"", "? ", "", "", "", "", "", ""},
                     {"", "", "", "??0561", "?12 rue des Lilas", "?", "", ""}}));
    EXPECT_TRUE(u.Retablies.empty());
}
