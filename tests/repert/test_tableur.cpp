// repert csv --tableur and repert import: the export read back by readers that
// are not ours (Python's csv module, and a spreadsheet program when there is
// one), the round trip, malformed files, the capacity, and the duplicates that
// repert check remarks on.

#include "Outils.h"

#include "repert/Conversion.h"
#include "repert/Lecture.h"

#include <cstdlib>
#include <tuple>
#include <vector>

using namespace outils;

namespace {

// A card written whole, every field given.
std::string CarteComplete(const std::string& rubrique, const std::array<std::string, 7>& v)
{
    // The tags go in the same order as the columns after Rubrique in Entete, so v[k] ends up in
    // column k + 1; Attendu relies on that order when it maps a column back to a value.
    return Tete(rubrique) + Ligne("<!i>", v[0]) + Ligne("<!a>", v[1]) + Ligne("<!d>", v[2]) + Ligne("<!t>", v[3])
        + Ligne("<!f>", v[4]) + Ligne("<!e>", v[5]) + Ligne("<!s>", v[6]) + Sep + "\n\n";
}

// Values that break a naive CSV or that a spreadsheet would change, as the
// page holds them (Windows-1252, LF for CR LF), and whether the export must
// guard them.
struct Valeur {
    // Windows-1252 bytes, turned into what the readers report by Attendu.
    std::string Octets;
    // True where the export must put its guard before the value; Attendu then expects the guard's
    // bytes in front of the cell's text.
    bool Garde;
};
// Eighteen values, so three cards of seven, seven and four fields; eleven of them are guarded, the
// count the round trip through a spreadsheet expects for this page.
const std::vector<Valeur> Valeurs = {
    {"Boulangerie \"Au bon pain\"", false},
    {"Pain; g\xE2teaux, \x80 et \x9C"
     "ufs",
     false},
    {"1 rue Haute\nB\xE2timent B", false},
    {"0561000000", true},
    {"+33 5 61 00 00 01", true},
    {"=SOMME(A1:A3)", true},
    {"-5", true},
    {"@moi", true},
    {"12/03", true},
    {"10:30", true},
    {"1,5", true},
    {"VRAI", true},
    {"mars 2024", true},
    {"  deux espaces", true},
    {"\"", false},
    {";", false},
    {"<B>Caf\xE9</B> &amp; co", false},
    {"", false},
};

// The page: the values above, seven a card.
std::string PageDeValeurs()
{
    std::string cartes;
    // i takes 0, 7 and 14; at 14 only four values are left, so the inner loop stops at k = 4 and
    // the last three fields of the third card stay empty.
    for (std::size_t i = 0; i < Valeurs.size(); i += 7) {
        std::array<std::string, 7> v;
        for (std::size_t k = 0; k < 7 && i + k < Valeurs.size(); ++k)
            v[k] = Valeurs[i + k].Octets;
        // Only the first card opens Commerces; the second and third both go under Santé, which the
        // import later reports as a new rubrique with 2 cards.
        cartes += CarteComplete(i == 0 ? "Commerces" : "Sant\xE9", v);
    }
    return pages::Page(cartes);
}

// What the readers must give for card `fiche` (from 0), field `champ` (0 the category).
std::string Attendu(std::size_t fiche, std::size_t champ)
{
    // Column 0 is the rubrique, expected in UTF-8 while the page holds it in Windows-1252.
    if (champ == 0)
        return fiche == 0 ? "Commerces" : "Sant\xC3\xA9";
    // Columns 1 to 7 of card `fiche` map onto seven consecutive values: card 1, column 3 gives 7 +
    // 3 - 1 = 9, "10:30"; card 2, column 5 gives 18, past the last value, so an empty cell.
    const std::size_t i = fiche * 7 + champ - 1;
    if (i >= Valeurs.size())
        return "";
    // The value goes through crlf so that its line breaks are CR LF, then is converted out of
    // Windows-1252 into the UTF-8 the readers report; a guarded value gets the guard's bytes in
    // front.
    return (Valeurs[i].Garde ? "\xE2\x80\x8B" : "")
        + repert::DepuisPage(crlf(Valeurs[i].Octets), tessaline::Encodage::Windows1252);
}

// The helper's lines: each cell "TYPE:" then its text.
std::vector<std::vector<std::string>> LitHexa(const std::string& sortie)
{
    // One row per output line and one cell per whitespace-separated word, each word a type, a
    // colon and the cell's bytes in hexadecimal.
    std::vector<std::vector<std::string>> rangs;
    std::istringstream lignes(sortie);
    std::string ligne;
    while (std::getline(lignes, ligne)) {
        std::vector<std::string> cellules;
        std::istringstream mots(ligne);
        std::string mot;
        while (mots >> mot) {
            // Points just past the first colon; with no colon find gives npos, and npos + 1 wraps
            // to 0, so the whole word is read as hexadecimal with no type.
            const auto deuxPoints = mot.find(':') + 1;
            std::string cellule = mot.substr(0, deuxPoints);
            mot = mot.substr(deuxPoints);
            // Two hex digits per byte, so "csv:4142" becomes "csv:AB"; a last odd digit is
            // dropped.
            for (std::size_t k = 0; k + 1 < mot.size(); k += 2)
                cellule += static_cast<char>(std::stoi(mot.substr(k, 2), nullptr, 16));
            cellules.push_back(cellule);
        }
        rangs.push_back(cellules);
    }
    return rangs;
}

std::string SansCR(std::string s)
{
    // Takes out every CR: OuvertParUnTableur expects the spreadsheet's cells without them.
    s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    return s;
}

// The header row as the Python helper gives it back: every cell of type "csv:", the names in
// UTF-8.
const std::vector<std::string> Entete
    = {"csv:Rubrique", "csv:Intitul\xC3\xA9", "csv:Adresse", "csv:Description", "csv:T\xC3\xA9l\xC3\xA9phone",
       "csv:Fax",      "csv:E-mail",          "csv:Page web"};

class Tableur : public Dossier { };

} // namespace

