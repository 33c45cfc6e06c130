// repert csv and repert dump: the toolbox's export byte for byte, and the
// cards as JSON.

#include "Outils.h"

#include "repert/Lecture.h"
#include "store/Export.h"
#include "store/Lecteur.h"
#include "store/Tstade.h"

#include <memory>

using namespace outils;

namespace {

class Sorties : public Dossier { };

// The expected CSV is whatever the toolbox's ContenuCSV produces for the page after LitFichier has
// read it.
TEST_F(Sorties, CsvCommeLaBoiteAOutils)
{
    const std::string page = commun::Lit(TESSALINE_PAQUET "/html/repert.htm");
    Ecrit("repert.htm", page);
    // The toolbox's export of the page the editor read.
    auto stade = std::make_unique<tessaline::Tstade>();
    stade->FichierSource = Chemin("repert.htm").string();
    repert::EditeurMuet editeur;
    tessaline::LitFichier(*stade, editeur, true);
    const std::string attendu = tessaline::ContenuCSV(*stade);
    // There are 22 line ends, which matches the "22 fiches exportées" reported below.
    ASSERT_EQ(std::count(attendu.begin(), attendu.end(), '\n'), 22);

    const Resultat nomme = Lance("csv repert.htm annuaire.csv");
    EXPECT_EQ(nomme.Code, 0) << nomme.Erreurs;
    EXPECT_EQ(nomme.Sortie, "22 fiches exportées dans annuaire.csv\n");
    EXPECT_EQ(Lit("annuaire.csv"), attendu);

    // Without a name: the toolbox's proposal.
    const Resultat propose = Lance("csv repert.htm");
    EXPECT_EQ(propose.Code, 0) << propose.Erreurs;
    EXPECT_EQ(Lit("repert.csv"), attendu);

    // "-" sends the export to standard output.
    const Resultat standard = Lance("csv repert.htm -");
    EXPECT_EQ(standard.Code, 0);
    EXPECT_EQ(standard.Sortie, attendu);

    // The page itself is never taken for the export.
    const Resultat surLaPage = Lance("csv repert.htm ./repert.htm");
    EXPECT_EQ(surLaPage.Code, 2);
    EXPECT_EQ(Lit("repert.htm"), page);
}

// A folder and names with accents and spaces, given with "\\" as the
// separator: the page is read and the export written under the names asked
// for (the wide-character file API on Windows), CR LF kept.
TEST_F(Sorties, NomsAccentuesEtBarresInversees)
{
    Ecrit("page.htm", PageCinq());
    ASSERT_EQ(Lance("csv page.htm page.csv").Code, 0);
    // This reference export, made under plain names, must be reproduced byte for byte under the
    // accented names.
    const std::string attendu = Lit("page.csv");
    ASSERT_NE(attendu.find("\r\n"), std::string::npos);

    const fs::path ete = dossier / fs::path(u8"Été 2024");
    fs::create_directories(ete);
    commun::Ecrit(ete / fs::path(u8"Répertoire à jour.htm"), PageCinq());
    const Resultat check = Lance("check 'Été 2024\\Répertoire à jour.htm'");
    EXPECT_EQ(check.Code, 0) << check.Erreurs;
    // The report repeats the path exactly as it was given, backslash included.
    EXPECT_EQ(check.Sortie.rfind("Été 2024\\Répertoire à jour.htm : page saine", 0), 0u) << check.Sortie;
    const Resultat csv = Lance("csv 'Été 2024\\Répertoire à jour.htm' 'Été 2024\\Annuaire Łódź.csv'");
    EXPECT_EQ(csv.Code, 0) << csv.Erreurs;
    EXPECT_EQ(commun::Lit(ete / fs::path(u8"Annuaire Łódź.csv")), attendu);
}

TEST_F(Sorties, CsvDUnePageSansFiche)
{
    Ecrit("vide.htm", crlf("<HTML>\n<!z>\n</HTML>\n"));
    const Resultat r = Lance("csv vide.htm -");
    EXPECT_EQ(r.Code, 0);
    // A page with no card still gives one row of nine empty columns, ended by CR LF.
    EXPECT_EQ(r.Sortie, ";;;;;;;;\r\n");
}

TEST_F(Sorties, Json)
{
    Ecrit("page.htm",
          Page(Carte("Sant\xE9", "Caf\xE9 \"Au \x80\"") + Tete("")
               + "<!i>A\\B<!.><BR>\n<!a>1 rue\n2 rue<!.><BR>\n<!d><B>x</B><!.>\n<!s>mairie<!.>\n"));
    const Resultat texte = Lance("dump page.htm");
    EXPECT_EQ(texte.Code, 0) << texte.Erreurs;
    EXPECT_EQ(
        texte.Sortie,
        "[\n"
        "  {\"fiche\": 1, \"rubrique\": \"Santé\", \"intitule\": \"Café \\\"Au €\\\"\", \"adresse\": \"\", "
        "\"description\": \"\", \"telephone\": \"\", \"fax\": \"\", \"email\": \"\", \"siteweb\": \"\"},\n"
        "  {\"fiche\": 2, \"rubrique\": \"Santé\", \"intitule\": \"A\\\\B\", \"adresse\": \"1 rue\\r\\n2 rue\", "
        "\"description\": \"<B>x</B>\", \"telephone\": \"\", \"fax\": \"\", \"email\": \"\", \"siteweb\": \"mairie\"}\n"
        "]\n");

    const Resultat octets = Lance("dump --octets page.htm");
    EXPECT_EQ(octets.Code, 0);
    EXPECT_NE(octets.Sortie.find("\"rubrique\": \"Sant\\u00e9\", \"intitule\": \"Caf\\u00e9 \\\"Au \\u0080\\\"\""),
              std::string::npos)
        << octets.Sortie;
    EXPECT_EQ(octets.Sortie.find_first_of("\x80\xE9"), std::string::npos);
}

TEST_F(Sorties, AidesEtVersion)
{
    const Resultat version = Lance("--version");
    EXPECT_EQ(version.Code, 0);
    EXPECT_EQ(version.Sortie, "repert 1.0\n");
    // The help for each command must start with its usage line and include an example.
    for (const char* commande : {"check", "dump", "csv", "edit"}) {
        const Resultat aide = Lance(std::string(commande) + " --help");
        EXPECT_EQ(aide.Code, 0);
        EXPECT_EQ(aide.Sortie.rfind(std::string("Usage : repert ") + commande, 0), 0u) << aide.Sortie;
        EXPECT_NE(aide.Sortie.find("Exemple"), std::string::npos) << commande;
    }
    // An unknown command or an unknown option gives exit code 2 and is named in the message.
    const Resultat inconnue = Lance("range page.htm");
    EXPECT_EQ(inconnue.Code, 2);
    EXPECT_NE(inconnue.Erreurs.find("commande inconnue « range »"), std::string::npos);
    const Resultat option = Lance("check --vite page.htm");
    EXPECT_EQ(option.Code, 2);
    EXPECT_NE(option.Erreurs.find("option inconnue « --vite »"), std::string::npos);
}

} // namespace
