/*
 * Checks the card operations that edit a Tstade and the card search. Most tests build a store with
 * etat::StadeLuDetaille from one category letter per card and a current card, apply one operation,
 * then compare the returned Effet, the cards' fields, their Numero tie to a page position, their
 * modified flags and the FicheLue table. Coherent states the bookkeeping the writer relies on and
 * is checked after operations and after every step of a random sequence. The ChercheFiche tests
 * build cards by hand and check where the search lands, which fields matched, and that a search
 * over raw bytes agrees with decoding and folding the text in either page encoding.
 */
#include "EtatStade.h"
#include "store/Encodage.h"
#include "store/Messages.h"
#include "store/Operations.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

using namespace tessaline;

namespace {

// True only when Modif reports every field of TousLesChamps marked on this card.
bool TousMarques(Tfiches& f)
{
    for (Champ c : TousLesChamps)
        if (!Modif(f, c))
            return false;
    return true;
}

// True only when no field is marked; shows an operation left a card untouched.
bool AucunMarque(Tfiches& f)
{
    for (Champ c : TousLesChamps)
        if (Modif(f, c))
            return false;
    return true;
}

// What the writer relies on: tied cards in increasing Numero order, and a page
// position marked read exactly when a card in the store is tied to it.
::testing::AssertionResult Coherent(const Tstade& s, int positions)
{
    // A store always holds at least one card, even after deleting the last, and never more than
    // CapaciteFiches.
    if (s.NbFiches < 1 || s.NbFiches > CapaciteFiches)
        return ::testing::AssertionFailure() << "NbFiches " << s.NbFiches;
    if (s.FicheCourante < 1 || s.FicheCourante > s.NbFiches)
        return ::testing::AssertionFailure() << "FicheCourante " << s.FicheCourante;
    // Numero 0 marks a card tied to no page position and is skipped; tied cards must show strictly
    // increasing Numero in slot order. Slots holding 1, 0, 2, 4 pass; 1, 3, 2 fails at 2.
    int precedent = 0;
    // Indexed by Numero; the extra element lets Numero equal CapaciteFiches, and index 0 is never
    // set.
    std::array<bool, CapaciteFiches + 1> liee{};
    for (int k = 1; k <= s.NbFiches; ++k) {
        const int n = s.Fiches[k].Numero;
        if (n == 0)
            continue;
        if (n <= precedent)
            return ::testing::AssertionFailure() << "Numero " << n << " after " << precedent;
        precedent = n;
        liee[n] = true;
    }
    // Only positions 1 to positions, the number of cards the page was read with, are compared:
    // each must be marked read exactly when some card still carries its Numero.
    for (int p = 1; p <= positions; ++p)
        if (liee[p] != s.FicheLue[p])
            return ::testing::AssertionFailure() << "FicheLue[" << p << "]";
    return ::testing::AssertionSuccess();
}

// Compares messages by text when one is expected and requires a null pointer otherwise; an Effet
// written as {} therefore expects no message, no redraw and no change.
void AttendEffet(const Effet& e, const Effet& attendu)
{
    if (attendu.Message == nullptr)
        EXPECT_EQ(e.Message, nullptr);
    else
        EXPECT_STREQ(e.Message, attendu.Message);
    EXPECT_EQ(e.Affiche, attendu.Affiche);
    EXPECT_EQ(e.Modifie, attendu.Modifie);
}

} // namespace

// MarqueFiche marks every field of the given card and no other.
TEST(MarqueFiche, LesHuitDrapeaux)
{
    auto s = etat::StadeLuDetaille("AB");
    MarqueFiche(*s, 2);
    EXPECT_TRUE(TousMarques(s->Fiches[2]));
    EXPECT_TRUE(AucunMarque(s->Fiches[1]));
}

