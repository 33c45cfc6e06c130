/*
 * Lists the links of a site folder's pages and checks them. InventorieSite walks the folder for
 * .htm and .html pages and, through LiensDeLaPage, takes each card's web and mail fields from
 * between the page markers, then every href and src of the tags. Verifie settles file links on
 * disk with VerificationLocale, groups web addresses and mail domains under one key each, takes
 * recent answers from a Memoire file, and hands the rest to the web checker and resolver threads,
 * whose results all pass through one mutex. The verified Constats then feed the JSON, text and
 * spreadsheet reports and the Bilan line.
 */
#include "store/Liens.h"

#include "store/Chemins.h"
#include "store/Encodage.h"
#include "store/Fichiers.h"
#include "store/Json.h"
#include "store/Messages.h"
#include "store/Repere.h"
#include "store/Tableur.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace tessaline::liens {
namespace {

bool EstEspace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool Commence(std::string_view texte, std::string_view debut)
{
    return texte.size() >= debut.size() && EnMinuscules(texte.substr(0, debut.size())) == debut;
}

std::string_view Rogne(std::string_view texte)
{
    while (!texte.empty() && EstEspace(texte.front()))
        texte.remove_prefix(1);
    while (!texte.empty() && EstEspace(texte.back()))
        texte.remove_suffix(1);
    return texte;
}

// The text a reader of the page sees: DecodeValeur resolves every reference
// but those to markup ("&amp;", "&lt;", ...), which an address needs resolved too.
std::string TexteDecode(std::string_view octets, Encodage encodage)
{
    const std::string texte = DecodeValeurUtf8(octets, encodage);
    static const std::pair<std::string_view, char> noms[]
        = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
    std::string r;
    // Named markup references match in any case through Commence. A numeric one counts only when
    // its ";" lies fewer than ten bytes on and its digits give one of the four markup characters:
    // "&#38;" gives "&", "&#x3C;" gives "<". Any other "&" is copied unchanged.
    for (std::size_t i = 0; i < texte.size(); ++i) {
        bool fait = false;
        if (texte[i] == '&') {
            for (const auto& [nom, c] : noms)
                if (Commence(std::string_view(texte).substr(i), nom)) {
                    r += c;
                    // Minus one because the loop's own increment steps past the reference's last
                    // byte; i = fin below relies on the same step.
                    i += nom.size() - 1;
                    fait = true;
                    break;
                }
            const std::size_t fin = texte.find(';', i);
            if (!fait && i + 2 < texte.size() && texte[i + 1] == '#' && fin != std::string::npos && fin - i < 10) {
                const bool hexa = texte[i + 2] == 'x' || texte[i + 2] == 'X';
                const std::string chiffres = texte.substr(i + (hexa ? 3 : 2), fin - i - (hexa ? 3 : 2));
                char* bout = nullptr;
                const long code = std::strtol(chiffres.c_str(), &bout, hexa ? 16 : 10);
                if (!chiffres.empty() && *bout == 0 && (code == '&' || code == '<' || code == '>' || code == '"')) {
                    r += static_cast<char>(code);
                    i = fin;
                    fait = true;
                }
            }
        }
        if (!fait)
            r += texte[i];
    }
    return r;
}

// The attribute values of the page's tags, with the line each starts on;
// comments are skipped.
struct Attribut {
    std::string Nom; // lower case
    // A view into the page itself, without the quotes and not decoded, so the page must outlive
    // the Attribut. An attribute without "=" keeps an empty value and Position 0.
    std::string_view Valeur;
    std::size_t Position = 0;
    // LiensDeLaPage compares this, after blanks, with the card field markers to tell a card's own
    // link from the page's others.
    std::size_t FinDeBalise = 0; // just past the tag's ">"
};

template <class Action>
void ParcourtAttributs(std::string_view page, Action action)
{
    std::size_t i = 0;
    // An unclosed comment ends the scan: nothing after a "<!--" without "-->" yields attributes.
    while ((i = page.find('<', i)) != std::string_view::npos) {
        if (page.substr(i, 4) == "<!--") {
            const std::size_t fin = page.find("-->", i + 4);
            i = fin == std::string_view::npos ? page.size() : fin + 3;
            continue;
        }
        ++i;
        // A "<" not followed by a letter, as in "</a>", "<!DOCTYPE" or "a < b", opens no tag and
        // yields nothing.
        if (i >= page.size() || !std::isalpha(static_cast<unsigned char>(page[i])))
            continue;
        while (i < page.size() && !EstEspace(page[i]) && page[i] != '>')
            ++i;
        std::vector<Attribut> attributs;
        while (i < page.size() && page[i] != '>') {
            if (EstEspace(page[i]) || page[i] == '/') {
                ++i;
                continue;
            }
            // A name ends at a blank, "=" or ">"; the "/" of "<br/>" is skipped above so it is
            // never taken for an attribute.
            const std::size_t debutNom = i;
            while (i < page.size() && !EstEspace(page[i]) && page[i] != '=' && page[i] != '>')
                ++i;
            Attribut a;
            a.Nom = EnMinuscules(page.substr(debutNom, i - debutNom));
            while (i < page.size() && EstEspace(page[i]))
                ++i;
            if (i < page.size() && page[i] == '=') {
                ++i;
                while (i < page.size() && EstEspace(page[i]))
                    ++i;
                // A quoted value runs to the same quote, ">" included, so href="a>b" stays whole;
                // without a closing quote it takes the rest of the page.
                if (i < page.size() && (page[i] == '"' || page[i] == '\'')) {
                    const char guillemet = page[i];
                    const std::size_t fin = page.find(guillemet, i + 1);
                    const std::size_t bout = fin == std::string_view::npos ? page.size() : fin;
                    a.Valeur = page.substr(i + 1, bout - i - 1);
                    a.Position = i + 1;
                    i = bout == page.size() ? bout : bout + 1;
                } else {
                    const std::size_t debut = i;
                    while (i < page.size() && !EstEspace(page[i]) && page[i] != '>')
                        ++i;
                    a.Valeur = page.substr(debut, i - debut);
                    a.Position = debut;
                }
            }
            attributs.push_back(std::move(a));
        }
        // The action sees the attributes only once the whole tag is read, since FinDeBalise needs
        // its ">"; a tag cut off by the end of the page ends at the page's size.
        const std::size_t fin = i < page.size() ? i + 1 : i;
        for (Attribut& a : attributs) {
            a.FinDeBalise = fin;
            action(a);
        }
        i = fin;
    }
}

// The line of a position, counted onwards from the last one asked.
class Lignes {
public:
    explicit Lignes(std::string_view page) : m_page(page) { }
    // Returns 1 plus the newlines before `position`, going on from the last position asked. An
    // earlier position restarts the count from the top; LiensDeLaPage asks in rising order for the
    // markers and again for the tags, so the page is walked at most twice rather than once per
    // link.
    int A(std::size_t position)
    {
        if (position < m_position) {
            m_position = 0;
            m_ligne = 1;
        }
        for (; m_position < position && m_position < m_page.size(); ++m_position)
            m_ligne += m_page[m_position] == '\n' ? 1 : 0;
        return m_ligne;
    }

private:
    std::string_view m_page;
    std::size_t m_position = 0;
    int m_ligne = 1;
};

bool EstCheminDeLOrdinateur(std::string_view adresse)
{
    // A drive letter needs a slash or backslash after its colon: "C:\site\a.htm" and "d:/a" match,
    // while "C:a" does not and falls to Classe's scheme rule, which leaves it out.
    return Commence(adresse, "file:")
        || (adresse.size() > 2 && std::isalpha(static_cast<unsigned char>(adresse[0])) && adresse[1] == ':'
            && (adresse[2] == '\\' || adresse[2] == '/'));
}

// The kind of an address; false for one no check can tell.
bool Classe(std::string_view adresse, Genre& genre)
{
    if (adresse.empty())
        return false;
    // "//x.fr/a" borrows the page's scheme and counts as web; AdresseWeb reads it as http.
    if (Commence(adresse, "http:") || Commence(adresse, "https:") || adresse.substr(0, 2) == "//") {
        genre = Genre::Web;
        return true;
    }
    if (Commence(adresse, "mailto:")) {
        genre = Genre::Courriel;
        return true;
    }
    // A path of the computer the site was made on ("C:\...", "file:"): a file
    // link, which fails on the web host.
    if (EstCheminDeLOrdinateur(adresse)) {
        genre = Genre::Fichier;
        return true;
    }
    // Another scheme: letters, digits, "+", "-", "." then ":" before any "/".
    const std::size_t deuxPoints = adresse.find(':');
    if (deuxPoints != std::string_view::npos && deuxPoints > 0 && std::isalpha(static_cast<unsigned char>(adresse[0]))
        && std::all_of(adresse.begin(), adresse.begin() + static_cast<std::ptrdiff_t>(deuxPoints), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
           }))
        return false;
    // Anything else is a path from the page or the site root, "page.htm#x", "?q" and "#ancre"
    // included.
    genre = Genre::Fichier;
    return true;
}