TEST_F(Tableur, LuParLeModuleCsvDePython)
{
#ifdef _WIN32
    GTEST_SKIP() << "Python et le tableur sont ceux de l'hôte Linux, que Wine ne lance pas ainsi";
#endif
    Ecrit("repert.htm", PageDeValeurs());
    // Eighteen values make three cards, hence the count in the message.
    const Resultat r = Lance("csv --tableur repert.htm");
    ASSERT_EQ(r.Code, 0) << r.Erreurs;
    EXPECT_EQ(r.Sortie, "3 fiches exportées dans repert.csv\n");

    // PYTHON3 and LIT_TABLEUR are string literals joined to the quotes at compile time; each path
    // is single-quoted for the shell, and the helper's hexadecimal listing goes to lu.txt.
    const std::string commande = std::string("'" PYTHON3 "' '" LIT_TABLEUR "' csv '") + Chemin("repert.csv").string()
        + "' > '" + Chemin("lu.txt").string() + "'";
    ASSERT_EQ(std::system(commande.c_str()), 0) << commande;
    const auto rangs = LitHexa(Lit("lu.txt"));
    // The header and one row per card.
    ASSERT_EQ(rangs.size(), 4u);
    EXPECT_EQ(rangs[0], Entete);
    for (std::size_t f = 0; f < 3; ++f) {
        // Rubrique plus the seven fields; the CSV reader gives every cell the type "csv", so each
        // one is compared with that prefix.
        ASSERT_EQ(rangs[f + 1].size(), 8u);
        for (std::size_t c = 0; c < 8; ++c)
            EXPECT_EQ(rangs[f + 1][c], "csv:" + Attendu(f, c)) << "fiche " << f + 1 << ", colonne " << c + 1;
    }
}

