// The page engine against its floor. Each iteration runs the floor and then the
// engine on the same file, so that both see the same machine at the same
// moment: the time shown is the engine's, "plancher" is the floor's time per
// iteration, "rapport" the engine's total time over the floor's and
// "rapport_cpu" the same for the processor time they used.

#include "bench/Generateur.h"
#include "store/EditeurMuet.h"

#include "store/Ecrivain.h"
#include "store/Export.h"
#include "store/Fichiers.h"
#include "store/Lecteur.h"
#include "store/Operations.h"
#include "store/Tstade.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Horloge = std::chrono::steady_clock;

// A temporary application directory for the whole run.
class Dossier {
public:
    Dossier()
    {
        std::random_device alea;
        m_chemin = fs::temp_directory_path() / ("tessaline-banc-" + std::to_string(alea()));
        fs::create_directories(m_chemin);
    }
    ~Dossier() { fs::remove_all(m_chemin); }
    std::string Fichier(const std::string& nom) const { return (m_chemin / nom).string(); }
    std::string Chemin() const { return m_chemin.string(); }

private:
    fs::path m_chemin;
};

Dossier& LeDossier()
{
    static Dossier dossier;
    return dossier;
}

const std::string& Page(bool geante)
{
    static const std::string mille = generateur::PageMilleFiches();
    static const std::string grande = generateur::PageGeante();
    return geante ? grande : mille;
}

// --- floors: what any program must do to touch the same bytes ----------------

// The file's bytes in a buffer made for them (not zeroed first).
struct Octets {
    std::unique_ptr<char[]> donnees;
    std::size_t taille = 0;
};

Octets LitBrut(const std::string& chemin)
{
    Octets o;
    if (std::FILE* f = std::fopen(chemin.c_str(), "rb")) {
        std::fseek(f, 0, SEEK_END);
        o.taille = static_cast<std::size_t>(std::ftell(f));
        std::fseek(f, 0, SEEK_SET);
        o.donnees.reset(new char[o.taille]);
        if (std::fread(o.donnees.get(), 1, o.taille, f) != o.taille)
            o.taille = 0;
        std::fclose(f);
    }
    return o;
}

void EcritBrut(const std::string& chemin, const char* octets, std::size_t taille)
{
    if (std::FILE* f = std::fopen(chemin.c_str(), "wb")) {
        std::fwrite(octets, 1, taille, f);
        std::fclose(f);
    }
}

// Read the file into memory and find every "<".
std::size_t PlancherLecture(const std::string& chemin)
{
    const Octets octets = LitBrut(chemin);
    std::size_t chevrons = 0;
    const char* p = octets.donnees.get();
    const char* fin = p + octets.taille;
    while ((p = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(fin - p)))) != nullptr) {
        ++chevrons;
        ++p;
    }
    return chevrons;
}

// Copy the file: read it and write it once.
void PlancherCopie(const std::string& source, const std::string& copie)
{
    const Octets octets = LitBrut(source);
    EcritBrut(copie, octets.donnees.get(), octets.taille);
}