// Inserting goes after the current card and makes the new one current; the new card copies only
// the category and starts untied, with Numero 0.
TEST(InsereFiche, AuMilieu)
{
    auto s = etat::StadeLuDetaille("AAB", 2);
    // Making card 2 a head shows that TeteRubrique is not copied to the inserted card.
    s->Fiches[2].TeteRubrique = true;
    AttendEffet(InsereFiche(*s), {.Affiche = true, .Modifie = true});
    EXPECT_EQ(s->NbFiches, 4);
    EXPECT_EQ(s->FicheCourante, 3);
    const Tfiches& nouvelle = s->Fiches[3];
    EXPECT_EQ(nouvelle.Numero, 0);
    EXPECT_FALSE(nouvelle.TeteRubrique);
    EXPECT_EQ(nouvelle.Rubrique, "A");
    EXPECT_EQ(nouvelle.Intitule, "");
    EXPECT_EQ(nouvelle.Adresse, "");
    EXPECT_EQ(nouvelle.SiteWeb, "");
    // The card that followed moved up whole.
    EXPECT_EQ(s->Fiches[4].Numero, 3);
    EXPECT_EQ(s->Fiches[4].Intitule, "F3");
    EXPECT_EQ(s->Fiches[4].Rubrique, "B");
    EXPECT_TRUE(s->Fiches[4].TeteRubrique);
    EXPECT_EQ(s->Fiches[2].Intitule, "F2");
    // Positions 1 to 3 stay read because F1 to F3 keep Numero 1 to 3 in increasing slot order.
    EXPECT_TRUE(Coherent(*s, 3));
}

// With the last card current the new card is appended and takes its category, B; the old last card
// keeps its tie.
TEST(InsereFiche, ApresLaDerniere)
{
    auto s = etat::StadeLuDetaille("AB", 2);
    InsereFiche(*s);
    EXPECT_EQ(s->NbFiches, 3);
    EXPECT_EQ(s->FicheCourante, 3);
    EXPECT_EQ(s->Fiches[3].Rubrique, "B");
    EXPECT_EQ(s->Fiches[3].Numero, 0);
    EXPECT_EQ(s->Fiches[2].Intitule, "F2");
    EXPECT_EQ(s->Fiches[2].Numero, 2);
    EXPECT_TRUE(Coherent(*s, 2));
}

// A full store refuses both insert and new category with RepertoirePlein and no redraw or change:
// count, current card and the cards after it stay put.
TEST(InsereFiche, RepertoirePleinRefuse)
{
    auto s = etat::StadeLuDetaille(std::string(CapaciteFiches, 'A'), 500);
    AttendEffet(InsereFiche(*s), {.Message = messages::RepertoirePlein});
    AttendEffet(NouvelleRubrique(*s, "Nouvelle"), {.Message = messages::RepertoirePlein});
    EXPECT_EQ(s->NbFiches, CapaciteFiches);
    EXPECT_EQ(s->FicheCourante, 500);
    EXPECT_EQ(s->Fiches[501].Intitule, "F501");
    EXPECT_EQ(s->Fiches[CapaciteFiches].Intitule, "F1000");
    EXPECT_TRUE(Coherent(*s, CapaciteFiches));

    // One below the capacity still inserts, filling the last slot.
    s->NbFiches = CapaciteFiches - 1;
    // The dropped last card carried the last position's Numero; clearing that read mark keeps
    // Coherent's rule before inserting.
    s->FicheLue[CapaciteFiches] = false;
    AttendEffet(InsereFiche(*s), {.Affiche = true, .Modifie = true});
    EXPECT_EQ(s->NbFiches, CapaciteFiches);
    // With card 500 current, the new card takes slot 501 and every later card moves up one, so
    // F999 from the slot before last ends in the last slot.
    EXPECT_EQ(s->Fiches[CapaciteFiches].Intitule, "F999");
}

// A new category is appended after all cards whatever the current card, becomes current, and
// starts untied, not a head, with an empty title; an empty category name is accepted too.
TEST(NouvelleRubrique, CarteAjouteeALaFin)
{
    auto s = etat::StadeLuDetaille("AAB", 1);
    AttendEffet(NouvelleRubrique(*s, "Mairie"), {.Affiche = true, .Modifie = true});
    EXPECT_EQ(s->NbFiches, 4);
    EXPECT_EQ(s->FicheCourante, 4);
    EXPECT_EQ(s->Fiches[4].Rubrique, "Mairie");
    EXPECT_EQ(s->Fiches[4].Numero, 0);
    EXPECT_FALSE(s->Fiches[4].TeteRubrique);
    EXPECT_EQ(s->Fiches[4].Intitule, "");
    // The cards before it stay where they were.
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(s->Fiches[k].Intitule, "F" + std::to_string(k));
    EXPECT_TRUE(Coherent(*s, 3));

    NouvelleRubrique(*s, "");
    EXPECT_EQ(s->NbFiches, 5);
    EXPECT_EQ(s->Fiches[5].Rubrique, "");
}

