/*
 * Tests the page writer. Each case writes a page into the bench's temporary folder, reads it into
 * the store, changes the store through helpers that act as the editor does (deleting, inserting or
 * editing a card), saves, and compares the bytes on disk with a page built from the Pages helpers.
 * SauveEtRelit also checks that the saved page reads back to the same cards. The cases cover
 * byte-for-byte round trips of unchanged pages, field lines, category headings and separators,
 * save-as, the temp.htm copy, failed saves that must leave store and disk as they were, a page
 * changed on disk since it was read, and random pages.
 */
#include "Banc.h"

#include "store/Fichiers.h"
#include "store/Messages.h"
#include "store/Operations.h"

#include <functional>
#include <random>

using namespace tessaline;
using namespace pages;

namespace {

// Store-editing helpers over the bench. Cards live in slots 1 to NbFiches of Fiches, as F(k)
// indexes Fiches by k directly, and the loops below count from 1.
class Ecrivain : public banc::Banc {
protected:
    void LitPage(const std::string& page)
    {
        // The page has to be on disk first, since the bench's Lit reads FichierSource; Lit resets
        // the store by default, so every LitPage starts from this page alone.
        EcritPage(page);
        Lit();
    }

    // Takes card k out of the store, as deleting it does.
    void Supprime(int k)
    {
        // Numero is above zero only for a card read from the page; clearing its FicheLue entry
        // unmarks that page card, and the save then writes the page without it.
        if (F(k).Numero > 0)
            stade->FicheLue[static_cast<std::size_t>(F(k).Numero)] = false;
        // Shifts slots k+1 to NbFiches+1 down by one, so a slot past the last card must exist.
        // With 5 cards, Supprime(2) copies slots 3 to 6 into 2 to 5, and NbFiches becomes 4.
        for (int j = k; j < stade->NbFiches; ++j)
            F(j) = F(j + 1);
        --stade->NbFiches;
    }

    // Puts a new empty card after slot k, in the category of that card.
    Tfiches& Insere(int k)
    {
        // Copies from the end backwards so no card is overwritten before it has moved. With 5
        // cards and k = 3: slot 5 goes to 6, then 4 to 5, and NbFiches becomes 6. Slot NbFiches+1
        // must exist.
        for (int j = stade->NbFiches; j > k; --j)
            F(j + 1) = F(j);
        ++stade->NbFiches;
        // Slot k+1 still holds a copy of the card that moved up, so it is replaced by a fresh
        // card. That card then takes the category of card k and joins it without a heading line of
        // its own, as the expected pages below show with Ecrite("", ...).
        F(k + 1) = Tfiches{};
        F(k + 1).Rubrique = F(k).Rubrique;
        return F(k + 1);
    }

