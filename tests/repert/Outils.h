#pragma once
// What the repert tests share: a scratch folder, runs of the real program, and
// pages in the canonical form.

#include "DossierTemporaire.h"
#include "Pages.h"
#include "store/Chemins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace outils {

namespace fs = std::filesystem;

using pages::Carte;
using pages::crlf;
using pages::Debut;
using pages::Ecrite;
using pages::Fin;
using pages::Ligne;
using pages::Page;
using pages::PageCinq;
using pages::Sep;
using pages::SepAlt;
using pages::Tete;

inline std::string LitOctets(const fs::path& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void EcritOctets(const fs::path& chemin, const std::string& octets)
{
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f << octets;
}

struct Resultat {
    int Code = -1;
    std::string Sortie;
    std::string Erreurs;
};

// A scratch folder per test, and the real program run in it.
class Dossier : public ::testing::Test {
protected:
    fs::path Chemin(const std::string& nom) const { return dossier / nom; }
    void Ecrit(const std::string& nom, const std::string& octets) const { EcritOctets(Chemin(nom), octets); }
    std::string Lit(const std::string& nom) const { return LitOctets(Chemin(nom)); }

    // Every file under the folder with its bytes, to compare before and after.
    std::map<std::string, std::string> Instantane() const
    {
        std::map<std::string, std::string> r;
        for (const auto& e : fs::recursive_directory_iterator(dossier))
            r[fs::relative(e.path(), dossier).string()] = e.is_regular_file() ? LitOctets(e.path()) : "<dossier>";
        return r;
    }

    // Runs repert in the folder with `arguments` (already quoted as needed)
    // and `entree` on its standard input.
    Resultat Lance(const std::string& arguments, const std::string& entree = {}) const
    {
        const fs::path in = echanges / "entree", out = echanges / "sortie", err = echanges / "erreurs";
        EcritOctets(in, entree);
#ifdef _WIN32
        // cmd.exe quotes with double quotes only.
        std::string args = arguments;
        std::replace(args.begin(), args.end(), '\'', '"');
        const auto U8 = [](const fs::path& p) { return tessaline::DepuisLarge(p.native()); };
        const std::string commande = "cd /d \"" + U8(dossier) + "\" && \"" REPERT_PROGRAMME "\" " + args + " < \""
            + U8(in) + "\" > \"" + U8(out) + "\" 2> \"" + U8(err) + "\"";
#else
        const std::string commande = "cd '" + dossier.string() + "' && '" REPERT_PROGRAMME "' " + arguments + " < '"
            + in.string() + "' > '" + out.string() + "' 2> '" + err.string() + "'";
#endif
#ifdef _WIN32
        // The wide call, so that names with accents reach the program whole.
        const int statut = _wsystem(tessaline::TexteLarge(commande).c_str());
#else
        const int statut = std::system(commande.c_str());
#endif
        Resultat r;
#ifdef _WIN32
        r.Code = statut;
#else
        r.Code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
#endif
        r.Sortie = LitOctets(out);
        r.Erreurs = LitOctets(err);
        return r;
    }

    commun::DossierTemporaire temporaire{"repert"};
    // Outside the folder, so that runs leave no file of their own in it.
    commun::DossierTemporaire temporaireEchanges{"repert-echanges"};
    fs::path dossier = temporaire.Racine();
    fs::path echanges = temporaireEchanges.Racine();
};

} // namespace outils
