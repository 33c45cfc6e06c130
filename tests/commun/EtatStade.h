#pragma once
// The store as one text, for comparing two states of it, and its cards as
// their eight strings: the one snapshot of the cards the tests compare.

#include "store/Tstade.h"

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace etat {

// The eight strings of every card, in the order of TousLesChamps.
using Cartes = std::vector<std::array<std::string, 8>>;

inline Cartes LesCartes(const tessaline::Tstade& s)
{
    Cartes r;
    for (int k = 1; k <= s.NbFiches; ++k) {
        std::array<std::string, 8> c;
        for (std::size_t j = 0; j < c.size(); ++j)
            c[j] = tessaline::Texte(s.Fiches[static_cast<std::size_t>(k)], tessaline::TousLesChamps[j]);
        r.push_back(c);
    }
    return r;
}

// Everything of the store that decides what it holds and how the page is
// written: the cards with their ties and flags, and the page positions still
// read. The current card is apart: stepping between changes moves it.
inline std::string Etat(const tessaline::Tstade& s)
{
    std::ostringstream o;
    o << "n=" << s.NbFiches << "\n";
    for (int k = 1; k <= s.NbFiches; ++k) {
        const tessaline::Tfiches& f = s.Fiches[static_cast<std::size_t>(k)];
        o << k << " #" << f.Numero << (f.TeteRubrique ? " T" : " -");
        for (tessaline::Champ c : tessaline::TousLesChamps)
            o << " [" << tessaline::Texte(f, c) << (tessaline::Modif(f, c) ? "]*" : "]");
        if (f.ModifSeparation)
            o << " accessible";
        o << "\n";
    }
    o << "lues:";
    for (int p = 1; p <= tessaline::CapaciteFiches; ++p)
        if (s.FicheLue[static_cast<std::size_t>(p)])
            o << " " << p;
    return o.str();
}

// A store as the reader leaves it: card k tied to page position k, no flag
// set. Card k's title is "Fk"; categories are given one letter per card.
inline std::unique_ptr<tessaline::Tstade> StadeLu(const std::string& rubriques, int courante = 1)
{
    auto stade = std::make_unique<tessaline::Tstade>();
    const int n = static_cast<int>(rubriques.size());
    for (int k = 1; k <= n; ++k) {
        tessaline::Tfiches& f = stade->Fiches[static_cast<std::size_t>(k)];
        f.Numero = k;
        f.Rubrique = std::string(1, rubriques[static_cast<std::size_t>(k - 1)]);
        f.TeteRubrique
            = k == 1 || rubriques[static_cast<std::size_t>(k - 1)] != rubriques[static_cast<std::size_t>(k - 2)];
        f.Intitule = "F" + std::to_string(k);
        stade->FicheLue[static_cast<std::size_t>(k)] = true;
    }
    stade->NbFiches = n;
    stade->FicheCourante = courante;
    return stade;
}

// The same, card k also with an address ("Adresse k") and a web page ("pagek"),
// so that a card moved or pasted shows in more than its title.
inline std::unique_ptr<tessaline::Tstade> StadeLuDetaille(const std::string& rubriques, int courante = 1)
{
    auto stade = StadeLu(rubriques, courante);
    for (int k = 1; k <= stade->NbFiches; ++k) {
        tessaline::Tfiches& f = stade->Fiches[static_cast<std::size_t>(k)];
        f.Adresse = "Adresse " + std::to_string(k);
        f.SiteWeb = "page" + std::to_string(k);
    }
    return stade;
}

} // namespace etat