    void Edite(int k, Champ champ, const std::string& valeur)
    {
        // Sets the value and its Modif flag together, as an edit in the window does.
        Texte(F(k), champ) = valeur;
        Modif(F(k), champ) = true;
    }
};

TEST_F(Ecrivain, SauverSansChangementRendLaMemePage)
{
    // Pages that must come back byte for byte after an unchanged save, odd ones included: LF line
    // endings, hand-written cards, markers outside the directory, a value without its "<!.>", and
    // a page ending inside a value.
    const std::pair<const char*, std::string> pages[] = {
        {"canonique", PageCinq()},
        {"seulement <!z>", crlf("<HTML>\n<!z>\n</HTML>\n")},
        {"deux cartes voisines avec la même tête",
         Page(Carte("Commerces", "A") + Carte("Commerces", "B") + Carte("Commerces", "C"))},
        {"première carte sans tête", Page(Carte("", "A") + Carte("", "B") + Carte("X", "C"))},
        {"commentaires et déclarations",
         crlf("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\n<!-- tête <!R> -->\n<!X><HTML>\n")
             + crlf(Carte("A", "x <!-- note --> y", "1")) + crlf("<!z><!-- fin --><!DOCTYPE>\n")},
        {"fins de ligne LF", Debut + Carte("Commerces", "A", "01") + Carte("", "B") + Fin},
        {"cartes écrites à la main",
         crlf("<!r>Mairie<!.><H2>x</H2>\n<!t>01<!.>\n<!r><!.><!i>Sans champs<!.>\n<!r>Z<!.>\n<!z>")},
        {"repères hors du répertoire", crlf("<!i>tête<!.><!r>A<!.><!i>x<!.>\n<!z>\n<!r>B<!.><!i>y<!.>\n<!z>\n")},
        {"valeur sans <!.>", crlf("<!r>A<!.><!i>titre\n<!t>01<!.>\n<!z>")},
        {"page finissant dans une valeur", "<!r>A<!.><!i>titre<!z>"},
    };
    for (const auto& [nom, page] : pages) {
        LitPage(page);
        ASSERT_EQ(Sauve(), Sauvegarde::Faite) << nom;
        EXPECT_EQ(Disque(), page) << nom;
        // A second save checks that the first one left the store in a state that writes the very
        // same bytes again.
        ASSERT_EQ(Sauve(), Sauvegarde::Faite) << nom;
        EXPECT_EQ(Disque(), page) << nom << " (deuxième sauvegarde)";
    }
}

TEST_F(Ecrivain, PageDuPaquetIntacte)
{
    std::string page;
    ASSERT_TRUE(LitTout(TESSALINE_PAQUET "/html/repert.htm", page));
    LitPage(page);
    EXPECT_GE(stade->NbFiches, 15);
    ASSERT_EQ(Sauve(), Sauvegarde::Faite);
    // Compared with == so that a failure does not print the whole package page twice.
    EXPECT_TRUE(Disque() == page);

    // Every card edited in every field, saved, read back as saved; twice.
    for (int tour = 0; tour < 2; ++tour) {
        // Every field but the heading is flipped: an empty field gets a two-line text and a filled
        // one is emptied. The second round flips them back, so each field changes in both rounds.
        // Leaving Rubrique alone keeps the headings where they are.
        for (int k = 1; k <= stade->NbFiches; ++k)
            for (Champ c : TousLesChamps)
                if (c != Champ::Rubrique)
                    Edite(k, c, Texte(F(k), c).empty() ? "nouveau\r\nsur deux lignes" : "");
        SauveEtRelit();
    }
}

TEST_F(Ecrivain, PageSansFinGagneSeulementLeRepereDeFin)
{
    // Pages without "<!z>": an empty page, one with no card markup, and a card with no end marker.
    // Each one must gain exactly "<!z>" at its end.
    for (const std::string& page :
         {std::string(), std::string("<HTML>\r\n<BODY>vide</BODY>"), crlf("<!r>A<!.>\n<!i>x<!.>\n")}) {
        LitPage(page);
        ASSERT_EQ(Sauve(), Sauvegarde::Faite);
        EXPECT_EQ(Disque(), page + "<!z>");
    }
}

TEST_F(Ecrivain, ChampSimpleReecritSurSaLigne)
{
    struct Cas {
        const char* ancienne;
        const char* valeur;
        const char* attendue;
    };
    // Each case gives the old field line, the new value, and the line expected. The value is
    // rewritten on its own line with the old line ending kept, CR LF or LF. An empty value drops
    // the "<BR>". A line missing "<!.>" or "<BR>" gains them. A lower-case "<br>" is kept. A value
    // running over two lines collapses onto one.
    const Cas cas[] = {
        {"<!d>ancien<!.><BR>\r\n", "nouveau", "<!d>nouveau<!.><BR>\r\n"},
        {"<!d>ancien<!.><BR>\r\n", "", "<!d><!.>\r\n"},
        {"<!d><!.>\r\n", "nouveau", "<!d>nouveau<!.><BR>\r\n"},
        {"<!d><!.>\n", "nouveau", "<!d>nouveau<!.><BR>\n"},
        {"<!d>a<!.><br>\n", "b", "<!d>b<!.><br>\n"},
        {"<!d>sur\r\ndeux lignes<!.><BR>\r\n", "une", "<!d>une<!.><BR>\r\n"},
        {"<!d>sans fin\r\n", "x", "<!d>x<!.><BR>\r\n"},
    };
    for (const auto& c : cas) {
        // Title and telephone lines surround the field, so the checks below show that its
        // neighbours are written and read back untouched.
        const std::string avant = crlf("<!r>A<!.>\n<!i>T<!.><BR>\n") + c.ancienne + crlf("<!t>1<!.><BR>\n<!z>\n");
        LitPage(avant);
        Edite(1, Champ::Description, c.valeur);
        ASSERT_EQ(Sauve(), Sauvegarde::Faite);
        EXPECT_EQ(Disque(), crlf("<!r>A<!.>\n<!i>T<!.><BR>\n") + c.attendue + crlf("<!t>1<!.><BR>\n<!z>\n"))
            << c.ancienne;
        EXPECT_EQ(F(1).Description, c.valeur);
        EXPECT_EQ(F(1).Telephone, "1");
    }
}

TEST_F(Ecrivain, LignesEmailEtPageWebRemplaceesEntieres)
{
    // The email and web lines carry the value both in the link and in the text, so these lines are
    // replaced whole rather than edited between markers.
    const std::string avant = crlf("<!r>A<!.>\n<A HREF=\"mailto:a@x.fr\"><!e>a@x.fr<!.></A><BR>\n"
                                   "<A HREF=\"mairie.htm\"><!s>mairie<!.></A>\n<!z>");
    struct Cas {
        const char* email;
        const char* site;
        const char* attendu;
    };
    // A site without a scheme links to name + ".htm", and "htt" is not taken for the start of a
    // web address. An empty value leaves bare markers, with no link and no "<BR>".
    const Cas cas[] = {
        {"b@y.fr", "https://ville.example.fr",
         "<!r>A<!.>\n<A HREF=\"mailto:b@y.fr\"><!e>b@y.fr<!.></A><BR>\n"
         "<A HREF=\"https://ville.example.fr\"><!s>https://ville.example.fr<!.></A>\n<!z>"},
        {"", "ecole", "<!r>A<!.>\n<!e><!.>\n<A HREF=\"ecole.htm\"><!s>ecole<!.></A>\n<!z>"},
        {"c@z.fr", "", "<!r>A<!.>\n<A HREF=\"mailto:c@z.fr\"><!e>c@z.fr<!.></A><BR>\n<!s><!.>\n<!z>"},
        {"d@z.fr", "htt",
         "<!r>A<!.>\n<A HREF=\"mailto:d@z.fr\"><!e>d@z.fr<!.></A><BR>\n"
         "<A HREF=\"htt.htm\"><!s>htt<!.></A>\n<!z>"},
    };
    for (const auto& c : cas) {
        LitPage(avant);
        Edite(1, Champ::Email, c.email);
        Edite(1, Champ::SiteWeb, c.site);
        ASSERT_EQ(Sauve(), Sauvegarde::Faite);
        EXPECT_EQ(Disque(), crlf(c.attendu));
    }
}

TEST_F(Ecrivain, SuppressionDeCartes)
{
    // The first card of a category whose next card has an empty heading: that
    // card takes the heading, the separator follows on the same line.
    LitPage(PageCinq());
    // Deletes A, the first card of Commerces. B, which has an empty heading, then becomes the
    // heading card.
    Supprime(1);
    SauveEtRelit();
    EXPECT_EQ(Disque(),
              Page("<FONT SIZE=5><B><CENTER><!r>Commerces<!.></CENTER></B></FONT>" + SepAlt + "\n\n"
                   + Ligne("<!i>", "B") + "<!a><!.>\n<!d><!.>\n<!t><!.>\n<!f><!.>\n<!e><!.>\n<!s><!.>\n" + Sep + "\n\n"
                   + Carte("Artisans", "C") + Carte("", "D") + Carte("Sant\xE9", "E")));

    // A card followed by a card with a heading of its own: that heading line stays whole.
    LitPage(PageCinq());
    Supprime(2);
    SauveEtRelit();
    EXPECT_EQ(Disque(),
              Page(Carte("Commerces", "A") + Carte("Artisans", "C") + Carte("", "D") + Carte("Sant\xE9", "E")));

    // The last card: "<!z>" then starts a line.
    LitPage(PageCinq());
    Supprime(5);
    SauveEtRelit();
    EXPECT_EQ(Disque(), Page(Carte("Commerces", "A") + Carte("", "B") + Carte("Artisans", "C") + Carte("", "D")));

    // Every card: the directory stays empty.
    LitPage(PageCinq());
    // The loop stops at one card. That last one is then unmarked and emptied in place, so the
    // store keeps a single empty card and the page keeps no card at all.
    while (stade->NbFiches > 1)
        Supprime(1);
    stade->FicheLue[static_cast<std::size_t>(F(1).Numero)] = false;
    F(1) = Tfiches{};
    SauveEtRelit();
    EXPECT_EQ(Disque(), Page(""));
}

TEST_F(Ecrivain, CartesNouvelles)
{
    // After card 3 of five: written whole before page card 4, which keeps its heading.
    LitPage(PageCinq());
    stade->FicheCourante = 3;
    Insere(3).Intitule = "Nouvelle";
    SauveEtRelit();
    EXPECT_EQ(Disque(),
              Page(Carte("Commerces", "A") + Carte("", "B") + Carte("Artisans", "C") + Ecrite("", "Nouvelle")
                   + Carte("", "D") + Carte("Sant\xE9", "E")));

    // A new category at the end: its own heading line and separator, before "<!z>".
    LitPage(PageCinq());
    // Insere(5) copies Santé as the category of the new card, so it is overwritten here to make a
    // category that is not on the page yet.
    Tfiches& fiche = Insere(5);
    fiche.Rubrique = "Associations";
    fiche.Intitule = "Club";
    SauveEtRelit();
    EXPECT_EQ(Disque(),
              Page(Carte("Commerces", "A") + Carte("", "B") + Carte("Artisans", "C") + Carte("", "D")
                   + Carte("Sant\xE9", "E") + Ecrite("Associations", "Club")));

    // A page of 0 bytes filled in: the card in the trailing form, then "<!z>".
    LitPage("");
    // Reading a 0-byte page leaves one empty card in slot 1, and it is filled here.
    F(1).Rubrique = "Mairie";
    F(1).Intitule = "Accueil";
    SauveEtRelit();
    EXPECT_EQ(Disque(), crlf(Ecrite("Mairie", "Accueil") + "<!z>"));
}

TEST_F(Ecrivain, TetesDeRubrique)
{
    // A card that joins the category of the card before loses its heading line
    // and the separator under it.
    LitPage(PageCinq());
    // C joins the category of B with every field flagged. D had no heading and followed C, so it
    // is moved to Commerces too, without flags, to keep the store consistent.
    F(3).Rubrique = "Commerces";
    for (Champ c : TousLesChamps)
        Modif(F(3), c) = true;
    F(4).Rubrique = "Commerces";
    SauveEtRelit();
    EXPECT_EQ(
        Disque(),
        Page(Carte("Commerces", "A") + Carte("", "B") + Carte("", "C") + Carte("", "D") + Carte("Sant\xE9", "E")));

    // A card moved back past the first of its category: it comes back whole,
    // the card it passed keeps its place.
    LitPage(PageCinq());
    // After the swap C sits in slot 2. Unmarking its page card and setting Numero to 0 makes it a
    // card the writer must write whole, now in Commerces ahead of B.
    std::swap(F(2), F(3));
    stade->FicheLue[static_cast<std::size_t>(F(2).Numero)] = false;
    F(2).Numero = 0;
    F(2).Rubrique = "Commerces";
    SauveEtRelit();
    // Index 1 is the second card read back, and the inner indices 1 and 0 are its title and
    // heading.
    EXPECT_EQ(Cartes()[1][1], "C");
    EXPECT_EQ(Cartes()[1][0], "Commerces");

    // A category renamed on its heading card.
    LitPage(PageCinq());
    F(5).Rubrique = "Santé et soins";
    // Only the heading card carries the new name, with its ModifRubrique flag set.
    F(5).ModifRubrique = true;
    SauveEtRelit();
    EXPECT_EQ(Disque(),
              Page(Carte("Commerces", "A") + Carte("", "B") + Carte("Artisans", "C") + Carte("", "D")
                   + Carte("Santé et soins", "E")));
}

// The separators the writer writes have the picture's empty alternative; the
// ones it has no reason to touch keep their bytes, either form.
TEST_F(Ecrivain, SeparationsEcritesAvecAlternative)
{
    // Card B's lines without its heading.
    const std::string corpsB = Carte("", "B").substr(std::string("<!r><!.>\n").size());
    struct Cas {
        const char* nom;
        std::string page;
        std::function<void()> change;
        std::string attendue;
    };
    const Cas cas[] = {
        {"fiche intacte, page sans alternative", PageCinq(), [this] { Edite(1, Champ::Telephone, "01"); },
         Page(Carte("Commerces", "A", "01") + Carte("", "B") + Carte("Artisans", "C") + Carte("", "D")
              + Carte("Sant\xE9", "E"))},
        {"fiche intacte, page avec alternative",
         Page(Ecrite("Commerces", "A") + Ecrite("", "B") + Ecrite("Artisans", "C")),
         [this] { Edite(2, Champ::Telephone, "02"); },
         Page(Ecrite("Commerces", "A") + Ecrite("", "B", "02") + Ecrite("Artisans", "C"))},
        {"fiche nouvelle", PageCinq(), [this] { Insere(3).Intitule = "Nouvelle"; },
         Page(Carte("Commerces", "A") + Carte("", "B") + Carte("Artisans", "C") + Ecrite("", "Nouvelle")
              + Carte("", "D") + Carte("Sant\xE9", "E"))},
        {"rubrique nouvelle", PageCinq(),
         [this] {
             Tfiches& f = Insere(5);
             f.Rubrique = "Associations";
             f.Intitule = "Club";
         },
         Page(Carte("Commerces", "A") + Carte("", "B") + Carte("Artisans", "C") + Carte("", "D")
              + Carte("Sant\xE9", "E") + Ecrite("Associations", "Club"))},
        {"tête ajoutée", PageCinq(),
         [this] {
             F(2).Rubrique = "Primeurs";
             F(2).ModifRubrique = true;
         },
         Page(Carte("Commerces", "A") + "<FONT SIZE=5><B><CENTER><!r>Primeurs<!.></CENTER></B></FONT>" + SepAlt + "\n\n"
              + corpsB + Carte("Artisans", "C") + Carte("", "D") + Carte("Sant\xE9", "E"))},
        {"tête retirée, page sans alternative", PageCinq(),
         [this] {
             F(3).Rubrique = "Commerces";
             F(3).ModifRubrique = true;
             F(4).Rubrique = "Commerces";
         },
         Page(Carte("Commerces", "A") + Carte("", "B") + Carte("", "C") + Carte("", "D") + Carte("Sant\xE9", "E"))},
        {"tête retirée, page avec alternative",
         Page(Ecrite("Commerces", "A") + Ecrite("Artisans", "C") + Ecrite("Sant\xE9", "E")),
         [this] {
             F(2).Rubrique = "Commerces";
             F(2).ModifRubrique = true;
         },
         Page(Ecrite("Commerces", "A") + Ecrite("", "C") + Ecrite("Sant\xE9", "E"))},
    };
    // Each case first saves its page unchanged, so the separators in either form must keep their
    // bytes. Only then is the change applied, saved, read back and compared with the expected
    // page.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        LitPage(c.page);
        ASSERT_EQ(Sauve(), Sauvegarde::Faite);
        EXPECT_EQ(Disque(), c.page);
        c.change();
        SauveEtRelit();
        EXPECT_EQ(Disque(), c.attendue);
    }
}

