/*
 * Checks how a labelled field is printed as text lines and how a whole card becomes a sheet.
 * ImprimeChamp drops tags and splits on CR or CRLF, but not on a lone LF. It wraps each piece by
 * characters: up to 68 fit, and a longer piece breaks after a space standing in columns 55 to 68,
 * or else after 55 characters. Every line after the first starts with the 16-space indent.
 * LignesFiche prints the current card's fields, decoded from the page's encoding, below blank
 * lines.
 */
#include "store/Encodage.h"
#include "store/FicheImprimee.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tessaline;

namespace {

using Lignes = std::vector<std::string>;

// Indent of every continuation line, as wide as a label such as "  Description : ", so that
// wrapped values line up under the first.
const std::string Retrait(16, ' ');

} // namespace

TEST(ImprimeChamp, Description95Caracteres)
{
    // Columns count characters, not the bytes of their UTF-8.
    const std::string texte = "  Description : Pain, viennoiseries et pâtisseries maison, ouvert "
                              "tous les jours sauf le lundi.\r\nLivraison à domicile.";
    const Lignes attendu = {
        "  Description : Pain, viennoiseries et pâtisseries maison, ouvert ",
        Retrait + "tous les jours sauf le lundi.",
        Retrait + "Livraison à domicile.",
    };
    std::u32string premiere;
    ASSERT_TRUE(DepuisUtf8(attendu[0], premiere));
    // The first line ends on the space after "ouvert", the last space within column 68, so the
    // wrap breaks there and keeps that space at the line's end.
    EXPECT_EQ(premiere.size(), 66u);
    EXPECT_EQ(ImprimeChamp(texte), attendu);
}

