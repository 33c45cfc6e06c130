/*
 * Writes a directory as a CSV file for spreadsheet programs and reads such files back into rows of
 * card fields. On export, ContenuCSVTableur writes the header and one row per card, and each cell
 * passes through AjouteCelluleTableur. That function turns control characters into references,
 * puts Garde before values a spreadsheet would reinterpret (DemandeGarde) and quotes where needed.
 * On import, LitCSV runs Decode for the encoding, then TrouveSeparateur, then Decoupe for the
 * records. It then maps columns through a header or the fixed field order and strips the guard or
 * its "?" trace. Simplifie and Replie fold names so that comparisons ignore case, accents and
 * spaces.
 */
#include "store/Tableur.h"

#include "store/Encodage.h"
#include "store/Fichiers.h"
#include "store/Messages.h"
#include "store/Windows1252.h"

#include <algorithm>
#include <map>

namespace tessaline {
namespace {

// Column and month names with only their letters and digits.
std::string Simplifie(std::u32string_view texte)
{
    // Folds with Replie, then keeps only ASCII letters and digits: "E-mail" gives "email" and
    // "Page web" gives "pageweb".
    std::string r;
    for (char32_t u : Replie(texte))
        if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
            r += static_cast<char>(u);
    return r;
}

bool EstChiffre(char32_t u)
{
    return u >= '0' && u <= '9';
}

// Month names as spreadsheet programs read them in dates ("12 mars", "janv-24").
bool EstMois(const std::string& mot)
{
    static const char* const mois[]
        = {"janvier",   "fevrier", "mars",     "avril",    "mai",       "juin",     "juillet",  "aout",
           "septembre", "octobre", "novembre", "decembre", "january",   "february", "march",    "april",
           "may",       "june",    "july",     "august",   "september", "october",  "november", "december"};
    // Any prefix of three letters or more matches, so "janv", "sept" and "dec" count, while "ma"
    // does not.
    if (mot.size() < 3)
        return false;
    for (const char* m : mois) {
        const std::string_view nom(m);
        if (nom.substr(0, mot.size()) == mot)
            return true;
    }
    return false;
}

} // namespace

std::u32string Replie(std::u32string_view texte)
{
    // Only these lower-case letters are folded; any other character passes on unchanged after the
    // case step.
    static const std::map<char32_t, std::u32string_view> accents
        = {{U'à', U"a"},  {U'â', U"a"},  {U'ä', U"a"},  {U'á', U"a"}, {U'ã', U"a"}, {U'å', U"a"}, {U'ç', U"c"},
           {U'é', U"e"},  {U'è', U"e"},  {U'ê', U"e"},  {U'ë', U"e"}, {U'î', U"i"}, {U'ï', U"i"}, {U'í', U"i"},
           {U'ì', U"i"},  {U'ô', U"o"},  {U'ö', U"o"},  {U'ó', U"o"}, {U'ò', U"o"}, {U'õ', U"o"}, {U'ø', U"o"},
           {U'ù', U"u"},  {U'û', U"u"},  {U'ü', U"u"},  {U'ú', U"u"}, {U'ÿ', U"y"}, {U'ý', U"y"}, {U'ñ', U"n"},
           {U'œ', U"oe"}, {U'æ', U"ae"}, {U'ß', U"ss"}, {U'š', U"s"}, {U'ž', U"z"}};
    std::u32string r;
    r.reserve(texte.size());
    for (char32_t u : texte) {
        // The listed spaces are dropped rather than kept, so "Télé phone" and "Téléphone" fold
        // alike.
        if (u == ' ' || u == '\t' || u == '\r' || u == '\n' || u == 0xA0 || u == 0x202F || (u >= 0x2000 && u <= 0x200B))
            continue;
        // Latin-1 capitals U+00C0 to U+00DE sit 0x20 below their lower case, except U+00D7, the
        // multiplication sign. Œ, Š and Ž sit one below theirs, and Ÿ has its lower case at
        // U+00FF.
        if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
            u += 0x20;
        else if (u == U'Œ' || u == U'Š' || u == U'Ž')
            u += 1;
        else if (u == U'Ÿ')
            u = U'ÿ';
        if (const auto a = accents.find(u); a != accents.end())
            r += a->second;
        else
            r += u;
    }
    return r;
}

bool DemandeGarde(std::u32string_view v)
{
    // The guard's trace before a value that needs one, however many times over.
    const auto traces = std::min(v.find_first_not_of(U'?'), v.size());
    v.remove_prefix(traces);
    if (v.empty())
        return false;
    // A value that already starts with the guard gets one more, because the reader removes exactly
    // one and so gives the value back whole.
    if (v[0] == Garde)
        return true;
    // Formulas, and what some programs trim before they look for one.
    if (std::u32string_view(U"=+-@\t\r\n ").find(v[0]) != std::u32string_view::npos)
        return true;
    // Boolean words are matched after folding, so "VRAI" or "False" need the guard too.
    const std::string simple = Simplifie(v);
    if (simple == "vrai" || simple == "faux" || simple == "true" || simple == "false")
        return true;
    // Numbers in any locale's form, percentages, amounts, dates and times.
    bool chiffre = false;
    std::u32string lettres;
    // Any digit marks the value as possibly numeric. Separators and currency signs become spaces,
    // and digits are dropped: "12,5 %" leaves no word, and "3 mars" leaves only "mars".
    for (char32_t u : v) {
        if (EstChiffre(u))
            chiffre = true;
        else if (std::u32string_view(U" \u00A0\u202F.,/:;-+()%€$'").find(u) != std::u32string_view::npos)
            lettres += ' ';
        else
            lettres += u;
    }
    // Without a digit the value is plain text, whatever letters it has.
    if (!chiffre)
        return false;
    // What is left once the digits and signs are taken out: nothing, an
    // exponent, or a month name.
    std::size_t debut = 0;
    int mots = 0;
    bool mois = true;
    // The leftovers are split on spaces, and the empty pieces between adjacent separators are
    // skipped. At most one word may remain, and it must be a month prefix or "e": "1e5" leaves "e"
    // and needs the guard, while "12 rue" does not. With no word at all, mois stays true.
    while (debut < lettres.size()) {
        const auto fin = std::min(lettres.find(U' ', debut), lettres.size());
        if (fin > debut) {
            ++mots;
            const std::string mot = Simplifie(lettres.substr(debut, fin - debut));
            mois = mois && (EstMois(mot) || mot == "e");
        }
        debut = fin + 1;
    }
    return mots <= 1 && mois;
}

namespace {

// A control character pasted into a page, as its reference (see EstControle).
std::u32string SansControles(std::u32string valeur)
{
    // Each control character becomes a decimal reference; U+0007 becomes "&#7;". i then jumps to
    // the reference's last character, so the loop's ++i moves past it without looking at it again.
    for (std::size_t i = 0; i < valeur.size(); ++i)
        if (EstControle(valeur[i])) {
            std::u32string reference = U"&#";
            for (char c : std::to_string(static_cast<unsigned>(valeur[i])))
                reference += static_cast<char32_t>(c);
            reference += U';';
            valeur.replace(i, 1, reference);
            i += reference.size() - 1;
        }
    return valeur;
}

} // namespace

void AjouteCelluleTableur(std::string& sortie, std::u32string valeur)
{
    // The guard test sees the value as it will be written, after control characters have become
    // references.
    valeur = SansControles(std::move(valeur));
    if (DemandeGarde(valeur))
        valeur.insert(valeur.begin(), Garde);
    // Quoting follows RFC 4180 with ";" as the separator: a cell holding ";", a quote, CR or LF is
    // quoted, and each inner quote is doubled, so a"b becomes "a""b".
    const bool guillemets = valeur.find_first_of(U";\"\r\n") != std::u32string::npos;
    if (guillemets)
        sortie += '"';
    for (char32_t u : valeur) {
        if (u == '"')
            sortie += '"';
        AjouteUtf8(sortie, u);
    }
    if (guillemets)
        sortie += '"';
}

std::string ContenuCSVTableur(const Tstade& stade)
{
    // The byte order mark comes first so that spreadsheet programs read the file as UTF-8. The
    // column names are already UTF-8 and are written without quoting.
    std::string sortie(MarqueUtf8);
    for (std::size_t c = 0; c < ColonnesTableur.size(); ++c) {
        if (c > 0)
            sortie += ';';
        sortie += ColonnesTableur[c];
    }
    sortie += "\r\n";

    // An empty directory is one empty card that is on no page: no row.
    const Tfiches& premiere = stade.Fiches[1];
    // Fiches is indexed from 1 to NbFiches. A single card with Numero 0 and every field empty
    // stands for an empty directory, and then only the header row is written.
    const bool vide = stade.NbFiches == 1 && premiere.Numero == 0
        && std::all_of(TousLesChamps.begin(), TousLesChamps.end(), [&](Champ c) { return Texte(premiere, c).empty(); });
    for (int i = 1; i <= stade.NbFiches && !vide; ++i) {
        const Tfiches& fiche = stade.Fiches[static_cast<std::size_t>(i)];
        bool premier = true;
        for (Champ champ : TousLesChamps) {
            if (!premier)
                sortie += ';';
            premier = false;
            // A stored field holds page bytes with references, so it is decoded to code points
            // with the page's chosen encoding before it becomes a cell.
            AjouteCelluleTableur(sortie, DecodeValeur(Texte(fiche, champ), stade.EncodagePage.Choisi));
        }
        sortie += "\r\n";
    }
    return sortie;
}

bool EcritFichierCSVTableur(const Tstade& stade, const std::string& chemin)
{
    return RemplaceFichier(chemin, ContenuCSVTableur(stade));
}

namespace {

// The file's text, one character a code point, or the reason it is not text.
bool Decode(std::string_view octets, LectureCSV& lecture, std::u32string& texte)
{
    // CR LF, LF and CR alone each end a line.
    const auto ligneDe = [&](std::size_t position) {
        // Counts the line ends before position, so a problem is reported on the line a text editor
        // would show. A CR counts only when no LF follows, so CR LF counts once.
        int ligne = 1;
        for (std::size_t i = 0; i < position; ++i)
            ligne += octets[i] == '\n' || (octets[i] == '\r' && (i + 1 >= octets.size() || octets[i + 1] != '\n'));
        return ligne;
    };
    const auto erreur = [&](std::size_t position, const char* raison) {
        lecture.Erreur = {ligneDe(position), raison};
        return false;
    };

    if (octets.substr(0, 2) == "\xFF\xFE" || octets.substr(0, 2) == "\xFE\xFF")
        return erreur(0, messages::CsvUtf16);
    const bool bom = octets.substr(0, MarqueUtf8.size()) == MarqueUtf8;
    if (bom)
        octets.remove_prefix(MarqueUtf8.size());

    // Any byte that EstControle flags makes the whole file binary, reported at that byte's line.
    for (std::size_t i = 0; i < octets.size(); ++i) {
        const auto c = static_cast<unsigned char>(octets[i]);
        if (EstControle(c))
            return erreur(i, messages::CsvBinaire);
    }

    // UTF-8 when the bytes are UTF-8 (or the byte order mark says so), else
    // Windows-1252; bytes that are UTF-8 here and not there are a mix-up.
    std::size_t invalide = std::string_view::npos;
    bool multiOctet = false;
    texte.clear();
    texte.reserve(octets.size());
    // The first pass tries UTF-8 throughout. It keeps the first invalid position and whether any
    // valid non-ASCII character was seen, and it steps over a bad byte one at a time.
    for (std::size_t i = 0; i < octets.size();) {
        char32_t u = 0;
        if (LitUtf8(octets, i, u)) {
            multiOctet = multiOctet || u >= 0x80;
            texte += u;
        } else {
            if (invalide == std::string_view::npos)
                invalide = i;
            ++i;
        }
    }
    if (invalide == std::string_view::npos) {
        lecture.Codage = "UTF-8";
        return true;
    }
    // With a UTF-8 mark or a valid non-ASCII sequence, invalid bytes mean mixed encodings,
    // reported at the first bad byte. ASCII with stray high bytes is read again as Windows-1252.
    if (bom || multiOctet)
        return erreur(invalide, messages::CsvCodage);
    texte.clear();
    for (std::size_t i = 0; i < octets.size(); ++i) {
        const auto c = static_cast<unsigned char>(octets[i]);
        // These five byte values end the Windows-1252 reading with a coding error at their
        // position.
        if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
            return erreur(i, messages::CsvCodage);
        texte += DepuisOctet1252(c);
    }
    lecture.Codage = "Windows-1252";
    return true;
}

struct Enregistrement {
    int Ligne = 0;
    std::vector<std::u32string> Champs;
};

// Line ends: CR LF, LF or CR alone. Returns the length of the one at `i`, or 0.
std::size_t FinDeLigne(std::u32string_view t, std::size_t i)
{
    // i must be below t.size(). CR LF counts as one end of length 2, so the caller skips both
    // characters.
    if (t[i] == '\n')
        return 1;
    if (t[i] == '\r')
        return i + 1 < t.size() && t[i + 1] == '\n' ? 2 : 1;
    return 0;
}

// The separator that divides the first rows most evenly: ";" "," or tab.
char32_t TrouveSeparateur(std::u32string_view t)
{
    // Each candidate is counted per row, outside quotes, over at most the first 20 non-empty rows.
    // A quote flips the state, so a doubled quote inside a field flips it twice and changes
    // nothing.
    const char32_t candidats[] = {';', '\t', ','};
    std::array<std::vector<int>, 3> comptes;
    std::array<int, 3> courant{};
    bool guillemets = false, vide = true;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char32_t u = t[i];
        if (u == '"')
            guillemets = !guillemets;
        if (guillemets)
            continue;
        // Blank rows are not recorded, so an empty line between rows does not spoil the same-width
        // test.
        if (const std::size_t n = FinDeLigne(t, i); n > 0) {
            if (!vide)
                for (std::size_t k = 0; k < 3; ++k)
                    comptes[k].push_back(courant[k]);
            courant = {};
            vide = true;
            i += n - 1;
            if (comptes[0].size() >= 20)
                break;
            continue;
        }
        vide = false;
        for (std::size_t k = 0; k < 3; ++k)
            courant[k] += u == candidats[k] ? 1 : 0;
    }
    if (!vide)
        for (std::size_t k = 0; k < 3; ++k)
            comptes[k].push_back(courant[k]);

