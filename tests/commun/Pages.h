#pragma once
// Directory pages for the tests, in the form the writer gives them: written
// here with "\n", which crlf() turns into CR LF.

#include <string>
#include <string_view>

namespace pages {

inline std::string crlf(std::string_view texte)
{
    std::string r;
    for (char c : texte) {
        if (c == '\n')
            r += '\r';
        r += c;
    }
    return r;
}

// The separator as pages written before it had its alternative, and as the
// writer writes it now.
inline const std::string Sep = "<IMG SRC=\"ligne.gif\" BORDER=0 WIDTH=\"100%\" HEIGHT=4>";
inline const std::string SepAlt = "<IMG SRC=\"ligne.gif\" ALT=\"\" BORDER=0 WIDTH=\"100%\" HEIGHT=4>";

inline std::string Tete(const std::string& rubrique, const std::string& sep = Sep)
{
    if (rubrique.empty())
        return "<!r><!.>\n";
    return "<FONT SIZE=5><B><CENTER><!r>" + rubrique + "<!.></CENTER></B></FONT>\n" + sep + "\n";
}

inline std::string Ligne(const char* repere, const std::string& valeur)
{
    return repere + valeur + "<!.>" + (valeur.empty() ? "" : "<BR>") + "\n";
}

// A card with a title and a telephone number; an empty category continues the one before.
inline std::string Carte(const std::string& rubrique, const std::string& intitule, const std::string& tel = "",
                         const std::string& sep = Sep)
{
    return Tete(rubrique, sep) + Ligne("<!i>", intitule) + "<!a><!.>\n<!d><!.>\n" + Ligne("<!t>", tel)
        + "<!f><!.>\n<!e><!.>\n<!s><!.>\n" + sep + "\n\n";
}

// A card as the writer writes it whole today: its separators have their alternative.
inline std::string Ecrite(const std::string& rubrique, const std::string& intitule, const std::string& tel = "")
{
    return Carte(rubrique, intitule, tel, SepAlt);
}

inline const std::string Debut = "<HTML><HEAD><TITLE>Pages jaunes</TITLE></HEAD><BODY>\n<H1>Annuaire</H1>\n";
inline const std::string Fin = "<!z>\n<P>Fin de l'annuaire</P></BODY></HTML>\n";

// The cards inside a hand-written head and tail.
inline std::string Page(const std::string& cartes)
{
    return crlf(Debut + cartes + Fin);
}

// Five cards: A, B (category Commerces), C, D (Artisans), E (Santé).
inline std::string PageCinq()
{
    return Page(Carte("Commerces", "A") + Carte("", "B") + Carte("Artisans", "C") + Carte("", "D")
                + Carte("Sant\xE9", "E"));
}

// Five named cards: Commerces (Boulangerie Martin 01 11, Épicerie du port 01 22),
// Artisans (Plombier, Menuisier), Santé (Pharmacie); the second card of each
// category has an empty heading.
inline std::string PageCinqNommee()
{
    return Page(Carte("Commerces", "Boulangerie Martin", "01 11") + Carte("", "\xC9picerie du port", "01 22")
                + Carte("Artisans", "Plombier") + Carte("", "Menuisier") + Carte("Sant\xE9", "Pharmacie"));
}

// Three cards on a bare page: Boulangerie (Commerces, 01 99 00 00 01),
// Boucherie in the same category, Epicerie under "commerces" (another case).
inline std::string PageTrois()
{
    return crlf("<HTML><BODY>\n" + Carte("Commerces", "Boulangerie", "01 99 00 00 01") + Carte("", "Boucherie")
                + Carte("commerces", "Epicerie") + "<!z>\n</BODY></HTML>\n");
}

} // namespace pages