bool EstAdresseComplete(std::string_view valeur)
{
    // A card's web value counts as a full address when it starts with "http" in any case; any
    // other is taken as a page name and gets ".htm" in LiensDeLaPage.
    return Commence(valeur, "http");
}

bool EstPage(std::string_view nom)
{
    const std::string n = EnMinuscules(nom);
    // The extension is compared in lower case, so "INDEX.HTM" is a page too.
    return n.ends_with(".htm") || n.ends_with(".html");
}

std::string Utf8(const std::filesystem::path& chemin)
{
    const std::u8string u = chemin.u8string();
    return std::string(u.begin(), u.end());
}

std::u32string Replie(const std::string& utf8)
{
    return Plie(DecodeOctets(utf8, Encodage::Utf8));
}

bool EtiquetteDns(std::string_view etiquette)
{
    // A label has 1 to 63 bytes and no hyphen at either end; underscores pass, and bytes from 0x80
    // up pass unchecked so names written in UTF-8 are accepted.
    if (etiquette.empty() || etiquette.size() > 63 || etiquette.front() == '-' || etiquette.back() == '-')
        return false;
    return std::all_of(etiquette.begin(), etiquette.end(), [](char c) {
        const auto o = static_cast<unsigned char>(c);
        return std::isalnum(o) || c == '-' || c == '_' || o >= 0x80;
    });
}