    // Rows of the same width first, then the most columns; in a tie, the
    // order above.
    int meilleur = 0;
    std::pair<bool, long> score{false, 0};
    for (std::size_t k = 0; k < 3; ++k) {
        const auto& c = comptes[k];
        if (c.empty())
            continue;
        const bool regulier = c.front() > 0 && std::all_of(c.begin(), c.end(), [&](int n) { return n == c.front(); });
        long total = 0;
        for (int n : c)
            total += n;
        // Scores compare the same-width flag first, then the width: a separator found 7 times on
        // every row beats one with an uneven total of 40. Among uneven ones the largest total
        // wins, and ties keep the earlier candidate because only a strictly greater score replaces
        // it. When no candidate appears at all, ";" stays.
        const std::pair<bool, long> s{regulier, regulier ? c.front() : total};
        if (s > score) {
            score = s;
            meilleur = static_cast<int>(k);
        }
    }
    return candidats[meilleur];
}

// RFC 4180 with any line end: a field in quotes runs to the quote that is not
// doubled and must end there.
bool Decoupe(std::u32string_view t, char32_t separateur, std::vector<Enregistrement>& enregistrements,
             ProblemeCSV& erreur)
{
    // ligne counts physical lines, including the line ends inside quoted fields, so each record
    // and each error names the line where it starts.
    int ligne = 1;
    std::size_t i = 0;
    while (i < t.size()) {
        Enregistrement e;
        e.Ligne = ligne;
        for (;;) {
            std::u32string champ;
            if (i < t.size() && t[i] == '"') {
                // An unclosed quote is reported at the line where its field opened.
                const int ouverture = ligne;
                ++i;
                for (;;) {
                    if (i >= t.size()) {
                        erreur = {ouverture, messages::CsvGuillemetOuvert};
                        return false;
                    }
                    if (t[i] == '"') {
                        // A doubled quote inside quotes stands for one quote character and does
                        // not close the field.
                        if (i + 1 < t.size() && t[i + 1] == '"') {
                            champ += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (const std::size_t n = FinDeLigne(t, i); n > 0)
                        ++ligne;
                    // Inside quotes a CR LF is copied as a pair and a lone CR or LF as itself, so
                    // line ends inside a cell stay as written.
                    if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') {
                        champ += U"\r\n";
                        i += 2;
                    } else {
                        champ += t[i++];
                    }
                }
                // After the closing quote only the separator, a line end or the end of text may
                // follow; "ab"c is an error.
                if (i < t.size() && t[i] != separateur && FinDeLigne(t, i) == 0) {
                    erreur = {ligne, messages::CsvApresGuillemet};
                    return false;
                }
            } else {
                // An unquoted field takes everything up to the separator or the line end, quotes
                // included.
                while (i < t.size() && t[i] != separateur && FinDeLigne(t, i) == 0)
                    champ += t[i++];
            }
            e.Champs.push_back(std::move(champ));
            // A separator is always followed by another field, so a trailing separator gives a
            // last empty field.
            if (i < t.size() && t[i] == separateur) {
                ++i;
                continue;
            }
            break;
        }
        // The line end that closes the record is consumed. Text without a final line end still
        // gives its last record.
        if (i < t.size()) {
            i += FinDeLigne(t, i);
            ++ligne;
        }
        enregistrements.push_back(std::move(e));
    }
    return true;
}

// A blank line gives one empty field, so it counts as empty here and LitCSV drops it.
bool Vide(const std::vector<std::u32string>& champs)
{
    return std::all_of(champs.begin(), champs.end(), [](const std::u32string& c) { return c.empty(); });
}

// Which field a header cell names, or -1.
int Colonne(std::u32string_view nom)
{
    // Header cells are compared after Simplifie, so "Téléphone", "TELEPHONE" and "Télé-phone" all
    // match "telephone". Two spellings lead to SiteWeb.
    static const std::pair<const char*, Champ> noms[]
        = {{"rubrique", Champ::Rubrique},   {"intitule", Champ::Intitule},
           {"adresse", Champ::Adresse},     {"description", Champ::Description},
           {"telephone", Champ::Telephone}, {"fax", Champ::Fax},
           {"email", Champ::Email},         {"pageweb", Champ::SiteWeb},
           {"siteweb", Champ::SiteWeb}};
    const std::string simple = Simplifie(nom);
    for (const auto& [n, champ] : noms)
        if (simple == n)
            return static_cast<int>(champ);
    return -1;
}

} // namespace

LectureCSV LitCSV(std::string_view octets)
{
    LectureCSV lecture;
    std::u32string texte;
    if (!Decode(octets, lecture, texte))
        return lecture;
    if (texte.find_first_not_of(U" \t\r\n") == std::u32string::npos) {
        lecture.Erreur = {1, messages::CsvVide};
        return lecture;
    }
    lecture.Separateur = TrouveSeparateur(texte);
    std::vector<Enregistrement> enregistrements;
    if (!Decoupe(texte, lecture.Separateur, enregistrements, lecture.Erreur))
        return lecture;
    // Records with only empty fields are removed before the header test, so leading blank lines do
    // not hide a header row.
    enregistrements.erase(std::remove_if(enregistrements.begin(), enregistrements.end(),
                                         [](const Enregistrement& e) { return Vide(e.Champs); }),
                          enregistrements.end());
    if (enregistrements.empty()) {
        lecture.Erreur = {1, messages::CsvVide};
        return lecture;
    }

    // The columns: named by a header row, or the toolbox export's order.
    std::vector<int> colonnes;
    // A copy, because the first record may be erased below while its line is still needed for the
    // final message.
    const Enregistrement premier = enregistrements.front();
    int reconnues = 0;
    for (const auto& nom : premier.Champs)
        reconnues += Colonne(nom) >= 0 ? 1 : 0;
    // The first row is a header when it names at least two known columns, or when it is a single
    // cell naming one. Otherwise the eight fields are taken in export order.
    lecture.Entete = reconnues >= 2 || (reconnues == 1 && premier.Champs.size() == 1);
    if (lecture.Entete) {
        std::array<bool, 8> vues{};
        for (const auto& nom : premier.Champs) {
            const int c = Colonne(nom);
            // A field named twice ends the read with an error at the header's line. Unknown names
            // are listed, and their column gets -1 so that its cells are skipped.
            if (c >= 0 && vues[static_cast<std::size_t>(c)]) {
                lecture.Erreur = {premier.Ligne, messages::Complete(messages::CsvColonneDouble, {EnUtf8(nom)})};
                return lecture;
            }
            if (c >= 0)
                vues[static_cast<std::size_t>(c)] = true;
            else if (!nom.empty())
                lecture.ColonnesIgnorees.push_back(EnUtf8(nom));
            colonnes.push_back(c);
        }
        enregistrements.erase(enregistrements.begin());
    } else {
        for (int c = 0; c < 8; ++c)
            colonnes.push_back(c);
    }
    const bool utf8 = std::string_view(lecture.Codage) == "UTF-8";
    for (Enregistrement& e : enregistrements) {
        // Empty cells past the last column are what a trailing separator leaves.
        std::size_t largeur = e.Champs.size();
        // Trailing empty cells beyond the known width are dropped. With 8 columns, a row of 9
        // cells whose last is empty counts as 8, while a non-empty ninth cell makes the row
        // unreadable.
        while (largeur > colonnes.size() && e.Champs[largeur - 1].empty())
            --largeur;
        // Each over-wide row is listed with its width and the expected one and then skipped; the
        // file can still count as readable.
        if (largeur > colonnes.size()) {
            lecture.Illisibles.push_back(
                {e.Ligne,
                 messages::Complete(messages::CsvTropDeColonnes,
                                    {std::to_string(largeur), std::to_string(colonnes.size())})});
            continue;
        }
        LigneCSV ligne;
        ligne.Ligne = e.Ligne;
        std::vector<ValeurRetablie> retablies;
        // A row shorter than the column list leaves the missing fields empty.
        for (std::size_t k = 0; k < std::min(e.Champs.size(), colonnes.size()); ++k) {
            if (colonnes[k] < 0)
                continue;
            std::u32string& valeur = e.Champs[k];
            const auto champ = static_cast<std::size_t>(colonnes[k]);
            // A leading guard is removed whatever the encoding. In a file that is not UTF-8, a
            // leading "?" before a value that needs the guard is taken for the guard's trace: it
            // is removed and the value is recorded. "?0561000000" read as Windows-1252 gives
            // "0561000000".
            if (!valeur.empty() && valeur[0] == Garde) {
                valeur.erase(0, 1);
            } else if (!utf8 && !valeur.empty() && valeur[0] == '?'
                       && DemandeGarde(std::u32string_view(valeur).substr(1))) {
                valeur.erase(0, 1);
                retablies.push_back({e.Ligne, TousLesChamps[champ], valeur});
            }
            ligne.Champs[champ] = std::move(valeur);
        }
        // A row of blanks is no card.
        if (std::any_of(ligne.Champs.begin(), ligne.Champs.end(), [](const std::u32string& c) {
                return c.find_first_not_of(U" \t\u00A0") != std::u32string::npos;
            })) {
            lecture.Lignes.push_back(std::move(ligne));
            lecture.Retablies.insert(lecture.Retablies.end(), retablies.begin(), retablies.end());
        }
    }
    // When there is nothing to import and no bad row, a header means the file had no card below
    // it, and otherwise the file was empty. Both cases are reported at the first record's line.
    if (lecture.Lignes.empty() && lecture.Illisibles.empty()) {
        lecture.Erreur = {premier.Ligne, lecture.Entete ? messages::CsvSansFiche : messages::CsvVide};
        return lecture;
    }
    lecture.Lisible = true;
    return lecture;
}

} // namespace tessaline
