/*
 * Builds the test pages the benchmarks read. Cards are drawn from fixed word lists with a seeded
 * mt19937 and laid out as HTML with field markers, with text converted to Windows-1252. Cartes
 * makes the cards, and PageCanonique writes them between a head and a tail; TeteSimple and
 * QueueSimple give that frame. TexteLibre adds free text around the cards so that PageGeante
 * reaches a requested size. Only the engine's raw outputs are used, never a distribution, so a
 * given seed yields the same bytes with any standard library.
 */
#include "bench/Generateur.h"

#include <random>
#include <string_view>

namespace generateur {
namespace {

// The sources are UTF-8; pages hold Windows-1252. The characters used here are
// Latin-1 ones, the euro sign and "œ".
std::string Latin1(std::string_view utf8)
{
    std::string r;
    r.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The euro sign's three UTF-8 bytes become its single Windows-1252 byte, and the two bytes
        // after the first are skipped.
        if (utf8.substr(i, 3) == "\u20AC") {
            r += '\x80';
            i += 2;
        } else if (utf8.substr(i, 2) == "\u0153") {
            r += '\x9C';
            ++i;
        } else if (c >= 0xC0 && i + 1 < utf8.size()) {
            r += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
            ++i;
        } else {
            r += static_cast<char>(c);
        }
    }
    return r;
}

// mt19937's outputs are fixed by the standard; its distributions are not.
class Hasard {
public:
    explicit Hasard(unsigned graine) : m_moteur(graine) { }
    // Returns a value in [0, n), so n must not be zero. Each call to Sous, Chance or Parmi uses
    // one engine output, so the order of draws decides every later value.
    std::size_t Sous(std::size_t n) { return static_cast<std::size_t>(m_moteur() % n); }
    // True about one time in sur: Chance(8) is true for roughly one card in eight.
    bool Chance(unsigned sur) { return m_moteur() % sur == 0; }
    template <std::size_t N>
    std::string_view Parmi(const std::array<std::string_view, N>& choix)
    {
        return choix[Sous(N)];
    }

private:
    std::mt19937 m_moteur;
};

// A category heading and the four trades its cards are drawn from.
struct Rubrique {
    std::string_view Nom;
    std::array<std::string_view, 4> Metiers;
};

const std::array<Rubrique, 12> Rubriques = {{
    {"Mairie et services publics",
     {"Mairie annexe", "Agence postale", "Déchetterie intercommunale", "Bureau de la communauté de communes"}},
    {"Commerces", {"Boulangerie-pâtisserie", "Épicerie", "Boucherie-charcuterie", "Fleuriste"}},
    {"Artisans", {"Plomberie-chauffage", "Menuiserie", "Électricité générale", "Maçonnerie"}},
    {"Santé", {"Cabinet médical", "Cabinet infirmier", "Pharmacie", "Kinésithérapeute"}},
    {"Enseignement", {"École maternelle", "École élémentaire", "Collège", "Assistante maternelle"}},
    {"Associations",
     {"Comité des fêtes", "Club des aînés", "Association de parents d'élèves", "Amicale des chasseurs"}},
    {"Sports", {"Football club", "Tennis club", "Gymnastique volontaire", "Société de pêche"}},
    {"Loisirs et culture", {"Bibliothèque", "École de musique", "Atelier de poterie", "Chorale"}},
    {"Hébergement", {"Gîte rural", "Chambres d'hôtes", "Camping municipal", "Hôtel"}},
    {"Restauration", {"Restaurant", "Café-bar", "Pizzeria", "Crêperie"}},
    {"Agriculture", {"Ferme", "Vente directe de fromages", "Pépinière", "Coopérative agricole"}},
    {"Transports", {"Taxi", "Ambulances", "Garage automobile", "Transport scolaire"}},
}};

constexpr std::array<std::string_view, 16> Noms
    = {"Martin",   "Bernard", "Dubois", "Lefèvre",   "Moreau",   "Laurent", "Girard", "Roux",
       "Fournier", "Mercier", "Boyer",  "Chevalier", "Gauthier", "Perrin",  "Morel",  "Ménard"};
constexpr std::array<std::string_view, 6> Voies = {"rue", "place", "chemin", "route", "allée", "impasse"};
constexpr std::array<std::string_view, 12> Lieux
    = {"des Tilleuls", "de l'Église", "du Moulin",  "des Écoles", "de la Gare",     "du Lavoir",
       "des Vignes",   "de Vienne",   "du Château", "des Près",   "de la Fontaine", "Saint-Martin"};
constexpr std::array<std::string_view, 10> Phrases = {"Ouvert du mardi au samedi de 8 h à 12 h 30 et de 15 h à 19 h.",
                                                      "Fermé le dimanche après-midi et le lundi.",
                                                      "Dépannage rapide, devis gratuit sur simple appel.",
                                                      "Produits de la ferme, fromages de chèvre et œufs frais.",
                                                      "Accueil sur rendez-vous, accès handicapé.",
                                                      "Réunion le premier jeudi du mois à la salle des fêtes.",
                                                      "Spécialités régionales et menu du jour à 14 €.",
                                                      "Inscriptions en septembre, cotisation annuelle modérée.",
                                                      "Terrasse ombragée au bord de l'Arnelle, parking gratuit.",
                                                      "Livraison à domicile dans tout le canton."};

// A name fit for an address or a domain: lower case, no accent, no space.
std::string Domaine(std::string_view utf8)
{
    std::string r;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 'A' && c <= 'Z')
            r += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            r += static_cast<char>(c);
        else if (c == 0xC3 && i + 1 < utf8.size()) {
            const auto d = static_cast<unsigned char>(utf8[++i]);
            r += (d >= 0xA8 && d <= 0xAB) || (d >= 0x88 && d <= 0x8B) ? 'e'
                : (d >= 0xA0 && d <= 0xA5)                            ? 'a'
                : (d == 0xB4 || d == 0xB6)                            ? 'o'
                : (d == 0xA7)                                         ? 'c'
                                                                      : 'i';
        } else if (!r.empty() && r.back() != '-')
            r += '-';
    }
    // A hyphen left by a trailing separator is trimmed.
    while (!r.empty() && r.back() == '-')
        r.pop_back();
    return r;
}

