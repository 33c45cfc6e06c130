// The link check's network part: a directory of 1000 cards, each with its own
// web address, on a local server that answers each request after 50 ms. The
// floor is 1000 x 50 ms shared by the 8 requests allowed at once. Each card
// has a host of its own ("fN.localhost", which libcurl takes to the loopback
// by itself), so that the limit of two requests per host is not what counts.
//
//   banc_liens [cartes] [site|-] [un-hote]   prints the time, the floor and
//   their ratio; with a folder `site`, writes the site there and leaves the
//   server up until standard input closes, for another checker to be run on
//   it. With "un-hote" every address is on 127.0.0.1: a checker that cannot
//   resolve "fN.localhost" (one through the system's resolver) can be
//   compared on that site, where two requests at a time is the limit.

#include "ServeurHttp.h"
#include "reseau/LiensWeb.h"
#include "store/Fichiers.h"
#include "store/Liens.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    using namespace tessaline;
    const int cartes = argc > 1 ? std::atoi(argv[1]) : 1000;
    const std::string attente = argc > 2 && std::string(argv[2]) != "-" ? argv[2] : "";
    const bool unHote = argc > 3 && std::string(argv[3]) == "un-hote";
    static constexpr int delai = 50;

    commun::ServeurHttp serveur([](const commun::Requete&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(delai));
        return commun::Reponse(200);
    });
    const std::string port = serveur.Adresse("").substr(std::string("http://127.0.0.1:").size());

    const std::filesystem::path dossier = attente.empty()
        ? std::filesystem::temp_directory_path() / ("banc-liens-" + port)
        : std::filesystem::path(attente);
    std::filesystem::create_directories(dossier);
    std::string page = "<html><body>\n";
    for (int i = 0; i < cartes; ++i) {
        const std::string hote = unHote ? "127.0.0.1" : "f" + std::to_string(i) + ".localhost";
        const std::string adresse = "http://" + hote + ":" + port + "/p" + std::to_string(i);
        page += "<!r>" + std::string(i == 0 ? "Commerces" : "") + "<!.>\n<!i>Fiche " + std::to_string(i)
            + "<!.>\n<A HREF=\"" + adresse + "\"><!s>" + adresse + "<!.></A>\n";
    }
    page += "<!z>\n</body></html>\n";
    if (!EcritTout((dossier / "repert.htm").string(), page))
        return 2;

    if (!attente.empty()) {
        std::cout << "site prêt dans " << dossier.string() << " ; fin : entrée standard fermée" << std::endl;
        std::string ligne;
        while (std::getline(std::cin, ligne)) { }
        return 0;
    }

    liens::Releve releve = liens::InventorieSite(dossier.string(), false);
    liens::Options options;
    options.Complet = true;
    reseau::VerificateurCurl web;
    std::atomic<bool> arret = false;
    const auto debut = std::chrono::steady_clock::now();
    liens::Verifie(releve, dossier.string(), options, &web, {}, {}, arret);
    const double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    std::filesystem::remove_all(dossier);

    int bons = 0;
    for (const liens::Constat& c : releve.Constats)
        bons += c.Verifie && c.Issue.Verdict == liens::Etat::Bon ? 1 : 0;
    const double plancher = cartes * delai / 1000.0 / (unHote ? 2 : 8);
    std::printf("%d adresses (%d bonnes) : %.2f s ; plancher %.2f s ; rapport %.2f\n", cartes, bons, secondes, plancher,
                secondes / plancher);
    return bons == cartes ? 0 : 1;
}
