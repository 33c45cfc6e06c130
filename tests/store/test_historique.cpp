// Undo and redo in the core: random runs of card operations undone and redone,
// with and without saves in between.

#include "Banc.h"
#include "EtatStade.h"

#include "store/Historique.h"
#include "store/Operations.h"

#include <random>

using namespace tessaline;
using etat::Etat;
using pages::Carte;
using pages::crlf;

namespace {

// What the writer relies on: tied cards in increasing Numero order, and a
// position of the page as read marked read exactly when a card is tied to it.
::testing::AssertionResult Coherent(const Tstade& s)
{
    int positions = 0;
    for (std::size_t r = s.PageLue.find("<!r>"); r != std::string::npos; r = s.PageLue.find("<!r>", r + 4))
        ++positions;
    int precedent = 0;
    std::array<bool, CapaciteFiches + 1> liee{};
    for (int k = 1; k <= s.NbFiches; ++k) {
        const int n = s.Fiches[static_cast<std::size_t>(k)].Numero;
        if (n == 0)
            continue;
        if (n <= precedent)
            return ::testing::AssertionFailure() << "Numero " << n << " after " << precedent;
        precedent = n;
        liee[static_cast<std::size_t>(n)] = true;
    }
    for (int p = 1; p <= positions; ++p)
        if (liee[static_cast<std::size_t>(p)] != s.FicheLue[static_cast<std::size_t>(p)])
            return ::testing::AssertionFailure() << "FicheLue[" << p << "]";
    return ::testing::AssertionSuccess();
}

std::string PageDix()
{
    std::string cartes;
    const char* rubriques[] = {"Commerces", "", "", "Artisans", "", "Sante", "", "", "Ecoles", ""};
    for (int k = 0; k < 10; ++k)
        cartes
            += Carte(rubriques[k], "Carte " + std::to_string(k + 1), k % 2 ? "05 61 00 00 0" + std::to_string(k) : "");
    return crlf("<HTML><BODY>\n<H1>Annuaire</H1>\n" + cartes + "<!z>\n</BODY></HTML>\n");
}

class Historique : public banc::Banc {
protected:
    void SetUp() override
    {
        Banc::SetUp();
        EcritPage(PageDix());
        Lit();
        CopierLaFiche(*stade);
    }

    // One change as the editor makes it: the operation recorded, and pushed
    // when it changed the store. Typing follows on the change before it when
    // `suite` (a run in one field of one card).
    void Fait(GenreChangement genre, std::mt19937& alea, int pas)
    {
        Enregistrement enregistrement(*stade, PorteeDe(*stade, genre));
        Effet effet;
        switch (genre) {
        case GenreChangement::Saisie: {
            const Champ champ = TousLesChamps[1 + alea() % 7];
            Texte(stade->Courante(), champ) += static_cast<char>('a' + pas % 26);
            Modif(stade->Courante(), champ) = true;
            effet.Modifie = true;
            break;
        }
        case GenreChangement::Insertion: effet = InsereFiche(*stade); break;
        case GenreChangement::NouvelleRubrique: effet = NouvelleRubrique(*stade, "R" + std::to_string(pas % 3)); break;
        case GenreChangement::Collage: effet = CollerLafiche(*stade); break;
        case GenreChangement::Suppression: effet = SupprimeLaFiche(*stade); break;
        case GenreChangement::Recul: effet = DecalerAGauche(*stade); break;
        case GenreChangement::Avance: effet = DecalerADroite(*stade); break;
        }
        if (!effet.Modifie)
            return;
        Changement c = enregistrement.Termine(*stade);
        if (genre == GenreChangement::Saisie && alea() % 2 && !pile.empty() && Fusionne(pile.back(), c)) {
            etats.back() = Etat(*stade);
            contenus.back() = Cartes();
        } else {
            pile.push_back(std::move(c));
            etats.push_back(Etat(*stade));
            contenus.push_back(Cartes());
        }
    }

    // Random changes, with steps to other cards, copies and searches between them.
    void Suite(std::mt19937& alea, int nombre)
    {
        for (int pas = 0; pas < nombre; ++pas) {
            if (alea() % 3 == 0) {
                stade->FicheCourante = 1 + static_cast<int>(alea() % static_cast<unsigned>(stade->NbFiches));
                if (alea() % 4 == 0)
                    CopierLaFiche(*stade);
            }
            Fait(static_cast<GenreChangement>(alea() % 7), alea, pas);
        }
    }

    std::vector<Changement> pile;
    std::vector<std::string> etats; // the store after each change of `pile`
    std::vector<etat::Cartes> contenus; // the cards' texts, the same
};

} // namespace