// How a spreadsheet program takes each cell: every one as text, showing the
// value as typed. The file is opened with number, date and formula
// recognition on, in French.
TEST_F(Tableur, OuvertParUnTableur)
{
#ifdef _WIN32
    GTEST_SKIP() << "Python et le tableur sont ceux de l'hôte Linux, que Wine ne lance pas ainsi";
#endif
    // SOFFICE is empty where there is no spreadsheet program; the test is then skipped rather than
    // failed.
    if (std::string(SOFFICE).empty())
        GTEST_SKIP() << "pas de tableur ici (scripts/dependances.sh installe libreoffice-calc-nogui)";
    Ecrit("repert.htm", PageDeValeurs());
    ASSERT_EQ(Lance("csv --tableur repert.htm").Code, 0);
    // A profile folder of the test's own, so the conversion neither uses nor changes the host
    // user's settings.
    const std::string profil = "file://" + (echanges / "profil").string();
    // The import filter's options open the CSV with ";" (59) as separator, '"' (34) as quote and
    // UTF-8 (76); the sheet is saved as fods and the helper lists its cells with their types.
    const std::string commande = std::string("'" SOFFICE "' -env:UserInstallation=") + profil
        + " --headless --infilter='Text - txt - csv (StarCalc):59,34,76,1,,1036,false,true,false,false,false,-1,true'"
        + " --convert-to fods --outdir '" + echanges.string() + "' '" + Chemin("repert.csv").string()
        + "' > /dev/null 2>&1 && '" PYTHON3 "' '" LIT_TABLEUR "' fods '" + (echanges / "repert.fods").string() + "' > '"
        + (echanges / "cellules.txt").string() + "'";
    // The conversion and the listing are chained with &&, so a failed conversion fails the test
    // here.
    ASSERT_EQ(std::system(commande.c_str()), 0) << commande;
    const auto rangs = LitHexa(commun::Lit(echanges / "cellules.txt"));
    ASSERT_EQ(rangs.size(), 4u);
    // Only as many cells as the helper gives back for the row are compared; the count of columns
    // is not checked.
    for (std::size_t f = 0; f < 3; ++f)
        for (std::size_t c = 0; c < rangs[f + 1].size(); ++c) {
            const std::string attendu = Attendu(f, c);
            // Each cell must come back as text, with the guard still in front where there is one;
            // an empty value gives an empty cell.
            EXPECT_EQ(rangs[f + 1][c], (attendu.empty() ? "vide:" : "string:") + SansCR(attendu))
                << "fiche " << f + 1 << ", colonne " << c + 1;
        }
}

