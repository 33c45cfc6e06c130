#pragma once
// What the repert tests share: a scratch folder, runs of the real program, and
// pages in the canonical form.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace outils {

namespace fs = std::filesystem;

// Page text written with "\n" becomes CR LF.
inline std::string crlf(std::string_view texte)
{
    std::string r;
    for (char c : texte) {
        if (c == '\n')
            r += '\r';
        r += c;
    }
    return r;
}

inline const std::string Sep = "<IMG SRC=\"ligne.gif\" BORDER=0 WIDTH=\"100%\" HEIGHT=4>";

inline std::string Tete(const std::string& rubrique)
{
    if (rubrique.empty())
        return "<!r><!.>\n";
    return "<FONT SIZE=5><B><CENTER><!r>" + rubrique + "<!.></CENTER></B></FONT>\n" + Sep + "\n";
}

inline std::string Ligne(const char* repere, const std::string& valeur)
{
    return repere + valeur + "<!.>" + (valeur.empty() ? "" : "<BR>") + "\n";
}

// A card in the canonical form, with a title and a telephone number.
inline std::string Carte(const std::string& rubrique, const std::string& intitule, const std::string& tel = "")
{
    return Tete(rubrique) + Ligne("<!i>", intitule) + "<!a><!.>\n<!d><!.>\n" + Ligne("<!t>", tel)
        + "<!f><!.>\n<!e><!.>\n<!s><!.>\n" + Sep + "\n\n";
}

inline const std::string Debut = "<HTML><HEAD><TITLE>Pages jaunes</TITLE></HEAD><BODY>\n<H1>Annuaire</H1>\n";
inline const std::string Fin = "<!z>\n<P>Fin de l'annuaire</P></BODY></HTML>\n";

inline std::string Page(const std::string& cartes)
{
    return crlf(Debut + cartes + Fin);
}

// Five cards: A, B (category Commerces), C, D (Artisans), E (Santé).
inline std::string PageCinq()
{
    return Page(Carte("Commerces", "A") + Carte("", "B") + Carte("Artisans", "C") + Carte("", "D")
                + Carte("Sant\xE9", "E"));
}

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
    void SetUp() override
    {
        std::random_device alea;
        dossier = fs::temp_directory_path() / ("repert-" + std::to_string(alea()));
        fs::create_directories(dossier);
        // Outside the folder, so that runs leave no file of their own in it.
        echanges = fs::path(dossier.string() + "-echanges");
        fs::create_directories(echanges);
    }
    void TearDown() override
    {
        fs::remove_all(dossier);
        fs::remove_all(echanges);
    }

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
        const std::string commande = "cd '" + dossier.string() + "' && '" REPERT_PROGRAMME "' " + arguments
            + " < '" + in.string() + "' > '" + out.string() + "' 2> '" + err.string() + "'";
        const int statut = std::system(commande.c_str());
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

    fs::path dossier;
    fs::path echanges;
};

} // namespace outils