// Making the page accessible rewrites every separator of its cards at the next
// save, and nothing else: not a value that happens to hold the same text, not
// the page's head.
TEST_F(Ecrivain, RepertoireRenduAccessible)
{
    // Sep appears both in the page's head and inside a card's value, and neither of them may be
    // rewritten: only the card separators are.
    const std::string tete = crlf("<HTML><BODY>\n" + Sep + "\n");
    const std::string valeur = "Voir " + Sep;
    LitPage(tete + crlf(Carte("Commerces", "A") + Carte("", valeur) + Carte("Artisans", "C") + Fin));
    // The page needs work, so the returned Effet is marked modified and carries no message.
    const Effet effet = RendAccessible(*stade);
    EXPECT_TRUE(effet.Modifie);
    EXPECT_EQ(effet.Message, nullptr);
    SauveEtRelit();
    EXPECT_EQ(Disque(), tete + crlf(Ecrite("Commerces", "A") + Ecrite("", valeur) + Ecrite("Artisans", "C") + Fin));
    // The read done by SauveEtRelit leaves no separator flag pending.
    EXPECT_FALSE(F(1).ModifSeparation) << "a page read has nothing pending";

    // Nothing left to do: told, and nothing changes.
    const std::string avant = etat::Etat(*stade);
    // A second call on a page that is already accessible changes nothing and returns the
    // DejaAccessible message. The whole store state is compared to prove it.
    const Effet encore = RendAccessible(*stade);
    EXPECT_FALSE(encore.Modifie);
    EXPECT_STREQ(encore.Message, messages::DejaAccessible);
    EXPECT_EQ(etat::Etat(*stade), avant);

    // Hand-written cards: a separator on a field's line is given its
    // alternative too, with the field rewritten on that line.
    LitPage(crlf("<!r>A<!.>\n<!t>01<!.><BR>" + Sep + "\n<!z>"));
    // On a hand-written card the separator sits on the telephone line; the edit makes the writer
    // rewrite that line, and the separator gains its alternative with it.
    ASSERT_TRUE(RendAccessible(*stade).Modifie);
    Edite(1, Champ::Telephone, "02");
    SauveEtRelit();
    EXPECT_EQ(Disque(), crlf("<!r>A<!.>\n<!t>02<!.><BR>" + SepAlt + "\n<!z>"));
}

