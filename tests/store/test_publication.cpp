// Publishing, without a network: the site folder as it goes, the server's
// list and listings read as outside input, and the plan of what must go.

#include "DossierTemporaire.h"
#include "Octets.h"

#include "store/Fichiers.h"
#include "store/Publication.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

using namespace tessaline::publication;

namespace {

// Keeps the order of the vector, so comparing with an expected list also checks the order the code
// produced.
std::vector<std::string> Chemins(const std::vector<Fichier>& fichiers)
{
    std::vector<std::string> chemins;
    for (const Fichier& f : fichiers)
        chemins.push_back(f.Chemin);
    return chemins;
}

// Appends the Nouveau and Conflit flags to the path, so one string comparison checks the path and
// both flags of each send.
std::vector<std::string> Chemins(const std::vector<Envoi>& envois)
{
    std::vector<std::string> chemins;
    for (const Envoi& e : envois)
        chemins.push_back(e.Local.Chemin + (e.Nouveau ? " (nouveau)" : "") + (e.Conflit ? " (conflit)" : ""));
    return chemins;
}

// A site file built from its content: Taille is the byte count and Empreinte the SHA-256 of those
// bytes, so two contents of one length differ only by Empreinte.
Fichier F(const std::string& chemin, const std::string& contenu)
{
    return {chemin, contenu.size(), Sha256(contenu)};
}

} // namespace

TEST(Publication, Sha256EtBase64SelonLaNorme)
{
    // Sha256 returns lowercase hex; the inputs here are the usual test vectors, and Base64 pads a
    // short last group with "=".
    EXPECT_EQ(Sha256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Base64(""), "");
    EXPECT_EQ(Base64("f"), "Zg==");
    EXPECT_EQ(Base64("fo"), "Zm8=");
    EXPECT_EQ(Base64("foobar"), "Zm9vYmFy");
    commun::DossierTemporaire dossier;
    // Larger than one piece of the reading, so that pieces follow each other.
    const std::string grand(200000, 'x');
    ASSERT_TRUE(tessaline::EcritTout((dossier.Racine() / "grand").string(), grand));
    std::string empreinte;
    // The digest comes back through the out parameter and the result says whether the file could
    // be read; a missing file gives false.
    ASSERT_TRUE(Sha256Fichier(dossier.Racine() / "grand", empreinte));
    EXPECT_EQ(empreinte, Sha256(grand));
    EXPECT_FALSE(Sha256Fichier(dossier.Racine() / "absent", empreinte));
}

TEST(Publication, LeSiteSansLesFichiersDuProgramme)
{
    commun::DossierTemporaire dossier;
    // Creates the parent folders first; each file's content is its own path, so repert.htm holds
    // 10 bytes.
    const auto ecrit = [&](const std::string& chemin) {
        std::filesystem::create_directories((dossier.Racine() / chemin).parent_path());
        ASSERT_TRUE(tessaline::EcritTout((dossier.Racine() / chemin).string(), chemin));
    };
    // The site folder is here the application directory itself.
    for (const char* chemin :
         {"repert.htm", "images/logo.gif", "TLDAT.TXT", "Temp.htm", "repert.htm.tl123456.tmp", "repert.htm.tl42.anc",
          "sauvegardes/repert-1.htm", "page.htm.tlpub-0123456789abcdef.tmp", ".tessaline-publication",
          "brouillons/a.htm", "notes.bak", "sous/sauvegardes/b.htm", "copies du serveur/repert.htm", "publication.ini"})
        ecrit(chemin);
    // Program files are left out on their own: settings, temporary, backup and publication files.
    // Top-level sauvegardes and "copies du serveur" go too, while sous/sauvegardes/b.htm stays.
    // The results come sorted by path.
    const Site site = ParcourtSite(dossier.Racine(), {"brouillons", "*.bak"});
    EXPECT_EQ(Chemins(site.Fichiers),
              (std::vector<std::string>{"images/logo.gif", "repert.htm", "sous/sauvegardes/b.htm"}));
    EXPECT_TRUE(site.Illisibles.empty());
    // Index 1 is repert.htm, since images/logo.gif sorts first.
    EXPECT_EQ(site.Fichiers[1].Empreinte, Sha256("repert.htm"));
    EXPECT_EQ(site.Fichiers[1].Taille, 10u);
}

