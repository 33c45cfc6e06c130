/*
 * Works out which encoding a page's bytes are in and converts between those bytes and characters,
 * using only the ASCII-level HTML parsing that choice needs. EncodageDeLaPage checks for a byte
 * order mark first, then reads the head before the first marker, scanning its <meta> tags with
 * Declaration, LitAttribut and CharsetDuContenu. Only when no name is declared does it sniff the
 * bytes for UTF-8. The conversion functions rely on the primitives of Utf8.cpp and the
 * Windows-1252 table, and a byte that is not UTF-8 is always read as its Windows-1252 character.
 */
#include "store/Encodage.h"

#include "store/Messages.h"
#include "store/Repere.h"
#include "store/Windows1252.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tessaline {
namespace {

char Minuscule(char c)
{
    // Only ASCII letters are folded, so bytes from 0x80 up pass through unchanged whatever the
    // encoding.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EstBlanc(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// `debut` must already be in lower case, since only the text side is folded; a match that would
// run past the end is false.
bool CommencePar(std::string_view texte, std::size_t i, std::string_view debut)
{
    if (i + debut.size() > texte.size())
        return false;
    for (std::size_t k = 0; k < debut.size(); ++k)
        if (Minuscule(texte[i + k]) != debut[k])
            return false;
    return true;
}

// Trims HTML whitespace and folds ASCII case, so " UTF-8 " compares equal to "utf-8" in the name
// tables.
std::string Normalise(std::string_view nom)
{
    while (!nom.empty() && EstBlanc(nom.front()))
        nom.remove_prefix(1);
    while (!nom.empty() && EstBlanc(nom.back()))
        nom.remove_suffix(1);
    std::string r(nom);
    std::transform(r.begin(), r.end(), r.begin(), Minuscule);
    return r;
}

// The names browsers give these two encodings (ISO-8859-1 and US-ASCII among
// them: browsers read both as Windows-1252).
constexpr std::string_view NomsUtf8[]
    = {"unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "utf-8", "utf8", "x-unicode20utf8"};
constexpr std::string_view Noms1252[]
    = {"ansi_x3.4-1968", "ascii",        "cp1252",   "cp819",      "csisolatin1",     "ibm819", "iso-8859-1",
       "iso-ir-100",     "iso8859-1",    "iso88591", "iso_8859-1", "iso_8859-1:1987", "l1",     "latin1",
       "us-ascii",       "windows-1252", "x-cp1252"};

// One attribute of a tag at `i` (just past the tag name or a previous
// attribute): false at the tag's end.
bool LitAttribut(std::string_view tete, std::size_t& i, std::string& nom, std::string& valeur)
{
    // Separating blanks and any '/' are skipped, so "<meta/charset=x>" and "<meta charset=x />"
    // both read.
    while (i < tete.size() && (EstBlanc(tete[i]) || tete[i] == '/'))
        ++i;
    if (i >= tete.size() || tete[i] == '>')
        return false;
    nom.clear();
    valeur.clear();
    while (i < tete.size() && !EstBlanc(tete[i]) && tete[i] != '=' && tete[i] != '>' && (tete[i] != '/' || nom.empty()))
        nom += Minuscule(tete[i++]);
    while (i < tete.size() && EstBlanc(tete[i]))
        ++i;
    // An attribute with no '=' comes back with an empty value.
    if (i >= tete.size() || tete[i] != '=')
        return true;
    ++i;
    while (i < tete.size() && EstBlanc(tete[i]))
        ++i;
    if (i < tete.size() && (tete[i] == '"' || tete[i] == '\'')) {
        const char guillemet = tete[i++];
        // An unclosed quote takes the rest of the head as the value, and `i` is clamped to the
        // end.
        const auto fin = std::min(tete.find(guillemet, i), tete.size());
        valeur = tete.substr(i, fin - i);
        i = std::min(fin + 1, tete.size());
    } else {
        // An unquoted value stops at a blank or '>', so "charset=utf-8>" gives "utf-8".
        while (i < tete.size() && !EstBlanc(tete[i]) && tete[i] != '>')
            valeur += tete[i++];
    }
    return true;
}

// "text/html; charset=utf-8": the name after "charset=", quoted or not.
std::string CharsetDuContenu(std::string_view contenu)
{
    for (std::size_t i = 0; i < contenu.size(); ++i) {
        if (!CommencePar(contenu, i, "charset"))
            continue;
        // The 7 is the length of "charset"; when no '=' follows it, the scan goes on, so
        // "charsets" is passed over.
        std::size_t k = i + 7;
        while (k < contenu.size() && EstBlanc(contenu[k]))
            ++k;
        if (k >= contenu.size() || contenu[k] != '=')
            continue;
        ++k;
        while (k < contenu.size() && EstBlanc(contenu[k]))
            ++k;
        if (k < contenu.size() && (contenu[k] == '"' || contenu[k] == '\'')) {
            const char guillemet = contenu[k++];
            const auto fin = contenu.find(guillemet, k);
            // An unclosed quote yields no name at all.
            if (fin == std::string_view::npos)
                return {};
            return std::string(contenu.substr(k, fin - k));
        }
        std::size_t fin = k;
        // "text/html; charset=utf-8; x" gives "utf-8", because ';' ends an unquoted name.
        while (fin < contenu.size() && !EstBlanc(contenu[fin]) && contenu[fin] != ';')
            ++fin;
        return std::string(contenu.substr(k, fin - k));
    }
    return {};
}

// The first encoding a <meta> of the head names, as written; empty when none.
// Comments are skipped, as browsers do.
std::string Declaration(std::string_view tete)
{
    for (std::size_t i = 0; i < tete.size(); ++i) {
        if (tete[i] != '<')
            continue;
        if (CommencePar(tete, i, "<!--")) {
            const auto fin = tete.find("-->", i + 4);
            // An unclosed comment hides everything after it, so nothing is declared.
            if (fin == std::string_view::npos)
                return {};
            // Together with the loop's ++i, this lands just past "-->".
            i = fin + 2;
            continue;
        }
        // The name must be followed by a blank or '/', so that "<metadata" is not taken for a meta
        // tag; the bounds test keeps tete[i + 5] inside the head.
        if (!CommencePar(tete, i, "<meta") || i + 5 >= tete.size() || !(EstBlanc(tete[i + 5]) || tete[i + 5] == '/'))
            continue;
        std::size_t k = i + 5;
        std::string nom, valeur, charset, contenu;
        bool typeDeContenu = false;
        while (LitAttribut(tete, k, nom, valeur)) {
            // The first charset attribute is kept, while the last http-equiv decides whether
            // content counts.
            if (nom == "charset" && charset.empty())
                charset = valeur;
            else if (nom == "http-equiv")
                typeDeContenu = Normalise(valeur) == "content-type";
            else if (nom == "content" && contenu.empty())
                contenu = valeur;
        }
        // A charset attribute outranks http-equiv, and a name made only of blanks declares
        // nothing, so the scan moves on.
        if (!Normalise(charset).empty())
            return charset;
        if (typeDeContenu) {
            const std::string depuisContenu = CharsetDuContenu(contenu);
            if (!Normalise(depuisContenu).empty())
                return depuisContenu;
        }
        // The scan resumes after this tag's attributes, so a later <meta> can still declare the
        // encoding.
        i = k;
    }
    return {};
}

// Returns false on any malformed sequence and also on pure ASCII, where both encodings agree and
// the default stands.
bool EstUtf8AvecAccents(std::string_view page)
{
    bool accents = false;
    for (std::size_t i = 0; i < page.size();) {
        if (static_cast<unsigned char>(page[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t u = 0;
        if (!LitUtf8(page, i, u))
            return false;
        accents = true;
    }
    return accents;
}

} // namespace

std::string EnMinuscules(std::string_view texte)
{
    std::string r(texte);
    for (char& c : r)
        c = Minuscule(c);
    return r;
}

std::string DecodePourcents(std::string_view texte, bool* valide)
{
    const auto chiffre = [](char c) {
        return c >= '0' && c <= '9' ? c - '0'
            : c >= 'a' && c <= 'f'  ? c - 'a' + 10
            : c >= 'A' && c <= 'F'  ? c - 'A' + 10
                                    : -1;
    };
    std::string r;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        // Both hex digits must be present: "a%2Fb" gives "a/b", while "%z1" and a trailing "%2"
        // are kept as written.
        if (texte[i] == '%' && i + 2 < texte.size() && chiffre(texte[i + 1]) >= 0 && chiffre(texte[i + 2]) >= 0) {
            r += static_cast<char>(chiffre(texte[i + 1]) * 16 + chiffre(texte[i + 2]));
            i += 2;
            continue;
        }
        // `valide` is only ever cleared, so the caller has to start it at true.
        if (texte[i] == '%' && valide)
            *valide = false;
        r += texte[i];
    }
    return r;
}

EncodageLu EncodageDeLaPage(std::string_view page)
{
    EncodageLu lu;
    // A byte order mark decides before any declaration is looked at.
    if (page.size() >= 3 && page.substr(0, 3) == "\xEF\xBB\xBF") {
        lu.Choisi = Encodage::Utf8;
        lu.Pourquoi = EncodageLu::Raison::Bom;
        return lu;
    }
    // The head is what comes before the directory; it holds no marker.
    const std::size_t repere = page.empty() ? 0 : ProchainRepere(page, 0);
    // The head runs from the page start up to the first marker; std::min keeps the cut inside the
    // page.
    const std::string declaree = Declaration(page.substr(0, std::min(repere, page.size())));
    if (!declaree.empty()) {
        lu.Declaration = declaree;
        const std::string nom = Normalise(declaree);
        lu.Pourquoi = EncodageLu::Raison::Declare;
        // " ISO-8859-1" normalises to "iso-8859-1", which is found in Noms1252 and keeps the
        // default Windows-1252 with reason Declare. A name in neither list leaves Windows-1252 but
        // reports Inconnu.
        if (std::find(std::begin(NomsUtf8), std::end(NomsUtf8), nom) != std::end(NomsUtf8))
            lu.Choisi = Encodage::Utf8;
        else if (std::find(std::begin(Noms1252), std::end(Noms1252), nom) == std::end(Noms1252))
            lu.Pourquoi = EncodageLu::Raison::Inconnu;
        // A declaration ends the decision, so the bytes are not sniffed even if they disagree with
        // it.
        return lu;
    }
    if (EstUtf8AvecAccents(page)) {
        lu.Choisi = Encodage::Utf8;
        lu.Pourquoi = EncodageLu::Raison::Utf8NonDeclare;
    }
    return lu;
}

const char* NomEncodage(Encodage encodage)
{
    return encodage == Encodage::Utf8 ? "UTF-8" : "Windows-1252";
}

std::string ExpliqueEncodage(const EncodageLu& lu)
{
    const char* gabarit = messages::EncodageParDefaut;
    switch (lu.Pourquoi) {
    case EncodageLu::Raison::ParDefaut: gabarit = messages::EncodageParDefaut; break;
    case EncodageLu::Raison::Bom: gabarit = messages::EncodageBom; break;
    case EncodageLu::Raison::Declare: gabarit = messages::EncodageDeclare; break;
    case EncodageLu::Raison::Utf8NonDeclare: gabarit = messages::EncodageUtf8NonDeclare; break;
    case EncodageLu::Raison::Inconnu: gabarit = messages::EncodageInconnu; break;
    }
    // The declared name comes from the page: shown as its Windows-1252 text,
    // so that any byte of it stays readable UTF-8.
    const std::string r = messages::Complete(gabarit, {DecodeValeurUtf8(lu.Declaration, Encodage::Windows1252)});
    // The result reads as the encoding name followed by the filled-in reason in parentheses.
    return std::string(NomEncodage(lu.Choisi)) + " (" + r + ")";
}

char32_t LitCaractere(std::string_view s, std::size_t& i, Encodage encodage)
{
    // `i` must lie inside `s`.
    const auto c = static_cast<unsigned char>(s[i]);
    char32_t u = 0;
    // LitUtf8 leaves `i` unchanged on failure, so the step below moves one byte and shows that
    // byte in Windows-1252.
    if (c >= 0x80 && encodage == Encodage::Utf8 && LitUtf8(s, i, u))
        return u;
    // In a UTF-8 page, a byte that is no UTF-8 was most likely typed in
    // Windows-1252: shown as such, it is written back right.
    ++i;
    return DepuisOctet1252(c);
}

std::u32string DecodeOctets(std::string_view s, Encodage encodage)
{
    std::u32string r;
    // Each character takes at least one byte, so the byte count bounds the size.
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size();)
        r += LitCaractere(s, i, encodage);
    return r;
}

std::string OctetsEnUtf8(std::string_view octets, Encodage encodage)
{
    if (encodage == Encodage::Utf8) {
        std::u32string t;
        // Valid UTF-8 is returned byte for byte; the decoded text in `t` is not used.
        if (DepuisUtf8(octets, t))
            return std::string(octets);
    }
    return EnUtf8(DecodeOctets(octets, encodage));
}

std::string EncodeCaracteres(std::u32string_view texte, Encodage encodage)
{
    std::string r;
    r.reserve(texte.size());
    for (const char32_t u : texte) {
        if (encodage == Encodage::Utf8) {
            AjouteUtf8(r, u);
            continue;
        }
        // A negative result means the code page lacks the character: U+263A becomes "&#9786;".
        const int octet = VersOctet1252(u);
        if (octet >= 0)
            r += static_cast<char>(octet);
        else
            r += "&#" + std::to_string(static_cast<std::uint32_t>(u)) + ';';
    }
    return r;
}

} // namespace tessaline
