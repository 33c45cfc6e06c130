#include "Chemins.h"

#include <gtest/gtest.h>

#include <utility>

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

// The page's name with ".csv" for its extension, in the page's folder: a dot in
// a folder never cuts the proposal, so a cancelled export dialog never writes
// (and replaces) a file outside the page's folder.
TEST(CheminCsvPropose, Cas)
{
    const std::pair<const char*, const char*> cas[] = {
        {"C:\\site\\html\\repert.htm", "C:\\site\\html\\repert.csv"},
        {".\\html\\repert.htm", ".\\html\\repert.csv"},
        {"C:\\mon.site\\repert.htm", "C:\\mon.site\\repert.csv"},
        {"C:\\mon.site\\repert", "C:\\mon.site\\repert.csv"},
        {"repert", "repert.csv"},
        {"repert.", "repert.csv"},
        {"page.tar.htm", "page.tar.csv"},
        {".\\html\\.repert", ".\\html\\.repert.csv"},
#ifndef _WIN32
        {"/home/jean.dupont/site/html/repert.htm", "/home/jean.dupont/site/html/repert.csv"},
        {"/home/jean.dupont/site/html/repert", "/home/jean.dupont/site/html/repert.csv"},
#endif
    };
    for (const auto& [page, propose] : cas)
        EXPECT_EQ(CheminCsvPropose(page), propose) << page;
}
