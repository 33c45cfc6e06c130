// Runs the CSV fuzz target once on each file of the folders named: the seed
// corpus and the inputs of past findings, as a test that needs no libFuzzer.
// A violated property aborts; a corpus in which no input reaches the round
// trip fails too, since that property would never have run.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille);
bool DerniereEntreeAllerRetour();

int main(int argc, char* argv[])
{
    std::set<std::filesystem::path> fichiers; // in name order, the same on every run
    for (int a = 1; a < argc; ++a)
        if (std::filesystem::is_directory(argv[a]))
            for (const auto& entree : std::filesystem::directory_iterator(argv[a]))
                if (entree.is_regular_file())
                    fichiers.insert(entree.path());
    std::size_t allerRetour = 0;
    for (const auto& f : fichiers) {
        std::ifstream entree(f, std::ios::binary);
        const std::string octets{std::istreambuf_iterator<char>(entree), std::istreambuf_iterator<char>()};
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(octets.data()), octets.size());
        const bool fait = DerniereEntreeAllerRetour();
        allerRetour += fait ? 1 : 0;
        std::printf("%s (%zu octets)%s\n", f.filename().string().c_str(), octets.size(), fait ? " : aller-retour" : "");
    }
    std::printf("%zu entrées, dont %zu en aller-retour ; aucune propriété violée\n", fichiers.size(), allerRetour);
    return allerRetour == 0 ? 1 : 0;
}
