// Writes a generated directory page to standard output, for the fuzz seeds and
// for trying the program on a large page:
//   genere_page [nombre de fiches] [graine]     canonical page, short head and tail
//   genere_page --geante                        the benchmarks' 10 MB page

#include "bench/Generateur.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char* argv[])
{
    std::string page;
    if (argc > 1 && std::strcmp(argv[1], "--geante") == 0) {
        page = generateur::PageGeante();
    } else {
        const int nombre = argc > 1 ? std::atoi(argv[1]) : 1000;
        const unsigned graine = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1;
        page = generateur::PageCanonique(generateur::Cartes(nombre, graine), generateur::TeteSimple(),
                                         generateur::QueueSimple());
    }
    return std::fwrite(page.data(), 1, page.size(), stdout) == page.size() ? 0 : 1;
}
