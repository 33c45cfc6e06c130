// The link check without network: the links found with their lines, the
// local checks, the states, the remembered results and the reports. The
// network is a fake that answers from a table and counts what it is asked.

#include "DossierTemporaire.h"
#include "Octets.h"
#include "store/Liens.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>

namespace {

namespace fs = std::filesystem;
using namespace tessaline::liens;

using commun::Ecrit;

// Answers each address from Reponses and records it in Demandes; an address missing from the table
// gets Bon with status 200, so a test only lists the addresses whose answer matters.
class FauxWeb : public VerificateurWeb {
public:
    std::map<std::string, Resultat> Reponses;
    // Every address passed in, in call order and with repeats kept, so a test can count how often
    // the checker went to the network.
    std::vector<std::string> Demandes;
    void Verifie(const std::vector<std::string>& adresses,
                 const std::function<void(std::size_t, const Resultat&)>& fini, const std::atomic<bool>& arret) override
    {
        // The stop flag is read before each address, so once it is set the remaining addresses are
        // neither recorded nor reported.
        for (std::size_t i = 0; i < adresses.size() && !arret; ++i) {
            Demandes.push_back(adresses[i]);
            const auto it = Reponses.find(adresses[i]);
            // The index given to fini is the position in the batch passed in, not in the report.
            fini(i, it == Reponses.end() ? Resultat{Etat::Bon, 200, {}, {}} : it->second);
        }
    }
};

// Fake e-mail domain resolver: every domain asked is appended to Demandes under the mutex, so
// calls from several threads would not interleave their appends.
struct FauxDns {
    std::mutex Garde;
    std::vector<std::string> Demandes;
    ResolveurCourriel Resolveur()
    {
        // The closure captures this, so the FauxDns must outlive every copy of the resolver; the
        // fixture keeps it as a member for the whole test.
        return [this](const std::string& domaine) {
            std::lock_guard verrou(Garde);
            Demandes.push_back(domaine);
            // Only this domain fails, with the error text the memory test later expects to be
            // replayed; every other domain is Bon with status 0.
            if (domaine == "nulle-part.test")
                return Resultat{Etat::Mort, 0, "pas de domaine", {}};
            return Resultat{Etat::Bon, 0, {}, {}};
        };
    }
};

// A directory page: the first card's line is whole, the second's web line has
// lost its A tag, the third points at a page of the site.
const std::string Repertoire
    = "<HTML><BODY>\n"
      "<A HREF=\"index.htm\">Accueil</A>\n"
      "<!r>Commerces<!.>\n"
      "<!i>Boulangerie &amp; fils<!.>\n"
      "<A HREF=\"mailto:pain@ici.test\"><!e>pain@ici.test<!.></A><BR>\n"
      "<A HREF=\"http://ici.test/pain?a=1&amp;b=2\"><!s>http://ici.test/pain?a=1&amp;b=2<!.></A>\n"
      "<!r><!.>\n"
      "<!i>Garage<!.>\n"
      "<!e>garage@nulle-part.test<!.>\n"
      "<!s>http://ici.test/mort<!.>\n"
      "<!r>Mairie<!.>\n"
      "<!i>Mairie<!.>\n"
      "<A HREF=\"mairie.htm\"><!s>mairie<!.></A>\n"
      "<!z>\n"
      "<A HREF=\"http://ici.test/pain?a=1&amp;b=2\">encore</A>\n"
      "</BODY></HTML>\n";

// The home page packs the cases the link finder and the file checks must handle: upper-case and
// bare attribute values, an anchor defined by id, a link inside a comment, javascript: and tel:
// links, a percent escape with a query, a root-relative path, a path leaving the site, a malformed
// host, a mailto without domain, a protocol-relative address, a name differing only in case and
// two paths on the computer.
const std::string Accueil
    = "<html><head><link href=\"style.css\" rel=stylesheet></head><body id=haut>\n"
      "<a href=\"repert.htm\">Annuaire</a> <a href='Photo.JPG'>photo</a>\n"
      "<img src=absente.gif> <a href=\"sous/\">sous</a> <a href=\"sous\">sous</a>\n"
      "<a href=\"#haut\">haut</a> <a href=\"#bas\">bas</a> <a href=\"sous/page.htm#ici\">ici</a>\n"
      "<!-- <a href=\"commentaire.htm\">rien</a> -->\n"
      "<a href=\"javascript:void(0)\">js</a> <a href=\"tel:0102030405\">tel</a>\n"
      "<a href=\"mon%20plan.htm?v=2\">plan</a> <a href=\"/sous/page.htm\">racine</a>\n"
      "<a href=\"../dehors.htm\">dehors</a> <a href=\"http://mal form\xC3\xA9.test/\">mal</a>\n"
      "<a href=\"mailto:personne\">mal</a> <a href=\"//ici.test/pain?a=1&b=2\">proto</a>\n"
      "<a href=\"sous/Page.htm\">casse</a> <a href=\"sous/page.htm#nommee\">nom</a>\n"
      "<img src=\"C:\\Mes images\\photo.jpg\"> <img src=\"file:///C:/photo.jpg\">\n"
      "</body></html>\n";

// Each test gets a fresh temporary site holding the two pages above plus the files their links
// point to; absente.gif and dehors.htm are not written, so those links fail.
class Liens : public ::testing::Test {
protected:
    void SetUp() override
    {
        Ecrit(site / "index.htm", Accueil);
        Ecrit(site / "repert.htm", Repertoire);
        Ecrit(site / "mairie.htm", "<html></html>");
        Ecrit(site / "style.css", "");
        // Written in lower case, so the link Photo.JPG only matches by ignoring case and is
        // reported Mort with the name found on disk.
        Ecrit(site / "photo.jpg", "");
        // The space in the name is what mon%20plan.htm?v=2 reaches once the escape is decoded and
        // the query left aside.
        Ecrit(site / "mon plan.htm", "<html></html>");
        // Gives both sous/ and sous a target; each is expected Bon in the offline test.
        Ecrit(site / "sous" / "index.html", "<html></html>");
        // Defines anchor ici by id and nommee by a name attribute, both expected to resolve, and
        // links back up with ../index.htm#haut to test resolution from a subdirectory.
        Ecrit(site / "sous" / "page.htm",
              "<html><body><h1 id=\"ici\">x</h1><a name=nommee></a><a href=\"../index.htm#haut\">retour</a></body>"
              "</html>");
    }