// Slot 0 serves as the clipboard: copying puts the current card's fields there without touching
// its Numero, without marking flags and without any Effet.
TEST(CopierColler, LaFicheGardeSaPlace)
{
    auto s = etat::StadeLuDetaille("ABC", 2);
    s->Fiches[0].Numero = 77; // slot 0's bookkeeping is never used
    AttendEffet(CopierLaFiche(*s), {});
    EXPECT_EQ(s->Fiches[0].Intitule, "F2");
    EXPECT_EQ(s->Fiches[0].Rubrique, "B");
    EXPECT_EQ(s->Fiches[0].Numero, 77);
    EXPECT_TRUE(AucunMarque(s->Fiches[2]));

    s->FicheCourante = 3;
    // Paste overwrites the current card's content, category included, but leaves its Numero and
    // TeteRubrique, so the slot stays tied to position 3; every field is marked changed.
    AttendEffet(CollerLafiche(*s), {.Affiche = true, .Modifie = true});
    const Tfiches& c = s->Fiches[3];
    EXPECT_EQ(c.Rubrique, "B");
    EXPECT_EQ(c.Intitule, "F2");
    EXPECT_EQ(c.Adresse, "Adresse 2");
    EXPECT_EQ(c.SiteWeb, "page2");
    EXPECT_EQ(c.Numero, 3);
    EXPECT_TRUE(c.TeteRubrique);
    EXPECT_TRUE(TousMarques(s->Fiches[3]));
    EXPECT_EQ(s->FicheCourante, 3);
    EXPECT_EQ(s->NbFiches, 3);
    EXPECT_TRUE(Coherent(*s, 3));
}

// Without a prior copy slot 0 is empty, so paste blanks every field; the card keeps its Numero and
// all fields are marked.
TEST(CopierColler, CollerSansCopieVideLaFiche)
{
    auto s = etat::StadeLuDetaille("AB", 2);
    CollerLafiche(*s);
    for (Champ c : TousLesChamps)
        EXPECT_EQ(Texte(s->Fiches[2], c), "");
    EXPECT_EQ(s->Fiches[2].Numero, 2);
    EXPECT_TRUE(TousMarques(s->Fiches[2]));
}

// Deleting moves each later card down one slot with its Numero, head mark and flags; the current
// index stays 2, now showing F3, and only the deleted card's position loses its read mark.
TEST(SupprimeLaFiche, AuMilieu)
{
    auto s = etat::StadeLuDetaille("ABC", 2);
    // A flag on card 3 shows that flags travel with the card.
    s->Fiches[3].ModifFax = true;
    AttendEffet(SupprimeLaFiche(*s), {.Affiche = true, .Modifie = true});
    EXPECT_EQ(s->NbFiches, 2);
    EXPECT_EQ(s->FicheCourante, 2);
    // The following card moved down with its bookkeeping.
    EXPECT_EQ(s->Fiches[2].Intitule, "F3");
    EXPECT_EQ(s->Fiches[2].Numero, 3);
    EXPECT_TRUE(s->Fiches[2].TeteRubrique);
    EXPECT_TRUE(s->Fiches[2].ModifFax);
    EXPECT_FALSE(s->FicheLue[2]);
    EXPECT_TRUE(s->FicheLue[1]);
    EXPECT_TRUE(s->FicheLue[3]);
    EXPECT_TRUE(Coherent(*s, 3));
}

// Deleting the last card moves the current card back to the new last one and unmarks position 3.
TEST(SupprimeLaFiche, LaDerniere)
{
    auto s = etat::StadeLuDetaille("ABC", 3);
    SupprimeLaFiche(*s);
    EXPECT_EQ(s->NbFiches, 2);
    EXPECT_EQ(s->FicheCourante, 2);
    EXPECT_EQ(s->Fiches[2].Intitule, "F2");
    EXPECT_FALSE(s->FicheLue[3]);
    EXPECT_TRUE(Coherent(*s, 3));
}