#ifndef _WIN32
// A link in the site folder is not followed: it could lead to a private file,
// which would then be put online. It is told as a file not sent.
TEST(Publication, UnLienNestPasPublie)
{
    // Two separate folders, so the link leads outside the walked site.
    commun::DossierTemporaire site, ailleurs;
    ASSERT_TRUE(tessaline::EcritTout((ailleurs.Racine() / "secret").string(), "prive"));
    ASSERT_TRUE(tessaline::EcritTout((site.Racine() / "page.htm").string(), "page"));
    std::filesystem::create_symlink(ailleurs.Racine() / "secret", site.Racine() / "cle.txt");
    const Site lu = ParcourtSite(site.Racine(), {});
    EXPECT_EQ(Chemins(lu.Fichiers), (std::vector<std::string>{"page.htm"}));
    EXPECT_EQ(lu.Illisibles, (std::vector<std::string>{"cle.txt"}));
}

// A folder that cannot be opened is told, and the rest of the site is still walked.
TEST(Publication, UnDossierIllisibleEstSignale)
{
    // Permissions do not stop the superuser, so the unreadable folder cannot be produced.
    if (::geteuid() == 0)
        GTEST_SKIP() << "lancé en administrateur : tout dossier s'ouvre";
    commun::DossierTemporaire site;
    for (const char* chemin : {"a.htm", "prive/b.htm", "z/c.htm"})
        commun::Ecrit(site.Racine() / chemin, chemin);
    std::filesystem::permissions(site.Racine() / "prive", std::filesystem::perms::none);
    const Site lu = ParcourtSite(site.Racine(), {});
    // Permissions are restored before any expectation, so the temporary folder can still be
    // removed when one fails.
    std::filesystem::permissions(site.Racine() / "prive", std::filesystem::perms::owner_all);
    EXPECT_EQ(Chemins(lu.Fichiers), (std::vector<std::string>{"a.htm", "z/c.htm"}));
    // The folder itself is reported, not the files it holds.
    EXPECT_EQ(lu.Illisibles, (std::vector<std::string>{"prive"}));
}
#endif

TEST(Publication, MotifsDExclusion)
{
    // A pattern without a slash matches a name part at any depth; one with a slash matches a path
    // from the site root, with outer slashes ignored.
    EXPECT_TRUE(Exclu("a/b/c.psd", {"*.psd"}));
    EXPECT_TRUE(Exclu("brouillons/x.htm", {"brouillons"}));
    EXPECT_TRUE(Exclu("images/tmp/x.gif", {"images/tmp"}));
    EXPECT_TRUE(Exclu("images/tmp/x.gif", {"/images/tmp/"}));
    EXPECT_TRUE(Exclu("x1.htm", {"x?.htm"}));
    EXPECT_FALSE(Exclu("tmp/x.gif", {"images/tmp"}));
    EXPECT_FALSE(Exclu("a/b.htm", {"a*b.htm"})); // "*" stays within a name
    // An empty pattern matches nothing, so it does not exclude the whole site.
    EXPECT_FALSE(Exclu("repert.htm", {"", "*.gif"}));
}

TEST(Publication, CheminsVenusDuServeur)
{
    // Relative slash-separated UTF-8 paths pass, dots inside a name and a leading dot included.
    for (const char* sur : {"a.htm", "images/é.gif", "a b/c d.htm", "..a/b..", ".htaccess"})
        EXPECT_TRUE(CheminSur(sur)) << sur;
    // Rejected: empty, "." or ".." parts, absolute or drive paths, empty parts, a trailing slash,
    // backslashes, NUL, newline and bytes that are not valid UTF-8.
    for (const std::string& hostile : std::vector<std::string>{
             "", "..", "../a.htm", "a/../../b", "/etc/passwd", "a//b", "a/./b", "a/", "C:/x", "a\\..\\b",
             std::string("a\0b", 3), "a\nb", "\xe9t\xe9.htm", "\xc0\xaf", "\xed\xa0\x80"})
        EXPECT_FALSE(CheminSur(hostile)) << hostile;
}

