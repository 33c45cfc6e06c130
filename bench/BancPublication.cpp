// What a publication decides, on a site of 2,000 files: the site walked and
// every file hashed, then the plan against the server's list, against the
// floor of `sha256sum` over the same files. Prints the medians of 7 runs and
// their ratio; the files are made in a scratch folder, removed at the end.

#include "store/Fichiers.h"
#include "store/Publication.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace tessaline::publication;

namespace {

double Mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename Travail>
double Mesure(Travail travail)
{
    std::vector<double> temps;
    for (int i = 0; i < 7; ++i) {
        const auto debut = std::chrono::steady_clock::now();
        travail();
        temps.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count());
    }
    return Mediane(temps);
}

} // namespace

int main()
{
    const fs::path site = fs::temp_directory_path() / ("banc-publication-" + std::to_string(std::random_device{}()));
    // Pages and pictures of a town's site: 2,000 files from 1 kB to 60 kB, in 20 folders.
    std::mt19937 alea(42);
    for (int i = 0; i < 2000; ++i) {
        const fs::path dossier = site / ("rubrique" + std::to_string(i % 20));
        fs::create_directories(dossier);
        std::string octets(1000 + alea() % 60000, ' ');
        for (char& c : octets)
            c = static_cast<char>('a' + alea() % 26);
        tessaline::EcritTout((dossier / ("page" + std::to_string(i) + ".htm")).string(), octets);
    }
    // The server holds the site as it is, but one file.
    Site tel = ParcourtSite(site, {});
    Liste liste;
    Listing serveur;
    for (const Fichier& f : tel.Fichiers) {
        liste[f.Chemin] = {f.Empreinte, f.Taille};
        serveur[f.Chemin] = {f.Taille, "Dec-17-17:00", false, {}};
    }
    liste.begin()->second.Empreinte = std::string(64, '0');
    Releve releve;
    for (const auto& [chemin, e] : liste)
        releve[chemin] = {e.Empreinte, e.Taille, e.Taille, "Dec-17-17:00"};

    std::size_t envois = 0;
    const double decision = Mesure([&] {
        const Plan plan = Planifie(ParcourtSite(site, {}), liste, serveur, releve, {});
        envois = plan.Envois.size();
    });
    const std::string commande = "find '" + site.string() + "' -type f -print0 | xargs -0 sha256sum > /dev/null";
    const double plancher = Mesure([&] { (void)!std::system(commande.c_str()); });
    std::printf("décision (parcours, SHA-256, plan), 2000 fichiers : %.1f ms, %zu à envoyer\n", decision, envois);
    std::printf("sha256sum des mêmes fichiers : %.1f ms\n", plancher);
    std::printf("rapport : %.2f (but : 1,2 au plus)\n", decision / plancher);
    fs::remove_all(site);
    return 0;
}
