#pragma once
// The store as one text, for comparing two states of it.

#include "Tstade.h"

#include <sstream>
#include <string>

namespace etat {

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
        o << "\n";
    }
    o << "lues:";
    for (int p = 1; p <= tessaline::CapaciteFiches; ++p)
        if (s.FicheLue[static_cast<std::size_t>(p)])
            o << " " << p;
    return o.str();
}

} // namespace etat
