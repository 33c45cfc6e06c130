#include "Chemins.h"

#include <gtest/gtest.h>

using namespace tessaline;

TEST(DecoupeChemin, CasDuLanceur)
{
    struct Cas {
        const char* valeur;
        const char* dossier;
        const char* nom;
    };
    const Cas cas[] = {
        {".\\html\\present.htm", ".\\html\\", "present.htm"},
        {"C:\\Sites\\", "C:\\", "Sites\\"},
        {"present.htm", "", "present.htm"},
        {"present\\", "", "present\\"},
        {"", "", ""},
    };
    for (const auto& c : cas) {
        std::string dossier = "x", nom = "x";
        DecoupeChemin(c.valeur, dossier, nom);
        EXPECT_EQ(dossier, c.dossier) << c.valeur;
        EXPECT_EQ(nom, c.nom) << c.valeur;
    }
}

TEST(CheminNatif, BarresInversees)
{
#ifndef _WIN32
    EXPECT_EQ(CheminNatif(".\\html\\repert.htm").string(), "./html/repert.htm");
#endif
}