// The prefix followed by three two-digit groups with leading zeros; draws of 7, 42 and 90 give "04
// 75 07 42 90".
std::string Numero(Hasard& h, std::string_view prefixe)
{
    std::string n(prefixe);
    for (int k = 0; k < 3; ++k) {
        const auto deux = h.Sous(100);
        n += ' ';
        n += static_cast<char>('0' + deux / 10);
        n += static_cast<char>('0' + deux % 10);
    }
    return n;
}

// Fills the card's slots in a fixed draw order: category, title, address, description, phone,
// second phone, email and web. Moving any draw changes every card that follows.
Carte UneCarte(Hasard& h, const Rubrique& rubrique)
{
    Carte c;
    const std::string_view metier = h.Parmi(rubrique.Metiers);
    const std::string_view nom = h.Parmi(Noms);
    std::string intitule = std::string(metier) + " " + std::string(nom);
    c[0] = Latin1(rubrique.Nom);
    c[1] = Latin1(intitule);
    std::string adresse;
    // One card in eight gets a hamlet line, joined to the street by CRLF inside the same field.
    if (h.Chance(8)) // a hamlet on its own line, as people type it
        adresse = "Lieu-dit Les Essarts\r\n";
    adresse.append(std::to_string(1 + h.Sous(80)))
        .append(" ")
        .append(h.Parmi(Voies))
        .append(" ")
        .append(h.Parmi(Lieux));
    c[2] = Latin1(adresse);
    // Four cards in five have a description, and half of those get a second sentence.
    if (!h.Chance(5)) {
        std::string description(h.Parmi(Phrases));
        if (h.Chance(2))
            description.append(" ").append(h.Parmi(Phrases));
        c[3] = Latin1(description);
    }
    c[4] = Numero(h, "04 75");
    if (h.Chance(3))
        c[5] = Numero(h, "04 75");
    // The email and web names come from the trade and family name, so "Fleuriste" with "Roux"
    // gives "fleuriste-roux".
    const std::string domaine = Domaine(metier) + "-" + Domaine(nom);
    if (!h.Chance(3))
        c[6] = "contact@" + domaine + ".fr";
    // About a third of cards get a full web address. Of the rest, one in four gets a bare name,
    // which PageCanonique links as a page of the site.
    if (h.Chance(3))
        c[7] = "http://www." + domaine + ".fr";
    else if (h.Chance(4))
        c[7] = domaine; // a page of the site
    return c;
}