TEST(ImprimeChamp, Cas)
{
    // With a 16-character label, 52 characters of value reach column 68 exactly, the widest line
    // that stays whole.
    const std::string label = "  Adresse     : "; // 16 characters
    const std::string x52(52, 'x');
    struct Cas {
        const char* nom;
        std::string valeur;
        Lignes attendu;
    };
    // For example, "69 sans espace" has 16 + 53 = 69 characters and no space, so it is cut at 55:
    // the label, 39 x, then 13 x and the y on the next line.
    const Cas cas[] = {
        {"68 caracteres tiennent", x52, {label + x52}},
        {"69 sans espace coupe apres 55",
         x52 + "y",
         {label + std::string(39, 'x'), Retrait + std::string(13, 'x') + "y"}},
        {"espace en colonne 68", std::string(51, 'x') + " zz", {label + std::string(51, 'x') + " ", Retrait + "zz"}},
        {"espace en colonne 55",
         std::string(38, 'x') + " " + std::string(20, 'z'),
         {label + std::string(38, 'x') + " ", Retrait + std::string(20, 'z')}},
        {"espace avant 55 ignore",
         std::string(37, 'x') + " " + std::string(20, 'z'),
         {label + std::string(37, 'x') + " " + "z", Retrait + std::string(19, 'z')}},
        {"deux lignes", "1 rue Haute\r\n31000 Ville", {label + "1 rue Haute", Retrait + "31000 Ville"}},
        {"CR seul", "a\rb", {label + "a", Retrait + "b"}},
        {"LF seul reste dans la ligne", "a\nb", {label + "a\nb"}},
        {"CR final", "a\r", {label + "a"}},
        {"CR LF final", "a\r\n", {label + "a"}},
        {"ligne vide au milieu", "a\r\n\r\nb", {label + "a", Retrait, Retrait + "b"}},
        {"valeur vide", "", {label}},
        {"balises", "<B>Pain</B> frais", {label + "Pain frais"}},
        {"inferieur seul", "a < b", {label + "a < b"}},
        {"balise sur deux lignes", "a<br\r\n>b", {label + "ab"}},
        {"superieur avant la balise", "a > b <i>c</i>", {label + "a > b c"}},
        {"superieur puis inferieur", "x>y<", {label + "x>y<"}},
        {"lignes du CR non coupees",
         "court\r\n" + std::string(100, 'w'),
         {label + "court", Retrait + std::string(100, 'w')}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(ImprimeChamp(label + c.valeur), c.attendu) << c.nom;
}

TEST(ImprimeChamp, CheminLongSansEspace)
{
    // Each piece is wrapped in turn: 55, then 55 and the remaining 57 after the indent.
    const std::string chemin = "C:" + std::string(149, 'd');
    // The 151-character value takes 39 characters after the 16-character label to reach 55; the
    // 112 left wrap as 55, then 57, which fits within 68.
    const Lignes lignes = ImprimeChamp("  Fichier     : " + chemin);
    ASSERT_EQ(lignes.size(), 3u);
    EXPECT_EQ(lignes[0], "  Fichier     : C:" + std::string(37, 'd'));
    EXPECT_EQ(lignes[1], Retrait + std::string(55, 'd'));
    EXPECT_EQ(lignes[2], Retrait + std::string(57, 'd'));
}

TEST(ImprimeChamp, PlusDeDixLignesToutesImprimees)
{
    std::string valeur;
    Lignes attendu = {"  Description : 0"};
    for (int i = 1; i < 15; ++i) {
        valeur += "\r\n" + std::to_string(i);
        attendu.push_back(Retrait + std::to_string(i));
    }
    EXPECT_EQ(ImprimeChamp("  Description : 0" + valeur), attendu);

    // A first line that wraps past the tenth line keeps all its pieces too.
    const Lignes longue = ImprimeChamp(std::string(55 * 12, 'q'));
    // 660 characters with no label wrap as twelve 55-character pieces, and none is dropped after
    // the tenth line.
    ASSERT_EQ(longue.size(), 12u);
    EXPECT_EQ(longue[11], Retrait + std::string(55, 'q'));
}

TEST(LignesFiche, FeuilleComplete)
{
    auto stade = std::make_unique<Tstade>();
    stade->FichierSource = ".\\html\\repert.htm";
    stade->NbFiches = 27;
    stade->FicheCourante = 3;
    Tfiches& f = stade->Fiches[3];
    f.Rubrique = "Commerces";
    f.Intitule = "<B>Boulangerie</B>";
    f.Adresse = "1 rue Haute\r\n31000 Ville";
    f.Telephone = "05 61 00 00 00";
    f.SiteWeb = "http://pain.fr";
    // This field belongs to another card and must not show: only the card at FicheCourante is
    // printed.
    stade->Fiches[1].Fax = "pas la courante";

    // Fifteen one-space lines head the sheet; the loop then puts two such lines before every entry
    // but the first.
    Lignes attendu(15, " ");
    const Lignes entrees[] = {
        {"  Fichier     : .\\html\\repert.htm"},
        {"  Fiche n°    :  3/27"},
        {"  Rubrique    : Commerces"},
        {"  Intitule    : Boulangerie"},
        {"  Adresse     : 1 rue Haute", Retrait + "31000 Ville"},
        {"  Description : "},
        {"  Telephone   : 05 61 00 00 00"},
        {"  Fax         : "},
        {"  E-Mail      : "},
        {"  Site Web    : http://pain.fr"},
    };
    for (const auto& entree : entrees) {
        if (&entree != &entrees[0])
            attendu.insert(attendu.end(), {" ", " "});
        attendu.insert(attendu.end(), entree.begin(), entree.end());
    }
    // The number line shows the "3/27" passed in.
    EXPECT_EQ(LignesFiche(*stade, "3/27"), attendu);
}

// The sheet is text: a page's values decoded as the fields show them, whatever
// its encoding, and the path as the program holds it (UTF-8), accents included.
TEST(LignesFiche, TexteDecodeEtCheminAccentue)
{
    auto stade = std::make_unique<Tstade>();
    stade->FichierSource = "/home/jos\xC3\xA9/\xC3\x89t\xC3\xA9/repert.htm";
    stade->NbFiches = 1;
    stade->FicheCourante = 1;
    const std::pair<Encodage, std::string> pages[] = {
        {Encodage::Windows1252, "Caf\xE9 &amp; cr&egrave;me &#9742; <B>\x80</B>"},
        {Encodage::Utf8, "Caf\xC3\xA9 &amp; cr\xC3\xA8me \xE2\x98\x8E <B>&euro;</B>"},
    };
    for (const auto& [encodage, intitule] : pages) {
        stade->EncodagePage.Choisi = encodage;
        stade->Fiches[1].Intitule = intitule;
        const Lignes lignes = LignesFiche(*stade, "1/1");
        // Index 15 is the Fichier line just after the blank head, and 24 is Intitule, after the
        // number and Rubrique lines and their blank pairs. Both encodings give the same text: tags
        // drop and &amp; stays as written.
        EXPECT_EQ(lignes[15], "  Fichier     : /home/josé/Été/repert.htm");
        EXPECT_EQ(lignes[24], "  Intitule    : Café &amp; crème ☎ €");
    }
    // Columns count characters: 52 accented letters after the label fit in 68.
    const std::string e52 = [] {
        std::string r;
        // Each "é" takes two UTF-8 bytes, so 104 bytes of value still fit on one line because only
        // characters are counted.
        for (int i = 0; i < 52; ++i)
            r += "\xC3\xA9";
        return r;
    }();
    EXPECT_EQ(ImprimeChamp("  Intitule    : " + e52), Lignes{"  Intitule    : " + e52});
}