TEST(Publication, LaListeDuServeur)
{
    // Maps each path to its digest and size; spaces inside a path survive the write and the read.
    const Liste liste{{"a b.htm", {Sha256("1"), 1}}, {"images/x.gif", {Sha256("22"), 2}}};
    const std::string octets = EcritListe(liste);
    // The first line is a header carrying the format version.
    EXPECT_EQ(octets.substr(0, octets.find('\n')), "tessaline-publication 1");
    const auto relue = LitListe(octets);
    ASSERT_TRUE(relue);
    EXPECT_EQ(relue->size(), 2u);
    EXPECT_EQ(relue->at("a b.htm").Empreinte, Sha256("1"));
    EXPECT_EQ(relue->at("images/x.gif").Taille, 2u);

    // A list that cannot be read whole is no list: one hostile line is enough.
    const std::string e = Sha256("x");
    // Any one bad line rejects the whole list. Shown here: another version, a missing final
    // newline, unsafe or non-UTF-8 paths, a second "a b.htm", a negative size, a bad digest, a
    // program file name, a missing path and a blank CR LF line.
    for (const std::string& illisible : std::vector<std::string>{
             std::string(), std::string("tessaline-publication 2\n"), octets.substr(0, octets.size() - 1),
             octets + e + " 1 ../../etc/passwd\n", octets + e + " 1 /etc/passwd\n", octets + e + " 1 a/../../b\n",
             octets + e + " 1 " + std::string("a\0b", 3) + "\n", octets + e + " 1 \xff.htm\n",
             octets + e + " 1 a b.htm\n", octets + e + " -1 c.htm\n", octets + "zz 1 c.htm\n",
             octets + e + " 1 TLDAT.TXT\n", octets + e + " 1\n", octets + "\r\n"})
        EXPECT_FALSE(LitListe(illisible)) << illisible;
}

TEST(Publication, LeRelevePropre)
{
    // Each record holds the digest, the size, the size the server listed and the server's date,
    // which may be empty.
    const Releve releve{{"a.htm", {Sha256("a"), 1, 1, "Dec-17-17:00"}}, {"b.htm", {Sha256("b"), 1, 3, ""}}};
    const auto relu = LitReleve(EcritReleve(releve));
    ASSERT_TRUE(relu);
    EXPECT_EQ(relu->at("a.htm").DateServeur, "Dec-17-17:00");
    EXPECT_EQ(relu->at("b.htm").TailleServeur, 3u);
    EXPECT_TRUE(relu->at("b.htm").DateServeur.empty());
    // Bytes after the last record make it unreadable.
    EXPECT_FALSE(LitReleve(EcritReleve(releve) + "x"));
    // One file per address, in the user's folders.
    EXPECT_NE(CheminReleve("d", "sftp://a@h:22/site/"), CheminReleve("d", "sftp://a@h:22/autre/"));
    EXPECT_EQ(CheminReleve("d", "ftps://a@h:21/").parent_path(), std::filesystem::path("d"));
}

TEST(Publication, LesListingsDesServeurs)
{
    Listing listing;
    // Unix-style listing lines. Symbolic links, "..", backslash names, the "total" line and a
    // non-numeric size are dropped, leaving three entries. Each name is prefixed with "sous/".
    LitListing("-rw-r--r--    1 0        0            1234 Dec 17 17:00 repert.htm\r\n"
               "drwxr-xr-x    2 0        0            4096 Jan 02  2025 images\r\n"
               "-rw-r--r--    1 1000     1000           12 Dec 17 17:01 nom avec  espaces.htm\n"
               "lrwxrwxrwx    1 0        0               4 Dec 17 17:00 lien -> /etc\n"
               "-rw-r--r--    1 0        0               1 Dec 17 17:00 ..\n"
               "-rw-r--r--    1 0        0               1 Dec 17 17:00 a\\..\\b\n"
               "total 12\n"
               "-rw-r--r--    1 0        0              xx Dec 17 17:00 taille.htm\n",
               "sous/", listing);
    ASSERT_EQ(listing.size(), 3u);
    EXPECT_EQ(listing.at("sous/repert.htm").Taille, 1234u);
    // The month, day and time or year are joined with dashes; names keep their inner double
    // spaces.
    EXPECT_EQ(listing.at("sous/repert.htm").Date, "Dec-17-17:00");
    EXPECT_TRUE(listing.at("sous/images").Dossier);
    EXPECT_EQ(listing.at("sous/nom avec  espaces.htm").Taille, 12u);

    EXPECT_TRUE(MemeDate("Dec-17-17:00", "Dec-17-17:00"));
    // A date listed with a time matches the same month and day listed with a year; a different
    // time or day does not, and an empty date never matches.
    EXPECT_TRUE(MemeDate("Dec-17-17:00", "Dec-17-2026"));
    EXPECT_FALSE(MemeDate("Dec-17-17:00", "Dec-17-17:01"));
    EXPECT_FALSE(MemeDate("Dec-17-17:00", "Dec-18-2026"));
    EXPECT_FALSE(MemeDate("", "Dec-17-17:00"));
}