// Any run of changes undone step by step gives back, at every step, the store
// exactly as it was; redone, the store as it was after each change.
TEST_F(Historique, DefaireToutRendLeStoreExact)
{
    for (unsigned graine = 1; graine <= 20; ++graine) {
        SCOPED_TRACE("graine " + std::to_string(graine));
        Lit();
        pile.clear();
        etats.clear();
        contenus.assign(1, Cartes());
        const std::string initial = Etat(*stade);
        std::mt19937 alea(graine);
        Suite(alea, 60);
        ASSERT_FALSE(pile.empty());
        for (std::size_t i = pile.size(); i-- > 0;) {
            ASSERT_EQ(Etat(*stade), etats[i]);
            Defait(*stade, pile[i]);
            ASSERT_TRUE(Coherent(*stade));
            // Undo shows the card the change was made on.
            ASSERT_EQ(stade->FicheCourante, pile[i].CouranteAvant);
        }
        ASSERT_EQ(Etat(*stade), initial);
        // Nothing to save: the page as it was read, byte for byte.
        EXPECT_EQ(ConstruitPage(*stade, stade->PageLue), stade->PageLue);
        for (std::size_t i = 0; i < pile.size(); ++i) {
            Refait(*stade, pile[i]);
            ASSERT_EQ(Etat(*stade), etats[i]);
            ASSERT_EQ(stade->FicheCourante, pile[i].CouranteApres);
        }
    }
}

// Saves in between: back to the last save, the store is exactly as it was
// read back, and saving writes the same bytes; further back, the contents come
// back marked changed, and a save writes them.
TEST_F(Historique, DefaireAuDelaDUneSauvegarde)
{
    for (unsigned graine = 1; graine <= 10; ++graine) {
        SCOPED_TRACE("graine " + std::to_string(graine));
        EcritPage(PageDix());
        Lit();
        pile.clear();
        etats.clear();
        contenus.assign(1, Cartes());
        std::mt19937 alea(graine);
        std::size_t depuisSauvegarde = 0;
        std::string relu;
        for (int tour = 0; tour < 3; ++tour) {
            Suite(alea, 15);
            if (tour < 2) {
                ASSERT_NO_FATAL_FAILURE(SauveEtRelit());
                depuisSauvegarde = pile.size();
                relu = Etat(*stade);
            }
        }
        for (std::size_t i = pile.size(); i-- > depuisSauvegarde;)
            Defait(*stade, pile[i]);
        ASSERT_EQ(Etat(*stade), relu);
        const std::string disque = Disque();
        ASSERT_EQ(Sauve(), Sauvegarde::Faite);
        EXPECT_EQ(Disque(), disque);

        for (std::size_t i = depuisSauvegarde; i-- > 0;) {
            Defait(*stade, pile[i]);
            ASSERT_TRUE(Coherent(*stade));
            ASSERT_EQ(Cartes(), contenus[i]);
        }
        ASSERT_NO_FATAL_FAILURE(SauveEtRelit());
        for (std::size_t i = 0; i < pile.size(); ++i) {
            Refait(*stade, pile[i]);
            ASSERT_TRUE(Coherent(*stade));
            ASSERT_EQ(Cartes(), contenus[i + 1]);
        }
        ASSERT_NO_FATAL_FAILURE(SauveEtRelit());
    }
}

TEST_F(Historique, RemplaceContenusGardeLesLiens)
{
    std::vector<Tfiches> cartes(12);
    for (int k = 0; k < 12; ++k) {
        cartes[static_cast<std::size_t>(k)].Rubrique = k < 6 ? "Commerces" : "Artisans";
        cartes[static_cast<std::size_t>(k)].Intitule = "Nouvelle " + std::to_string(k);
    }
    RemplaceContenus(*stade, ToutesLesFiches(*stade), cartes);
    EXPECT_EQ(stade->NbFiches, 12);
    EXPECT_EQ(F(10).Numero, 10);
    EXPECT_TRUE(F(10).ModifIntitule);
    EXPECT_EQ(F(11).Numero, 0);
    EXPECT_TRUE(Coherent(*stade));
    ASSERT_NO_FATAL_FAILURE(SauveEtRelit());

    cartes.resize(3);
    RemplaceContenus(*stade, ToutesLesFiches(*stade), cartes);
    EXPECT_EQ(stade->NbFiches, 3);
    for (int p = 4; p <= 12; ++p)
        EXPECT_FALSE(stade->FicheLue[static_cast<std::size_t>(p)]) << p;
    ASSERT_NO_FATAL_FAILURE(SauveEtRelit());
}