TEST_F(Ecrivain, ValeursSurPlusieursLignesReecritesDeuxFois)
{
    LitPage(crlf("<!r>A<!.>\n<!a>1 rue Basse<!.><BR>\n<!t>01<!.><BR>\n<!z>"));
    // The value holds CR LF between its lines. The second edit then replaces a value that already
    // spans several lines, one the writer wrote itself.
    Edite(1, Champ::Adresse, "2 rue Haute\r\nBâtiment B\r\n45000 Ville");
    SauveEtRelit();
    Edite(1, Champ::Adresse, "3 place\r\ndu Marché");
    SauveEtRelit();
    EXPECT_EQ(Disque(), crlf("<!r>A<!.>\n<!a>3 place\ndu Marché<!.><BR>\n<!t>01<!.><BR>\n<!z>"));
}

TEST_F(Ecrivain, ChampAbsentDeLaPageNEstPasPerdu)
{
    LitPage(crlf("<!r>Mairie<!.>\n<!i>Accueil<!.><BR>\n<!z>"));
    // The page has no telephone line. The value must still be saved and read back, and the title
    // is kept as it was.
    Edite(1, Champ::Telephone, "01 99 00 00 00");
    SauveEtRelit();
    EXPECT_EQ(F(1).Telephone, "01 99 00 00 00");
    EXPECT_EQ(F(1).Intitule, "Accueil");
}

