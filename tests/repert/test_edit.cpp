// repert edit writes the bytes the editor writes: each script is played again
// through the core the way the editor and its toolbox call it (typing into a
// field, the card operations, SauveFichier with its temporary file and its
// read-back), and, for the writer's own cases, checked against the page the
// writer's tests expect.

#include "Outils.h"

#include "repert/Lecture.h"
#include "store/Ecrivain.h"
#include "store/Lecteur.h"
#include "store/Operations.h"
#include "store/Tstade.h"

#include <functional>
#include <memory>

using namespace tessaline;
using namespace outils;

namespace {

// The editor's road, in a folder of its own.
struct Coeur {
    // The constructor's steps run in a fixed order: create the application folder, point the stade
    // at it and at page.htm, write the page, then read it. LitFichier reads the file named by
    // FichierSource, so the page must be written before that call.
    Coeur(const fs::path& dossier, const std::string& page) : stade(std::make_unique<Tstade>())
    {
        // This keeps the core's application folder inside the case's own folder, next to the page
        // it edits.
        fs::create_directories(dossier / "appli");
        stade->RepertoireAppli = (dossier / "appli").string();
        stade->FichierSource = (dossier / "page.htm").string();
        commun::Ecrit(dossier / "page.htm", page);
        LitFichier(*stade, editeur, true);
    }
    // What the editor's field does with the text typed: store it, with its
    // flag, when it differs.
    void Tape(Champ champ, const std::string& octets)
    {
        // Texte and Modif return references into the current card, so these assignments change the
        // card itself. If the same value is typed again, the method returns before the flag is
        // touched, so the flag keeps whatever it already held.
        std::string& valeur = Texte(stade->Courante(), champ);
        if (valeur == octets)
            return;
        valeur = octets;
        Modif(stade->Courante(), champ) = true;
    }
    // Only Sauvegarde::Faite counts as a save. ASSERT_EQ inside a helper returns from the helper
    // only, so a failed save is recorded and the caller's later steps still run.
    void Sauve() { ASSERT_EQ(SauveFichier(*stade, editeur), Sauvegarde::Faite); }
    // The save-as target and flag are placed on the stade, and then the ordinary save runs.
    void SauveSous(const fs::path& chemin)
    {
        stade->FichierSauveSous = chemin.string();
        stade->SauveSous = true;
        Sauve();
    }
    // The stade is held on the heap and owned here. The same silent editor is passed to both
    // LitFichier and SauveFichier.
    std::unique_ptr<Tstade> stade;
    repert::EditeurMuet editeur;
};

struct Cas {
    const char* nom;
    std::string page;
    std::string script;
    // The path handed to the lambda is the core's own folder, used to build save-as targets such
    // as copie.htm.
    std::function<void(Coeur&, const fs::path&)> gestes; // the same, through the core
    std::string cible = "page.htm"; // the file the script writes last
    // When this is left empty, the check against a fixed page (under c.attendu) is skipped, and
    // only the program-versus-core comparison remains.
    std::string attendu = {}; // the writer tests' page, when there is one
};

class Edit : public Dossier {
protected:
    // The same starting page goes through the program in the test folder and through the core in
    // its "coeur" subfolder. The written files are then compared byte for byte.
    void Verifie(const Cas& c)
    {
        SCOPED_TRACE(c.nom);
        // One test calls Verifie several times in the same folder, so each call first clears what
        // the previous case wrote.
        fs::remove_all(dossier);
        fs::create_directories(dossier / "coeur");
        Ecrit("page.htm", c.page);
        const Resultat r = Lance("edit page.htm", c.script);
        ASSERT_EQ(r.Code, 0) << r.Erreurs;

        // The core is built only after the program has run, and in its own subfolder, so its files
        // never mix with the program's files.
        Coeur coeur(dossier / "coeur", c.page);
        c.gestes(coeur, dossier / "coeur");
        // Lit reads the program's output from the test folder, while commun::Lit reads the core's
        // copy.
        EXPECT_EQ(Lit(c.cible), commun::Lit(dossier / "coeur" / c.cible));
        if (!c.attendu.empty()) {
            EXPECT_EQ(Lit(c.cible), c.attendu);
        }
        // After a save-as, page.htm still holds the saves made before it. In "plusieurs
        // enregistrements", for example, page.htm holds the second save and copie.htm holds the
        // last one, so both files are compared.
        if (c.cible != "page.htm") {
            EXPECT_EQ(Lit("page.htm"), commun::Lit(dossier / "coeur" / "page.htm"));
        }

        // What the writer writes from a sound page is sound.
        const Resultat controle = Lance("check " + c.cible);
        EXPECT_EQ(controle.Code, 0) << controle.Sortie;
    }
};

// This builds a one-card page under heading A, titled T, with every field marker empty except the
// description line, which the caller supplies. Sep closes the card.
std::string CarteDescription(const std::string& description)
{
    return Page(Tete("A") + "<!i>T<!.><BR>\n<!a><!.>\n" + description + "<!t>1<!.><BR>\n<!f><!.>\n<!e><!.>\n<!s><!.>\n"
                + Sep + "\n\n");
}

TEST_F(Edit, ChampSimpleReecritSurSaLigne)
{
    // The tape field is script text, where the script decodes backslash escapes. The octets field
    // is what the core is handed for the same value. For example, the script's "sur\ndeux lignes"
    // becomes "sur\r\ndeux lignes" in the page.
    struct Ligne {
        const char* ancienne;
        const char* tape; // in the script
        std::string octets; // what the page holds then
        const char* attendue;
    };
    // These rows cover several cases. An empty value writes "<!d><!.>" without <BR>. A two-line
    // value is replaced by one line. The last row shows € becoming the single byte \x80, ✓
    // becoming &#10003;, "<!z" becoming "&lt;!z", and the script's doubled backslash becoming one.
    const Ligne lignes[] = {
        {"<!d>ancien<!.><BR>\n", "nouveau", "nouveau", "<!d>nouveau<!.><BR>\n"},
        {"<!d>ancien<!.><BR>\n", "", "", "<!d><!.>\n"},
        {"<!d><!.>\n", "nouveau", "nouveau", "<!d>nouveau<!.><BR>\n"},
        {"<!d>sur\ndeux lignes<!.><BR>\n", "une", "une", "<!d>une<!.><BR>\n"},
        {"<!d>une<!.><BR>\n", "sur\\ndeux lignes", "sur\r\ndeux lignes", "<!d>sur\ndeux lignes<!.><BR>\n"},
        {"<!d><!.>\n", "Pâtisserie € ✓ <!z> C:\\\\pain", "P\xE2tisserie \x80 &#10003; &lt;!z> C:\\pain",
         "<!d>P\xE2tisserie \x80 &#10003; &lt;!z> C:\\pain<!.><BR>\n"},
    };
    for (const Ligne& l : lignes) {
        Verifie({l.ancienne, CarteDescription(l.ancienne), std::string("champ description ") + l.tape + "\nsauve\n",
                 [&](Coeur& c, const fs::path&) {
                     c.Tape(Champ::Description, l.octets);
                     c.Sauve();
                 },
                 "page.htm", CarteDescription(l.attendue)});
    }
}

TEST_F(Edit, LignesEmailEtPageWebRemplaceesEntieres)
{
    // Only the email and web lines vary; every other field marker is empty.
    const auto page = [](const std::string& email, const std::string& site) {
        return Page(Tete("A") + "<!i>T<!.><BR>\n<!a><!.>\n<!d><!.>\n<!t><!.>\n<!f><!.>\n" + email + site + Sep
                    + "\n\n");
    };
    const std::string avant
        = page("<A HREF=\"mailto:a@x.fr\"><!e>a@x.fr<!.></A><BR>\n", "<A HREF=\"mairie.htm\"><!s>mairie<!.></A>\n");
    struct Ligne {
        const char* email;
        const char* site;
        const char* ligneEmail;
        const char* ligneSite;
    };
    const Ligne lignes[] = {
        {"b@y.fr", "https://ville.example.fr", "<A HREF=\"mailto:b@y.fr\"><!e>b@y.fr<!.></A><BR>\n",
         "<A HREF=\"https://ville.example.fr\"><!s>https://ville.example.fr<!.></A>\n"},
        {"", "ecole", "<!e><!.>\n", "<A HREF=\"ecole.htm\"><!s>ecole<!.></A>\n"},
        {"c@z.fr", "", "<A HREF=\"mailto:c@z.fr\"><!e>c@z.fr<!.></A><BR>\n", "<!s><!.>\n"},
        {"d@z.fr", "htt", "<A HREF=\"mailto:d@z.fr\"><!e>d@z.fr<!.></A><BR>\n",
         "<A HREF=\"htt.htm\"><!s>htt<!.></A>\n"},
    };
    for (const Ligne& l : lignes) {
        Verifie({l.site, avant, std::string("champ email ") + l.email + "\nchamp siteweb " + l.site + "\nsauve\n",
                 [&](Coeur& c, const fs::path&) {
                     c.Tape(Champ::Email, l.email);
                     c.Tape(Champ::SiteWeb, l.site);
                     c.Sauve();
                 },
                 "page.htm", page(l.ligneEmail, l.ligneSite)});
    }
}

TEST_F(Edit, OperationsSurLesFiches)
{
    Verifie({"première fiche d'une rubrique supprimée, la suivante a une tête vide", PageCinq(),
             "fiche 1\nsupprime\nsauve\n",
             [](Coeur& c, const fs::path&) {
                 // The script's "fiche N" corresponds to setting FicheCourante to N.
                 c.stade->FicheCourante = 1;
                 SupprimeLaFiche(*c.stade);
                 c.Sauve();
             },
             "page.htm",
             Page("<FONT SIZE=5><B><CENTER><!r>Commerces<!.></CENTER></B></FONT>" + SepAlt + "\n\n" + Ligne("<!i>", "B")
                  + "<!a><!.>\n<!d><!.>\n<!t><!.>\n<!f><!.>\n<!e><!.>\n<!s><!.>\n" + Sep + "\n\n"
                  + Carte("Artisans", "C") + Carte("", "D") + Carte("Sant\xE9", "E"))});

    Verifie({"fiche insérée après la fiche 3 de cinq", PageCinq(),
             "fiche 3\nnouvelle\nchamp intitule Nouvelle\nsauve\n",
             [](Coeur& c, const fs::path&) {
                 c.stade->FicheCourante = 3;
                 InsereFiche(*c.stade);
                 c.Tape(Champ::Intitule, "Nouvelle");
                 c.Sauve();
             },
             "page.htm",
             Page(Carte("Commerces", "A") + Carte("", "B") + Carte("Artisans", "C") + Ecrite("", "Nouvelle")
                  + Carte("", "D") + Carte("Sant\xE9", "E"))});

    Verifie({"nouvelle rubrique à la fin", PageCinq(), "rubrique Associations\nchamp intitule Club\nsauve\n",
             [](Coeur& c, const fs::path&) {
                 NouvelleRubrique(*c.stade, "Associations");
                 c.Tape(Champ::Intitule, "Club");
                 c.Sauve();
             },
             "page.htm",
             Page(Carte("Commerces", "A") + Carte("", "B") + Carte("Artisans", "C") + Carte("", "D")
                  + Carte("Sant\xE9", "E") + Ecrite("Associations", "Club"))});

    Verifie({"enregistrer sous", PageCinq(), "fiche 2\nchamp telephone 02\nsauve-sous copie.htm\n",
             [](Coeur& c, const fs::path& d) {
                 c.stade->FicheCourante = 2;
                 c.Tape(Champ::Telephone, "02");
                 c.SauveSous(d / "copie.htm");
             },
             "copie.htm",
             Page(Carte("Commerces", "A") + Carte("", "B", "02") + Carte("Artisans", "C") + Carte("", "D")
                  + Carte("Sant\xE9", "E"))});

    // Search, moves, copy and paste, and saves in a row, each walking the
    // page the one before wrote.
    Verifie({"plusieurs enregistrements", PageCinq(),
             "# du début à la fin\n"
             "cherche artisans\n"
             "recule\n"
             "fiche 5\n"
             "copie\n"
             "fiche 1\n"
             "colle\n"
             "champ fax 05 55\n"
             "sauve\n"
             "fiche 4\n"
             "avance\n"
             "supprime\n"
             "sauve\n"
             "cherche b\n"
             "champ adresse 1 rue Basse\\n45000 Ville\n"
             "sauve-sous copie.htm\n"
             "fiche 1\n"
             "champ adresse Place\n"
             "sauve\n",
             [](Coeur& c, const fs::path& d) {
                 // The script verbs map to core calls as follows: cherche to ChaineCherchee plus
                 // ChercheFiche, recule to DecalerAGauche, avance to DecalerADroite, copie to
                 // CopierLaFiche, colle to CollerLafiche, and supprime to SupprimeLaFiche.
                 Tstade& s = *c.stade;
                 s.ChaineCherchee = "artisans";
                 // If the search fails, the ASSERT leaves the lambda early, and the byte
                 // comparison in Verifie then reports the difference.
                 ASSERT_TRUE(ChercheFiche(s).Trouvee);
                 DecalerAGauche(s);
                 s.FicheCourante = 5;
                 CopierLaFiche(s);
                 s.FicheCourante = 1;
                 CollerLafiche(s);
                 c.Tape(Champ::Fax, "05 55");
                 c.Sauve();
                 s.FicheCourante = 4;
                 DecalerADroite(s);
                 SupprimeLaFiche(s);
                 c.Sauve();
                 s.ChaineCherchee = "b";
                 ASSERT_TRUE(ChercheFiche(s).Trouvee);
                 c.Tape(Champ::Adresse, "1 rue Basse\r\n45000 Ville");
                 c.SauveSous(d / "copie.htm");
                 s.FicheCourante = 1;
                 c.Tape(Champ::Adresse, "Place");
                 c.Sauve();
             },
             "copie.htm"});

    Verifie({"répertoire rendu accessible", PageCinq(), "accessible\nsauve\n",
             [](Coeur& c, const fs::path&) {
                 RendAccessible(*c.stade);
                 c.Sauve();
             },
             "page.htm",
             Page(Ecrite("Commerces", "A") + Ecrite("", "B") + Ecrite("Artisans", "C") + Ecrite("", "D")
                  + Ecrite("Sant\xE9", "E"))});

    Verifie({"le paquet", commun::Lit(TESSALINE_PAQUET "/html/repert.htm"),
             "fiche 7\nchamp description Ouvert le dimanche\\nFermé le lundi\nrecule\nfiche 22\nsupprime\n"
             "rubrique Marchés\nchamp intitule Marché du jeudi\nsauve\n",
             [](Coeur& c, const fs::path&) {
                 Tstade& s = *c.stade;
                 s.FicheCourante = 7;
                 // The core is given the bytes the script's value becomes: CR LF for "\n" and the
                 // single byte \xE9 for é.
                 c.Tape(Champ::Description, "Ouvert le dimanche\r\nFerm\xE9 le lundi");
                 DecalerAGauche(s);
                 s.FicheCourante = 22;
                 SupprimeLaFiche(s);
                 NouvelleRubrique(s, "March\xE9s");
                 c.Tape(Champ::Intitule, "March\xE9 du jeudi");
                 c.Sauve();
             }});
}

TEST_F(Edit, SansChangementLaPageResteIdentique)
{
    // A value typed as the field already shows it changes nothing, even where
    // the page holds its line break as LF alone: the field is not rewritten.
    const std::string page = CarteDescription("<!d>deux\nlignes<!.><BR>\n");
    // The built page holds CR LF after "deux". Replacing it with LF alone gives bytes the writer
    // would never produce, so any rewrite of the field would show in the comparison.
    std::string lf = page;
    lf.replace(lf.find("deux\r\n"), 6, "deux\n");
    Ecrit("page.htm", lf);
    // The description and the title are both typed exactly as they already stand, and the page is
    // saved twice. Neither save writes anything.
    const Resultat r = Lance("edit page.htm", "champ description deux\\nlignes\nchamp intitule T\nsauve\nsauve\n");
    EXPECT_EQ(r.Code, 0) << r.Erreurs;
    EXPECT_EQ(r.Sortie, "page.htm : inchangée\n");
    EXPECT_EQ(Lit("page.htm"), lf);

    const Resultat autre = Lance("edit page.htm", "champ description deux\\nlignes.\nsauve\n");
    EXPECT_EQ(autre.Code, 0) << autre.Erreurs;
    EXPECT_EQ(autre.Sortie, "page.htm : écrite\n");
    // Once the value really changes, the field is written again and its line break comes out as CR
    // LF, as CarteDescription builds it.
    EXPECT_EQ(Lit("page.htm"), CarteDescription("<!d>deux\nlignes.<!.><BR>\n"));
}

TEST_F(Edit, DejaAccessibleEstUneRemarque)
{
    const std::string page = Page(Ecrite("Commerces", "A") + Ecrite("", "B"));
    Ecrit("page.htm", page);
    const Resultat r = Lance("edit page.htm", "accessible\nsauve\n");
    EXPECT_EQ(r.Code, 0) << r.Erreurs;
    EXPECT_EQ(r.Erreurs, "entrée standard:1: remarque : Le répertoire est déjà accessible.\n");
    EXPECT_EQ(r.Sortie, "page.htm : inchangée\n");
    EXPECT_EQ(Lit("page.htm"), page);
}

TEST_F(Edit, EssaiNEcritRien)
{
    Ecrit("page.htm", PageCinq());
    const auto avant = Instantane();
    const Resultat r = Lance("edit --essai page.htm", "champ intitule Z\nsauve\nsauve-sous copie.htm\n");
    EXPECT_EQ(r.Code, 0) << r.Erreurs;
    // With --essai, each target is reported as "would be written", and the folder snapshot must be
    // identical afterwards.
    EXPECT_EQ(r.Sortie, "page.htm : serait écrite (essai)\ncopie.htm : serait écrite (essai)\n");
    EXPECT_EQ(Instantane(), avant);

    // A script with no sauve still ends with exit code 0, but it says that nothing is written and
    // leaves the folder unchanged.
    const Resultat sansSauve = Lance("edit page.htm", "champ intitule Z\n");
    EXPECT_EQ(sansSauve.Code, 0);
    EXPECT_NE(sansSauve.Erreurs.find("rien n'est écrit"), std::string::npos);
    EXPECT_EQ(Instantane(), avant);
}

} // namespace