// InsereFiche leaves the new untied card current, so the delete removes it; with Numero 0 it
// clears no read mark.
TEST(SupprimeLaFiche, CarteNonLieeNeToucheAucunePosition)
{
    auto s = etat::StadeLuDetaille("AB", 1);
    InsereFiche(*s); // untied card at slot 2
    SupprimeLaFiche(*s);
    EXPECT_EQ(s->NbFiches, 2);
    EXPECT_EQ(s->Fiches[2].Intitule, "F2");
    EXPECT_TRUE(s->FicheLue[1]);
    EXPECT_TRUE(s->FicheLue[2]);
    EXPECT_TRUE(Coherent(*s, 2));
}

// The only card is never removed: its fields are blanked, it becomes untied and its position
// unmarked, with the PlusDeFiche message.
TEST(SupprimeLaFiche, LaSeuleFicheEstVidee)
{
    auto s = etat::StadeLuDetaille("A", 1);
    s->Fiches[1].ModifAdresse = true;
    AttendEffet(SupprimeLaFiche(*s), {.Message = messages::PlusDeFiche, .Affiche = true, .Modifie = true});
    EXPECT_EQ(s->NbFiches, 1);
    EXPECT_EQ(s->FicheCourante, 1);
    EXPECT_EQ(s->Fiches[1].Numero, 0);
    for (Champ c : TousLesChamps)
        EXPECT_EQ(Texte(s->Fiches[1], c), "");
    EXPECT_FALSE(s->FicheLue[1]);
    // TeteRubrique and the flags are left as they were.
    EXPECT_TRUE(s->Fiches[1].TeteRubrique);
    EXPECT_TRUE(s->Fiches[1].ModifAdresse);
    EXPECT_TRUE(Coherent(*s, 1));
}

TEST(SupprimeLaFiche, SansFicheCouranteApresUneLectureRatee)
{
    // A page that could not be read at start: one empty card, slot 0 shown.
    auto s = std::make_unique<Tstade>();
    s->NbFiches = 1;
    s->Fiches[0].Intitule = "tapé dans le presse-papiers";
    // Deleting here makes card 1 current and leaves slot 0, the clipboard, untouched.
    AttendEffet(SupprimeLaFiche(*s), {.Message = messages::PlusDeFiche, .Affiche = true, .Modifie = true});
    EXPECT_EQ(s->FicheCourante, 1);
    EXPECT_EQ(s->NbFiches, 1);
    EXPECT_EQ(s->Fiches[0].Intitule, "tapé dans le presse-papiers");
}

// Moving a card swaps it with its neighbour: the moved card takes the neighbour's category, keeps
// its content and head mark and loses its tie, so its old position is unmarked; the passed card
// keeps its Numero. Numero in slot order becomes 1, 0, 2, 4, still increasing; only the two cards
// are marked.
TEST(Decaler, ReculerPrendLaRubriqueDeLaFichePassee)
{
    // Card 3 is the first of category B; moving it back puts it last in A.
    auto s = etat::StadeLuDetaille("AABB", 3);
    AttendEffet(DecalerAGauche(*s), {.Affiche = true, .Modifie = true});
    EXPECT_EQ(s->FicheCourante, 2);
    const Tfiches& deplacee = s->Fiches[2];
    const Tfiches& passee = s->Fiches[3];
    EXPECT_EQ(deplacee.Intitule, "F3");
    EXPECT_EQ(deplacee.Adresse, "Adresse 3");
    EXPECT_EQ(deplacee.Rubrique, "A");
    EXPECT_EQ(deplacee.Numero, 0);
    EXPECT_TRUE(deplacee.TeteRubrique);
    EXPECT_EQ(passee.Intitule, "F2");
    EXPECT_EQ(passee.Rubrique, "A");
    EXPECT_EQ(passee.Numero, 2);
    EXPECT_FALSE(passee.TeteRubrique);
    EXPECT_FALSE(s->FicheLue[3]);
    EXPECT_TRUE(s->FicheLue[2]);
    EXPECT_TRUE(TousMarques(s->Fiches[2]));
    EXPECT_TRUE(TousMarques(s->Fiches[3]));
    EXPECT_TRUE(AucunMarque(s->Fiches[1]));
    EXPECT_TRUE(AucunMarque(s->Fiches[4]));
    EXPECT_EQ(s->NbFiches, 4);
    EXPECT_TRUE(Coherent(*s, 4));
}