TEST_F(Ecrivain, EnregistrerSous)
{
    const std::string page = PageCinq();
    LitPage(page);
    Edite(2, Champ::Telephone, "02");
    const std::string autre = (dossier / "copie.htm").string();
    // With SauveSous set, the save goes to FichierSauveSous. Afterwards FichierSource points there
    // and SauveSous is cleared, while the page first read stays as it was.
    stade->FichierSauveSous = autre;
    stade->SauveSous = true;
    SauveEtRelit();
    EXPECT_EQ(Disque(autre),
              Page(Carte("Commerces", "A") + Carte("", "B", "02") + Carte("Artisans", "C") + Carte("", "D")
                   + Carte("Sant\xE9", "E")));
    EXPECT_EQ(stade->FichierSource, autre);
    EXPECT_FALSE(stade->SauveSous);
    EXPECT_EQ(Disque((dossier / "html" / "repert.htm").string()), page);
    // temp.htm, at the path CheminTemporaire gives, ends up with the same bytes as the new file.
    EXPECT_EQ(Disque(CheminTemporaire(*stade)), Disque(autre));
}

// temp.htm holds the bytes of the last save, and those only: written over the
// one before in place, a shorter page leaves nothing of a longer one behind.
TEST_F(Ecrivain, TempHtmTientLaDerniereSauvegarde)
{
    LitPage(PageCinq());
    // 3000 characters make the page longer than the next save will be. The shorter save must leave
    // temp.htm equal to the page, with no tail left over.
    Edite(1, Champ::Description, std::string(3000, 'x'));
    SauveEtRelit();
    EXPECT_EQ(Disque(CheminTemporaire(*stade)), Disque());
    Edite(1, Champ::Description, "court");
    SauveEtRelit();
    EXPECT_EQ(Disque(CheminTemporaire(*stade)), Disque());
    EXPECT_EQ(F(1).Description, "court");
}

