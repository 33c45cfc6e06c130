// repert check: each fault of the page format in a fixture of its own, found
// on its line; sound pages, the bundled one included, pass.

#include "Outils.h"

#include "repert/Verification.h"

using namespace outils;

namespace {

const fs::path Donnees = TESSALINE_DONNEES "/repert";

class Check : public Dossier { };

TEST_F(Check, ChaqueDefautSurSaLigne)
{
    struct Cas {
        const char* fixture;
        int ligne;
        const char* message; // a piece of it
        bool perte; // data lost, not only layout
    };
    const Cas cas[] = {
        {"haut_de_page.htm", 1, "repère <!.> dans le haut de page", true},
        {"bas_de_page.htm", 24, "repère <!.> dans le bas de page, après <!z> (ligne 23)", true},
        {"sans_fin.htm", 24, "il manque le repère <!z>", false},
        {"deux_fins.htm", 25, "second repère <!z>", true},
        {"valeur_ouverte.htm", 7, "la valeur du champ <!t> n'a pas son <!.>", false},
        {"tete_ouverte.htm", 13, "la tête de rubrique <!r> n'a pas son <!.>", false},
        {"champ_avant_carte.htm", 2, "champ <!i> avant le premier <!r>", true},
        {"champ_double.htm", 9, "champ <!t> donné deux fois", true},
        {"champ_pas_en_debut.htm", 7, "le champ <!f> ne commence pas sa ligne", false},
        {"champ_avec_texte_avant.htm", 7, "le champ <!t> ne commence pas sa ligne", false},
        {"ligne_email.htm", 9, "la ligne du champ <!e> porte autre chose", false},
        {"ligne_site.htm", 10, "la ligne du champ <!s> porte autre chose", false},
        {"tete_prefixe.htm", 2, "porte autre chose que <FONT SIZE=5><B><CENTER> avant <!r>", false},
        {"tete_sans_separation.htm", 2, "n'est pas suivie de sa ligne de séparation", false},
        {"tete_deux_separations.htm", 2, "suivie de 2 lignes de séparation", false},
        {"tete_vide_pas_en_debut.htm", 12, "la tête sans texte <!r><!.> ne commence pas sa ligne", false},
        {"fin_sur_ligne_de_champ.htm", 20, "le repère <!z> est sur la ligne d'un champ", false},
        {"plus_de_1000.htm", 1012, "plus de 1000 fiches", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fixture);
        const std::string chemin = (Donnees / c.fixture).string();
        const Resultat r = Lance("check '" + chemin + "'");
        EXPECT_EQ(r.Code, 1);
        // One fault, on its line, then the summary.
        // Its kind first: data lost, or only a line's layout when a value changes.
        const std::string debut
            = chemin + ':' + std::to_string(c.ligne) + ": " + (c.perte ? "perte de données : " : "mise en page : ");
        ASSERT_EQ(r.Sortie.rfind(debut, 0), 0u) << r.Sortie;
        EXPECT_NE(r.Sortie.find(c.message), std::string::npos) << r.Sortie;
        const std::size_t fin = r.Sortie.find('\n');
        EXPECT_EQ(
            r.Sortie.substr(fin + 1),
            chemin + " : 1 problème ("
                + (c.perte ? "1 de perte de données, 0 de mise en page" : "0 de perte de données, 1 de mise en page")
                + ") ; " + r.Sortie.substr(r.Sortie.find(" ; ", fin) + 3))
            << r.Sortie;
    }
}

TEST_F(Check, PagesSaines)
{
    const Resultat fixture = Lance("check '" + (Donnees / "saine.htm").string() + "'");
    EXPECT_EQ(fixture.Code, 0);
    const std::string parDefaut = "encodage Windows-1252 (non déclaré : l'encodage par défaut des pages)\n";
    EXPECT_EQ(fixture.Sortie,
              (Donnees / "saine.htm").string() + " : page saine ; 2 fiches, 1 rubrique\n"
                  + (Donnees / "saine.htm").string() + " : " + parDefaut);

    const Resultat paquet = Lance("check '" TESSALINE_PAQUET "/html/repert.htm'");
    EXPECT_EQ(paquet.Code, 0) << paquet.Sortie;
    EXPECT_EQ(paquet.Sortie,
              TESSALINE_PAQUET "/html/repert.htm : page saine ; 22 fiches, 6 rubriques\n" TESSALINE_PAQUET
                               "/html/repert.htm : encodage Windows-1252 "
                               "(déclaré dans l'en-tête de la page : « windows-1252 »)\n");

    // An empty directory, and the separator the writer leaves at the end of a
    // heading line when a card takes over its category's heading.
    // With the encoding found and why: a page that declares one the program
    // does not know is still sound, its accents may only show wrong.
    const struct {
        std::string page, resume, encodage;
    } pages[] = {
        {crlf("<HTML>\n<!z>\n</HTML>\n"), "0 fiche, 0 rubrique", parDefaut},
        {Page("<FONT SIZE=5><B><CENTER><!r>Commerces<!.></CENTER></B></FONT>" + Sep + "\n\n<!i>B<!.><BR>\n"
              + Carte("", "C")),
         "2 fiches, 1 rubrique", parDefaut},
        {Page(Carte("", "A") + Carte("", "B") + Carte("X", "C")), "3 fiches, 2 rubriques", parDefaut},
        // The separator with its empty alternative, as the writer writes it
        // now, alone or beside the older form.
        {Page(Ecrite("Commerces", "A") + Ecrite("", "B") + Ecrite("X", "C")), "3 fiches, 2 rubriques", parDefaut},
        {Page("<FONT SIZE=5><B><CENTER><!r>Commerces<!.></CENTER></B></FONT>" + SepAlt + "\n\n<!i>B<!.><BR>\n"
              + Carte("", "C") + Ecrite("X", "D")),
         "3 fiches, 2 rubriques", parDefaut},
        {"<meta charset=\"UTF-8\">" + Page(Carte("Caf\xC3\xA9", "A")), "1 fiche, 1 rubrique",
         "encodage UTF-8 (déclaré dans l'en-tête de la page : « UTF-8 »)\n"},
        {Page(Carte("Caf\xC3\xA9", "A")), "1 fiche, 1 rubrique",
         "encodage UTF-8 (non déclaré, mais le texte est de l'UTF-8 valide avec des caractères accentués)\n"},
        {"\xEF\xBB\xBF" + Page(Carte("X", "A")), "1 fiche, 1 rubrique",
         "encodage UTF-8 (marque d'ordre des octets UTF-8 en tête de page)\n"},
        {"<META HTTP-EQUIV=Content-Type CONTENT='text/html; charset=koi8-r'>" + Page(Carte("X", "A")),
         "1 fiche, 1 rubrique",
         "encodage Windows-1252 (l'en-tête de la page déclare « koi8-r », un encodage inconnu : "
         "les accents peuvent s'afficher mal)\n"},
    };
    for (const auto& [page, resume, encodage] : pages) {
        Ecrit("page.htm", page);
        const Resultat r = Lance("check page.htm");
        EXPECT_EQ(r.Code, 0) << r.Sortie;
        EXPECT_EQ(r.Sortie, "page.htm : page saine ; " + resume + "\npage.htm : " + encodage);
    }
}

TEST_F(Check, PageIllisibleOuPasHtml)
{
    const Resultat absente = Lance("check absente.htm");
    EXPECT_EQ(absente.Code, 2);
    EXPECT_EQ(absente.Erreurs, "repert : Ne peut ouvrir le fichier absente.htm : il n'existe pas\n");
    EXPECT_EQ(absente.Sortie, "");

    fs::create_directories(Chemin("dossier.htm"));
    const Resultat dossierHtm = Lance("check dossier.htm");
    EXPECT_EQ(dossierHtm.Code, 2);
    EXPECT_EQ(dossierHtm.Erreurs, "repert : Ne peut ouvrir le fichier dossier.htm : c'est un dossier\n");

    std::string binaire = "\x7F"
                          "ELF";
    for (int k = 0; k < 600; ++k)
        binaire += static_cast<char>((k * 37) % 256);
    Ecrit("binaire.htm", binaire);
    const Resultat r = Lance("check binaire.htm");
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Sortie.find("binaire.htm:1: perte de données : la page contient des octets nuls"), std::string::npos)
        << r.Sortie;
    EXPECT_NE(r.Sortie.find("il manque le repère <!z>"), std::string::npos) << r.Sortie;
}

