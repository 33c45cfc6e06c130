// Hand-written pages that put several markers on one line (found by fuzzing).
// Rewriting a field, deleting or inserting a card next to such a line used to
// take the neighbouring field, card or "<!z>" along with it.

#include "Banc.h"

#include "store/Operations.h"

using namespace tessaline;

namespace {

class PagesManuscrites : public banc::Banc {
protected:
    void LitPage(const std::string& page)
    {
        EcritPage(page);
        Lit();
    }
    void Edite(int k, Champ champ, const std::string& valeur)
    {
        Texte(F(k), champ) = valeur;
        Modif(F(k), champ) = true;
    }
    std::string Champ_(int k, Champ champ) { return Texte(F(k), champ); }
};

TEST_F(PagesManuscrites, LaFinDuRepertoireSurLaLigneDUnChamp)
{
    // "<!z>" right after the title's "<!.>": the rewritten title kept the rest
    // of its line, "<!z>" included, and the card added after it went into the
    // page tail, gone from the store at the read-back.
    LitPage("<HTML>\r\n<!r>A<!.>\r\n<!i>x<!.><BR><!z>\r\n</HTML>\r\n");
    Edite(1, Champ::Intitule, "y");
    NouvelleRubrique(*stade, "B");
    F(2).Intitule = "Nouvelle";
    SauveEtRelit();
    ASSERT_EQ(stade->NbFiches, 2);
    const std::string fin = "<!z>\r\n</HTML>\r\n";
    EXPECT_EQ(Disque().substr(Disque().size() - fin.size()), fin);
}

TEST_F(PagesManuscrites, DeuxChampsSurUneLigne)
{
    LitPage("<!r>A<!.>\r\n<!i>x<!.><BR><!t>01<!.><BR>\r\n<A HREF=\"mailto:m@x.fr\"><!e>m@x.fr<!.></A><BR>"
            "<A HREF=\"s.htm\"><!s>s<!.></A>\r\n<!z>\r\n");
    struct Cas {
        const char* nom;
        Champ champ;
        const char* valeur;
    };
    const Cas cas[] = {
        {"le titre, le téléphone suit", Champ::Intitule, "y"},
        {"le téléphone, après le titre", Champ::Telephone, "02"},
        {"l'e-mail, la page web suit", Champ::Email, "n@x.fr"},
        {"la page web, après l'e-mail", Champ::SiteWeb, "http://x.fr"},
        {"un champ vidé", Champ::Intitule, ""},
    };
    for (const Cas& c : cas) {
        Edite(1, c.champ, c.valeur);
        SauveEtRelit();
        EXPECT_EQ(Champ_(1, c.champ), c.valeur) << c.nom;
    }
    EXPECT_EQ(Champ_(1, Champ::Telephone), "02");
    EXPECT_EQ(Champ_(1, Champ::Email), "n@x.fr");
    EXPECT_EQ(Champ_(1, Champ::SiteWeb), "http://x.fr");

    // Both fields of one line at once.
    Edite(1, Champ::Intitule, "t");
    Edite(1, Champ::Telephone, "03");
    SauveEtRelit();
    EXPECT_EQ(Champ_(1, Champ::Telephone), "03");
}

TEST_F(PagesManuscrites, EMailSurLaLigneDuFax)
{
    LitPage("<!r>A<!.>\r\n<!f>01<!.><BR><A HREF=\"mailto:m@x.fr\"><!e>m@x.fr<!.></A><BR>\r\n<!z>");
    Edite(1, Champ::Email, "n@x.fr");
    SauveEtRelit();
    EXPECT_EQ(Champ_(1, Champ::Fax), "01");
}

TEST_F(PagesManuscrites, CartesSurUneLigne)
{
    const std::string page = "<!r>A<!.><!i>a<!.><!r>B<!.><!i>b<!.><!r><!.><!i>c<!.>\r\n<!z>";

    // Deleting a card took back the line before its "<!r>", the card before's title included.
    LitPage(page);
    stade->FicheCourante = 2;
    SupprimeLaFiche(*stade);
    SauveEtRelit();
    EXPECT_EQ(Champ_(1, Champ::Intitule), "a");

    // An inserted card took that title along after itself.
    LitPage(page);
    stade->FicheCourante = 1;
    InsereFiche(*stade);
    F(2).Intitule = "n";
    SauveEtRelit();
    ASSERT_EQ(stade->NbFiches, 4);
    EXPECT_EQ(Champ_(1, Champ::Intitule), "a");
    EXPECT_EQ(Champ_(2, Champ::Intitule), "n");

    // Moving a card, whose heading then changes.
    LitPage(page);
    stade->FicheCourante = 3;
    DecalerAGauche(*stade);
    SauveEtRelit();
    EXPECT_EQ(Champ_(2, Champ::Intitule), "c");
    EXPECT_EQ(Champ_(3, Champ::Intitule), "b");
}

TEST_F(PagesManuscrites, TeteSuivieDUnChampSurSaLigne)
{
    // A card that joins the category before: its heading line gave way to
    // "<!r><!.>" with the rest of the line, and the title on it.
    LitPage("<!r>A<!.>\r\n<!i>a<!.>\r\n<!r>B<!.><!i>b<!.>\r\n<!z>");
    F(2).Rubrique = "A";
    MarqueFiche(*stade, 2);
    SauveEtRelit();
    EXPECT_EQ(Champ_(2, Champ::Intitule), "b");

    // A heading without its "<!.>": a new category name skipped the title's marker.
    LitPage("<!r>A<!i>a<!.>\r\n<!r><!i>b<!.>\r\n<!z>");
    F(1).Rubrique = "C";
    F(1).ModifRubrique = true;
    F(2).Rubrique = "D";
    F(2).ModifRubrique = true;
    SauveEtRelit();
    EXPECT_EQ(Champ_(1, Champ::Intitule), "a");
    EXPECT_EQ(Champ_(2, Champ::Intitule), "b");
}

} // namespace