TEST_F(Ecrivain, EchecsNeChangentRien)
{
    const std::string page = PageCinq();
    // Runs one failing save. Each case reads the page, flags a telephone edit, breaks one thing
    // with prepare, and expects Echec with exactly one alert of the given kind. The enregistre
    // field must keep JumeauAbsent, the page on disk must stay as it was, the edit and its flag
    // must still be in the store, and SauveSous and FichierSource must be unchanged.
    const auto essaie = [&](const char* nom, auto prepare, InterfaceEditeur::Alerte alerte) {
        SCOPED_TRACE(nom);
        LitPage(page);
        stade->SauveSous = false;
        Edite(1, Champ::Telephone, "99");
        prepare();
        // A copy of the store taken before the save, so the save-as settings can be compared after
        // the failure.
        const Tstade avant = *stade;
        editeur.alertes.clear();
        // Preset to JumeauAbsent, so the check below catches the save setting it to anything else.
        editeur.enregistre = JumeauAbsent;
        EXPECT_EQ(Sauve(), Sauvegarde::Echec);
        ASSERT_EQ(editeur.alertes.size(), 1u);
        EXPECT_EQ(editeur.alertes[0].first, alerte);
        EXPECT_EQ(editeur.enregistre, JumeauAbsent);
        EXPECT_EQ(Disque((dossier / "html" / "repert.htm").string()), page);
        EXPECT_EQ(stade->Fiches[1].Telephone, "99");
        EXPECT_TRUE(stade->Fiches[1].ModifTelephone);
        EXPECT_EQ(stade->SauveSous, avant.SauveSous);
        EXPECT_EQ(stade->FichierSource, avant.FichierSource);
    };
    essaie(
        "dossier de la cible absent",
        [&] {
            stade->FichierSauveSous = (dossier / "absent" / "x.htm").string();
            stade->SauveSous = true;
        },
        InterfaceEditeur::Alerte::NePeutCreer);
    essaie(
        "un dossier à la place de la cible",
        [&] {
            std::filesystem::create_directories(dossier / "dossier.htm");
            stade->FichierSauveSous = (dossier / "dossier.htm").string();
            stade->SauveSous = true;
        },
        InterfaceEditeur::Alerte::NePeutCreer);
    essaie(
        "fichier temporaire impossible", [&] { stade->RepertoireAppli = (dossier / "absent").string(); },
        InterfaceEditeur::Alerte::NePeutCreer);
    // The previous case changed RepertoireAppli inside its prepare, and essaie does not restore
    // it, so it is put back here before the temp.htm cases.
    stade->RepertoireAppli = dossier.string();
    // temp.htm is written over in place: a folder or a read-only file in its
    // place stops the save as a file that cannot be created does.
    const auto temp = dossier / "temp.htm";
    // temp.htm is removed first, so a directory can be created where the file goes.
    std::filesystem::remove(temp);
    std::filesystem::create_directories(temp);
    essaie(
        "un dossier à la place de temp.htm", [] {}, InterfaceEditeur::Alerte::NePeutCreer);
    std::filesystem::remove(temp);
    ASSERT_TRUE(EcritTout(temp.string(), "ancien"));
    // With read permission only, temp.htm cannot be written over in place.
    std::filesystem::permissions(temp, std::filesystem::perms::owner_read);
    essaie(
        "temp.htm en lecture seule", [] {}, InterfaceEditeur::Alerte::NePeutCreer);
    // Write permission is restored for the next cases, and the "ancien" content shows the failed
    // save left the file untouched.
    std::filesystem::permissions(temp, std::filesystem::perms::owner_all);
    EXPECT_EQ(Disque(temp.string()), "ancien");
    // A source page that cannot be read stops an ordinary save with NePeutOuvrir; the next test
    // shows save-as goes ahead in the same case.
    essaie(
        "page illisible", [&] { stade->FichierSource = (dossier / "absente.htm").string(); },
        InterfaceEditeur::Alerte::NePeutOuvrir);
}

