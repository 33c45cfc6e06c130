#include "store/EditeurMuet.h"
#include "store/Encodage.h"
#include "store/Lecteur.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tessaline;
using Raison = EncodageLu::Raison;

TEST(EncodageDeLaPage, Table)
{
    const std::string corps = "<!r>Commerces<!.>\r\n<!i>Caf\xC3\xA9<!.>\r\n<!z>";
    const struct {
        const char* nom;
        std::string page;
        Encodage choisi;
        Raison pourquoi;
        const char* declaration;
    } cas[] = {
        {"bom", "\xEF\xBB\xBF<html><meta charset=iso-8859-1>" + corps, Encodage::Utf8, Raison::Bom, ""},
        {"charset guillemets", "<head><meta charset=\"utf-8\"></head>" + corps, Encodage::Utf8, Raison::Declare,
         "utf-8"},
        {"charset apostrophes", "<META CHARSET='UTF-8'/>" + corps, Encodage::Utf8, Raison::Declare, "UTF-8"},
        {"charset nu", "<meta charset=utf8>" + corps, Encodage::Utf8, Raison::Declare, "utf8"},
        {"http-equiv", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">" + corps,
         Encodage::Utf8, Raison::Declare, "UTF-8"},
        {"http-equiv contenu avant", "<Meta Content='text/html;Charset=\"utf-8\"' HTTP-EQUIV=content-type>" + corps,
         Encodage::Utf8, Raison::Declare, "utf-8"},
        {"iso-8859-1", "<meta http-equiv=Content-Type content=\"text/html; charset=iso-8859-1\">" + corps,
         Encodage::Windows1252, Raison::Declare, "iso-8859-1"},
        {"latin1", "<meta charset=\" Latin1 \">" + corps, Encodage::Windows1252, Raison::Declare, " Latin1 "},
        {"us-ascii", "<meta charset=US-ASCII>" + corps, Encodage::Windows1252, Raison::Declare, "US-ASCII"},
        {"windows-1252", "<meta charset=windows-1252>" + corps, Encodage::Windows1252, Raison::Declare, "windows-1252"},
        {"inconnu", "<meta charset=koi8-r>" + corps, Encodage::Windows1252, Raison::Inconnu, "koi8-r"},
        {"utf-8 non declare", "<html>" + corps, Encodage::Utf8, Raison::Utf8NonDeclare, ""},
        {"ascii seul", "<html><!r>Cafe<!.><!z>", Encodage::Windows1252, Raison::ParDefaut, ""},
        {"octets 1252", "<html><!r>Caf\xE9<!.><!z>", Encodage::Windows1252, Raison::ParDefaut, ""},
        {"utf-8 tronque", "<html><!r>Caf\xC3<!.><!z>", Encodage::Windows1252, Raison::ParDefaut, ""},
        {"vide", "", Encodage::Windows1252, Raison::ParDefaut, ""},
        // A commented-out declaration is no declaration, as in a browser.
        {"commentaire", "<!-- <meta charset=koi8-r> --><meta charset=utf-8>" + corps, Encodage::Utf8, Raison::Declare,
         "utf-8"},
        // Only the page head declares: a meta inside a card is a value.
        {"apres le premier repere", "<html><!r><meta charset=koi8-r><!.><!z>", Encodage::Windows1252, Raison::ParDefaut,
         ""},
        {"http-equiv sans charset puis charset",
         "<meta http-equiv=refresh content=\"5; charset=koi8-r\"><meta http-equiv=content-type "
         "content=text/html><meta charset=utf-8>"
             + corps,
         Encodage::Utf8, Raison::Declare, "utf-8"},
        {"metadata n'est pas meta", "<metadata charset=koi8-r>" + corps, Encodage::Utf8, Raison::Utf8NonDeclare, ""},
        // A wrong declaration wins over the bytes, as in a browser.
        {"declaration fausse", "<meta charset=iso-8859-1>" + corps, Encodage::Windows1252, Raison::Declare,
         "iso-8859-1"},
    };
    for (const auto& c : cas) {
        const EncodageLu lu = EncodageDeLaPage(c.page);
        EXPECT_EQ(lu.Choisi, c.choisi) << c.nom;
        EXPECT_EQ(lu.Pourquoi, c.pourquoi) << c.nom;
        EXPECT_EQ(lu.Declaration, c.declaration) << c.nom;
    }
}

