// The card operations followed by a save: what the editor holds is what the
// page reads back as.

#include "Banc.h"

#include "store/Operations.h"

#include <random>

using namespace tessaline;
using pages::Carte;
using pages::crlf;

namespace {

// A, B in Commerces; C, D in Artisans; E in Sante.
std::string PageCinq()
{
    return crlf("<HTML><BODY>\n<H1>Annuaire</H1>\n" + Carte("Commerces", "A", "05 61") + Carte("", "B", "05 61")
                + Carte("Artisans", "C", "05 61") + Carte("", "D", "05 61") + Carte("Sante", "E", "05 61")
                + "<!z>\n</BODY></HTML>\n");
}

class OperationsEcrites : public banc::Banc {
protected:
    void SetUp() override
    {
        Banc::SetUp();
        EcritPage(PageCinq());
        Lit();
        ASSERT_EQ(stade->NbFiches, 5);
    }

    // Title and category of every card, "A:Commerces B:Commerces ...".
    std::string Resume() const
    {
        std::string r;
        for (int k = 1; k <= stade->NbFiches; ++k)
            r += (k > 1 ? " " : "") + stade->Fiches[k].Intitule + ":" + stade->Fiches[k].Rubrique;
        return r;
    }
};

} // namespace

TEST_F(OperationsEcrites, DeplacerChangeDeRubrique)
{
    stade->FicheCourante = 3;
    DecalerAGauche(*stade); // C becomes the last card of Commerces
    SauveEtRelit();
    EXPECT_EQ(Resume(), "A:Commerces C:Commerces B:Commerces D:Artisans E:Sante");
    stade->FicheCourante = 4;
    DecalerADroite(*stade); // D becomes the first card of Sante
    SauveEtRelit();
    EXPECT_EQ(Resume(), "A:Commerces C:Commerces B:Commerces E:Sante D:Sante");
}

TEST_F(OperationsEcrites, InsererCollerSupprimerRubrique)
{
    stade->FicheCourante = 1;
    CopierLaFiche(*stade);
    stade->FicheCourante = 4;
    CollerLafiche(*stade); // D takes A's content and category
    stade->FicheCourante = 2;
    SupprimeLaFiche(*stade); // B leaves, C is current
    InsereFiche(*stade);
    stade->Courante().Intitule = "N";
    NouvelleRubrique(*stade, "Mairie");
    stade->Courante().Intitule = "M";
    SauveEtRelit();
    EXPECT_EQ(Resume(), "A:Commerces C:Artisans N:Artisans A:Commerces E:Sante M:Mairie");
}

TEST_F(OperationsEcrites, SupprimerToutLaissePageSansFiche)
{
    for (int k = 0; k < 5; ++k)
        SupprimeLaFiche(*stade);
    EXPECT_EQ(stade->NbFiches, 1);
    ASSERT_EQ(Sauve(), Sauvegarde::Faite);
    const std::string page = Disque();
    EXPECT_EQ(page.find("<!r>"), std::string::npos) << page;
    EXPECT_EQ(stade->NbFiches, 1);
    for (Champ c : TousLesChamps)
        EXPECT_EQ(Texte(stade->Fiches[1], c), "");
}

// Operations in any order, saved now and then, always read back as held.
TEST_F(OperationsEcrites, SuiteAleatoire)
{
    std::mt19937 alea(7);
    CopierLaFiche(*stade); // no empty category: a page cannot hold one
    for (int pas = 0; pas < 300; ++pas) {
        switch (alea() % 7) {
        case 0:
            InsereFiche(*stade);
            stade->Courante().Intitule = "I" + std::to_string(pas);
            break;
        case 1: NouvelleRubrique(*stade, "R" + std::to_string(pas % 4)); break;
        case 2: CopierLaFiche(*stade); break;
        case 3: CollerLafiche(*stade); break;
        case 4:
            if (stade->NbFiches > 1)
                SupprimeLaFiche(*stade);
            break;
        case 5: DecalerAGauche(*stade); break;
        case 6: DecalerADroite(*stade); break;
        }
        stade->FicheCourante = 1 + static_cast<int>(alea() % static_cast<unsigned>(stade->NbFiches));
        if (pas % 10 == 9) {
            SCOPED_TRACE("step " + std::to_string(pas));
            const int courante = stade->FicheCourante;
            SauveEtRelit();
            if (HasFailure())
                return;
            stade->FicheCourante = courante;
        }
    }
}