TEST_F(Ecrivain, EnregistrerSousDUnePageIllisibleGardeLesFiches)
{
    LitPage(PageCinq());
    Edite(2, Champ::Fax, "03");
    const auto attendu = Cartes();
    // The source page no longer exists, yet save-as succeeds and the cards read back from the new
    // file equal the edited store.
    stade->FichierSource = (dossier / "disparue.htm").string();
    stade->FichierSauveSous = (dossier / "sauvee.htm").string();
    stade->SauveSous = true;
    ASSERT_EQ(Sauve(), Sauvegarde::Faite);
    EXPECT_EQ(Cartes(), attendu);
}

TEST_F(Ecrivain, PageModifieeSurLeDisqueDepuisLaLecture)
{
    const std::string page = PageCinq();
    LitPage(page);
    Edite(3, Champ::Telephone, "04");
    const std::string modifiee = Page(Carte("Commerces", "Ajoutée à la main") + Carte("", "A") + Carte("", "B")
                                      + Carte("Artisans", "C") + Carte("", "D") + Carte("Sant\xE9", "E"));
    // The page on disk changes after it was read, with a card added before A.
    EcritPage(modifiee);

    editeur.reponseRemplacement = false;
    // Declining the replacement abandons the save after exactly one question. The disk keeps the
    // other version and the edit stays pending.
    EXPECT_EQ(Sauve(), Sauvegarde::Abandonnee);
    EXPECT_EQ(editeur.questions, 1);
    EXPECT_EQ(Disque(), modifiee);
    EXPECT_TRUE(F(3).ModifTelephone);

    editeur.reponseRemplacement = true;
    // The expected bytes are built from the page as it was read, not from the one now on disk, so
    // accepting writes the store's version over the other one.
    const std::string attendu = ConstruitPage(*stade, page);
    SauveEtRelit();
    EXPECT_EQ(Disque(), attendu);
    EXPECT_EQ(F(3).Telephone, "04");
}