// Forward: F2 goes to slot 3 and into B; F3 comes back to slot 2 with Numero 3 and its head mark,
// giving Numero order 1, 3, 0, 4.
TEST(Decaler, AvancerPrendLaRubriqueDeLaFichePassee)
{
    // Card 2 is the last of category A; moving it forward puts it first in B.
    auto s = etat::StadeLuDetaille("AABB", 2);
    AttendEffet(DecalerADroite(*s), {.Affiche = true, .Modifie = true});
    EXPECT_EQ(s->FicheCourante, 3);
    const Tfiches& deplacee = s->Fiches[3];
    const Tfiches& passee = s->Fiches[2];
    EXPECT_EQ(deplacee.Intitule, "F2");
    EXPECT_EQ(deplacee.Rubrique, "B");
    EXPECT_EQ(deplacee.Numero, 0);
    EXPECT_FALSE(deplacee.TeteRubrique);
    EXPECT_EQ(passee.Intitule, "F3");
    EXPECT_EQ(passee.Rubrique, "B");
    EXPECT_EQ(passee.Numero, 3);
    EXPECT_TRUE(passee.TeteRubrique);
    EXPECT_FALSE(s->FicheLue[2]);
    EXPECT_TRUE(s->FicheLue[3]);
    EXPECT_TRUE(TousMarques(s->Fiches[2]));
    EXPECT_TRUE(TousMarques(s->Fiches[3]));
    EXPECT_TRUE(Coherent(*s, 4));
}

// At either end the move is refused with only a message: no card, tie, flag or read mark changes.
TEST(Decaler, AuxBoutsRefuse)
{
    auto s = etat::StadeLuDetaille("AB", 1);
    AttendEffet(DecalerAGauche(*s), {.Message = messages::PremiereFiche});
    EXPECT_EQ(s->FicheCourante, 1);
    s->FicheCourante = 2;
    AttendEffet(DecalerADroite(*s), {.Message = messages::DerniereFiche});
    EXPECT_EQ(s->FicheCourante, 2);
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(s->Fiches[k].Numero, k);
        EXPECT_EQ(s->Fiches[k].Intitule, "F" + std::to_string(k));
        EXPECT_TRUE(AucunMarque(s->Fiches[k]));
        EXPECT_TRUE(s->FicheLue[k]);
    }
}

// Any sequence of operations keeps the bookkeeping the writer relies on.
TEST(Operations, SuiteAleatoireGardeLesInvariants)
{
    // A fixed seed makes any failing step reproducible.
    std::mt19937 alea(20240611);
    auto s = etat::StadeLuDetaille("AAABBCCCDE", 1);
    for (int pas = 0; pas < 5000; ++pas) {
        // Deletion takes two cases of eight, as many as the two that add a card; copy, paste and
        // the two moves keep the count.
        switch (alea() % 8) {
        case 0: InsereFiche(*s); break;
        case 1: NouvelleRubrique(*s, "N"); break;
        case 2: CopierLaFiche(*s); break;
        case 3: CollerLafiche(*s); break;
        case 4:
        case 5: SupprimeLaFiche(*s); break;
        case 6: DecalerAGauche(*s); break;
        case 7: DecalerADroite(*s); break;
        }
        // One step in three moves the current card to a random slot between 1 and NbFiches.
        if (alea() % 3 == 0)
            s->FicheCourante = 1 + static_cast<int>(alea() % static_cast<unsigned>(s->NbFiches));
        // The store was read with ten cards, so ten positions are checked; the assert stops at the
        // first bad step.
        ASSERT_TRUE(Coherent(*s, 10)) << "step " << pas;
    }
}

// Search -------------------------------------------------------------------

namespace {

// One bit per field, at the field's enum value; Recherche::Champs is compared against ORs of
// these.
unsigned Bit(Champ c)
{
    return 1u << static_cast<int>(c);
}

} // namespace