// The round trip as users make it: the export opened in the spreadsheet
// program as above, saved again as CSV in Windows-1252 with ";" (where the
// guard, which has no place there, becomes "?") and in UTF-8 with ",", then
// imported into an empty page: the same cards, byte for byte in the page's
// encoding.
TEST_F(Tableur, AllerRetourParUnTableur)
{
#ifdef _WIN32
    GTEST_SKIP() << "le tableur est celui de l'hôte Linux, que Wine ne lance pas ainsi";
#endif
    if (std::string(SOFFICE).empty())
        GTEST_SKIP() << "pas de tableur ici (scripts/dependances.sh installe libreoffice-calc-nogui)";
    // Each page, and how many of its values the export guards.
    const std::tuple<std::string, std::string, int> pages[] = {
        {"paquet", commun::Lit(TESSALINE_PAQUET "/html/repert.htm"), 26},
        {"valeurs", PageDeValeurs(), 11},
    };
    // Both pages are exported before the spreadsheet opens them, so one conversion per format
    // takes both files.
    for (const auto& [nom, octets, gardees] : pages) {
        Ecrit(nom + ".htm", octets);
        ASSERT_EQ(Lance("csv --tableur " + nom + ".htm").Code, 0);
    }
    // The character sets by number: 1 is Windows-1252, 76 UTF-8.
    const std::tuple<std::string, std::string, std::string> enregistrements[] = {
        {"windows", "59,34,1,1", "(Windows-1252, séparateur « ; », ligne d'en-tête)"},
        {"utf8", "44,34,76,1", "(UTF-8, séparateur « , », ligne d'en-tête)"},
    };
    // Each format saves both CSVs into a folder named after it, windows or utf8, under their own
    // names, which is where the imports below read them.
    for (const auto& [sortie, options, lecture] : enregistrements) {
        // Opened with the same filter options as in OuvertParUnTableur, then saved as CSV with the
        // format's options: ";" (59) or "," (44), '"' (34), then the character set.
        const std::string commande = std::string("'" SOFFICE "' -env:UserInstallation=file://")
            + (echanges / "profil").string()
            + " --headless --infilter='Text - txt - csv "
              "(StarCalc):59,34,76,1,,1036,false,true,false,false,false,-1,true'"
            + " --convert-to 'csv:Text - txt - csv (StarCalc):" + options + "' --outdir '" + Chemin(sortie).string()
            + "' '" + Chemin("paquet.csv").string() + "' '" + Chemin("valeurs.csv").string() + "' > /dev/null 2>&1";
        ASSERT_EQ(std::system(commande.c_str()), 0) << commande;
        for (const auto& [nom, octets, gardees] : pages) {
            SCOPED_TRACE(nom + " en " + sortie);
            // A fresh empty page for each import, since the previous import wrote its cards into
            // vide.htm.
            Ecrit("vide.htm", crlf("<HTML>\n<!z>\n</HTML>\n"));
            // The trial runs first on the empty page, and the real import after it on the same
            // page.
            const Resultat essai = Lance("import --essai vide.htm " + sortie + "/" + nom + ".csv");
            const Resultat r = Lance("import vide.htm " + sortie + "/" + nom + ".csv");
            ASSERT_EQ(r.Code, 0) << r.Erreurs;
            // The trial tells the same, up to its last line.
            EXPECT_EQ(essai.Sortie.substr(0, essai.Sortie.rfind("vide.htm : ")),
                      r.Sortie.substr(0, r.Sortie.rfind("vide.htm : ")));
            // The import reports how it read the file: its encoding, separator and header line.
            EXPECT_NE(r.Sortie.find(lecture), std::string::npos) << r.Sortie;
            // In Windows-1252 each guard came back as "?", and each is taken away.
            if (sortie == "windows") {
                // The number restored must equal the number of guarded values: 26 in the packaged
                // page, 11 in PageDeValeurs.
                EXPECT_NE(r.Sortie.find("\n  " + std::to_string(gardees) + " valeurs rétablies : "), std::string::npos)
                    << r.Sortie;
            } else {
                // In UTF-8 the guard survives the save, so no value needs restoring.
                EXPECT_EQ(r.Sortie.find("rétablie"), std::string::npos) << r.Sortie;
            }
            if (sortie == "windows" && nom == "paquet") {
                // One restored value in full: the "?" in front of a phone number is dropped.
                EXPECT_NE(
                    r.Sortie.find("\nwindows/paquet.csv:2: Téléphone : « ?01 99 00 10 00 » lu « 01 99 00 10 00 »\n"),
                    std::string::npos);
            }

            // Both pages are loaded and compared card by card, every field, cards numbered from 1.
            const auto source = repert::Charge(Chemin(nom + ".htm").string(), octets);
            const auto importee = repert::Charge(Chemin("vide.htm").string(), Lit("vide.htm"));
            // An ASSERT, so that a different count stops the test before indexing past the
            // imported cards.
            ASSERT_EQ(importee->NbFiches, source->NbFiches);
            for (int i = 1; i <= source->NbFiches; ++i)
                for (tessaline::Champ c : tessaline::TousLesChamps)
                    EXPECT_EQ(Texte(importee->Fiches[static_cast<std::size_t>(i)], c),
                              Texte(source->Fiches[static_cast<std::size_t>(i)], c))
                        << "fiche " << i << ", champ " << static_cast<int>(c);
        }
    }
}

