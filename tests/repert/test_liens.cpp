// repert liens, the real program on a site folder, without the network: its
// output formats and its exit codes.

#include "Outils.h"

namespace {

using namespace outils;

// index.htm holds four links: a good relative one, the same path with a different case, a web
// link, and an anchor missing from page.htm. sous/page.htm links back to an anchor that does
// exist.
class Liens : public Dossier {
protected:
    void SetUp() override
    {
        fs::create_directories(Chemin("site/sous"));
        Ecrit("site/index.htm",
              "<html><body>\n<a href=\"sous/page.htm\">ok</a>\n<a href=\"Sous/page.htm\">casse</a>\n"
              "<a href=\"http://ici.test/\">web</a> <a href=\"page.htm#rien\">ancre</a>\n</body></html>\n");
        Ecrit("site/page.htm", "<html><body id=\"haut\"></body></html>\n");
        Ecrit("site/sous/page.htm", "<html><body><a href=\"../page.htm#haut\">retour</a></body></html>\n");
    }
};

TEST_F(Liens, TexteEtCodeDeSortie)
{
    // Offline, the web link is not counted. Of the 4 links checked, 2 are good (sous/page.htm and
    // ../page.htm#haut), 1 is dead (the case mismatch), and 1 needs checking (the missing anchor).
    // Any dead or to-check link gives exit code 1.
    const Resultat r = Lance("liens --hors-ligne site");
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Erreurs, "");
    EXPECT_EQ(r.Sortie,
              "site/index.htm:3: mort : Sous/page.htm (fichier absent : sur le disque, « sous » (la casse "
              "diffère))\n"
              "site/index.htm:4: a-verifier : page.htm#rien (ancre « #rien » absente de la page)\n"
              "site : 4 liens vérifiés : 2 bons, 0 redirigé, 1 mort, 1 à vérifier, 0 injoignable\n");

    // Mended, the site passes; the web link is left out of an offline check.
    Ecrit("site/index.htm", "<a href=\"sous/page.htm\">ok</a> <a href=\"http://ici.test/\">web</a>\n");
    // In JSON, each source is given relative to the folder, and the trailing slash on "site/" is
    // accepted.
    const Resultat sain = Lance("liens --hors-ligne --json site/");
    EXPECT_EQ(sain.Code, 0) << sain.Erreurs;
    EXPECT_EQ(sain.Sortie,
              "[\n"
              "  {\"source\": \"index.htm\", \"ligne\": 1, \"fiche\": null, \"champ\": null, \"lien\": "
              "\"sous/page.htm\", \"etat\": \"bon\", \"detail\": null, \"vers\": null},\n"
              "  {\"source\": \"sous/page.htm\", \"ligne\": 1, \"fiche\": null, \"champ\": null, \"lien\": "
              "\"../page.htm#haut\", \"etat\": \"bon\", \"detail\": null, \"vers\": null}\n"
              "]\n");
}

TEST_F(Liens, ErreursDeLaCommande)
{
    // Exit code 2 covers each of these misuses: a missing folder, a file given instead of a
    // folder, an unknown option, and no argument at all.
    const Resultat absent = Lance("liens --hors-ligne rien");
    EXPECT_EQ(absent.Code, 2);
    EXPECT_NE(absent.Erreurs.find("rien"), std::string::npos);
    EXPECT_EQ(Lance("liens --hors-ligne site/index.htm").Code, 2);
    EXPECT_EQ(Lance("liens --tableur site").Code, 2);
    EXPECT_EQ(Lance("liens").Code, 2);
    const Resultat aide = Lance("liens --help");
    EXPECT_EQ(aide.Code, 0);
    EXPECT_EQ(aide.Sortie.rfind("Usage : repert liens [--json] [--hors-ligne] [--complet] DOSSIER", 0), 0u);
}

} // namespace