// Each case gives the search text, the starting card, whether a card is found, where the current
// card ends and the mask of fields that matched on it.
TEST(ChercheFiche, Cas)
{
    struct Cas {
        const char* nom;
        const char* cherchee;
        int depart;
        bool trouvee;
        int arrivee;
        unsigned champs;
    };
    // Cards: 1 Commerces/Boulangerie, 2 Mairie with e-mail and an address
    // written with a reference, 3 "\xC9cole" (É in the page's Windows-1252),
    // 4 Commerces/Boucherie. The search text is UTF-8.
    const Cas cas[] = {
        {"casse ASCII ignoree", "boul", 1, true, 1, Bit(Champ::Intitule)},
        {"commence apres la courante", "bou", 1, true, 4, Bit(Champ::Intitule)},
        {"repart de la premiere", "bou", 4, true, 1, Bit(Champ::Intitule)},
        {"plusieurs champs", "mairie", 1, true, 2, Bit(Champ::Rubrique) | Bit(Champ::Intitule) | Bit(Champ::Email)},
        {"rubrique seule", "COMMERCES", 1, true, 4, Bit(Champ::Rubrique)},
        {"accent de meme casse", "École", 1, true, 3, Bit(Champ::Intitule)},
        {"accent de casse differente", "école", 1, true, 3, Bit(Champ::Intitule)},
        {"reference trouvee par son caractere", "ÉGLISE", 1, true, 2, Bit(Champ::Adresse)},
        {"l'accent compte", "eglise", 1, false, 1, 0},
        {"la reference tapee n'est que du texte", "&eacute;", 1, false, 1, 0},
        {"absente", "piscine", 2, false, 2, 0},
        {"vide", "", 2, false, 2, 0},
        {"telephone", "05 61", 3, true, 4, Bit(Champ::Telephone)},
        {"plusieurs debuts dans un champ", "ILLE", 1, true, 2, Bit(Champ::Email)},
        {"a la fin du champ", "ville.FR", 1, true, 2, Bit(Champ::Email)},
        {"plus longue que tout champ", "Boulangerie de la place", 4, false, 4, 0},
    };
    // Each case gets a fresh store, so a move in one case never shifts the start of the next.
    for (const auto& c : cas) {
        auto stade = std::make_unique<Tstade>();
        Tstade& s = *stade;
        s.NbFiches = 4;
        s.Fiches[1].Rubrique = "Commerces";
        s.Fiches[1].Intitule = "Boulangerie";
        s.Fiches[2].Rubrique = "Mairie";
        s.Fiches[2].Intitule = "Mairie";
        s.Fiches[2].Email = "mairie@ville.fr";
        s.Fiches[2].Adresse = "Place de l'&eacute;glise";
        s.Fiches[3].Rubrique = "Ecoles";
        s.Fiches[3].Intitule = "\xC9"
                               "cole";
        s.Fiches[4].Rubrique = "Commerces";
        s.Fiches[4].Intitule = "Boucherie";
        s.Fiches[4].Telephone = "05 61 00 00 00";
        s.ChaineCherchee = c.cherchee;
        s.FicheCourante = c.depart;
        // The search starts at the card after the current one and wraps: from card 1, bou finds 4
        // before 1; from card 4 it wraps to 1. A miss leaves the current card and an empty mask.
        // The address holds &eacute;, found by typing the accented capital but not by the plain
        // letter or by typing the reference itself.
        const Recherche r = ChercheFiche(s);
        EXPECT_EQ(r.Trouvee, c.trouvee) << c.nom;
        EXPECT_EQ(s.FicheCourante, c.arrivee) << c.nom;
        EXPECT_EQ(r.Champs, c.champs) << c.nom;
        // The search neither rewrites the search text nor changes the cards.
        EXPECT_EQ(s.ChaineCherchee, c.cherchee) << c.nom;
        EXPECT_EQ(s.Fiches[1].Intitule, "Boulangerie") << c.nom;
    }
}

// From card 2 the order is 3, 1, then 2, so the current card matches only when no other does.
TEST(ChercheFiche, LaCouranteEstTesteeEnDernier)
{
    auto s = etat::StadeLuDetaille("ABC", 2);
    s->ChaineCherchee = "f2";
    const Recherche r = ChercheFiche(*s);
    EXPECT_TRUE(r.Trouvee);
    EXPECT_EQ(s->FicheCourante, 2);
    // Searching again walks on from the card found.
    s->Fiches[1].Description = "voir F2";
    // Card 1 now also holds F2: from 2 the search reaches 1 first, and from 1 it reaches 2.
    ChercheFiche(*s);
    EXPECT_EQ(s->FicheCourante, 1);
    ChercheFiche(*s);
    EXPECT_EQ(s->FicheCourante, 2);
    // Searching marks no field as changed.
    EXPECT_TRUE(AucunMarque(s->Fiches[1]));
}