TEST(EncodageDeLaPage, ExpliqueEnFrancais)
{
    EXPECT_EQ(ExpliqueEncodage(EncodageDeLaPage("<meta charset=\"koi8-r\"><!z>")),
              "Windows-1252 (l'en-tête de la page déclare « koi8-r », un encodage inconnu : "
              "les accents peuvent s'afficher mal)");
    EXPECT_EQ(ExpliqueEncodage(EncodageDeLaPage("<meta charset=UTF-8><!z>")),
              "UTF-8 (déclaré dans l'en-tête de la page : « UTF-8 »)");
    EXPECT_EQ(ExpliqueEncodage(EncodageDeLaPage("<!z>")),
              "Windows-1252 (non déclaré : l'encodage par défaut des pages)");
}

TEST(DecodeValeur, Table)
{
    const struct {
        const char* octets;
        Encodage encodage;
        const char* utf8; // what the field shows
    } cas[] = {
        {"Caf\xE9 \x80", Encodage::Windows1252, "Café €"},
        {"Caf\xC3\xA9 \xE2\x82\xAC", Encodage::Utf8, "Café €"},
        // A byte that is no UTF-8 in a UTF-8 page reads as Windows-1252.
        {"Caf\xE9 \xC3\xA9", Encodage::Utf8, "Café é"},
        {"Caf\xC3\xA9", Encodage::Windows1252, "CafÃ©"},
        {"&eacute;&Eacute;&nbsp;&oelig;&hellip;", Encodage::Windows1252, "éÉ\u00A0œ…"},
        {"&#233;&#xE9;&#XE9;&#0000233;&#x1F600;", Encodage::Utf8, "éééé\U0001F600"},
        {"&#128;&#150;", Encodage::Windows1252, "€–"},
        {"&#0;&#xD800;&#x110000;&#99999999999999;", Encodage::Windows1252, "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"&NotEqualTilde;&fjlig;", Encodage::Windows1252, "\u2242\u0338fj"},
        // The four that keep markup apart stay as written, in every form.
        {"&lt;b&gt; &amp; &quot; &#60; &#x3E; &#38; &#34; &LT; &AMP;", Encodage::Windows1252,
         "&lt;b&gt; &amp; &quot; &#60; &#x3E; &#38; &#34; &LT; &AMP;"},
        {"&amp;eacute;", Encodage::Windows1252, "&amp;eacute;"},
        // So do control characters, which no field or cell can hold; tab and
        // line ends are text.
        {"a&#8;b&#x1F;c&#27; &Tab;&#10;&#13;", Encodage::Utf8, "a&#8;b&#x1F;c&#27; \t\n\r"},
        // Without its ";", or with an unknown name, a reference is text.
        {"&eacute &#233 &inconnu; & ;&;&#;&#x;", Encodage::Windows1252, "&eacute &#233 &inconnu; & ;&;&#;&#x;"},
        {"AT&T", Encodage::Utf8, "AT&T"},
        {"1\r\n2\r3", Encodage::Windows1252, "1\r\n2\r3"},
        {"&ecirc;&#xEA", Encodage::Windows1252, "ê&#xEA"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(DecodeValeurUtf8(c.octets, c.encodage), c.utf8) << c.octets;
}

TEST(EncodeValeur, DansLEncodageDeLaPage)
{
    const std::u32string saisi = U"é ☎ €\n<!z>œ";
    EXPECT_EQ(EncodeValeur(saisi, Encodage::Windows1252), "\xE9 &#9742; \x80\r\n&lt;!z>\x9C");
    EXPECT_EQ(EncodeValeur(saisi, Encodage::Utf8), "\xC3\xA9 \xE2\x98\x8E \xE2\x82\xAC\r\n&lt;!z>\xC5\x93");
    EXPECT_EQ(EncodeValeur(U"a\u2028b\u2029c", Encodage::Utf8), "a\r\nb\r\nc");
    // A marker made only once the text is encoded is caught too.
    EXPECT_EQ(EncodeValeur(U"<!.>&lt;", Encodage::Windows1252), "&lt;!.>&lt;");
}

TEST(EncodeValeur, CeQuiEstAfficheRevientAuxMemesOctets)
{
    // A field shown and written back unchanged gives its bytes again when it
    // holds no reference the writer spells otherwise.
    const std::pair<const char*, Encodage> cas[] = {
        {"Caf\xE9 \x80 \x81 &lt;b&gt; &amp;eacute; AT&T", Encodage::Windows1252},
        {"Caf\xC3\xA9 \xE2\x98\x8E &lt; &#60;", Encodage::Utf8},
    };
    for (const auto& [octets, encodage] : cas)
        EXPECT_EQ(EncodeValeur(DecodeValeur(octets, encodage), encodage), octets);
}

TEST(Utf8, LectureEtEcriture)
{
    std::u32string t;
    EXPECT_TRUE(DepuisUtf8("é☎\U0001F600", t));
    EXPECT_EQ(t, U"é☎\U0001F600");
    EXPECT_EQ(EnUtf8(t), "é☎\U0001F600");
    for (const char* mauvais : {"\xE9", "\xC3", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\xFF"})
        EXPECT_FALSE(DepuisUtf8(mauvais, t)) << mauvais;
}

TEST(PlieCasse, AsciiEtLettresAccentuees)
{
    EXPECT_EQ(Plie(U"abz AZ éèàçœÿłžĳ ß\u00A0"), Plie(U"ABZ az ÉÈÀÇŒŸŁŽĲ ß "));
    EXPECT_EQ(Plie(U"abz éœÿłž"), U"ABZ ÉŒŸŁŽ");
    // Accents are not dropped: é does not match e.
    EXPECT_NE(PlieCasse(U'é'), PlieCasse(U'e'));
    EXPECT_EQ(PlieCasse(U'÷'), U'÷');
    EXPECT_EQ(PlieCasse(U'×'), U'×');
}

TEST(DecodeOctets, SansToucherAuxReferences)
{
    EXPECT_EQ(OctetsEnUtf8("&eacute; \xE9\r\n", Encodage::Windows1252), "&eacute; é\r\n");
    EXPECT_EQ(OctetsEnUtf8("&eacute; \xC3\xA9 \xE9", Encodage::Utf8), "&eacute; é é");
    // Every Windows-1252 byte comes back, the five unassigned ones included.
    std::string tous;
    for (int c = 1; c < 256; ++c)
        tous += static_cast<char>(c);
    EXPECT_EQ(EncodeCaracteres(DecodeOctets(tous, Encodage::Windows1252), Encodage::Windows1252), tous);
    EXPECT_EQ(EncodeCaracteres(U"é☎\r\n<!z>", Encodage::Windows1252), "\xE9&#9742;\r\n<!z>");
}

TEST(EncodageDeLaPage, DecideALaLectureEtResteApresUnEchec)
{
    auto stade = std::make_unique<Tstade>();
    EditeurMuet editeur;
    LitOctets(*stade, editeur, "<meta charset=utf-8><!r>Caf\xC3\xA9<!.><!i>x<!.><!z>", true);
    EXPECT_EQ(stade->EncodagePage.Choisi, Encodage::Utf8);
    EXPECT_EQ(stade->Fiches[1].Rubrique, "Caf\xC3\xA9"); // the store keeps the page's bytes
    // A page that cannot be read keeps the cards, and with them their encoding.
    stade->FichierSource = "/dossier/qui/n/existe/pas.htm";
    LitFichier(*stade, editeur, true);
    EXPECT_EQ(stade->EncodagePage.Choisi, Encodage::Utf8);
    LitOctets(*stade, editeur, "<!r>Caf\xE9<!.><!z>", true);
    EXPECT_EQ(stade->EncodagePage.Choisi, Encodage::Windows1252);
}
