#include "Banc.h"

using namespace tessaline;
using banc::crlf;

namespace {

// Written by hand: headings, lines and fields as a person leaves them.
const std::string PageTroisManuscrite = crlf("<HTML><BODY>\n"
                                             "<FONT SIZE=5><B><CENTER><!r>Commerces<!.></CENTER></B></FONT>\n"
                                             "<IMG SRC=\"ligne.gif\" BORDER=0 WIDTH=\"100%\" HEIGHT=4>\n"
                                             "<!i>Boulangerie<!.><BR>\n"
                                             "<!a>1 rue Haute\n2e étage<!.><BR>\n"
                                             "<!d><!.>\n"
                                             "<!t>01 99 00 00 01<!.><BR>\n"
                                             "<!f><!.>\n"
                                             "<A HREF=\"mailto:pain@example.fr\"><!e>pain@example.fr<!.></A><BR>\n"
                                             "<A HREF=\"boulange.htm\"><!s>boulange<!.></A>\n"
                                             "<IMG SRC=\"ligne.gif\" BORDER=0 WIDTH=\"100%\" HEIGHT=4>\n"
                                             "\n"
                                             "<!r><!.>\n"
                                             "<!t>01 99 00 00 02<!.><BR>\n"
                                             "<FONT SIZE=5><B><CENTER><!r>Artisans<!.></CENTER></B></FONT>\n"
                                             "<!i><B>Menuisier</B><!.><BR>\n"
                                             "<!z>\n"
                                             "</BODY></HTML>\n");

class Lecteur : public banc::Banc { };

TEST_F(Lecteur, CartesCategoriesEtPositions)
{
    EcritPage(PageTroisManuscrite);
    Lit();
    ASSERT_EQ(stade->NbFiches, 3);
    EXPECT_EQ(stade->FicheCourante, 1);
    EXPECT_EQ(F(1).Rubrique, "Commerces");
    EXPECT_EQ(F(1).Intitule, "Boulangerie");
    EXPECT_EQ(F(1).Adresse, "1 rue Haute\r\n2e étage");
    EXPECT_EQ(F(1).Email, "pain@example.fr");
    EXPECT_EQ(F(1).SiteWeb, "boulange");
    EXPECT_TRUE(F(1).TeteRubrique);
    // A card without a title reads "Aucun"; an empty heading continues the category.
    EXPECT_EQ(F(2).Intitule, "Aucun");
    EXPECT_EQ(F(2).Rubrique, "Commerces");
    EXPECT_FALSE(F(2).TeteRubrique);
    EXPECT_EQ(F(3).Intitule, "<B>Menuisier</B>");
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(F(k).Numero, k);
        EXPECT_TRUE(stade->FicheLue[static_cast<std::size_t>(k)]);
    }
    EXPECT_EQ(editeur.rubriques, (std::vector<std::string>{"Commerces", "Artisans"}));
    EXPECT_EQ(editeur.debut, DebutCouvre);
    EXPECT_EQ(editeur.fin, JumeauAbsent);
    EXPECT_EQ(editeur.enregistre, EnregistreCouvre);
    EXPECT_EQ(editeur.bips, 0);
}

TEST_F(Lecteur, PageSansCarteDonneUneCarteVide)
{
    for (const std::string& page : {std::string(), std::string("<HTML>rien</HTML>"), std::string("<!z>")}) {
        F(1).Intitule = "reste";
        EcritPage(page);
        Lit();
        EXPECT_EQ(stade->NbFiches, 1) << page;
        EXPECT_EQ(Cartes(), (std::vector<std::array<std::string, 8>>{{}})) << page;
        EXPECT_TRUE(editeur.rubriques.empty());
        EXPECT_EQ(editeur.fin, FinCouvre);
    }
}

TEST_F(Lecteur, PremiereCarteSansTeteEstVide)
{
    EcritPage("<!r><!.><!i>Mairie<!.><!r>Ecoles<!.><!r>Commerces<!.><!r>Ecoles<!.>");
    Lit();
    EXPECT_EQ(F(1).Rubrique, "VIDE");
    EXPECT_TRUE(F(1).TeteRubrique);
    // The same heading twice is one entry: the list names the categories the cards hold.
    EXPECT_EQ(editeur.rubriques, (std::vector<std::string>{"VIDE", "Ecoles", "Commerces"}));
}

TEST_F(Lecteur, CeQuiNEstPasUnRepere)
{
    EcritPage("<!DOCTYPE html><!-- <!R> --><!r>A<!.><!i>x<!-- c --><!X>y<!b>z<!.>");
    Lit();
    ASSERT_EQ(stade->NbFiches, 1);
    EXPECT_EQ(F(1).Intitule, "x<!-- c --><!X>y<!b>z");
}

TEST_F(Lecteur, CasMalformes)
{
    // A page ending inside a value keeps every byte of it.
    EcritPage("<!r>A<!.><!i>Fin sans repère");
    Lit();
    EXPECT_EQ(F(1).Intitule, "Fin sans repère");

    // A field before the first card reaches no card, and not the clipboard.
    F(0).Intitule = "presse-papiers";
    EcritPage("<!i>orphelin<!.><!r>A<!.><!i>x<!.>");
    Lit();
    EXPECT_EQ(F(0).Intitule, "presse-papiers");
    EXPECT_EQ(F(1).Intitule, "x");

    // "<!z>" ends the directory: markers in the tail are not cards.
    EcritPage("<!r>A<!.><!i>x<!.><!z><!r>B<!.><!i>y<!.><!z>");
    Lit();
    EXPECT_EQ(stade->NbFiches, 1);

    // A page ending in "<br>" or "</a>" without a line end makes no phantom card or field.
    EcritPage("<!r>A<!.><!i>x<!.><BR>\r\n<!a>rue<!.></a>");
    Lit();
    EXPECT_EQ(stade->NbFiches, 1);
    EXPECT_EQ(F(1).Adresse, "rue");
    EcritPage("<!r>A<!.><!a>rue<!.><br>");
    Lit();
    EXPECT_EQ(stade->NbFiches, 1);
    EXPECT_EQ(F(1).Adresse, "rue");
}