bool DomaineValide(std::string_view domaine)
{
    if (domaine.empty() || domaine.size() > 253)
        return false;
    // The 253-byte limit is checked before one trailing dot is dropped, so "x.fr." is valid and
    // ends with the label "fr".
    if (domaine.back() == '.')
        domaine.remove_suffix(1);
    std::size_t debut = 0;
    while (true) {
        const std::size_t point = domaine.find('.', debut);
        // An empty label, as in "a..fr" or ".fr", fails here; the last label takes npos as its
        // length and runs to the end.
        if (!EtiquetteDns(domaine.substr(debut, point == std::string_view::npos ? point : point - debut)))
            return false;
        if (point == std::string_view::npos)
            return true;
        debut = point + 1;
    }
}

long long Secondes(std::chrono::system_clock::time_point quand)
{
    return std::chrono::duration_cast<std::chrono::seconds>(quand.time_since_epoch()).count();
}

// The memory's key of a link: its web address, or "@" and its mail domain.
std::string Cle(const Lien& lien)
{
    return lien.Sorte == Genre::Web ? AdresseWeb(lien.Adresse) : "@" + EnMinuscules(DomaineCourriel(lien.Adresse));
}

} // namespace

const char* NomEtat(Etat etat)
{
    switch (etat) {
    case Etat::Bon: return "bon";
    case Etat::Redirige: return "redirige";
    case Etat::Mort: return "mort";
    case Etat::Injoignable: return "injoignable";
    case Etat::AVerifier: return "a-verifier";
    }
    // Reached only for a value outside the five named states.
    return "bon";
}

bool PagesDuSite(const std::string& dossier, std::vector<std::string>& pages)
{
    namespace fs = std::filesystem;
    std::error_code erreur;
    const fs::path racine = CheminNatif(dossier);
    fs::recursive_directory_iterator it(racine, erreur);
    // The walk is set up before the folder is tested; both an opening error and a path that is no
    // folder give false.
    if (erreur || !fs::is_directory(racine, erreur))
        return false;
    for (; it != fs::recursive_directory_iterator(); it.increment(erreur)) {
        // Any error during the walk stops it with false, whatever pages were listed so far.
        if (erreur)
            return false;
        if (it->is_regular_file(erreur) && EstPage(Utf8(it->path().filename())))
            pages.push_back(Utf8(it->path().lexically_relative(racine).generic_u8string()));
    }
    // Sorted so that the pages, and so every report, come in the same order whatever order the
    // system lists them in.
    std::sort(pages.begin(), pages.end());
    return !erreur;
}

std::vector<Lien> LiensDeLaPage(std::string_view page, const std::string& source)
{
    const Encodage encodage = EncodageDeLaPage(page).Choisi;
    std::vector<Lien> liens;
    Lignes lignes(page);

    // The cards: their "Page web" and "E-mail" as the page shows them.
    std::set<std::size_t> champsDeFiche; // where a card's <!s> or <!e> stands
    int fiche = 0;
    std::string rubrique, intitule;
    // Each marker's letter sits two bytes in and its value starts four bytes in, running to the
    // next marker; "z" ends the cards. Cards are counted and their categories carried as
    // Lecteur::NouvelleFiche does: an empty category repeats the previous card's, and the first
    // card's is "VIDE".
    for (std::size_t r = ProchainRepere(page, 0); r != std::string_view::npos;) {
        const char lettre = page[r + 2];
        if (lettre == 'z')
            break;
        const std::size_t suivant = ProchainRepere(page, r + 4);
        const std::string_view valeur
            = page.substr(r + 4, (suivant == std::string_view::npos ? page.size() : suivant) - r - 4);
        if (lettre == 'r') {
            ++fiche;
            const std::string tete = TexteDecode(Rogne(valeur), encodage);
            rubrique = !tete.empty() ? tete : fiche == 1 ? "VIDE" : rubrique;
            intitule = "Aucun";
        } else if (lettre == 'i' && fiche > 0) {
            intitule = TexteDecode(Rogne(valeur), encodage);
        } else if ((lettre == 's' || lettre == 'e') && fiche > 0) {
            // Every web and mail marker is recorded, empty or not: an href whose tag is followed,
            // blanks aside, by one of them is taken as the card's own link and skipped below, so
            // it is not counted twice.
            champsDeFiche.insert(r);
            const std::string texte = TexteDecode(Rogne(valeur), encodage);
            if (!texte.empty()) {
                Lien lien;
                lien.Source = source;
                lien.Ligne = lignes.A(r);
                lien.Fiche = fiche;
                lien.Champ = lettre == 's' ? "Page web" : "E-mail";
                lien.Rubrique = rubrique;
                lien.Intitule = intitule;
                lien.Adresse = lettre == 'e' ? "mailto:" + texte : EstAdresseComplete(texte) ? texte : texte + ".htm";
                // A web value "tel:0199" becomes "tel:0199.htm", whose scheme Classe cannot check,
                // so it is left out.
                if (Classe(lien.Adresse, lien.Sorte))
                    liens.push_back(std::move(lien));
            }
        }
        r = suivant;
    }

    ParcourtAttributs(page, [&](const Attribut& a) {
        if (a.Nom != "href" && a.Nom != "src")
            return;
        std::size_t apres = a.FinDeBalise;
        while (apres < page.size() && EstEspace(page[apres]))
            ++apres;
        if (a.Nom == "href" && champsDeFiche.count(apres))
            return; // the card's own link, counted above
        Lien lien;
        lien.Source = source;
        // Values are decoded with the page's encoding and trimmed, so href=" a.htm?x=1&amp;y=2 "
        // is checked as "a.htm?x=1&y=2".
        lien.Adresse = std::string(Rogne(TexteDecode(a.Valeur, encodage)));
        if (!Classe(lien.Adresse, lien.Sorte))
            return;
        lien.Ligne = lignes.A(a.Position);
        liens.push_back(std::move(lien));
    });
    // Card links and tag links are mixed by line; on one line the stable sort keeps card links
    // first, then tag links in page order.
    std::stable_sort(liens.begin(), liens.end(), [](const Lien& a, const Lien& b) { return a.Ligne < b.Ligne; });
    return liens;
}