// Each rule found alone by the library, line by line, in pages built here.
TEST(Verifie, ReglesDeLigne)
{
    const auto lignes = [](const std::string& page) {
        std::vector<int> r;
        for (const auto& p : repert::Verifie(crlf(page)).Problemes)
            r.push_back(p.Ligne);
        return r;
    };
    const std::string carte = Carte("A", "x");
    EXPECT_EQ(lignes(carte + "<!z>"), std::vector<int>{});
    // Nothing before a field but its link, on the e-mail and web page lines.
    EXPECT_EQ(lignes(Tete("A") + "<a href=\"mailto:x\"><!e>x<!.></a><br>\n<A HREF=\"x.htm\"><!s>x<!.></A> \n<!z>"),
              std::vector<int>{});
    EXPECT_EQ(lignes(Tete("A") + "<B><!e>x<!.></A>\n<!z>"), std::vector<int>{3});
    EXPECT_EQ(lignes(Tete("A") + "<!s>x<!.></A><BR><HR>\n<!z>"), std::vector<int>{3});
    // A value over several lines is one field, its "<!.>" on its last line.
    EXPECT_EQ(lignes(Tete("A") + "<!a>1 rue Basse\n45000 Ville<!.><BR>\n<!d>x<!.>\n<!z>"), std::vector<int>{});
    // A marker that would close a field before its own, and a heading in a card's line.
    EXPECT_EQ(lignes(Tete("A") + "<!i>x<!t>1<!.>\n<!z>"), (std::vector<int>{3, 3}));
    EXPECT_EQ(lignes(Tete("A") + "<!i>x<!.>" + Tete("B") + "<!z>"), std::vector<int>{3});
    // Heading texts are told in UTF-8, as the page shows them.
    const auto probleme = repert::Verifie(crlf("<FONT SIZE=5><B><CENTER><!r>Sant\xE9<!.></CENTER></B></FONT>\n"
                                               "<!i>x<!.>\n<!z>"))
                              .Problemes;
    ASSERT_EQ(probleme.size(), 1u);
    EXPECT_EQ(probleme[0].Message, "la tête « Santé » n'est pas suivie de sa ligne de séparation");
    // Either form is a separator: one of each under a heading is one too many.
    EXPECT_EQ(lignes(Tete("A", SepAlt) + Sep + "\n<!i>x<!.>\n<!z>"), std::vector<int>{1});
    // Past the first "<!z>" nothing is read: its faults are the tail's.
    EXPECT_EQ(lignes(carte + "<!z>\n<!r>B<!.>\n"), (std::vector<int>{13, 13}));
}

} // namespace