TEST_F(Lecteur, PageIntrouvable)
{
    // At start the store is empty: one empty card, slot 0 current.
    stade->FichierSource = (dossier / "absente.htm").string();
    Lit();
    EXPECT_EQ(editeur.bips, 1);
    EXPECT_EQ(stade->NbFiches, 1);
    EXPECT_EQ(stade->FicheCourante, 0);
    EXPECT_EQ(editeur.enregistre, EnregistreCouvre);

    // After another page was read, its cards stay and their categories are listed again.
    stade->FichierSource = (dossier / "html" / "repert.htm").string();
    EcritPage(PageTroisManuscrite);
    Lit();
    stade->FicheCourante = 2;
    stade->FichierSource = (dossier / "absente.htm").string();
    Lit();
    EXPECT_EQ(stade->NbFiches, 3);
    EXPECT_EQ(stade->FicheCourante, 2);
    EXPECT_EQ(editeur.rubriques, (std::vector<std::string>{"Commerces", "Artisans"}));
}

// A failed read keeps what the store held: an edit keeps its flag and the save
// indicator is left alone, and the twins are as the card shown puts them (the
// reset's own placement is for a page read).
TEST_F(Lecteur, EchecGardeLesModifications)
{
    EcritPage(PageTroisManuscrite);
    Lit();
    stade->FicheCourante = 3;
    F(3).Fax = "03";
    F(3).ModifFax = true;
    editeur.enregistre = JumeauAbsent;
    editeur.debut = editeur.fin = -1;
    const int affichages = editeur.affichages;
    stade->FichierSource = (dossier / "absente.htm").string();
    Lit(true);
    EXPECT_EQ(editeur.bips, 1);
    EXPECT_EQ(stade->FicheCourante, 3);
    EXPECT_TRUE(F(3).ModifFax);
    EXPECT_EQ(F(3).Fax, "03");
    EXPECT_EQ(editeur.enregistre, JumeauAbsent);
    EXPECT_EQ(editeur.debut, -1);
    EXPECT_EQ(editeur.fin, -1);
    EXPECT_EQ(editeur.affichages, affichages + 1);
}

// Whatever page is read back, the current card is one the store holds.
TEST_F(Lecteur, CarteCouranteDansLeStore)
{
    EcritPage(PageTroisManuscrite);
    Lit();
    stade->FicheCourante = 3;
    LitOctets(*stade, editeur, crlf("<!r>A<!.>\n<!i>seule<!.>\n<!z>\n"), false);
    EXPECT_EQ(stade->NbFiches, 1);
    EXPECT_EQ(stade->FicheCourante, 1);
    LitOctets(*stade, editeur, PageTroisManuscrite, false);
    EXPECT_EQ(stade->FicheCourante, 1);
    // Slot 0 (the clipboard, shown after a failed start) is no card of a page read.
    stade->FicheCourante = 0;
    LitOctets(*stade, editeur, PageTroisManuscrite, false);
    EXPECT_EQ(stade->FicheCourante, 1);
}

TEST_F(Lecteur, PlusDeMilleCartes)
{
    std::string page = "<HTML>";
    for (int k = 1; k <= 1003; ++k)
        page += "<!r>R<!.><!i>carte " + std::to_string(k) + "<!.>\r\n";
    page += "<!z></HTML>";
    EcritPage(page);
    Lit();
    EXPECT_EQ(stade->NbFiches, CapaciteFiches);
    EXPECT_EQ(F(1000).Intitule, "carte 1000");
    EXPECT_EQ(stade->FichesNonChargees, 3);
    ASSERT_EQ(editeur.alertes.size(), 1u);
    EXPECT_EQ(editeur.alertes[0].first, InterfaceEditeur::Alerte::FichesNonChargees);

    // The cards past the capacity stay on the page, before and after an edit.
    ASSERT_EQ(Sauve(), Sauvegarde::Faite);
    EXPECT_TRUE(Disque() == page);
    F(1000).Intitule = "modifiée";
    F(1000).ModifIntitule = true;
    F(1).Intitule = "première";
    F(1).ModifIntitule = true;
    ASSERT_EQ(Sauve(), Sauvegarde::Faite);
    std::string attendu = page;
    attendu.replace(attendu.find("carte 1000<!.>"), 14, "modifiée<!.><BR>");
    attendu.replace(attendu.find("carte 1<!.>"), 11, "première<!.><BR>");
    EXPECT_TRUE(Disque() == attendu);
}

TEST_F(Lecteur, DrapeauxEffacesEtPositionGardee)
{
    EcritPage(PageTroisManuscrite);
    Lit();
    stade->FicheCourante = 3;
    F(2).ModifFax = true;
    Lit(false);
    EXPECT_EQ(stade->FicheCourante, 3);
    EXPECT_FALSE(F(2).ModifFax);
}

} // namespace
