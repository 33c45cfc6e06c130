// Bad input: a clear message, an exit code other than 0, and not one byte
// changed on disk.

#include "Outils.h"

using namespace outils;

namespace {

class Erreurs : public Dossier {
protected:
    void SetUp() override
    {
        Dossier::SetUp();
        Ecrit("page.htm", PageCinq());
        std::string binaire;
        for (int k = 0; k < 4096; ++k)
            binaire += static_cast<char>((k * 131 + k / 7) % 256);
        Ecrit("binaire.htm", binaire);
        fs::create_directories(Chemin("dossier.htm"));
        Ecrit("script.txt", "fiche 2\nchamp telephone 09\nsauve\n");
    }

    // Runs the command and checks its code, that stderr holds `message`, and
    // that the folder is left exactly as it was.
    void SansEffet(const std::string& arguments, const std::string& entree, int code, const std::string& message)
    {
        SCOPED_TRACE(arguments + " <<< " + entree);
        const auto avant = Instantane();
        const Resultat r = Lance(arguments, entree);
        EXPECT_EQ(r.Code, code) << r.Erreurs;
        EXPECT_NE(r.Erreurs.find(message), std::string::npos) << r.Erreurs;
        EXPECT_EQ(Instantane(), avant);
    }
};

TEST_F(Erreurs, FichiersIllisibles)
{
    for (const char* commande : {"dump", "csv", "edit"}) {
        const std::string c = commande;
        const std::string script = c == "edit" ? " script.txt" : "";
        SansEffet(c + " absente.htm" + script, "", 2, "Ne peut ouvrir le fichier absente.htm : il n'existe pas");
        SansEffet(c + " dossier.htm" + script, "", 2, "Ne peut ouvrir le fichier dossier.htm : c'est un dossier");
        if (c == "edit")
            SansEffet(c + " binaire.htm" + script, "", 1,
                      "la page binaire.htm n'a pas le format d'une page de répertoire");
    }
    // dump and csv only read: a file that is no page is read all the same, as
    // the editor would, with what is wrong with it on standard error.
    const Resultat binaire = Lance("dump binaire.htm");
    EXPECT_EQ(binaire.Code, 0);
    EXPECT_NE(binaire.Erreurs.find("binaire.htm:1: perte de données : la page contient des octets nuls"),
              std::string::npos);
    SansEffet("edit page.htm absent.txt", "", 2, "Ne peut ouvrir le fichier absent.txt : il n'existe pas");
    SansEffet("csv page.htm dossier.htm", "", 2, "Ne peut créer le fichier dossier.htm");
    SansEffet("check", "", 2, "il manque la page");
}

TEST_F(Erreurs, ScriptsFautifs)
{
    struct Cas {
        const char* script;
        const char* message;
    };
    const Cas cas[] = {
        // Found while reading the script, before anything runs.
        {"fiche 1\nchamp telephone 09\nrenomme Mairie\nsauve\n", "entrée standard:3: opération inconnue « renomme »"},
        {"champ telephone 09\nsauve\nfiche deux\n", "entrée standard:3: « fiche » attend un numéro de fiche"},
        {"fiche 0\nsauve\n", "entrée standard:1: « fiche » attend un numéro"},
        {"champ tel 09\nsauve\n", "entrée standard:1: champ inconnu « tel »"},
        {"champ rubrique X\nsauve\n", "entrée standard:1: la rubrique d'une fiche ne se tape pas"},
        {"champ intitule a\\qb\nsauve\n", "entrée standard:1: séquence « \\q » inconnue"},
        {"champ intitule \xE9t\xE9\nsauve\n", "entrée standard:1: la valeur n'est pas en UTF-8"},
        {"sauve maintenant\n", "entrée standard:1: « sauve » ne prend pas d'argument"},
        {"rubrique\nsauve\n", "entrée standard:1: « rubrique » attend le nom"},
        // Found while running: saves made before the fault are not written either.
        {"fiche 6\nchamp telephone 09\nsauve\n", "entrée standard:1: pas de fiche 6 : la page en compte 5"},
        {"champ telephone 09\nsauve\nfiche 2\nsupprime\nfiche 5\nsauve\n",
         "entrée standard:5: pas de fiche 5 : la page en compte 4"},
        {"champ telephone 09\nsauve\nrecule\n", "entrée standard:3: C'est la première fiche !"},
        {"fiche 5\navance\nsauve\n", "entrée standard:2: C'est la dernière fiche !"},
        {"cherche boulangerie\nchamp telephone 09\nsauve\n", "entrée standard:1: Chaine inexistante"},
        {"champ telephone 09\nsauve-sous absent/copie.htm\n",
         "entrée standard:2: Ne peut créer le fichier absent/copie.htm : son dossier n'existe pas"},
        {"sauve-sous dossier.htm\n", "entrée standard:1: Ne peut créer le fichier dossier.htm : c'est un dossier"},
    };
    for (const Cas& c : cas) {
        SansEffet("edit page.htm", c.script, 1, c.message);
        SansEffet("edit page.htm -", c.script, 1, "rien n'est écrit");
    }
    Ecrit("fautif.txt", "fiche 2\n\n# commentaire\nchamp fax 01\ncolle la fiche\n");
    SansEffet("edit page.htm fautif.txt", "", 1, "fautif.txt:5: « colle » ne prend pas d'argument");
}

TEST_F(Erreurs, PageAuFormatRompu)
{
    // A page the check finds fault with is edited only when asked to.
    const std::string rompue = crlf("<HTML>\n<!r>Mairie<!.>\n<!i>Accueil<!.><BR>\n<!z>\n");
    Ecrit("rompue.htm", rompue);
    SansEffet("edit rompue.htm", "champ intitule Mairie\nsauve\n", 1, "« repert check rompue.htm » dit lesquels");

    // dump and csv only read: they read it as the editor does, and tell its
    // problems on standard error.
    const std::string avertissement = "repert : avertissement : rompue.htm:2: mise en page : ";
    const Resultat dump = Lance("dump rompue.htm");
    EXPECT_EQ(dump.Code, 0) << dump.Erreurs;
    EXPECT_NE(dump.Sortie.find("\"intitule\": \"Accueil\""), std::string::npos) << dump.Sortie;
    EXPECT_EQ(dump.Erreurs.rfind(avertissement, 0), 0u) << dump.Erreurs;
    const Resultat csv = Lance("csv rompue.htm -");
    EXPECT_EQ(csv.Code, 0) << csv.Erreurs;
    EXPECT_EQ(csv.Sortie, "Mairie;Accueil;;;;;;;\r\n");
    EXPECT_EQ(csv.Erreurs, dump.Erreurs);
    EXPECT_EQ(Lit("rompue.htm"), rompue);

    const Resultat force = Lance("edit --force rompue.htm", "champ intitule Mairie\nsauve\n");
    EXPECT_EQ(force.Code, 0) << force.Erreurs;
    EXPECT_EQ(Lit("rompue.htm"), crlf("<HTML>\n<!r>Mairie<!.>\n<!i>Mairie<!.><BR>\n<!z>\n"));
}

} // namespace