std::string AdresseWeb(const std::string& adresse)
{
    // Returns the address to ask the web for, or empty when the scheme is not http or https or the
    // host is malformed.
    std::string a = adresse.substr(0, 2) == "//" ? "http:" + adresse : adresse;
    const std::size_t schema = a.find("://");
    if (schema == std::string::npos
        || (EnMinuscules(a.substr(0, schema)) != "http" && EnMinuscules(a.substr(0, schema)) != "https"))
        return {};
    const std::size_t debut = schema + 3;
    const std::size_t fin = std::min(a.find_first_of("/?#", debut), a.size());
    std::string_view hote = std::string_view(a).substr(debut, fin - debut);
    if (const auto arobase = hote.rfind('@'); arobase != std::string_view::npos)
        hote.remove_prefix(arobase + 1);
    // A bracketed literal is not checked inside; only its closing "]" is required, and nothing but
    // a port may follow it.
    if (!hote.empty() && hote.front() == '[') {
        const auto ferme = hote.find(']');
        if (ferme == std::string_view::npos)
            return {};
        hote.remove_prefix(ferme + 1);
        if (!hote.empty() && hote.front() != ':')
            return {};
    } else {
        const auto port = hote.find(':');
        if (!DomaineValide(hote.substr(0, port)))
            return {};
        hote = port == std::string_view::npos ? std::string_view() : hote.substr(port);
    }
    // What remains of the host must be empty or a port of digits: ":8080" passes, while ":" alone
    // or ":80a" gives empty.
    if (!hote.empty() && (hote.size() == 1 || !std::all_of(hote.begin() + 1, hote.end(), [](char c) {
                              return c >= '0' && c <= '9';
                          })))
        return {};
    // Spaces and bytes beyond ASCII after the host are escaped, as browsers do.
    std::string r = a.substr(0, fin);
    for (char c : a.substr(fin)) {
        const auto o = static_cast<unsigned char>(c);
        // "/a b" becomes "/a%20b" and byte 0xE9 becomes "%E9"; a "%" already there is left alone,
        // so "%20" is not escaped twice.
        if (o <= 0x20 || o >= 0x7F) {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned>(o));
            r += code;
        } else {
            r += c;
        }
    }
    return r;
}

std::string DomaineCourriel(const std::string& adresse)
{
    // The "mailto:" prefix goes in any case, then any query after "?"; the rest is percent-decoded
    // and only its first recipient before a "," is kept, trimmed.
    std::string a = Commence(adresse, "mailto:") ? adresse.substr(7) : adresse;
    a = DecodePourcents(a.substr(0, a.find('?')));
    a = std::string(Rogne(a.substr(0, a.find(','))));
    const std::size_t arobase = a.rfind('@');
    // Uses the last "@", so a local part holding "@" still works; an empty local part, or a blank,
    // "<" or ">" anywhere, gives empty.
    if (arobase == std::string::npos || arobase == 0
        || std::any_of(a.begin(), a.end(), [](char c) { return EstEspace(c) || c == '<' || c == '>'; }))
        return {};
    const std::string domaine = a.substr(arobase + 1);
    // The domain needs at least one dot: "a@localhost" gives empty, and Verifie then reports the
    // link as malformed.
    if (!DomaineValide(domaine) || domaine.find('.') == std::string::npos)
        return {};
    return domaine;
}

VerificationLocale::VerificationLocale(std::string dossier) : m_dossier(std::move(dossier)) { }

// Whether `nom` is in the folder with exactly that case; else, in `casse`, a
// name that differs only by it.
bool VerificationLocale::NomExact(const std::string& dossier, const std::string& nom, std::string& casse)
{
    // Each folder, keyed by its path from the site folder, is listed once per VerificationLocale
    // and kept in m_listes; a folder that cannot be listed keeps an empty list, so each name in it
    // is absent.
    auto it = std::find_if(m_listes.begin(), m_listes.end(), [&](const auto& l) { return l.first == dossier; });
    if (it == m_listes.end()) {
        std::vector<std::string> noms;
        std::error_code erreur;
        for (std::filesystem::directory_iterator d(CheminNatif(m_dossier + "/" + dossier), erreur);
             !erreur && d != std::filesystem::directory_iterator(); d.increment(erreur))
            noms.push_back(Utf8(d->path().filename()));
        m_listes.emplace_back(dossier, std::move(noms));
        it = m_listes.end() - 1;
    }
    const auto& noms = it->second;
    // The exact test compares bytes, so "Photo.JPG" does not match "photo.jpg" even on a system
    // that ignores case.
    if (std::find(noms.begin(), noms.end(), nom) != noms.end())
        return true;
    // When several names fold alike, `casse` ends with the last of them; when none does, it is
    // left as the caller passed it.
    const std::u32string plie = Replie(nom);
    for (const std::string& n : noms)
        if (Replie(n) == plie)
            casse = n;
    return false;
}

