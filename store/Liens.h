#pragma once
// The link check of a site folder: the links of its pages and of the
// directory's cards, the checks that need no network (files, with their exact
// case, and anchors), the results remembered between checks, and the reports.
// The network answers through two seams (VerificateurWeb, ResolveurCourriel),
// so that this part builds everywhere and its tests need no server.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline::liens {

// Worst first: the order the window groups them in.
enum class Etat { Mort, AVerifier, Injoignable, Redirige, Bon };
// "bon", "redirige", "mort", "injoignable", "a-verifier".
const char* NomEtat(Etat etat);

enum class Genre { Fichier, Web, Courriel };

// One place a link appears.
struct Lien {
    std::string Source; // the page, relative to the site folder, "/" separated
    int Ligne = 0; // from 1
    int Fiche = 0; // the card's number in the directory, 0 for a link of the page
    const char* Champ = nullptr; // "Page web", "E-mail", or null
    std::string Rubrique, Intitule; // the card's, UTF-8
    std::string Adresse; // as written, character references decoded (UTF-8)
    Genre Sorte = Genre::Fichier;
};

struct Resultat {
    Etat Verdict = Etat::Bon;
    int Statut = 0; // the last HTTP answer's status, 0 when there was none
    std::string Erreur; // else what went wrong (French, UTF-8), or empty
    std::string Vers; // the final address when there were redirects
};

struct Constat {
    Lien Endroit;
    Resultat Issue;
    bool Verifie = false; // false when the check was stopped before it
};

// What the network does for the check. Verifie asks every address and calls
// `fini(i, resultat)` for adresses[i] as each ends, on the calling thread; it
// returns early, leaving the rest untold, once `arret` is set.
class VerificateurWeb {
public:
    virtual ~VerificateurWeb() = default;
    virtual void Verifie(const std::vector<std::string>& adresses,
                         const std::function<void(std::size_t, const Resultat&)>& fini, const std::atomic<bool>& arret)
        = 0;
};

// Whether a domain receives mail. Called from several threads at once.
using ResolveurCourriel = std::function<Resultat(const std::string& domaine)>;

// The site's pages (.htm, .html, in any case) under `dossier` and its
// sub-folders, relative and "/" separated, in name order. False when the
// folder cannot be read.
bool PagesDuSite(const std::string& dossier, std::vector<std::string>& pages);

// Every link of a page's bytes: each href and src (outside comments), and in a
// page holding the directory's markers each card's "Page web" and "E-mail" as
// the page shows them (the A tag written before them is then not counted a
// second time). Links to nothing a check can tell (javascript:, tel:, ...) are
// left out.
std::vector<Lien> LiensDeLaPage(std::string_view page, const std::string& source);

// The kind of an address, and its check without network: a file of the site
// with its exact case and its anchor, or a web or e-mail address that is
// malformed (then Mort). `pret` is false for a well-formed web or e-mail
// address, which needs the network.
class VerificationLocale {
public:
    explicit VerificationLocale(std::string dossier);
    Resultat Verifie(const Lien& lien, bool& pret);

private:
    bool NomExact(const std::string& dossier, const std::string& nom, std::string& casse);
    bool AncrePresente(const std::string& page, const std::string& ancre);

    std::string m_dossier;
    std::vector<std::pair<std::string, std::vector<std::string>>> m_listes; // folder, its names
    std::vector<std::pair<std::string, std::vector<std::string>>> m_ancres; // page, its ids and names
};

// The address a web link asks (with "http:" before a "//" link), and the
// domain of an e-mail link; empty when the address is malformed.
std::string AdresseWeb(const std::string& adresse);
std::string DomaineCourriel(const std::string& adresse);

// The results kept between checks, per address, with their date. Only the
// network's results are kept, and never "injoignable".
class Memoire {
public:
    // Reads the file, if there is one.
    explicit Memoire(std::string chemin);
    // The result of `adresse` if it was checked within a week of `maintenant`.
    bool Retrouve(const std::string& adresse, std::chrono::system_clock::time_point maintenant,
                  Resultat& resultat) const;
    void Retient(const std::string& adresse, const Resultat& resultat, std::chrono::system_clock::time_point quand);
    // Replaces the file (its folder made if needed); false when it cannot.
    bool Ecrit() const;

private:
    struct Entree {
        std::string Adresse;
        Resultat Issue;
        long long Quand = 0; // seconds since 1970
    };
    std::string m_chemin;
    std::vector<Entree> m_entrees;
};

// Where the results of a site folder are kept: in the user's cache folder
// ($XDG_CACHE_HOME or ~/.cache, %LOCALAPPDATA% on Windows), "tessaline/liens",
// a file named after the folder's full path. Never in the site folder, which
// gets published.
std::string CheminMemoire(const std::string& dossier);

struct Options {
    bool HorsLigne = false; // the files of the site only: no web, no e-mail
    bool Complet = false; // remembered results are not used
    std::string Memoire; // the remembered results' file; empty: none
};

struct Releve {
    std::vector<Constat> Constats;
    std::vector<std::string> Illisibles; // pages that could not be read
    bool DossierLisible = true;
};

// Finds every link of the site, without checking it. With HorsLigne the web
// and e-mail links are left out.
Releve InventorieSite(const std::string& dossier, bool horsLigne);

// Checks what the inventory found: the files at once, then the web addresses
// (each asked once however many places show it) and the e-mail domains at the
// same time. `progres(faits, total)` follows the links checked, from any thread.
// A null `web` (or `resolveur`) leaves those links unchecked.
void Verifie(Releve& releve, const std::string& dossier, const Options& options, VerificateurWeb* web,
             const ResolveurCourriel& resolveur, const std::function<void(int, int)>& progres,
             const std::atomic<bool>& arret);

// The reports. JSON: an array, one object per link. Text: one line per link
// not "bon" ("DOSSIER/page.htm:LIGNE: etat : lien (detail)"), then a summary;
// `dossier` as the user gave it. The spreadsheet's: a CSV as the spreadsheet
// export writes it.
std::string RapportJson(const std::vector<Constat>& constats);
std::string RapportTexte(const std::string& dossier, const Releve& releve);
std::string RapportTableur(const std::vector<Constat>& constats);
// The summary: how many links were checked, and how many in each state.
std::string Bilan(const Releve& releve);
// The detail as the reports write it: the status, or the error.
std::string Detail(const Resultat& resultat);
// Where a link is, for the reports: "page.htm:12", with the card after it.
std::string Place(const std::string& dossier, const Lien& lien);

} // namespace tessaline::liens