// Most fields are searched in their bytes as they stand, without decoding
// them: every pair of a tricky value and a text, in both encodings, must give
// what the decoded, folded comparison gives.
TEST(ChercheFiche, LesOctetsTrouventCeQueLeTexteDecodeTrouve)
{
    // Values mix character references (decimal, hex, named, unterminated), letters as raw bytes in
    // either encoding, a line break, an empty value and stray high bytes.
    const char* const valeurs[] = {
        "Boulangerie",
        "&#66;oulangerie",
        "&#x62;OULANGERIE",
        "Boul&amp;angerie",
        "Caf&eacute;",
        "CAF&Eacute;",
        "Caf&eacute",
        "caf\xE9",
        "CAF\xC9",
        "caf\xC3\xA9",
        "a&nbsp;b",
        "a\xA0"
        "b",
        "a\xC2\xA0"
        "b",
        "\xC3\xA0 b",
        "\xE0 b",
        "\xFF et \x9F",
        "\x9C"
        "uf et \x8C"
        "uf",
        "\xC3"
        "A b",
        "x&lt;!z> eacute",
        "Lieu-dit\r\nB",
        "",
        "bb",
        "\x81"
        "b",
    };
    const char* const cherchees[] = {
        "b",
        "B",
        "a b",
        "A B",
        "oulangerie",
        "ANGERIE",
        "boul&",
        "é",
        "É",
        "café",
        "eacute",
        "&eacute;",
        "e",
        "ÿ",
        "Ÿ",
        "œuf",
        "Œ",
        "lt;!",
        "\xC2\xA0",
        "à b",
        "Ã",
        "Ã©",
        "\r\nb",
        "bb",
        "b\xE9",
        "\xC2\x81"
        "b",
    };
    // Every pair is tried in both page encodings: the expected answer decodes the value with
    // DecodeValeur in that encoding, folds both sides with Plie and looks for a substring; the
    // search over raw bytes must agree.
    for (const Encodage encodage : {Encodage::Windows1252, Encodage::Utf8})
        for (const char* valeur : valeurs)
            for (const char* cherchee : cherchees) {
                // A search text that is no UTF-8 ("b\xE9") is read byte by byte.
                std::u32string texte;
                if (!DepuisUtf8(cherchee, texte))
                    texte = DecodeOctets(cherchee, Encodage::Utf8);
                const bool attendue = Plie(DecodeValeur(valeur, encodage)).find(Plie(texte)) != std::u32string::npos;
                auto s = std::make_unique<Tstade>();
                // The value sits alone in card 2's description with card 1 current and empty, so a
                // match can only land on card 2 with the Description bit.
                s->NbFiches = 2;
                s->Fiches[2].Description = valeur;
                s->EncodagePage.Choisi = encodage;
                s->ChaineCherchee = cherchee;
                s->FicheCourante = 1;
                const Recherche r = ChercheFiche(*s);
                EXPECT_EQ(r.Trouvee, attendue) << NomEncodage(encodage) << " [" << valeur << "] [" << cherchee << "]";
                EXPECT_EQ(r.Champs, attendue ? Bit(Champ::Description) : 0u) << valeur << " / " << cherchee;
            }
}

// The search keeps each field's folded text between searches: a field changed
// since, or a page read in another encoding, is compared as it now shows.
TEST(ChercheFiche, SuitLesChangementsEtLEncodage)
{
    auto s = std::make_unique<Tstade>();
    s->NbFiches = 2;
    s->Fiches[1].Intitule = "Caf\xC3\xA9";
    s->Fiches[2].Intitule = "Th\xC3\xA9";
    s->FicheCourante = 1;
    s->ChaineCherchee = "CAFÉ";
    EXPECT_FALSE(ChercheFiche(*s).Trouvee); // Windows-1252 shows "CafÃ©"
    s->EncodagePage.Choisi = Encodage::Utf8;
    // Switching only the page encoding changes the result; the search from card 1 misses card 2
    // and wraps back to card 1.
    EXPECT_TRUE(ChercheFiche(*s).Trouvee);
    EXPECT_EQ(s->FicheCourante, 1);
    s->Fiches[1].Intitule = "Bar";
    s->Fiches[2].Intitule = "Caf&Eacute; du port";
    // Both fields changed after the last search; the new texts are compared, so card 2 matches
    // through its named reference in capitals and the old text of card 1 is not reused.
    EXPECT_TRUE(ChercheFiche(*s).Trouvee);
    EXPECT_EQ(s->FicheCourante, 2);
}