// Writes marker, value and the closing <!.>. <BR> is added only for a non-empty value, and CRLF
// always. For example, ("<!t>", "04 75 01 02 03") gives "<!t>04 75 01 02 03<!.><BR>\r\n".
void Ligne(std::string& page, std::string_view repere, const std::string& valeur)
{
    page.append(repere).append(valeur).append("<!.>");
    if (!valeur.empty())
        page.append("<BR>");
    page.append("\r\n");
}

constexpr std::string_view Separation = "<IMG SRC=\"ligne.gif\" BORDER=0 WIDTH=\"100%\" HEIGHT=4>\r\n";

} // namespace

// The cards go to the categories in blocks, in list order. For 1000 cards, parRubrique = 1000 / 12
// + 1 = 84, so cards 0–83 go to the first category and the twelfth gets the last 76. The +1 keeps
// k / parRubrique below 12.
std::vector<Carte> Cartes(int nombre, unsigned graine)
{
    Hasard h(graine);
    std::vector<Carte> cartes;
    cartes.reserve(static_cast<std::size_t>(nombre));
    // Categories in turn, each with a share of the cards.
    const std::size_t parRubrique = static_cast<std::size_t>(nombre) / Rubriques.size() + 1;
    for (int k = 0; k < nombre; ++k)
        cartes.push_back(UneCarte(h, Rubriques[static_cast<std::size_t>(k) / parRubrique]));
    return cartes;
}

std::string PageCanonique(const std::vector<Carte>& cartes, const std::string& tete, const std::string& queue)
{
    std::string page = tete;
    for (std::size_t k = 0; k < cartes.size(); ++k) {
        const Carte& c = cartes[k];
        // A heading and separator are written only when the category differs from the previous
        // card's. Other cards get an empty <!r><!.> line, so every card still begins with that
        // marker.
        if (k == 0 || c[0] != cartes[k - 1][0])
            page.append("<FONT SIZE=5><B><CENTER><!r>")
                .append(c[0])
                .append("<!.></CENTER></B></FONT>\r\n")
                .append(Separation);
        else
            page.append("<!r><!.>\r\n");
        Ligne(page, "<!i>", c[1]);
        Ligne(page, "<!a>", c[2]);
        Ligne(page, "<!d>", c[3]);
        Ligne(page, "<!t>", c[4]);
        Ligne(page, "<!f>", c[5]);
        // An empty email still writes its marker pair, so each card carries all eight markers.
        if (c[6].empty())
            page.append("<!e><!.>\r\n");
        else
            page.append("<A HREF=\"mailto:").append(c[6]).append("\"><!e>").append(c[6]).append("<!.></A><BR>\r\n");
        if (c[7].empty()) {
            page.append("<!s><!.>\r\n");
        } else {
            // Only an address that starts with http or HTTP is used as written. A bare name gets
            // ".htm" in the link target, but not in the shown text.
            const bool complete
                = c[7].size() >= 4 && (c[7].compare(0, 4, "http") == 0 || c[7].compare(0, 4, "HTTP") == 0);
            page.append("<A HREF=\"")
                .append(c[7])
                .append(complete ? "" : ".htm")
                .append("\"><!s>")
                .append(c[7])
                .append("<!.></A>\r\n");
        }
        page.append(Separation).append("\r\n");
    }
    // <!z> follows the last card, before the tail.
    return page + "<!z>" + queue;
}

std::string TeteSimple()
{
    return Latin1("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
                  "<HTML>\r\n<HEAD>\r\n"
                  "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">\r\n"
                  "<TITLE>Montfleury-sur-Arnelle - Les pages jaunes</TITLE>\r\n</HEAD>\r\n"
                  "<BODY BGCOLOR=\"#FFFFF0\">\r\n<!-- Les fiches se tiennent à jour avec l'éditeur -->\r\n"
                  "<CENTER><FONT SIZE=6><B>Montfleury-sur-Arnelle</B></FONT></CENTER>\r\n<P>\r\n");
}

