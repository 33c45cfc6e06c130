// What the undo history costs in memory: 500 changes of every kind, as the
// editor makes them, on a 1000-card page. The history's own allocations are
// counted (the heap in use before and after, the store already read), then
// set against the store itself. Prints one line per figure.

#include "bench/Generateur.h"
#include "store/EditeurMuet.h"

#include "store/Historique.h"
#include "store/Lecteur.h"
#include "store/Operations.h"
#include "store/Tstade.h"

#include <cstdio>
#include <malloc.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace tessaline;

namespace {

std::size_t TasUtilise()
{
    return mallinfo2().uordblks;
}

// One change: typing in a field of the current card (most of what a user
// does), or one of the card commands, recorded as the editor records it.
void Change(Tstade& stade, std::vector<Changement>& pile, std::mt19937& alea, int pas)
{
    if (alea() % 3 == 0)
        stade.FicheCourante = 1 + static_cast<int>(alea() % static_cast<unsigned>(stade.NbFiches));
    const auto genre = alea() % 2 ? GenreChangement::Saisie : static_cast<GenreChangement>(alea() % 7);
    Enregistrement enregistrement(stade, PorteeDe(stade, genre));
    Effet effet;
    switch (genre) {
    case GenreChangement::Saisie: {
        // A run of typing: a word added to one field.
        const Champ champ = TousLesChamps[1 + alea() % 7];
        Texte(stade.Courante(), champ) += " mot" + std::to_string(pas);
        Modif(stade.Courante(), champ) = true;
        effet.Modifie = true;
        break;
    }
    case GenreChangement::Insertion: effet = InsereFiche(stade); break;
    case GenreChangement::NouvelleRubrique: effet = NouvelleRubrique(stade, "Rubrique " + std::to_string(pas)); break;
    case GenreChangement::Collage:
        CopierLaFiche(stade);
        effet = CollerLafiche(stade);
        break;
    case GenreChangement::Suppression: effet = SupprimeLaFiche(stade); break;
    case GenreChangement::Recul: effet = DecalerAGauche(stade); break;
    case GenreChangement::Avance: effet = DecalerADroite(stade); break;
    }
    if (effet.Modifie)
        pile.push_back(enregistrement.Termine(stade));
}

} // namespace

int main()
{
    auto stade = std::make_unique<Tstade>();
    EditeurMuet muet;
    const std::size_t avantStore = TasUtilise();
    LitOctets(*stade, muet, generateur::PageMilleFiches(), true);
    const std::size_t store = sizeof(Tstade) + (TasUtilise() - avantStore);
    const int lues = stade->NbFiches;

    std::mt19937 alea(2026);
    std::vector<Changement> pile;
    pile.reserve(500);
    const std::size_t avant = TasUtilise();
    while (pile.size() < 500)
        Change(*stade, pile, alea, static_cast<int>(pile.size()));
    const std::size_t historique = TasUtilise() - avant;

    std::printf("magasin de %d fiches : %.2f Mo\n", lues, static_cast<double>(store) / 1e6);
    std::printf("historique de %zu changements : %.3f Mo (visé : au plus 2 Mo)\n", pile.size(),
                static_cast<double>(historique) / 1e6);
    return historique <= 2'000'000 ? 0 : 1;
}