// The durable floor: the bytes written once to a temporary file, flushed to
// the disk, renamed over the target, and the folder flushed.
void PlancherDurable(const std::string& cible, const std::string& octets)
{
    const std::string provisoire = cible + ".plancher";
    const int fd = ::open(provisoire.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    if (::write(fd, octets.data(), octets.size()) != static_cast<ssize_t>(octets.size()) || ::fsync(fd) != 0) {
        ::close(fd);
        return;
    }
    ::close(fd);
    if (::rename(provisoire.c_str(), cible.c_str()) != 0)
        return;
    const int dossier = ::open(fs::path(cible).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dossier >= 0) {
        ::fsync(dossier);
        ::close(dossier);
    }
}

// --- the store ------------------------------------------------------------

struct Editeur {
    std::unique_ptr<tessaline::Tstade> stade = std::make_unique<tessaline::Tstade>();
    tessaline::EditeurMuet muet{true};

    explicit Editeur(bool geante)
    {
        stade->RepertoireAppli = LeDossier().Chemin();
        stade->FichierSource = LeDossier().Fichier(geante ? "geante.htm" : "repert.htm");
        tessaline::EcritTout(stade->FichierSource, Page(geante));
        tessaline::LitFichier(*stade, muet, true);
    }
};

// Processor time of the process, in seconds: steadier than the wall clock on a
// busy machine, blind to waiting for the disk.
double Processeur()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

template <typename Plancher, typename Moteur>
void Compare(benchmark::State& etat, Plancher plancher, Moteur moteur)
{
    double totalPlancher = 0, totalMoteur = 0, cpuPlancher = 0, cpuMoteur = 0;
    for (auto _ : etat) {
        const double c0 = Processeur();
        const auto t0 = Horloge::now();
        plancher();
        const auto t1 = Horloge::now();
        const double c1 = Processeur();
        moteur();
        const auto t2 = Horloge::now();
        const double c2 = Processeur();
        const double p = std::chrono::duration<double>(t1 - t0).count();
        const double m = std::chrono::duration<double>(t2 - t1).count();
        totalPlancher += p;
        totalMoteur += m;
        cpuPlancher += c1 - c0;
        cpuMoteur += c2 - c1;
        etat.SetIterationTime(m);
    }
    etat.counters["plancher"] = benchmark::Counter(totalPlancher, benchmark::Counter::kAvgIterations);
    etat.counters["rapport"] = totalPlancher > 0 ? totalMoteur / totalPlancher : 0;
    etat.counters["rapport_cpu"] = cpuPlancher > 0 ? cpuMoteur / cpuPlancher : 0;
}

void Lecture(benchmark::State& etat, bool geante)
{
    Editeur e(geante);
    Compare(
        etat, [&] { benchmark::DoNotOptimize(PlancherLecture(e.stade->FichierSource)); },
        [&] { tessaline::LitFichier(*e.stade, e.muet, true); });
    etat.counters["fiches"] = e.stade->NbFiches;
}

void SauvegardeIntacte(benchmark::State& etat, bool geante)
{
    Editeur e(geante);
    const std::string copie = LeDossier().Fichier("copie.htm");
    Compare(
        etat, [&] { PlancherCopie(e.stade->FichierSource, copie); },
        [&] { tessaline::SauveFichier(*e.stade, e.muet); });
}

// The same against the durable floor: the save flushes the page and its
// folder to the disk, as the floor does.
void SauvegardeDurable(benchmark::State& etat, bool geante)
{
    Editeur e(geante);
    const std::string copie = LeDossier().Fichier("copie.htm");
    Compare(
        etat, [&] { PlancherDurable(copie, Page(geante)); }, [&] { tessaline::SauveFichier(*e.stade, e.muet); });
}

// One field of every tenth card, a different field from card to card, takes
// one of two values in turn, so that every save rewrites them.
void SauvegardeEditee(benchmark::State& etat, bool geante)
{
    Editeur e(geante);
    const std::string copie = LeDossier().Fichier("copie.htm");
    int tour = 0;
    Compare(
        etat, [&] { PlancherCopie(e.stade->FichierSource, copie); },
        [&] {
            ++tour;
            for (int k = 1; k <= e.stade->NbFiches; k += 10) {
                auto& fiche = e.stade->Fiches[static_cast<std::size_t>(k)];
                const auto champ = tessaline::TousLesChamps[1 + static_cast<std::size_t>(k / 10) % 7];
                tessaline::Texte(fiche, champ) = (tour % 2 ? "Nouvelle valeur " : "Valeur ") + std::to_string(k);
                tessaline::Modif(fiche, champ) = true;
            }
            tessaline::SauveFichier(*e.stade, e.muet);
        });
}

void Recherche(benchmark::State& etat)
{
    Editeur e(false);
    e.stade->ChaineCherchee = "Boulangerie des Cordeliers";
    const std::string& page = Page(false);
    Compare(
        etat, [&] { benchmark::DoNotOptimize(page.find(e.stade->ChaineCherchee)); },
        [&] {
            if (tessaline::ChercheFiche(*e.stade).Trouvee)
                etat.SkipWithError("le texte cherché est dans le répertoire");
        });
}

void ExportCSV(benchmark::State& etat)
{
    Editeur e(false);
    const std::string csv = LeDossier().Fichier("repert.csv");
    const std::string meme = LeDossier().Fichier("memes-octets.csv");
    const std::string octets(tessaline::ContenuCSV(*e.stade).size(), 'x');
    // The export is durable like every save: its floor is the durable write.
    Compare(
        etat, [&] { PlancherDurable(meme, octets); }, [&] { tessaline::EcritFichierCSV(*e.stade, csv); });
    etat.counters["octets"] = static_cast<double>(octets.size());
}

} // namespace

BENCHMARK_CAPTURE(Lecture, mille_fiches, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lecture, page_10_Mo, true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SauvegardeIntacte, mille_fiches, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SauvegardeIntacte, page_10_Mo, true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SauvegardeDurable, mille_fiches, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SauvegardeEditee, mille_fiches, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SauvegardeEditee, page_10_Mo, true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Recherche)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ExportCSV)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