    // Runs the two stages in order: inventory of the site, then the check with the fake web and
    // resolver, no progress callback and a stop flag that stays false. HorsLigne goes to both
    // stages.
    Releve Verifie(Options options = {})
    {
        Releve releve = InventorieSite(dossier, options.HorsLigne);
        std::atomic<bool> arret = false;
        tessaline::liens::Verifie(releve, dossier, options, &web, dns.Resolveur(), {}, arret);
        return releve;
    }

    // Returns the first report entry for this raw address on this source page, so a link repeated
    // on one page is seen once. A missing link records a non-fatal failure and returns a default
    // entry, static so the reference outlives the call, letting the test go on.
    static const Constat& Trouve(const Releve& releve, const std::string& source, const std::string& lien)
    {
        for (const Constat& c : releve.Constats)
            if (c.Endroit.Source == source && c.Endroit.Adresse == lien)
                return c;
        ADD_FAILURE() << "pas de lien " << lien << " dans " << source;
        static const Constat rien;
        return rien;
    }

    // Members initialise in declaration order: site is built from temporaire's root and dossier
    // from site, so these three must stay in this order.
    commun::DossierTemporaire temporaire{"liens"};
    fs::path site = temporaire.Racine() / "site";
    std::string dossier = site.string();
    FauxWeb web;
    FauxDns dns;
};

// LiensDeLaPage works on the page text alone; only line and raw address are compared, in document
// order.
TEST_F(Liens, LesLiensDUnePageAvecLeurLigne)
{
    const std::vector<Lien> liens = LiensDeLaPage(Accueil, "index.htm");
    std::vector<std::pair<int, std::string>> vus;
    for (const Lien& l : liens)
        vus.emplace_back(l.Ligne, l.Adresse);
    // No entry comes from the commented-out link or from the javascript: and tel: links; bare
    // #fragments are kept, and addresses stay raw, the %20 escape and the backslashes included.
    const std::vector<std::pair<int, std::string>> attendus = {
        {1, "style.css"},
        {2, "repert.htm"},
        {2, "Photo.JPG"},
        {3, "absente.gif"},
        {3, "sous/"},
        {3, "sous"},
        {4, "#haut"},
        {4, "#bas"},
        {4, "sous/page.htm#ici"},
        {7, "mon%20plan.htm?v=2"},
        {7, "/sous/page.htm"},
        {8, "../dehors.htm"},
        {8, "http://mal form\xC3\xA9.test/"},
        {9, "mailto:personne"},
        {9, "//ici.test/pain?a=1&b=2"},
        {10, "sous/Page.htm"},
        {10, "sous/page.htm#nommee"},
        {11, "C:\\Mes images\\photo.jpg"},
        {11, "file:///C:/photo.jpg"},
    };
    EXPECT_EQ(vus, attendus);
}

// Links inside a card carry its number, field name, category and title; the link before the first
// card and the one after the <!z> marker get Fiche 0 and no field.
TEST_F(Liens, LesFichesDuRepertoireBienFormeesOuNon)
{
    const std::vector<Lien> liens = LiensDeLaPage(Repertoire, "repert.htm");
    struct Attendu {
        int Ligne, Fiche;
        const char* Champ;
        std::string Adresse, Rubrique, Intitule;
    };
    // Card 2 shows three rules: an empty <!r> keeps the previous category, Commerces; its e-mail
    // and web lines lack A tags yet still yield links, the bare address gaining mailto:; and &amp;
    // is decoded in addresses and titles. Card 1's e-mail line gives one link, and card 3 takes
    // the href, not the link text.
    const std::vector<Attendu> attendus = {
        {2, 0, nullptr, "index.htm", "", ""},
        {5, 1, "E-mail", "mailto:pain@ici.test", "Commerces", "Boulangerie & fils"},
        {6, 1, "Page web", "http://ici.test/pain?a=1&b=2", "Commerces", "Boulangerie & fils"},
        {9, 2, "E-mail", "mailto:garage@nulle-part.test", "Commerces", "Garage"},
        {10, 2, "Page web", "http://ici.test/mort", "Commerces", "Garage"},
        {13, 3, "Page web", "mairie.htm", "Mairie", "Mairie"},
        {15, 0, nullptr, "http://ici.test/pain?a=1&b=2", "", ""},
    };
    ASSERT_EQ(liens.size(), attendus.size());
    for (std::size_t i = 0; i < liens.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(liens[i].Ligne, attendus[i].Ligne);
        EXPECT_EQ(liens[i].Fiche, attendus[i].Fiche);
        // Champ is a C string that may be null; both sides become std::string with null as empty,
        // so texts are compared rather than pointers.
        EXPECT_EQ(liens[i].Champ ? std::string(liens[i].Champ) : "", attendus[i].Champ ? attendus[i].Champ : "");
        EXPECT_EQ(liens[i].Adresse, attendus[i].Adresse);
        EXPECT_EQ(liens[i].Rubrique, attendus[i].Rubrique);
        EXPECT_EQ(liens[i].Intitule, attendus[i].Intitule);
    }
}

// Offline, the inventory keeps only links to files: no web or DNS request is made and every entry
// is still marked checked.
TEST_F(Liens, LesFichiersDuSiteLeurCasseEtLeursAncres)
{
    Options options;
    options.HorsLigne = true;
    const Releve releve = Verifie(options);
    EXPECT_TRUE(web.Demandes.empty());
    EXPECT_TRUE(dns.Demandes.empty());
    for (const Constat& c : releve.Constats) {
        EXPECT_EQ(c.Endroit.Sorte, Genre::Fichier) << c.Endroit.Adresse;
        EXPECT_TRUE(c.Verifie);
    }
    struct Cas {
        std::string Source, Lien;
        Etat Attendu;
        std::string Erreur;
    };
    // Rules traced here: a case-only difference is Mort and names the file on disk; a missing
    // anchor is only AVerifier while a missing file is Mort; a directory link resolves; a
    // root-relative path starts at the site folder; leaving the site folder is AVerifier; computer
    // paths, with backslashes or file:, are Mort.
    const Cas cas[] = {
        {"index.htm", "style.css", Etat::Bon, ""},
        {"index.htm", "Photo.JPG", Etat::Mort, "fichier absent : sur le disque, « photo.jpg » (la casse diffère)"},
        {"index.htm", "absente.gif", Etat::Mort, "fichier absent"},
        {"index.htm", "sous/", Etat::Bon, ""},
        {"index.htm", "sous", Etat::Bon, ""},
        {"index.htm", "#haut", Etat::Bon, ""},
        {"index.htm", "#bas", Etat::AVerifier, "ancre « #bas » absente de la page"},
        {"index.htm", "sous/page.htm#ici", Etat::Bon, ""},
        {"index.htm", "sous/page.htm#nommee", Etat::Bon, ""},
        {"index.htm", "mon%20plan.htm?v=2", Etat::Bon, ""},
        {"index.htm", "/sous/page.htm", Etat::Bon, ""},
        {"index.htm", "../dehors.htm", Etat::AVerifier, "le lien sort du dossier du site"},
        {"index.htm", "sous/Page.htm", Etat::Mort, "fichier absent : sur le disque, « page.htm » (la casse diffère)"},
        {"sous/page.htm", "../index.htm#haut", Etat::Bon, ""},
        {"index.htm", "C:\\Mes images\\photo.jpg", Etat::Mort,
         "chemin d'un fichier de l'ordinateur : la page publiée ne le trouvera pas"},
        {"index.htm", "file:///C:/photo.jpg", Etat::Mort,
         "chemin d'un fichier de l'ordinateur : la page publiée ne le trouvera pas"},
        {"repert.htm", "mairie.htm", Etat::Bon, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Lien);
        const Constat& constat = Trouve(releve, c.Source, c.Lien);
        EXPECT_EQ(constat.Issue.Verdict, c.Attendu);
        EXPECT_EQ(constat.Issue.Erreur, c.Erreur);
    }
}

// With the network on, pain?a=1&b=2 is linked twice from the directory and once from the home page
// as //ici.test/..., yet is asked once; malformed addresses are never asked.
TEST_F(Liens, LeReseauUneFoisParAdresseEtLesAdressesMalFormees)
{
    web.Reponses["http://ici.test/mort"] = {Etat::Mort, 404, {}, {}};
    std::vector<std::pair<int, int>> progres;
    Releve releve = InventorieSite(dossier, false);
    std::atomic<bool> arret = false;
    // The progress callback records each (done, total) pair; only the last one is checked.
    tessaline::liens::Verifie(
        releve, dossier, {}, &web, dns.Resolveur(), [&](int faits, int total) { progres.emplace_back(faits, total); },
        arret);

    // The address on two pages and under "//" is asked once; the malformed ones never.
    std::sort(web.Demandes.begin(), web.Demandes.end());
    // Request order is not checked, hence the sort before comparing; only the set and the absence
    // of repeats matter.
    EXPECT_EQ(web.Demandes, (std::vector<std::string>{"http://ici.test/mort", "http://ici.test/pain?a=1&b=2"}));
    std::sort(dns.Demandes.begin(), dns.Demandes.end());
    // One resolution per domain; mailto:personne has no domain and is never resolved.
    EXPECT_EQ(dns.Demandes, (std::vector<std::string>{"ici.test", "nulle-part.test"}));
    EXPECT_EQ(Trouve(releve, "index.htm", "http://mal form\xC3\xA9.test/").Issue.Verdict, Etat::Mort);
    EXPECT_EQ(Trouve(releve, "index.htm", "http://mal form\xC3\xA9.test/").Issue.Erreur, "adresse mal formée");
    EXPECT_EQ(Trouve(releve, "index.htm", "mailto:personne").Issue.Verdict, Etat::Mort);
    EXPECT_EQ(Trouve(releve, "repert.htm", "mailto:garage@nulle-part.test").Issue.Verdict, Etat::Mort);
    // The 404 from the fake's table is carried into the entry's Statut.
    EXPECT_EQ(Trouve(releve, "repert.htm", "http://ici.test/mort").Issue.Statut, 404);
    // The protocol-relative link gets the answer for its http: form, Bon by the fake's default.
    EXPECT_EQ(Trouve(releve, "index.htm", "//ici.test/pain?a=1&b=2").Issue.Verdict, Etat::Bon);

    // Every link found is checked, and the progress reaches them all.
    for (const Constat& c : releve.Constats)
        EXPECT_TRUE(c.Verifie) << c.Endroit.Adresse;
    ASSERT_FALSE(progres.empty());
    // The final progress call reports every entry done out of every entry.
    EXPECT_EQ(progres.back(),
              std::make_pair(static_cast<int>(releve.Constats.size()), static_cast<int>(releve.Constats.size())));
}

TEST_F(Liens, LesResultatsGardesUneSemaineSaufLesInjoignables)
{
    Options options;
    // The memory file sits under the temporary root, apart from the site folder.
    options.Memoire = (temporaire.Racine() / "cache" / "liens.txt").string();
    web.Reponses["http://ici.test/mort"] = {Etat::Mort, 404, {}, {}};
    web.Reponses["http://ici.test/pain?a=1&b=2"] = {Etat::Injoignable, 0, "délai dépassé", {}};
    Verifie(options);
    // First run: the dead address and the timing-out one are each asked once.
    EXPECT_EQ(web.Demandes.size(), 2u);

    // Again: the dead address comes from the memory, the unreachable one is asked again.
    web.Demandes.clear();
    dns.Demandes.clear();
    // Second run: only the Injoignable address is asked again; the 404 and the failed e-mail
    // domain, error text included, come back from the memory without any DNS request.
    const Releve deuxieme = Verifie(options);
    EXPECT_EQ(web.Demandes, (std::vector<std::string>{"http://ici.test/pain?a=1&b=2"}));
    EXPECT_TRUE(dns.Demandes.empty());
    EXPECT_EQ(Trouve(deuxieme, "repert.htm", "http://ici.test/mort").Issue.Statut, 404);
    EXPECT_EQ(Trouve(deuxieme, "repert.htm", "mailto:garage@nulle-part.test").Issue.Erreur, "pas de domaine");

    // A full check asks everything.
    web.Demandes.clear();
    // Complet ignores remembered results, so both addresses are asked again.
    options.Complet = true;
    Verifie(options);
    EXPECT_EQ(web.Demandes.size(), 2u);

    // A week later nothing is reused.
    Memoire memoire(options.Memoire);
    Resultat r;
    const auto maintenant = std::chrono::system_clock::now();
    // Reading the file back directly finds the dead address at the time of the check.
    EXPECT_TRUE(memoire.Retrouve("http://ici.test/mort", maintenant, r));
    // Exactly 24 × 7 hours later it is no longer returned: a result one week old counts as
    // expired.
    EXPECT_FALSE(memoire.Retrouve("http://ici.test/mort", maintenant + std::chrono::hours(24 * 7), r));
    // The Injoignable result was not kept, even after three runs.
    EXPECT_FALSE(memoire.Retrouve("http://ici.test/pain?a=1&b=2", maintenant, r));
}

TEST_F(Liens, LaMemoireEstHorsDuDossierDuSite)
{
    // CheminMemoire maps a site folder to a memory file path: it must lie outside the site, ignore
    // a trailing /. and differ between folders.
    const std::string chemin = CheminMemoire(dossier);
    ASSERT_FALSE(chemin.empty());
    // Checked as text: the site path must not appear anywhere in the memory path.
    EXPECT_EQ(fs::path(chemin).string().find(site.string()), std::string::npos);
    EXPECT_EQ(CheminMemoire(dossier), CheminMemoire(dossier + "/."));
    EXPECT_NE(CheminMemoire(dossier), CheminMemoire((temporaire.Racine() / "autre").string()));
}

// Reports are built from hand-made entries; the fifth is unchecked (Verifie false) and is left out
// of all three, so four entries are counted.
TEST_F(Liens, LesRapports)
{
    Releve releve;
    // Field order, as the JSON shows: source, line, card, field name, category, title, address,
    // kind. Card 0 and a null field come out as JSON null.
    Lien page{"a b/index.htm", 3, 0, nullptr, "", "", "x\"y.htm", Genre::Fichier};
    Lien fiche{"repert.htm", 12, 4, "Page web", "Commerces", "Boulangerie", "http://ici.test/", Genre::Web};
    releve.Constats = {
        {page, {Etat::Mort, 0, "fichier absent", {}}, true},
        {fiche, {Etat::Redirige, 200, {}, "https://ici.test/"}, true},
        {page, {Etat::Bon, 0, {}, {}}, true},
        {fiche, {Etat::Injoignable, 0, "délai dépassé", {}}, true},
        {fiche, {}, false},
    };
    // detail holds the error text, the status number for a redirect, or null for Bon; vers holds
    // the redirect target; the quote in the address is escaped.
    EXPECT_EQ(
        RapportJson(releve.Constats),
        "[\n"
        "  {\"source\": \"a b/index.htm\", \"ligne\": 3, \"fiche\": null, \"champ\": null, \"lien\": \"x\\\"y.htm\", "
        "\"etat\": \"mort\", \"detail\": \"fichier absent\", \"vers\": null},\n"
        "  {\"source\": \"repert.htm\", \"ligne\": 12, \"fiche\": 4, \"champ\": \"Page web\", \"lien\": "
        "\"http://ici.test/\", \"etat\": \"redirige\", \"detail\": 200, \"vers\": \"https://ici.test/\"},\n"
        "  {\"source\": \"a b/index.htm\", \"ligne\": 3, \"fiche\": null, \"champ\": null, \"lien\": \"x\\\"y.htm\", "
        "\"etat\": \"bon\", \"detail\": null, \"vers\": null},\n"
        "  {\"source\": \"repert.htm\", \"ligne\": 12, \"fiche\": 4, \"champ\": \"Page web\", \"lien\": "
        "\"http://ici.test/\", \"etat\": \"injoignable\", \"detail\": \"délai dépassé\", \"vers\": null}\n"
        "]\n");
    // An empty list still gives a JSON array.
    EXPECT_EQ(RapportJson({}), "[]\n");
    // The text report prefixes each source with the given folder, lists only entries that are not
    // Bon, adds the card's number, title, category and field when the link has one, and ends with
    // a count per state, here with a note for the Injoignable one.
    EXPECT_EQ(RapportTexte("site/", releve),
              "site/a b/index.htm:3: mort : x\"y.htm (fichier absent)\n"
              "site/repert.htm:12: redirige : http://ici.test/ (200) -> https://ici.test/ ; fiche 4 « Boulangerie » "
              "(Commerces), Page web\n"
              "site/repert.htm:12: injoignable : http://ici.test/ (délai dépassé) ; fiche 4 « Boulangerie » "
              "(Commerces), Page web\n"
              "site/ : 4 liens vérifiés : 1 bon, 1 redirigé, 1 mort, 0 à vérifier, 1 injoignable (le réseau était "
              "peut-être coupé)\n");
    // The spreadsheet report uses semicolons and CRLF line ends, and writes the state in the
    // plural (Morts); only the header row, up to its first CRLF, is compared whole.
    const std::string tableur = RapportTableur(releve.Constats);
    EXPECT_EQ(tableur.substr(0, tableur.find("\r\n") + 2),
              "\xEF\xBB\xBF\xC3\x89tat;Page;Ligne;Fiche;Rubrique;Intitul\xC3\xA9;Champ;Lien;D\xC3\xA9tail;"
              "Redirig\xC3\xA9 vers\r\n");
    // A number is kept as text, a quote doubled, as the spreadsheet export does.
    EXPECT_NE(tableur.find("Morts;a b/index.htm;\xE2\x80\x8B"
                           "3;;;;;\"x\"\"y.htm\";fichier absent;\r\n"),
              std::string::npos);
}

TEST_F(Liens, UnDossierIllisible)
{
    // A folder that does not exist and a path to a file both give DossierLisible false.
    EXPECT_FALSE(InventorieSite((temporaire.Racine() / "absent").string(), false).DossierLisible);
    EXPECT_FALSE(InventorieSite((site / "index.htm").string(), false).DossierLisible);
}

TEST_F(Liens, LesAdressesWebEtCourriel)
{
    // AdresseWeb percent-encodes spaces and non-ASCII bytes while keeping scheme, host case, port,
    // query and fragment as written, adds http: to a protocol-relative address and accepts a
    // bracketed IPv6 host.
    EXPECT_EQ(AdresseWeb("http://ici.test/un chemin/\xC3\xA9t\xC3\xA9"), "http://ici.test/un%20chemin/%C3%A9t%C3%A9");
    EXPECT_EQ(AdresseWeb("HTTPS://Ici.Test:8080/?q#f"), "HTTPS://Ici.Test:8080/?q#f");
    EXPECT_EQ(AdresseWeb("//ici.test"), "http://ici.test");
    EXPECT_EQ(AdresseWeb("http://[::1]:80/"), "http://[::1]:80/");
    // Each returns empty: no host, no //, an empty label, a non-digit port, a space in the host, a
    // scheme other than http or https, a label starting with a hyphen.
    for (const char* mal : {"http://", "http:ici.test", "http://ici..test/", "http://ici.test:8o/", "http://a b/",
                            "ftp://ici.test/", "http://-ici.test/"})
        EXPECT_EQ(AdresseWeb(mal), "") << mal;
    // DomaineCourriel decodes %40, drops the query and keeps the domain's case; with several
    // recipients only the first counts.
    EXPECT_EQ(DomaineCourriel("mailto:Jean.Dupont%40Ici.test?subject=x"), "Ici.test");
    EXPECT_EQ(DomaineCourriel("mailto:a@ici.test,b@la.test"), "ici.test");
    // Empty when there is no address, no @, no local part, a single-label domain, an empty label
    // or a space.
    for (const char* mal : {"mailto:", "mailto:personne", "mailto:@ici.test", "mailto:a@ici", "mailto:a@ici..test",
                            "mailto:a b@ici.test"})
        EXPECT_EQ(DomaineCourriel(mal), "") << mal;
}

} // namespace
