// The web part of the link check against a server of the test's own on
// 127.0.0.1, whose scripted answers cover what servers do to a checker.

#include "DossierTemporaire.h"
#include "ServeurHttp.h"
#include "reseau/LiensWeb.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

using namespace tessaline::liens;
using tessaline::reseau::Delais;
using tessaline::reseau::VerificateurCurl;

// Waits, but stops early when the server stops.
void Dort(const commun::ServeurHttp* serveur, int ms)
{
    // ms / 10 steps of 10 ms, so 3000 ms is at most 300 steps; a stopping server ends the wait at
    // the next step, so a slow answer does not hold up its shutdown.
    for (int i = 0; i < ms / 10 && !(serveur && serveur->Arret()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// An HTTP date in GMT, for a Retry-After given as a date rather than in seconds.
std::string DateHttp(std::time_t quand)
{
    char texte[64];
    std::tm tm{};
    gmtime_r(&quand, &tm);
    std::strftime(texte, sizeof texte, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    return texte;
}

class LiensWeb : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
        // One server for the whole suite; every request goes to Repond.
        serveur = new commun::ServeurHttp(Repond);
    }
    static void TearDownTestSuite()
    {
        delete serveur;
        serveur = nullptr;
    }

    static std::string Repond(const commun::Requete& r)
    {
        // The lock guards requetes and vues, which Compte reads from the test itself.
        int fois = 0;
        {
            std::lock_guard verrou(garde);
            requetes.push_back(r);
            // How many times this path was asked, this request included: 1 the first time.
            fois = ++vues[r.Chemin];
        }
        const std::string& c = r.Chemin;
        const bool head = r.Methode == "HEAD";
        using commun::Reponse;
        if (c == "/ok")
            return Reponse(200);
        if (c == "/deplace")
            return Reponse(301, "Location: /ok\r\n");
        if (c == "/absent")
            return Reponse(404);
        if (c == "/parti")
            return Reponse(410);
        // Refuses HEAD only, so the checker must fall back to GET.
        if (c == "/sans-head")
            return Reponse(head ? 405 : 200);
        if (c == "/interdit-head")
            return Reponse(head ? 403 : 200);
        if (c == "/interdit")
            return Reponse(403);
        if (c == "/protege")
            return Reponse(401);
        // Busy on the first request only, with a one-second wait; the retry gets 200.
        if (c == "/occupe")
            return fois == 1 ? Reponse(429, "Retry-After: 1\r\n") : Reponse(200);
        if (c == "/occupe-date")
            return fois == 1 ? Reponse(429, "Retry-After: " + DateHttp(std::time(nullptr) + 1) + "\r\n") : Reponse(200);
        // Unavailable every time, so even the retry fails.
        if (c == "/indisponible")
            return Reponse(503, "Retry-After: 1\r\n");
        if (c == "/ancien")
            return Reponse(301, "Location: /ok\r\n");
        // /ancien and /ferme are the links on repert's site in RepertLiensSurUnSiteEtSesFiches.
        if (c == "/ferme")
            return Reponse(404);
        // Redirects to itself, without end.
        if (c == "/boucle")
            return Reponse(302, "Location: /boucle\r\n");
        // An empty answer, which the checker must report as a connection closed with no reply.
        if (c == "/coupe")
            return {};
        if (c == "/lent") {
            // Three seconds, longer than the checker waits with these Delais.
            Dort(serveur, 3000);
            return Reponse(200);
        }
        if (c.rfind("/patient", 0) == 0) {
            // patients counts the /patient requests being answered now.
            const int ensemble = ++patients;
            // Raises patientsMax to ensemble unless it is already at least that; on failure
            // compare_exchange_weak reloads max and the loop tries again. With max 1 and ensemble
            // 2 it stores 2; if another request stored 2 first, max reloads to 2 and the loop
            // ends.
            for (int max = patientsMax; ensemble > max && !patientsMax.compare_exchange_weak(max, ensemble);) { }
            // 300 ms, so requests that the checker sends together overlap.
            Dort(serveur, 300);
            --patients;
            return Reponse(200);
        }
        // Any other path is answered with a server error.
        return Reponse(500);
    }

    // A port of 127.0.0.1 where nothing listens.
    static int PortFerme() { return commun::PortLibre(); }

    // The requests of the paths of repert's site.
    static int Demandes() { return Compte("HEAD", "/ok") + Compte("HEAD", "/ancien") + Compte("HEAD", "/ferme"); }

    // Counts over every request the suite has seen, earlier tests included.
    static int Compte(const std::string& methode, const std::string& chemin)
    {
        std::lock_guard verrou(garde);
        return static_cast<int>(std::count_if(requetes.begin(), requetes.end(), [&](const commun::Requete& r) {
            return r.Methode == methode && r.Chemin == chemin;
        }));
    }

    static inline commun::ServeurHttp* serveur = nullptr;
    static inline std::mutex garde;
    // Every request, in order of arrival.
    static inline std::vector<commun::Requete> requetes;
    // Requests per path, for the answers that change after the first.
    static inline std::map<std::string, int> vues;
    // The slow requests answered at the same time, and the most at once.
    static inline std::atomic<int> patients = 0, patientsMax = 0;

    // One set of delays per test, passed as it stands to each VerificateurCurl.
    Delais delais{std::chrono::milliseconds(2000), std::chrono::milliseconds(1000), std::chrono::milliseconds(30000)};
};

TEST_F(LiensWeb, LesReponsesDesServeurs)
{
    struct Cas {
        std::string Chemin;
        Etat Attendu;
        int Statut;
        std::string Erreur, Vers;
    };
    const std::vector<Cas> cas = {
        {"/ok", Etat::Bon, 200, "", ""},
        {"/deplace", Etat::Redirige, 200, "", serveur->Adresse("/ok")},
        {"/absent", Etat::Mort, 404, "", ""},
        {"/parti", Etat::Mort, 410, "", ""},
        {"/sans-head", Etat::Bon, 200, "", ""},
        {"/interdit-head", Etat::Bon, 200, "", ""},
        {"/interdit", Etat::AVerifier, 403, "", ""},
        {"/protege", Etat::AVerifier, 401, "", ""},
        {"/occupe", Etat::Bon, 200, "", ""},
        {"/occupe-date", Etat::Bon, 200, "", ""},
        {"/indisponible", Etat::Injoignable, 503, "", ""},
        {"/boucle", Etat::AVerifier, 0, "plus de 10 redirections (une boucle ?)", ""},
        {"/coupe", Etat::Injoignable, 0, "connexion fermée sans réponse", ""},
        {"/lent", Etat::Injoignable, 0, "délai dépassé", ""},
    };
    // One address per case, in order, so the result at index i belongs to cas[i].
    std::vector<std::string> adresses;
    for (const Cas& c : cas)
        adresses.push_back(serveur->Adresse(c.Chemin));
    // One more address, on a port nothing listens on: its result comes at index cas.size().
    adresses.push_back("http://127.0.0.1:" + std::to_string(PortFerme()) + "/");

    std::map<std::size_t, Resultat> recus;
    std::atomic<bool> arret = false;
    VerificateurCurl(delais).Verifie(
        adresses,
        [&](std::size_t i, const Resultat& r) {
            // emplace fails on an index already there, so a second result for the same address
            // fails the test.
            EXPECT_TRUE(recus.emplace(i, r).second) << "deux résultats pour " << adresses[i];
        },
        arret);

    // Exactly one result per address.
    ASSERT_EQ(recus.size(), adresses.size());
    for (std::size_t i = 0; i < cas.size(); ++i) {
        SCOPED_TRACE(cas[i].Chemin);
        EXPECT_EQ(recus[i].Verdict, cas[i].Attendu);
        EXPECT_EQ(recus[i].Statut, cas[i].Statut);
        EXPECT_EQ(recus[i].Erreur, cas[i].Erreur);
        EXPECT_EQ(recus[i].Vers, cas[i].Vers);
    }
    EXPECT_EQ(recus[cas.size()].Verdict, Etat::Injoignable);
    EXPECT_EQ(recus[cas.size()].Erreur, "connexion refusée");

    // HEAD first, GET only where it was refused; a wait asked once more, not twice.
    EXPECT_EQ(Compte("HEAD", "/absent"), 1);
    EXPECT_EQ(Compte("GET", "/absent"), 0);
    EXPECT_EQ(Compte("HEAD", "/sans-head"), 1);
    EXPECT_EQ(Compte("GET", "/sans-head"), 1);
    EXPECT_EQ(Compte("GET", "/interdit-head"), 1);
    // 2: once, then once more after the one-second wait.
    EXPECT_EQ(Compte("HEAD", "/occupe"), 2);
    // 2: the wait is asked again once, then the link is given up as unreachable.
    EXPECT_EQ(Compte("HEAD", "/indisponible"), 2);
    // 11: the first request and ten redirects before the check stops.
    EXPECT_EQ(Compte("HEAD", "/boucle"), 11);
    // The lock is held while reading requetes, which Repond fills.
    std::lock_guard verrou(garde);
    for (const commun::Requete& r : requetes)
        EXPECT_NE(r.Texte.find("\r\nUser-Agent: Mozilla/5.0 ("), std::string::npos) << r.Texte;
}

TEST_F(LiensWeb, DeuxDemandesAuPlusAUnServeurEtUnArret)
{
    std::vector<std::string> adresses;
    // Six slow paths on the same server.
    for (int i = 0; i < 6; ++i)
        adresses.push_back(serveur->Adresse("/patient" + std::to_string(i)));
    int recus = 0;
    std::atomic<bool> arret = false;
    VerificateurCurl(delais).Verifie(
        adresses,
        [&](std::size_t, const Resultat& r) {
            EXPECT_EQ(r.Verdict, Etat::Bon);
            ++recus;
        },
        arret);
    EXPECT_EQ(recus, 6);
    // Never more than two at once, and the maximum shows two did run together.
    EXPECT_EQ(patientsMax, 2);

    // Stopped after the first answer, the check tells no more.
    recus = 0;
    // With /ok in front, the callback sets arret on the first result, whichever address it is, and
    // no further result is given.
    adresses.insert(adresses.begin(), serveur->Adresse("/ok"));
    VerificateurCurl(delais).Verifie(
        adresses,
        [&](std::size_t, const Resultat&) {
            ++recus;
            arret = true;
        },
        arret);
    EXPECT_EQ(recus, 1);
}

namespace fs = std::filesystem;

struct Sortie {
    // -1 unless the program exited normally.
    int Code = -1;
    std::string Texte;
};

Sortie Lance(const std::string& arguments, const fs::path& cache)
{
    // XDG_CACHE_HOME points repert's cache at the test's folder, no_proxy keeps its requests off
    // any proxy, and 2>&1 merges error output into the text.
    const std::string commande
        = "XDG_CACHE_HOME='" + cache.string() + "' no_proxy=127.0.0.1 '" REPERT_PROGRAMME "' " + arguments + " 2>&1";
    Sortie s;
    FILE* tube = popen(commande.c_str(), "r");
    char tampon[4096];
    // Reads until end of file, in blocks of up to 4096 bytes.
    for (std::size_t n; (n = fread(tampon, 1, sizeof tampon, tube)) > 0;)
        s.Texte.append(tampon, n);
    const int statut = pclose(tube);
    // WEXITSTATUS only when it exited normally; a killed program leaves -1.
    s.Code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    return s;
}

TEST_F(LiensWeb, RepertLiensSurUnSiteEtSesFiches)
{
    commun::DossierTemporaire temporaire("repert-liens");
    const fs::path site = temporaire.Racine() / "site", cache = temporaire.Racine() / "cache";
    fs::create_directories(site);
    // index.htm holds one link, to /ok.
    std::ofstream(site / "index.htm") << "<a href=\"" << serveur->Adresse("/ok") << "\">ok</a>\n";
    // Two cards: Boulangerie, whose page web /ancien redirects to /ok, and Garage, whose page web
    // /ferme answers 404; Garage's empty rubrique leaves it under Commerces, as the report shows.
    std::ofstream(site / "repert.htm") << "<!r>Commerces<!.>\n<!i>Boulangerie<!.>\n"
                                       << "<A HREF=\"" << serveur->Adresse("/ancien") << "\"><!s>"
                                       << serveur->Adresse("/ancien") << "<!.></A>\n"
                                       << "<!r><!.>\n<!i>Garage<!.>\n<!s>" << serveur->Adresse("/ferme")
                                       << "<!.>\n<!z>\n";

    const std::string dossier = site.string();
    // The server has already counted requests from the other tests, so only the difference is
    // looked at.
    const int avant = Demandes();
    const Sortie texte = Lance("liens '" + dossier + "'", cache);
    // Code 1, with one dead link in the report.
    EXPECT_EQ(texte.Code, 1);
    EXPECT_EQ(texte.Texte,
              dossier + "/repert.htm:3: redirige : " + serveur->Adresse("/ancien") + " (200) -> "
                  + serveur->Adresse("/ok") + " ; fiche 1 « Boulangerie » (Commerces), Page web\n" + dossier
                  + "/repert.htm:6: mort : " + serveur->Adresse("/ferme")
                  + " (404) ; fiche 2 « Garage » (Commerces), Page web\n" + dossier
                  + " : 3 liens vérifiés : 1 bon, 1 redirigé, 1 mort, 0 à vérifier, 0 injoignable\n");
    const int premieres = Demandes() - avant;
    EXPECT_EQ(premieres, 4); // the redirect and its target, the dead one, the good one

    // Within the week the results are reused, from outside the site folder.
    const Sortie json = Lance("liens --json '" + dossier + "'", cache);
    EXPECT_EQ(json.Code, 1);
    // No new request: the results came from the cache.
    EXPECT_EQ(Demandes() - avant, premieres);
    EXPECT_NE(json.Texte.find("{\"source\": \"repert.htm\", \"ligne\": 3, \"fiche\": 1, \"champ\": \"Page web\", "
                              "\"lien\": \""
                              + serveur->Adresse("/ancien")
                              + "\", \"etat\": \"redirige\", \"detail\": 200, \"vers\": \"" + serveur->Adresse("/ok")
                              + "\"}"),
              std::string::npos)
        << json.Texte;
    // Two entries in the site folder, its two pages: the check wrote nothing there.
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(site), fs::recursive_directory_iterator()), 2);
    // One entry in the cache folder for links.
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(cache / "tessaline" / "liens"),
                            fs::recursive_directory_iterator()),
              1);

    // A full check asks again; an offline one never asks.
    EXPECT_EQ(Lance("liens --complet '" + dossier + "'", cache).Code, 1);
    // --complet asks every link again: as many requests as the first time.
    EXPECT_EQ(Demandes() - avant, 2 * premieres);
    const Sortie horsLigne = Lance("liens --hors-ligne '" + dossier + "'", cache);
    EXPECT_EQ(horsLigne.Code, 0);
    // Offline, no link is counted as checked and the code is 0.
    EXPECT_EQ(horsLigne.Texte,
              dossier + " : 0 lien vérifié : 0 bon, 0 redirigé, 0 mort, 0 à vérifier, 0 injoignable\n");
    EXPECT_EQ(Demandes() - avant, 2 * premieres);
}

} // namespace
