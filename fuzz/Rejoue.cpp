// Runs the fuzz target once on each file named, or on each file of each folder
// named: the seed corpus and the inputs of past findings, as a test that needs
// no libFuzzer. A violated property aborts; a corpus in which no page keeps the
// line rules fails too, since the round-trip property would never have run.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille);
bool DerniereEntreeCanonique();

int main(int argc, char* argv[])
{
    std::set<std::filesystem::path> fichiers; // in name order, the same on every run
    for (int a = 1; a < argc; ++a) {
        const std::filesystem::path chemin(argv[a]);
        if (std::filesystem::is_directory(chemin)) {
            for (const auto& entree : std::filesystem::directory_iterator(chemin))
                if (entree.is_regular_file())
                    fichiers.insert(entree.path());
        } else {
            fichiers.insert(chemin);
        }
    }
    std::size_t canoniques = 0;
    for (const auto& f : fichiers) {
        std::ifstream entree(f, std::ios::binary);
        const std::string octets{std::istreambuf_iterator<char>(entree), std::istreambuf_iterator<char>()};
        std::printf("%s (%zu octets)", f.filename().string().c_str(), octets.size());
        std::fflush(stdout);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(octets.data()), octets.size());
        const bool canonique = DerniereEntreeCanonique();
        canoniques += canonique ? 1 : 0;
        std::printf("%s\n", canonique ? " : règles de ligne tenues" : "");
    }
    std::printf("%zu entrées, dont %zu aux règles de ligne ; aucune propriété violée\n", fichiers.size(), canoniques);
    return canoniques == 0 ? 1 : 0;
}