TEST_F(Tableur, NomProposeDansLeDossierDeLaPage)
{
    fs::create_directories(Chemin("mon.site/html"));
    Ecrit("mon.site/html/repert.htm", PageDeValeurs());
    // No output name is given, so the export picks one: next to the page, with the page's name and
    // .csv.
    EXPECT_EQ(Lance("csv --tableur mon.site/html/repert.htm").Code, 0);
    EXPECT_TRUE(fs::exists(Chemin("mon.site/html/repert.csv")));
    // 12 bytes: the file's three leading bytes, then "Rubrique;" (9), the first header and its
    // separator.
    EXPECT_EQ(commun::Lit(Chemin("mon.site/html/repert.csv")).substr(0, 12), "\xEF\xBB\xBFRubrique;");
}

TEST_F(Tableur, AllerRetourDansUnePageVide)
{
    Ecrit("repert.htm", PageDeValeurs());
    // A page with only its <!z> marker and no card.
    Ecrit("vide.htm", crlf("<HTML>\n<!z>\n</HTML>\n"));
    ASSERT_EQ(Lance("csv --tableur repert.htm").Code, 0);

    // A snapshot of the folder, to show the trial writes nothing.
    const auto avant = Instantane();
    const Resultat essai = Lance("import --essai vide.htm repert.csv");
    EXPECT_EQ(essai.Code, 0) << essai.Erreurs;
    EXPECT_NE(essai.Sortie.find("« Santé » (nouvelle rubrique) : 2 fiches"), std::string::npos) << essai.Sortie;
    EXPECT_NE(essai.Sortie.find("vide.htm : 3 fiches ajoutées (essai : rien n'est écrit)"), std::string::npos);
    EXPECT_EQ(Instantane(), avant);

    const Resultat r = Lance("import vide.htm repert.csv");
    ASSERT_EQ(r.Code, 0) << r.Erreurs;
    EXPECT_NE(r.Sortie.find("vide.htm : écrite, 3 fiches ajoutées"), std::string::npos) << r.Sortie;
    // The same cards, field for field, and the page as sound as any.
    EXPECT_EQ(Lance("dump vide.htm").Sortie, Lance("dump repert.htm").Sortie);
    EXPECT_EQ(Lance("check vide.htm").Code, 0);
}

TEST_F(Tableur, ImportAuBoutDesRubriquesEtDoublons)
{
    Ecrit("repert.htm", PageCinq()); // A, B (Commerces), C, D (Artisans), E (Santé)
    // The header names the columns in an order of its own and in Windows-1252; the last row has
    // only two cells and so no rubrique.
    Ecrit("ajout.csv", "T\xE9l\xE9phone;Intitul\xE9;Rubrique\r\n;b;Commerces\r\n;Neuve;Nouvelle\r\n;Sans\r\n");
    const Resultat r = Lance("import --sans-doublons repert.htm ajout.csv");
    ASSERT_EQ(r.Code, 0) << r.Erreurs;
    // "b" matches card 2 "B" by intitulé despite the case, and --sans-doublons keeps it out.
    EXPECT_NE(r.Sortie.find("ajout.csv:2: doublon possible de la fiche 2 « B » (même intitulé) : laissée de côté"),
              std::string::npos)
        << r.Sortie;
    // Three data rows counted, the left-out duplicate among them.
    EXPECT_NE(r.Sortie.find("Fichier : ajout.csv (Windows-1252, séparateur « ; », ligne d'en-tête) : 3 fiches\n"),
              std::string::npos);
    const std::string dump = Lance("dump repert.htm").Sortie;
    // Each intitulé is searched from where the previous one was found, so the dump must hold them
    // in exactly this order.
    const char* ordre[] = {"\"A\"", "\"Sans\"", "\"B\"", "\"C\"", "\"D\"", "\"E\"", "\"Neuve\""};
    std::size_t depuis = 0;
    for (const char* intitule : ordre) {
        const auto place = dump.find(std::string("\"intitule\": ") + intitule, depuis);
        ASSERT_NE(place, std::string::npos) << intitule << "\n" << dump;
        depuis = place;
    }
    // The unknown rubrique is created, and the card without one goes into Commerces.
    EXPECT_NE(dump.find("\"rubrique\": \"Nouvelle\", \"intitule\": \"Neuve\""), std::string::npos);
    EXPECT_NE(dump.find("\"rubrique\": \"Commerces\", \"intitule\": \"Sans\""), std::string::npos);
}