// Pages made of random pieces of markup: reading and saving without a change
// gives the same bytes whenever the page has its "<!z>", and never crashes.
TEST_F(Ecrivain, PagesAleatoires)
{
    const char* morceaux[] = {"<!r>", "<!.>", "<!i>", "<!a>",  "<!d>", "<!t>", "<!f>",
                              "<!e>", "<!s>", "<!z>", "<!x>",  "<!",   "<",    ">",
                              "\r\n", "\n",   "\r",   "texte", "é",    "<BR>", "<FONT SIZE=5><B><CENTER>",
                              "</A>", " "};
    // The fixed seed makes every run try the same 400 pages, each made of 0 to 39 pieces.
    std::mt19937 alea(1234);
    for (int essai = 0; essai < 400; ++essai) {
        std::string page;
        const int n = static_cast<int>(alea() % 40);
        for (int k = 0; k < n; ++k)
            page += morceaux[alea() % std::size(morceaux)];
        LitPage(page);
        ASSERT_EQ(Sauve(), Sauvegarde::Faite) << page;
        // A page holding "<!z>" must come back exactly; without it, the save only adds "<!z>" at
        // the end, as PageSansFinGagneSeulementLeRepereDeFin shows.
        if (page.find("<!z>") != std::string::npos)
            ASSERT_EQ(Disque(), page);
        else
            ASSERT_EQ(Disque(), page + "<!z>");
    }
}

} // namespace