// The plan, case by case. The site holds a page, a picture and a new page;
// each case says what the server and this computer's record hold.
TEST(Publication, LePlan)
{
    const Fichier page = F("repert.htm", "tel 01 99 00 10 06"), image = F("images/logo.gif", "GIF");
    // Same size as page, so only the digest can tell that the page changed.
    const Fichier pageAvant = F("repert.htm", "tel 01 99 00 10 05"); // same size, other number
    const Site site{{image, page}, {}};
    // Every listing also holds the "images" folder; entries carry no digest unless one is set.
    const auto listing = [](std::initializer_list<Fichier> fichiers, const std::string& date = "Dec-17-17:00") {
        Listing l;
        for (const Fichier& f : fichiers)
            l[f.Chemin] = {f.Taille, date, false, {}};
        l["images"] = {4096, date, true, {}};
        return l;
    };
    const auto liste = [](std::initializer_list<Fichier> fichiers) {
        Liste l;
        for (const Fichier& f : fichiers)
            l[f.Chemin] = {f.Empreinte, f.Taille};
        return l;
    };
    const auto releve = [](std::initializer_list<Fichier> fichiers, const std::string& date = "Dec-17-17:00") {
        Releve r;
        for (const Fichier& f : fichiers)
            r[f.Chemin] = {f.Empreinte, f.Taille, f.Taille, date};
        return r;
    };
    const Fichier vieux = F("vieux.htm", "v");
    const Fichier autre = F("repert.htm", "tel 01 99 00 10 07"); // another computer's edit

    struct Cas {
        const char* Nom;
        std::optional<Liste> Publiee;
        Listing Serveur;
        std::optional<Releve> Propre;
        Options Choix;
        std::vector<std::string> Envois, Conflits, Suppressions, AJour;
    };
    // Cases in brief. A list digest unlike the site's means a send, and a file missing from the
    // server is resent as new. With no list, size alone decides. A list unlike the record, or a
    // server date unlike the record's, gives a conflict. With no record, any file unlike the list
    // is a conflict.
    const Cas cas[] = {
        {"première publication",
         std::nullopt,
         {},
         std::nullopt,
         {},
         {"images/logo.gif (nouveau)", "repert.htm (nouveau)"},
         {},
         {},
         {}},
        {"une fiche changée, même taille",
         liste({image, pageAvant}),
         listing({image, pageAvant}),
         releve({image, pageAvant}),
         {},
         {"repert.htm"},
         {},
         {},
         {"images/logo.gif"}},
        {"rien de changé",
         liste({image, page}),
         listing({image, page}),
         releve({image, page}),
         {},
         {},
         {},
         {},
         {"images/logo.gif", "repert.htm"}},
        {"fichier effacé du serveur",
         liste({image, page}),
         listing({image}),
         releve({image, page}),
         {},
         {"repert.htm (nouveau)"},
         {},
         {},
         {"images/logo.gif"}},
        {"pas de liste : la taille seule",
         std::nullopt,
         listing({image, pageAvant}),
         std::nullopt,
         {},
         {},
         {},
         {},
         {"images/logo.gif", "repert.htm"}},
        {"pas de liste : autre taille",
         std::nullopt,
         listing({F("images/logo.gif", "GIF89"), page}),
         std::nullopt,
         {},
         {"images/logo.gif"},
         {},
         {},
         {"repert.htm"}},
        {"publié d'un autre ordinateur",
         liste({image, autre}),
         listing({image, autre}),
         releve({image, pageAvant}),
         {},
         {},
         {"repert.htm"},
         {},
         {"images/logo.gif"}},
        {"le même, écrasé",
         liste({image, autre}),
         listing({image, autre}),
         releve({image, pageAvant}),
         {false, true},
         {"repert.htm (conflit)"},
         {},
         {},
         {"images/logo.gif"}},
        {"remplacé par un autre programme",
         liste({image, pageAvant}),
         listing({image, pageAvant}, "Dec-18-09:00"),
         releve({image, pageAvant}),
         {},
         {},
         {"images/logo.gif", "repert.htm"},
         {},
         {}},
        {"nouvel ordinateur, sans relevé",
         liste({image, pageAvant}),
         listing({image, pageAvant}),
         std::nullopt,
         {},
         {},
         {"repert.htm"},
         {},
         {"images/logo.gif"}},
        {"un fichier retiré du site",
         liste({image, page, vieux}),
         listing({image, page, vieux}),
         releve({image, page, vieux}),
         {true, false},
         {},
         {},
         {"vieux.htm"},
         {"images/logo.gif", "repert.htm"}},
        {"retiré, mais publié d'ailleurs",
         liste({image, page, vieux}),
         listing({image, page, vieux}),
         releve({image, page}),
         {true, false},
         {},
         {"vieux.htm"},
         {},
         {"images/logo.gif", "repert.htm"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const Plan plan = Planifie(site, c.Publiee, c.Serveur, c.Propre, c.Choix);
        EXPECT_EQ(Chemins(plan.Envois), c.Envois);
        EXPECT_EQ(plan.Conflits, c.Conflits);
        EXPECT_EQ(plan.Suppressions, c.Suppressions);
        EXPECT_EQ(Chemins(plan.AJour), c.AJour);
        std::uint64_t total = 0;
        // Total must equal the sum of the local sizes of the files to send.
        for (const Envoi& e : plan.Envois)
            total += e.Local.Taille;
        EXPECT_EQ(plan.Total, total);
    }

    // Files a list names that the site no longer holds are deleted only when
    // asked, but always offered; temporary files of a cut publication are found.
    Listing coupe = listing({image, page, vieux});
    // A temporary file left by a cut publication goes to Restes, not to Suppressions.
    coupe["repert.htm.tlpub-0123456789abcdef.tmp"] = {3, "Dec-17-17:00", false, {}};
    const Plan plan = Planifie(site, liste({image, page, vieux}), coupe, releve({image, page, vieux}), {});
    EXPECT_EQ(plan.Suppressions, std::vector<std::string>{"vieux.htm"});
    EXPECT_EQ(plan.Restes, std::vector<std::string>{"repert.htm.tlpub-0123456789abcdef.tmp"});

    // What could not be read here, a file or a whole folder, is not taken for
    // gone from the site: only a file really missing is deleted.
    const Fichier archive = F("archives/2019.htm", "a"), voisin = F("archives2.htm", "b");
    const auto publies = {image, page, vieux, archive, voisin};
    // The unreadable "archives" folder protects archives/2019.htm but not archives2.htm, so
    // folders match by whole path parts; the unreadable vieux.htm is kept too.
    const Plan enPartie = Planifie(Site{{image, page}, {"archives", "vieux.htm"}}, liste(publies), listing(publies),
                                   releve(publies), {true, false});
    EXPECT_EQ(enPartie.Suppressions, std::vector<std::string>{"archives2.htm"});
    // An unreadable root protects everything: nothing is deleted and nothing is reported as a
    // conflict.
    const Plan aucun = Planifie(Site{{}, {"."}}, liste(publies), listing(publies), releve(publies), {true, false});
    EXPECT_TRUE(aucun.Suppressions.empty());
    EXPECT_TRUE(aucun.Conflits.empty());

    // Without a list, files of the same size read on the server: their content decides.
    Listing lu = listing({image, pageAvant});
    // Digests read from the server stand in for the list: repert.htm differs and is sent, but not
    // as new, while the logo is up to date.
    lu["repert.htm"].Empreinte = pageAvant.Empreinte;
    lu["images/logo.gif"].Empreinte = image.Empreinte;
    const Plan compare = Planifie(site, std::nullopt, lu, std::nullopt, {});
    EXPECT_EQ(Chemins(compare.Envois), std::vector<std::string>{"repert.htm"});
    EXPECT_EQ(Chemins(compare.AJour), std::vector<std::string>{"images/logo.gif"});

    // A conflict chosen knowingly: sent when the site has it, deleted when it no longer does.
    Plan choisi = Planifie(Site{{image, page}, {}}, liste({image, autre, vieux}), listing({image, autre, vieux}),
                           releve({image, pageAvant}), {true, false});
    ASSERT_EQ(choisi.Conflits, (std::vector<std::string>{"repert.htm", "vieux.htm"}));
    // Of the chosen conflicts, the one the site holds becomes a send flagged as conflict and the
    // one it lacks becomes a deletion; Conflits ends up empty.
    Ecrase(choisi, Site{{image, page}, {}}, {"repert.htm", "vieux.htm"});
    EXPECT_TRUE(choisi.Conflits.empty());
    EXPECT_EQ(Chemins(choisi.Envois), std::vector<std::string>{"repert.htm (conflit)"});
    EXPECT_EQ(choisi.Suppressions, std::vector<std::string>{"vieux.htm"});
}

// A copy of the server's file never goes over a file.
TEST(Publication, CopieDuServeur)
{
    commun::DossierTemporaire dossier;
    // The copy keeps only the file name, directly in the folder.
    EXPECT_EQ(CheminCopie(dossier.Racine(), "images/logo.gif"), dossier.Racine() / "logo.gif");
    ASSERT_TRUE(tessaline::EcritTout((dossier.Racine() / "repert.htm").string(), "a"));
    ASSERT_TRUE(tessaline::EcritTout((dossier.Racine() / "repert (2).htm").string(), "b"));
    // Both repert.htm and "repert (2).htm" are taken, so the first free number is 3.
    EXPECT_EQ(CheminCopie(dossier.Racine(), "repert.htm"), dossier.Racine() / "repert (3).htm");
}

// After the transfer: only what went is listed as the site's, and the record
// holds what the server listed of it.
TEST(Publication, LaListeEtLeReleveApres)
{
    // a changed at an unchanged size of 7 bytes, b is new and c is on the server but no longer on
    // the site.
    const Fichier a = F("a.htm", "nouveau"), b = F("b.htm", "encore"), c = F("c.htm", "c");
    const Site site{{a, b}, {}};
    const Liste avant{{"a.htm", {Sha256("ancien!"), 7}}, {"c.htm", {c.Empreinte, c.Taille}}};
    Listing serveur;
    serveur["a.htm"] = {7, "Dec-17-17:00", false, {}};
    serveur["c.htm"] = {1, "Dec-17-17:00", false, {}};
    const Plan plan
        = Planifie(site, avant, serveur, Releve{{"a.htm", {Sha256("ancien!"), 7, 7, "Dec-17-17:00"}}}, {true, false});
    ASSERT_EQ(plan.Envois.size(), 2u);
    // b.htm could not be sent; c.htm was deleted.
    const Liste apres = ListeApres(avant, plan, {"a.htm"}, {"c.htm"});
    EXPECT_EQ(apres.size(), 1u);
    EXPECT_EQ(apres.at("a.htm").Empreinte, a.Empreinte);
    Listing relisting;
    relisting["a.htm"] = {7, "Dec-17-17:05", false, {}};
    // With no previous record, the server date comes from the relisting taken after the transfer.
    const Releve releve = ReleveApres(std::nullopt, plan, {"a.htm"}, {"c.htm"}, relisting);
    ASSERT_EQ(releve.size(), 1u);
    EXPECT_EQ(releve.at("a.htm").DateServeur, "Dec-17-17:05");
    EXPECT_EQ(releve.at("a.htm").Empreinte, a.Empreinte);
}