TEST_F(Tableur, FichierMalformeRienNEstAjoute)
{
    Ecrit("repert.htm", PageCinq());
    // One case per kind of error: a quote never closed, a row wider than 8 columns, and an empty
    // file, each with the message it must give.
    const std::pair<std::string, std::string> cas[] = {
        {"Rubrique;Intitul\xC3\xA9\r\nA;\"B\r\n", "mal.csv:2: le guillemet ouvert ici n'est jamais fermé\n"},
        {"a;b;c;d;e;f;g;h\r\na;b;c;d;e;f;g;h;i;j\r\n", "mal.csv:2: ligne illisible : 10 colonnes, 8 au plus\n"},
        {"", "mal.csv:1: le fichier est vide\n"},
    };
    for (const auto& [csv, message] : cas) {
        Ecrit("mal.csv", csv);
        const auto avant = Instantane();
        const Resultat r = Lance("import repert.htm mal.csv");
        EXPECT_EQ(r.Code, 1);
        // The error, then the summary line; nothing else on the error output.
        EXPECT_EQ(r.Erreurs, message + "repert : mal.csv ne peut être importé : rien n'est ajouté\n");
        // The page is untouched: nothing of a bad file is added.
        EXPECT_EQ(Instantane(), avant);
    }
}

TEST_F(Tableur, CapaciteDuRepertoire)
{
    std::string cartes;
    // 999 cards, the first opening rubrique A and the others with an empty rubrique.
    for (int i = 0; i < 999; ++i)
        cartes += Carte(i == 0 ? "A" : "", "F" + std::to_string(i));
    Ecrit("repert.htm", pages::Page(cartes));
    // Two more cards for rubrique A.
    Ecrit("ajout.csv", "Intitul\xC3\xA9;Rubrique\r\nx;A\r\ny;A\r\n");
    const auto avant = Instantane();
    const Resultat r = Lance("import repert.htm ajout.csv");
    EXPECT_EQ(r.Code, 1);
    // 999 + 2 = 1001 is refused as a whole: code 1 and the page unchanged.
    EXPECT_NE(r.Erreurs.find("L'import ajouterait 2 fiches aux 999 du répertoire, soit 1001 fiches"), std::string::npos)
        << r.Erreurs;
    EXPECT_EQ(Instantane(), avant);
}

TEST_F(Tableur, CheckSignaleLesDoublonsSansChangerSonCode)
{
    Ecrit("repert.htm",
          pages::Page(Carte("A", "Caf\xE9 du Port", "05 61 00 00 00") + Carte("", "Mairie")
                      + Carte("B", "CAFE DU  PORT") + Carte("", "Poste", "0561000000")));
    const Resultat r = Lance("check repert.htm");
    // Duplicates are remarks only: the code stays 0 and the page is still called sound.
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(
        r.Sortie,
        "repert.htm:24: remarque : la fiche 3 est un doublon possible de la fiche 1 « Café du Port » (même intitulé)\n"
        "repert.htm:35: remarque : la fiche 4 est un doublon possible de la fiche 1 « Café du Port » (même téléphone)\n"
        "repert.htm : page saine ; 4 fiches, 2 rubriques\n"
        "repert.htm : encodage Windows-1252 (non déclaré : l'encodage par défaut des pages)\n");
}