bool VerificationLocale::AncrePresente(const std::string& page, const std::string& ancre)
{
    // Each page is read once per VerificationLocale; its anchors are the decoded id and name
    // values of every tag. A page that cannot be read has none, so any anchor into it is missing.
    auto it = std::find_if(m_ancres.begin(), m_ancres.end(), [&](const auto& a) { return a.first == page; });
    if (it == m_ancres.end()) {
        std::vector<std::string> ancres;
        std::string octets;
        if (LitTout(m_dossier + "/" + page, octets)) {
            const Encodage encodage = EncodageDeLaPage(octets).Choisi;
            ParcourtAttributs(octets, [&](const Attribut& a) {
                if (a.Nom == "id" || a.Nom == "name")
                    ancres.push_back(TexteDecode(a.Valeur, encodage));
            });
        }
        m_ancres.emplace_back(page, std::move(ancres));
        it = m_ancres.end() - 1;
    }
    return std::find(it->second.begin(), it->second.end(), ancre) != it->second.end();
}

Resultat VerificationLocale::Verifie(const Lien& lien, bool& pret)
{
    // `pret` true means the result is final; web and mail links whose key can be made come back
    // not ready with an empty result, for Verifie to ask the network, while malformed ones are
    // settled here as dead.
    pret = true;
    Resultat r;
    if (lien.Sorte != Genre::Fichier) {
        pret = !(lien.Sorte == Genre::Web ? AdresseWeb(lien.Adresse) : DomaineCourriel(lien.Adresse)).empty();
        if (pret) {
            pret = false;
            return r;
        }
        pret = true;
        r.Verdict = Etat::Mort;
        r.Erreur = messages::LienMalForme;
        return r;
    }

    if (EstCheminDeLOrdinateur(lien.Adresse)) {
        r.Verdict = Etat::Mort;
        r.Erreur = messages::LienCheminLocal;
        return r;
    }
    std::string adresse = lien.Adresse;
    const std::size_t diese = adresse.find('#');
    // The fragment is percent-decoded into the anchor, and the path is cut at the first "#" or
    // "?": "a.htm?x=1#haut" gives the path "a.htm" and the anchor "haut".
    const std::string ancre = diese == std::string::npos ? std::string() : DecodePourcents(adresse.substr(diese + 1));
    adresse = adresse.substr(0, std::min(diese, adresse.find('?')));
    const std::string chemin = DecodePourcents(adresse);

    // The target's path from the site folder, one name at a time.
    std::vector<std::string> noms;
    // Splits on "/", drops empty and "." names and lets ".." remove the last name; a ".." with no
    // name left to remove means the target lies outside the site folder. From "sub/p.htm",
    // "../a.htm" gives [sub] then [a.htm], while "../../a.htm" gives false.
    auto ajoute = [&](std::string_view tout) {
        std::size_t debut = 0;
        while (debut <= tout.size()) {
            const std::size_t barre = std::min(tout.find('/', debut), tout.size());
            const std::string_view nom = tout.substr(debut, barre - debut);
            if (nom == "..") {
                if (noms.empty())
                    return false;
                noms.pop_back();
            } else if (!nom.empty() && nom != ".") {
                noms.emplace_back(nom);
            }
            debut = barre + 1;
        }
        return true;
    };
    const std::string_view source = lien.Source;
    const std::size_t barre = source.rfind('/');
    bool dedans = true;
    // An empty path, as in "#haut", is the page itself; a path starting with "/" is taken from the
    // site folder; any other goes on from the page's own folder.
    if (chemin.empty())
        dedans = ajoute(source);
    else if (chemin.front() != '/')
        dedans
            = ajoute(barre == std::string_view::npos ? std::string_view() : source.substr(0, barre)) && ajoute(chemin);
    else
        dedans = ajoute(chemin);
    if (!dedans) {
        r.Verdict = Etat::AVerifier;
        r.Erreur = messages::LienHorsDuSite;
        return r;
    }

    std::string dossier, casse;
    auto absent = [&] {
        r.Verdict = Etat::Mort;
        // A folded match found along the way turns "absent" into a message naming the name in its
        // other case.
        r.Erreur = casse.empty() ? messages::LienFichierAbsent : messages::Complete(messages::LienCasse, {casse});
        return r;
    };
    // Each name must match a folder entry exactly, so a case mismatch is reported even where the
    // system itself would open the file.
    for (const std::string& nom : noms) {
        if (!NomExact(dossier, nom, casse))
            return absent();
        dossier += (dossier.empty() ? "" : "/") + nom;
    }
    std::error_code erreur;
    // The site root, or a path naming a folder, stands for its index page: "index.htm" is tried
    // first, then "index.html", and a folder with neither is absent. An error from is_directory
    // gives false, so the path is treated as a file.
    if (noms.empty() || std::filesystem::is_directory(CheminNatif(m_dossier + "/" + dossier), erreur)) {
        std::string index;
        for (const char* nom : {"index.htm", "index.html"})
            if (index.empty() && NomExact(dossier, nom, casse))
                index = nom;
        if (index.empty())
            return absent();
        dossier += (dossier.empty() ? "" : "/") + index;
    }
    // Anchors are checked only in .htm and .html targets, and a missing one leaves the link to be
    // checked, not dead.
    if (!ancre.empty() && EstPage(dossier) && !AncrePresente(dossier, ancre)) {
        r.Verdict = Etat::AVerifier;
        r.Erreur = messages::Complete(messages::LienAncreAbsente, {ancre});
    }
    return r;
}

