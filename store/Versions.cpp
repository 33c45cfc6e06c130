#include "store/Versions.h"

#include "store/Chemins.h"
#include "store/EditeurMuet.h"
#include "store/Fichiers.h"
#include "store/Lecteur.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace tessaline {
namespace {

// What the names of one page's versions begin with: the page's name, then a
// mark of its full path.
std::string Prefixe(const std::string& page)
{
    std::error_code erreur;
    const auto natif = CheminNatif(page);
    const std::string complet = std::filesystem::absolute(natif, erreur).lexically_normal().string();
    std::uint32_t marque = 2166136261u; // FNV-1a
    for (unsigned char c : complet)
        marque = (marque ^ c) * 16777619u;
    char hexa[9];
    std::snprintf(hexa, sizeof hexa, "%08x", static_cast<unsigned>(marque));
    return natif.stem().string() + "_" + hexa + "_";
}

// The date and time in UTC, to the millisecond, then "Z": names sort in the
// order the versions came, across a change of the clock to or from summer
// time (a name in local time repeats an hour in autumn).
std::string Horodatage(std::chrono::system_clock::time_point quand)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(quand);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(quand.time_since_epoch()).count() % 1000;
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &t);
#else
    gmtime_r(&t, &utc);
#endif
    char texte[32];
    std::strftime(texte, sizeof texte, "%Y-%m-%d_%H-%M-%S", &utc);
    char millis[8];
    std::snprintf(millis, sizeof millis, "-%03dZ", static_cast<int>(ms));
    return std::string(texte) + millis;
}

// "17/12/2026 10:15:03" in local time, from a name ending
// "_2026-12-17_09-15-03-123Z.htm" (UTC). Names without the "Z" were given in
// local time and are shown as they are.
std::string QuandDuNom(const std::string& nom)
{
    const std::size_t point = nom.rfind('.');
    std::string corps = nom.substr(0, point == std::string::npos ? nom.size() : point);
    const bool utc = !corps.empty() && corps.back() == 'Z';
    if (utc)
        corps.pop_back();
    constexpr std::size_t longueur = 23; // 2026-12-17_10-15-03-123
    if (corps.size() < longueur)
        return {};
    const std::string h = corps.substr(corps.size() - longueur);
    std::tm quand{};
    try {
        quand.tm_year = std::stoi(h.substr(0, 4)) - 1900;
        quand.tm_mon = std::stoi(h.substr(5, 2)) - 1;
        quand.tm_mday = std::stoi(h.substr(8, 2));
        quand.tm_hour = std::stoi(h.substr(11, 2));
        quand.tm_min = std::stoi(h.substr(14, 2));
        quand.tm_sec = std::stoi(h.substr(17, 2));
    } catch (const std::exception&) {
        return {};
    }
    if (utc) {
#ifdef _WIN32
        const std::time_t t = _mkgmtime(&quand);
        localtime_s(&quand, &t);
#else
        const std::time_t t = timegm(&quand);
        localtime_r(&t, &quand);
#endif
    }
    char texte[32];
    std::strftime(texte, sizeof texte, "%d/%m/%Y %H:%M:%S", &quand);
    return texte;
}

// A version read as the editor reads a page, in a store of its own.
std::unique_ptr<Tstade> LitVersion(const std::string& chemin)
{
    std::string octets;
    if (!LitTout(chemin, octets))
        return nullptr;
    auto stade = std::make_unique<Tstade>();
    stade->FichierSource = chemin;
    EditeurMuet muet;
    LitOctets(*stade, muet, std::move(octets), true);
    return stade;
}

} // namespace

std::string CheminVersions(const Tstade& stade)
{
    if (stade.RepertoireAppli.empty())
        return DossierVersions;
    return stade.RepertoireAppli + "\\" + DossierVersions;
}

std::vector<std::string> VersionsDe(const Tstade& stade, const std::string& page)
{
    const std::string prefixe = Prefixe(page);
    std::vector<std::string> noms;
    std::error_code erreur;
    for (std::filesystem::directory_iterator it(CheminNatif(CheminVersions(stade)), erreur), fin; !erreur && it != fin;
         it.increment(erreur)) {
        const std::string nom = it->path().filename().string();
        if (nom.rfind(prefixe, 0) == 0 && it->is_regular_file(erreur))
            noms.push_back(nom);
    }
    // The date and time in the names sort as the versions came.
    std::sort(noms.rbegin(), noms.rend());
    std::vector<std::string> chemins;
    for (const std::string& nom : noms)
        chemins.push_back(CheminVersions(stade) + "\\" + nom);
    return chemins;
}

std::vector<VersionGardee> DecritVersions(const Tstade& stade, const std::string& page)
{
    std::vector<VersionGardee> versions;
    for (const std::string& chemin : VersionsDe(stade, page)) {
        VersionGardee v;
        v.Chemin = chemin;
        v.Quand = QuandDuNom(CheminNatif(chemin).filename().string());
        std::error_code erreur;
        const auto taille = std::filesystem::file_size(CheminNatif(chemin), erreur);
        v.Taille = erreur ? 0 : taille;
        std::vector<Tfiches> cartes;
        if (CartesDeVersion(chemin, stade.EncodagePage.Choisi, cartes))
            v.NbFiches = static_cast<std::int32_t>(cartes.size());
        versions.push_back(std::move(v));
    }
    return versions;
}

bool CartesDeVersion(const std::string& chemin, Encodage encodage, std::vector<Tfiches>& cartes)
{
    const auto lue = LitVersion(chemin);
    if (!lue)
        return false;
    const Encodage sien = lue->EncodagePage.Choisi;
    // An empty directory reads as one blank card tied to no place: no card at all.
    const bool vide = lue->NbFiches == 1 && lue->Fiches[1].Numero == 0;
    cartes.assign(lue->Fiches.begin() + 1, lue->Fiches.begin() + 1 + (vide ? 0 : lue->NbFiches));
    if (sien != encodage)
        for (Tfiches& carte : cartes)
            for (Champ champ : TousLesChamps) {
                std::string& t = Texte(carte, champ);
                t = EncodeCaracteres(DecodeOctets(t, sien), encodage);
            }
    return true;
}

bool GardeVersion(const Tstade& stade, const std::string& page, std::string_view octets,
                  std::chrono::system_clock::time_point quand)
{
    // Without an application directory there is no place of the program's own.
    if (stade.RepertoireAppli.empty())
        return true;
    std::vector<std::string> gardees = VersionsDe(stade, page);
    bool identique = false;
    if (!gardees.empty() && MemesOctets(gardees.front(), octets, identique) && identique)
        return true;
    std::error_code erreur;
    std::filesystem::create_directories(CheminNatif(CheminVersions(stade)), erreur);
    // Two saves within a millisecond: the second version is named a
    // millisecond later, never over the first.
    std::string chemin;
    do {
        chemin
            = CheminVersions(stade) + "\\" + Prefixe(page) + Horodatage(quand) + CheminNatif(page).extension().string();
        quand += std::chrono::milliseconds(1);
    } while (std::filesystem::exists(CheminNatif(chemin), erreur));
    if (!RemplaceFichier(chemin, octets))
        return false;
    gardees.insert(gardees.begin(), chemin);
    for (std::size_t i = VersionsGardees; i < gardees.size(); ++i)
        std::filesystem::remove(CheminNatif(gardees[i]), erreur);
    return true;
}

} // namespace tessaline