std::string QueueSimple()
{
    return Latin1("\r\n<P>\r\n<CENTER>[ <A HREF=\"present.htm\">Accueil</A> | <A HREF=\"#haut\">Haut de page</A> ]"
                  "</CENTER>\r\n</BODY>\r\n</HTML>\r\n");
}

std::string TexteLibre(std::size_t taille, unsigned graine)
{
    // Pieces of ordinary page markup, with comments, tables, links and entities, used as free text
    // that is not cards.
    static constexpr std::array<std::string_view, 6> Morceaux
        = {"<H2>Un peu d'histoire</H2>\r\n<P>Le village s'est bâti autour du prieuré, au XII<SUP>e</SUP> siècle, "
           "sur la rive gauche de l'Arnelle. Le <A HREF=\"moulin.htm\">moulin</A> et le lavoir rappellent "
           "l'activité d'autrefois&nbsp;; le marché du jeudi existe depuis 1836.</P>\r\n",
           "<!-- Ce paragraphe est mis à jour chaque printemps par le secrétariat -->\r\n"
           "<P><I>Fête de la Saint-Jean</I>&nbsp;: feu de joie sur le pré communal, bal populaire et "
           "buvette tenue par le comité des fêtes. Entrée libre.</P>\r\n",
           "<TABLE BORDER=1 CELLPADDING=4>\r\n<TR><TH>Jour</TH><TH>Collecte</TH></TR>\r\n"
           "<TR><TD>Lundi</TD><TD>Ordures ménagères</TD></TR>\r\n"
           "<TR><TD>Jeudi</TD><TD>Emballages et papiers</TD></TR>\r\n</TABLE>\r\n",
           "<P>Randonnées&nbsp;: le circuit des Trois Croix (12 km) part de la place de l'Église ; "
           "balisage jaune, dénivelé modéré. <A HREF=\"http://www.example.fr/randonnees/\">Carte du circuit</A>."
           "<BR>\r\nPensez à refermer les barrières des pâturages.</P>\r\n",
           "<UL>\r\n<LI>Salle des fêtes&nbsp;: 120 places, cuisine équipée.</LI>\r\n"
           "<LI>Salle de réunion&nbsp;: 30 places.</LI>\r\n<LI>Réservation en mairie.</LI>\r\n</UL>\r\n",
           "<P ALIGN=CENTER><IMG SRC=\"blason.gif\" ALT=\"Blason de la commune\" WIDTH=64 HEIGHT=72>"
           "<BR>\r\n<FONT SIZE=2>D'azur à la roue de moulin d'or, au chef d'argent.</FONT></P>\r\n"};
    Hasard h(graine);
    std::string texte;
    texte.reserve(taille + 1024);
    // Pieces are appended, each after a numbered anchor, until the size reaches taille. The result
    // can exceed taille by up to one piece, which the extra 1024 reserved bytes allow for. A
    // taille of zero gives an empty string.
    for (int n = 1; texte.size() < taille; ++n) {
        texte += "<A NAME=\"p" + std::to_string(n) + "\"></A>";
        texte += Latin1(Morceaux[h.Sous(Morceaux.size())]);
    }
    return texte;
}

std::string PageMilleFiches()
{
    // The 1000-card page with the plain head and tail, as read by most benchmarks.
    return PageCanonique(Cartes(1000), TeteSimple(), QueueSimple());
}

std::string PageGeante(std::size_t taille)
{
    // This frameless page is built only to measure the cards' size.
    const std::string repertoire = PageCanonique(Cartes(1000), "", "");
    // The bytes still needed are split into two halves of free text. With taille 10,000,000 and D
    // bytes of cards, each half is (10,000,000 − D) / 2. If the cards alone reach taille, both
    // halves are zero.
    const std::size_t moitie = taille > repertoire.size() ? (taille - repertoire.size()) / 2 : 0;
    const std::string tete = TeteSimple() + TexteLibre(moitie, 2) + "<P>\r\n";
    // Cartes(1000) is drawn again with the same arguments, so the cards match the measured ones.
    // Seeds 2 and 3 make the two halves differ. The page ends slightly larger than taille because
    // of the head, the tail and TexteLibre's overshoot.
    std::string page = PageCanonique(Cartes(1000), tete, "\r\n" + TexteLibre(moitie, 3) + QueueSimple());
    return page;
}

} // namespace generateur