Memoire::Memoire(std::string chemin) : m_chemin(std::move(chemin))
{
    // The file holds one entry a line, six fields split by tabs: seconds, state name, status,
    // error, redirect target, address. Without a path or a readable file the memory starts empty.
    std::string octets;
    if (m_chemin.empty() || !LitTout(m_chemin, octets))
        return;
    std::size_t debut = 0;
    while (debut < octets.size()) {
        const std::size_t fin = std::min(octets.find('\n', debut), octets.size());
        std::vector<std::string> champs;
        std::size_t d = debut;
        while (true) {
            const std::size_t tab = octets.find('\t', d);
            // A tab past the line's end belongs to a later line; the last line needs no "\n",
            // since fin is then the file's size.
            if (tab == std::string::npos || tab > fin) {
                champs.push_back(octets.substr(d, fin - d));
                break;
            }
            champs.push_back(octets.substr(d, tab - d));
            d = tab + 1;
        }
        debut = fin + 1;
        if (champs.size() != 6)
            continue;
        Entree e;
        e.Quand = std::atoll(champs[0].c_str());
        bool connu = false;
        for (Etat etat : {Etat::Bon, Etat::Redirige, Etat::Mort, Etat::AVerifier})
            if (champs[1] == NomEtat(etat)) {
                e.Issue.Verdict = etat;
                connu = true;
            }
        // Lines with another field count or an unknown state are skipped; "injoignable" is not
        // among the states read back, and Retient never stores it.
        if (!connu)
            continue;
        e.Issue.Statut = std::atoi(champs[2].c_str());
        e.Issue.Erreur = champs[3];
        e.Issue.Vers = champs[4];
        e.Adresse = champs[5];
        m_entrees.push_back(std::move(e));
    }
}

bool Memoire::Retrouve(const std::string& adresse, std::chrono::system_clock::time_point maintenant,
                       Resultat& resultat) const
{
    constexpr long long semaine = 7 * 24 * 3600;
    for (const Entree& e : m_entrees)
        if (e.Adresse == adresse && Secondes(maintenant) - e.Quand < semaine && e.Quand <= Secondes(maintenant)) {
            resultat = e.Issue;
            return true;
        }
    return false;
}

void Memoire::Retient(const std::string& adresse, const Resultat& resultat, std::chrono::system_clock::time_point quand)
{
    std::erase_if(m_entrees, [&](const Entree& e) { return e.Adresse == adresse; });
    // Any older entry for the address goes first, so at most one is kept each; an Injoignable
    // result drops the old entry and stores nothing, and the next run asks again.
    if (resultat.Verdict != Etat::Injoignable)
        m_entrees.push_back({adresse, resultat, Secondes(quand)});
}

bool Memoire::Ecrit() const
{
    // Tabs and line breaks in the texts become spaces, so each entry stays one line of six fields
    // the constructor can read back.
    auto propre = [](std::string texte) {
        std::replace_if(
            texte.begin(), texte.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
        return texte;
    };
    std::string octets;
    for (const Entree& e : m_entrees)
        octets += std::to_string(e.Quand) + '\t' + NomEtat(e.Issue.Verdict) + '\t' + std::to_string(e.Issue.Statut)
            + '\t' + propre(e.Issue.Erreur) + '\t' + propre(e.Issue.Vers) + '\t' + propre(e.Adresse) + '\n';
    std::error_code erreur;
    // An error creating the folder is ignored here; RemplaceFichier's own result tells whether the
    // memory was written.
    std::filesystem::create_directories(CheminNatif(m_chemin).parent_path(), erreur);
    return RemplaceFichier(m_chemin, octets, Ecriture::Rapide);
}

std::string CheminMemoire(const std::string& dossier)
{
    namespace fs = std::filesystem;
    fs::path cache;
#ifdef _WIN32
    // The cache base is LOCALAPPDATA on Windows; elsewhere XDG_CACHE_HOME when it is an absolute
    // path, else HOME's ".cache". With none of these the path is empty and Verifie keeps no
    // memory.
    if (const wchar_t* local = _wgetenv(L"LOCALAPPDATA"); local && *local)
        cache = fs::path(local);
#else
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        cache = fs::path(xdg);
    else if (const char* maison = std::getenv("HOME"); maison && *maison)
        cache = fs::path(maison) / ".cache";
#endif
    if (cache.empty())
        return {};
    std::error_code erreur;
    const std::string cle = Utf8(fs::weakly_canonical(fs::absolute(CheminNatif(dossier), erreur), erreur));
    // The name is a 64-bit FNV-1a hash of the folder's absolute, canonical path, written as 16 hex
    // digits plus ".txt": each site folder has its own file, and two spellings of the same folder
    // share it.
    std::uint64_t empreinte = 14695981039346656037ull; // FNV-1a
    for (char c : cle)
        empreinte = (empreinte ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char nom[32];
    std::snprintf(nom, sizeof nom, "%016llx.txt", static_cast<unsigned long long>(empreinte));
    return Utf8(cache / "tessaline" / "liens" / nom);
}

Releve InventorieSite(const std::string& dossier, bool horsLigne)
{
    Releve releve;
    std::vector<std::string> pages;
    // An unreadable folder gives an empty Releve with DossierLisible false; a page that cannot be
    // read is named in Illisibles and the others are still listed.
    if (!PagesDuSite(dossier, pages)) {
        releve.DossierLisible = false;
        return releve;
    }
    for (const std::string& page : pages) {
        std::string octets;
        if (!LitTout(dossier + "/" + page, octets)) {
            releve.Illisibles.push_back(page);
            continue;
        }
        // Offline, only file links are kept, since the rest could not be checked; each Constat
        // starts unverified.
        for (Lien& lien : LiensDeLaPage(octets, page))
            if (!horsLigne || lien.Sorte == Genre::Fichier)
                releve.Constats.push_back({std::move(lien), {}, false});
    }
    return releve;
}

void Verifie(Releve& releve, const std::string& dossier, const Options& options, VerificateurWeb* web,
             const ResolveurCourriel& resolveur, const std::function<void(int, int)>& progres,
             const std::atomic<bool>& arret)
{
    std::vector<Constat>& constats = releve.Constats;
    const int total = static_cast<int>(constats.size());
    std::mutex garde;
    int faits = 0;
    // Resolver threads and the web checker's callback call this at once, so every write to the
    // Constats, the count and the progres call stay under the mutex; `faits` only grows, and
    // progres sees it rise to `total` at most.
    auto conclut = [&](const std::vector<std::size_t>& places, const Resultat& r) {
        std::lock_guard verrou(garde);
        for (std::size_t i : places) {
            constats[i].Issue = r;
            constats[i].Verifie = true;
        }
        faits += static_cast<int>(places.size());
        if (progres)
            progres(faits, total);
    };

    // The files now; the network's addresses, each once, for later.
    VerificationLocale locale(dossier);
    std::map<std::string, std::vector<std::size_t>> adresses, domaines;
    // The local pass runs on the calling thread and stops between links once `arret` is set. Links
    // still to ask are grouped by Cle, so each address or domain is asked once and its answer goes
    // to every place that holds it.
    for (std::size_t i = 0; i < constats.size() && !arret; ++i) {
        bool pret = false;
        const Resultat r = locale.Verifie(constats[i].Endroit, pret);
        if (pret)
            conclut({i}, r);
        else if (!options.HorsLigne)
            (constats[i].Endroit.Sorte == Genre::Web ? adresses[Cle(constats[i].Endroit)]
                                                     : domaines[Cle(constats[i].Endroit)])
                .push_back(i);
    }
    // Offline, web and mail links other than malformed ones stay unverified and are left out of
    // every report.
    if (options.HorsLigne || arret)
        return;

    Memoire memoire(options.Memoire);
    const auto maintenant = std::chrono::system_clock::now();
    std::vector<std::pair<std::string, std::vector<std::size_t>>> aDemander, aResoudre;
    auto trie = [&](std::map<std::string, std::vector<std::size_t>>& source,
                    std::vector<std::pair<std::string, std::vector<std::size_t>>>& cible) {
        for (auto& [cle, places] : source) {
            Resultat r;
            // The memory is consulted unless a full check is asked or no memory path is set;
            // answers it gives are concluded at once and not stored again, so their week runs from
            // the first check.
            if (!options.Complet && !options.Memoire.empty() && memoire.Retrouve(cle, maintenant, r))
                conclut(places, r);
            else
                cible.emplace_back(cle, std::move(places));
        }
    };
    trie(adresses, aDemander);
    trie(domaines, aResoudre);
    std::vector<std::pair<std::string, Resultat>> nouveaux;
    auto retient = [&](const std::string& cle, const Resultat& r) {
        std::lock_guard verrou(garde);
        nouveaux.emplace_back(cle, r);
    };

    // The mail domains on a few threads of their own, while the web is asked.
    std::atomic<std::size_t> prochain = 0;
    std::vector<std::thread> resolveurs;
    // Up to four threads, no more than there are domains and none without a resolver, take domains
    // in turn from the atomic counter, so each is resolved once; without a resolver the domains
    // stay unverified.
    for (std::size_t t = 0; resolveur && t < std::min<std::size_t>(4, aResoudre.size()); ++t)
        resolveurs.emplace_back([&] {
            for (std::size_t k; !arret && (k = prochain++) < aResoudre.size();) {
                const Resultat r = resolveur(aResoudre[k].first.substr(1));
                conclut(aResoudre[k].second, r);
                retient(aResoudre[k].first, r);
            }
        });
    // The web is asked on the calling thread while the resolvers run; its callback's index is a
    // place in aDemander.
    if (web) {
        std::vector<std::string> liste;
        for (const auto& a : aDemander)
            liste.push_back(a.first);
        web->Verifie(
            liste,
            [&](std::size_t k, const Resultat& r) {
                conclut(aDemander[k].second, r);
                retient(aDemander[k].first, r);
            },
            arret);
    }
    // Joined before the memory is written, so every new answer is in `nouveaux`; an interrupted
    // run still stores what it did learn.
    for (std::thread& t : resolveurs)
        t.join();
    if (!options.Memoire.empty()) {
        for (const auto& [cle, r] : nouveaux)
            memoire.Retient(cle, r, maintenant);
        memoire.Ecrit();
    }
}

std::string Detail(const Resultat& resultat)
{
    // A positive status is the HTTP code; otherwise the error text, which may be empty.
    return resultat.Statut > 0 ? std::to_string(resultat.Statut) : resultat.Erreur;
}

std::string Place(const std::string& dossier, const Lien& lien)
{
    // The folder as the user wrote it: "/" ends it on every system, "\\" too.
    std::string r = dossier;
    // A folder written "site" gives "site/a.htm:12"; one already ending in "/" or a separator gets
    // no second one.
    if (!r.empty() && r.back() != '/' && !EstSeparateur(r.back()))
        r += '/';
    return r + lien.Source + ':' + std::to_string(lien.Ligne);
}

std::string RapportJson(const std::vector<Constat>& constats)
{
    std::string r = "[";
    bool premier = true;
    for (const Constat& c : constats) {
        if (!c.Verifie)
            continue;
        const Lien& l = c.Endroit;
        const Resultat& s = c.Issue;
        r += premier ? "\n" : ",\n";
        premier = false;
        // Tag links have no card and no field, so "fiche" and "champ" are null; "detail" is the
        // status number, else the error string, else null.
        r += "  {\"source\": " + ChaineJson(l.Source) + ", \"ligne\": " + std::to_string(l.Ligne)
            + ", \"fiche\": " + (l.Fiche > 0 ? std::to_string(l.Fiche) : "null")
            + ", \"champ\": " + (l.Champ ? ChaineJson(l.Champ) : "null") + ", \"lien\": " + ChaineJson(l.Adresse)
            + ", \"etat\": " + ChaineJson(NomEtat(s.Verdict)) + ", \"detail\": "
            + (s.Statut > 0           ? std::to_string(s.Statut)
                   : s.Erreur.empty() ? "null"
                                      : ChaineJson(s.Erreur))
            + ", \"vers\": " + (s.Vers.empty() ? "null" : ChaineJson(s.Vers)) + "}";
    }
    // With nothing verified the report is "[]" and a line break; otherwise each entry has its own
    // line and "]" closes on the last.
    return r + (premier ? "]\n" : "\n]\n");
}

std::string Bilan(const Releve& releve)
{
    // One counter per state, indexed by the state's value, for the five states NomEtat names; only
    // verified links count.
    int nombres[5] = {};
    int verifies = 0;
    for (const Constat& c : releve.Constats)
        if (c.Verifie) {
            ++verifies;
            ++nombres[static_cast<int>(c.Issue.Verdict)];
        }
    auto nombre = [&](Etat etat, const char* un, const char* plusieurs) {
        const int n = nombres[static_cast<int>(etat)];
        // Plural only above one: "0 mort", "1 mort", "2 morts".
        return std::to_string(n) + ' ' + (n > 1 ? plusieurs : un);
    };
    std::string r = std::to_string(verifies) + (verifies > 1 ? " liens vérifiés : " : " lien vérifié : ")
        + nombre(Etat::Bon, "bon", "bons") + ", " + nombre(Etat::Redirige, "redirigé", "redirigés") + ", "
        + nombre(Etat::Mort, "mort", "morts") + ", " + nombre(Etat::AVerifier, "à vérifier", "à vérifier") + ", "
        + nombre(Etat::Injoignable, "injoignable", "injoignables");
    if (nombres[static_cast<int>(Etat::Injoignable)] > 0)
        r += " (le réseau était peut-être coupé)";
    return r;
}

std::string RapportTexte(const std::string& dossier, const Releve& releve)
{
    std::string r;
    for (const Constat& c : releve.Constats) {
        // Only verified links that are not good get a line; the last line is the folder and its
        // Bilan.
        if (!c.Verifie || c.Issue.Verdict == Etat::Bon)
            continue;
        const Lien& l = c.Endroit;
        r += Place(dossier, l) + ": " + NomEtat(c.Issue.Verdict) + " : " + l.Adresse;
        const std::string detail = Detail(c.Issue);
        if (!detail.empty())
            r += " (" + detail + ")";
        if (!c.Issue.Vers.empty())
            r += " -> " + c.Issue.Vers;
        if (l.Fiche > 0)
            r += " ; fiche " + std::to_string(l.Fiche) + " « " + l.Intitule + " » (" + l.Rubrique + "), " + l.Champ;
        r += '\n';
    }
    return r + dossier + " : " + Bilan(releve) + '\n';
}

std::string RapportTableur(const std::vector<Constat>& constats)
{
    static const char* const colonnes[]
        = {"État", "Page", "Ligne", "Fiche", "Rubrique", "Intitulé", "Champ", "Lien", "Détail", "Redirigé vers"};
    // A UTF-8 mark, ";" between cells and CRLF line ends; the first column is told apart by its
    // pointer so it gets no ";" before it.
    std::string r(MarqueUtf8);
    for (const char* c : colonnes)
        r += std::string(c == colonnes[0] ? "" : ";") + c;
    r += "\r\n";
    for (const Constat& c : constats) {
        if (!c.Verifie)
            continue;
        const Lien& l = c.Endroit;
        const std::string cellules[] = {messages::LienEtats[static_cast<int>(c.Issue.Verdict)],
                                        l.Source,
                                        std::to_string(l.Ligne),
                                        l.Fiche > 0 ? std::to_string(l.Fiche) : std::string(),
                                        l.Rubrique,
                                        l.Intitule,
                                        l.Champ ? l.Champ : "",
                                        l.Adresse,
                                        Detail(c.Issue),
                                        c.Issue.Vers};
        bool premier = true;
        for (const std::string& cellule : cellules) {
            if (!premier)
                r += ';';
            premier = false;
            // Each cell, UTF-8 here, is decoded and handed to AjouteCelluleTableur, which writes
            // it into the row; the header above is written as it stands.
            AjouteCelluleTableur(r, DecodeOctets(cellule, Encodage::Utf8));
        }
        r += "\r\n";
    }
    return r;
}

} // namespace tessaline::liens
