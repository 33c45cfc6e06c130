/*
 * Turns the site folder, the server's list and folder listings, and this computer's record of an
 * address into a plan of files to send, delete or leave as conflicts, then builds the list and
 * record to write once the transfer ends. ParcourtSite yields the Site; LitListe, LitListing and
 * LitReleve read the other three inputs, each dropping any path CheminSur refuses. Planifie
 * compares all four; Ecrase then moves the conflicts the user chose into the plan; ListeApres and
 * ReleveApres apply only the paths really sent or deleted. The list and the record share one line
 * format, read by LitLignes: a header with a format number, then space-separated fields with the
 * path last, so a path may hold spaces.
 */
#include "store/Publication.h"

#include "store/Chemins.h"
#include "store/Encodage.h"
#include "store/Parametres.h"
#include "store/Versions.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace tessaline::publication {

namespace {

// LitLignes refuses any file that does not begin with exactly these bytes, so a change of line
// format needs a new header.
constexpr std::string_view EnteteListe = "tessaline-publication 1\n";
constexpr std::string_view EnteteReleve = "tessaline-releve 1\n";
// A list larger than this is no list of a town's site.
constexpr std::size_t ListeMax = 64u << 20;

// "*" matches any run of characters within one name, and "?" any one character but "/". Any other
// character must match exactly, case included. Example: "*.htm" matches "a.htm" but not "d/a.htm".
bool Correspond(std::string_view motif, std::string_view texte)
{
    if (motif.empty())
        return texte.empty();
    if (motif[0] == '*') {
        // Going up to texte.size() lets "*" also match the whole rest of the text, or nothing at
        // its end.
        for (std::size_t i = 0; i <= texte.size(); ++i) {
            // Stops once the run would take in a "/", so a star never reaches into another folder.
            if (i > 0 && texte[i - 1] == '/')
                break;
            if (Correspond(motif.substr(1), texte.substr(i)))
                return true;
        }
        return false;
    }
    if (texte.empty() || (motif[0] == '?' ? texte[0] == '/' : motif[0] != texte[0]))
        return false;
    return Correspond(motif.substr(1), texte.substr(1));
}

bool FinitPar(std::string_view texte, std::string_view fin)
{
    return texte.size() >= fin.size() && texte.substr(texte.size() - fin.size()) == fin;
}

// NOM.tlNNNNNN.tmp and NOM.tlNNNNNN.anc: the files of a save in progress.
bool NomDeSauvegarde(std::string_view nom)
{
    // Both suffixes are four bytes long. Example: "page.htm.tl123456.tmp" gives debut
    // "page.htm.tl123456"; its last ".tl" is followed only by digits, so this is true. "x.tl.tmp"
    // fails because nothing follows ".tl".
    if (!FinitPar(nom, ".tmp") && !FinitPar(nom, ".anc"))
        return false;
    const std::string_view debut = nom.substr(0, nom.size() - 4);
    const auto point = debut.rfind(".tl");
    if (point == std::string_view::npos || point + 3 == debut.size())
        return false;
    return std::all_of(debut.begin() + static_cast<std::ptrdiff_t>(point) + 3, debut.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

bool LitNombre(std::string_view texte, std::uint64_t& nombre)
{
    // At most 19 digits: 9999999999999999999 is below 2^64, so the sum cannot overflow. On false,
    // `nombre` may already hold part of a value, and callers then discard it.
    if (texte.empty() || texte.size() > 19)
        return false;
    nombre = 0;
    for (const char c : texte) {
        if (c < '0' || c > '9')
            return false;
        nombre = nombre * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

bool EmpreinteValide(std::string_view texte)
{
    // Only the 64 lowercase hexadecimal characters Sha256 writes; an uppercase digest is refused.
    return texte.size() == 64 && std::all_of(texte.begin(), texte.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// The next field of a line, up to a space; the rest stays in `ligne`.
std::string_view Champ(std::string_view& ligne)
{
    // With no space, the whole line is the field and `ligne` becomes empty. Two spaces in a row
    // give an empty field. Example: "abc 12 a b.htm" gives "abc" and leaves "12 a b.htm".
    const auto espace = ligne.find(' ');
    const std::string_view champ = ligne.substr(0, espace);
    ligne = espace == std::string_view::npos ? std::string_view() : ligne.substr(espace + 1);
    return champ;
}

// The lines of a file written by this program: a header, then lines ending
// in "\n", each handed to `lit`; false on the first that does not read.
template <typename Lecture>
bool LitLignes(std::string_view octets, std::string_view entete, Lecture lit)
{
    // A body with no lines is an empty list. A last line without "\n" fails the whole read, so a
    // cut-off file is refused rather than read in part.
    if (octets.size() > ListeMax || octets.substr(0, entete.size()) != entete)
        return false;
    octets.remove_prefix(entete.size());
    while (!octets.empty()) {
        const auto fin = octets.find('\n');
        if (fin == std::string_view::npos || !lit(octets.substr(0, fin)))
            return false;
        octets.remove_prefix(fin + 1);
    }
    return true;
}

std::string CheminUtf8(const fs::path& chemin)
{
    // The generic form has "/" separators on every platform, the form all paths here use.
    const auto u8 = chemin.generic_u8string();
    return {reinterpret_cast<const char*>(u8.data()), u8.size()};
}

// Empty when the variable is unset. On Windows the wide form is read, so non-ASCII values reach
// UTF-8 whole.
std::string Variable(const char* nom)
{
#ifdef _WIN32
    const wchar_t* valeur = _wgetenv(TexteLarge(nom).c_str());
    return valeur ? DepuisLarge(valeur) : std::string();
#else
    const char* valeur = std::getenv(nom);
    return valeur ? valeur : std::string();
#endif
}

} // namespace

bool CheminSur(std::string_view chemin)
{
    // The 4096-byte bound and the UTF-8 check come before any splitting.
    if (chemin.empty() || chemin.size() > 4096 || !Utf8Valide(chemin))
        return false;
    for (const char c : chemin)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '\\' || c == ':')
            return false;
    // A leading "/" makes the first part empty, so absolute paths fail, as do "a//b" and a
    // trailing "/".
    std::size_t debut = 0;
    while (true) {
        const auto fin = chemin.find('/', debut);
        const std::string_view partie = chemin.substr(debut, fin == std::string_view::npos ? fin : fin - debut);
        if (partie.empty() || partie == "." || partie == "..")
            return false;
        if (fin == std::string_view::npos)
            return true;
        debut = fin + 1;
    }
}

bool NomPropre(std::string_view nom)
{
    // The settings file, the scratch page and the publication settings are compared without case;
    // the list's name and the marker are compared exactly.
    const std::string petit = EnMinuscules(nom);
    return petit == EnMinuscules(NomFichierParametres) || petit == "temp.htm" || nom == NomListe || petit == NomReglages
        || nom.find(MarqueProvisoire) != std::string_view::npos || NomDeSauvegarde(nom);
}

bool Exclu(std::string_view chemin, const std::vector<std::string>& motifs)
{
    for (const std::string& motif : motifs) {
        if (motif.empty())
            continue;
        // The leading and trailing "/" are dropped, then the pattern is tried on each leading part
        // of the path that ends before a "/", and on the whole path. Example: "img/" becomes "img"
        // and matches "img/a.png" at the part "img".
        if (motif.find('/') != std::string::npos) {
            std::string_view m = motif;
            if (m.front() == '/')
                m.remove_prefix(1);
            if (!m.empty() && m.back() == '/')
                m.remove_suffix(1);
            // The pattern names the file, or a folder above it.
            for (std::size_t fin = chemin.find('/');; fin = chemin.find('/', fin + 1)) {
                if (Correspond(m, chemin.substr(0, fin)))
                    return true;
                if (fin == std::string_view::npos)
                    break;
            }
            continue;
        }
        // Each name along the path is tried, so "*.bak" leaves out "d/x.bak" and also everything
        // under a folder named "x.bak".
        std::size_t debut = 0;
        while (true) {
            const auto fin = chemin.find('/', debut);
            if (Correspond(motif, chemin.substr(debut, fin == std::string_view::npos ? fin : fin - debut)))
                return true;
            if (fin == std::string_view::npos)
                break;
            debut = fin + 1;
        }
    }
    return false;
}

Site ParcourtSite(const fs::path& dossier, const std::vector<std::string>& exclusions)
{
    Site site;
    // Folder by folder: one that cannot be read is told, and the others are
    // still walked. Its files then stay out of the deletions.
    std::vector<fs::path> aVoir{dossier};
    // The folders are walked from a stack, not by recursion; the order does not matter since
    // Fichiers is sorted at the end.
    while (!aVoir.empty()) {
        const fs::path courant = std::move(aVoir.back());
        aVoir.pop_back();
        std::error_code erreur;
        // An error opening or advancing stops this folder's loop, and the folder is then told as
        // unreadable.
        fs::directory_iterator it(courant, erreur), fin;
        for (; !erreur && it != fin; it.increment(erreur)) {
            const fs::path& p = it->path();
            const std::string chemin = CheminUtf8(p.lexically_relative(dossier));
            const std::string nom = CheminUtf8(p.filename());
            std::error_code e;
            // is_directory follows links, so a link to a folder counts as a folder here.
            const bool estDossier = it->is_directory(e);
            // The kept versions of an application directory lie beside its settings file.
            const bool versions = estDossier && (nom == DossierVersions || nom == DossierCopies)
                && fs::exists(p.parent_path() / NomFichierParametres, e);
            // Own names are left out only for files, and the versions folders only beside a
            // settings file. The patterns apply to folders too, so an excluded folder is never
            // walked.
            if ((!estDossier && NomPropre(nom)) || versions || Exclu(chemin, exclusions))
                continue;
            if (estDossier) {
                // A link to a folder is neither walked nor told as unreadable.
                if (!it->is_symlink(e))
                    aVoir.push_back(p);
                continue;
            }
            Fichier f;
            f.Chemin = chemin;
            // A link is not published: it may lead to a private file outside the site.
            if (it->is_symlink(e) || !it->is_regular_file(e) || !CheminSur(chemin) || !Sha256Fichier(p, f.Empreinte)) {
                // A link, a special file, a path CheminSur refuses (a name with ":" for example)
                // or content that cannot be hashed goes to Illisibles, which Planifie also uses to
                // keep that path out of the deletions.
                site.Illisibles.push_back(chemin);
                continue;
            }
            f.Taille = it->file_size(e);
            if (e) {
                site.Illisibles.push_back(chemin);
                continue;
            }
            site.Fichiers.push_back(std::move(f));
        }
        // "." stands for the site folder itself, and Planifie reads it as covering every path.
        if (erreur)
            site.Illisibles.push_back(courant == dossier ? "." : CheminUtf8(courant.lexically_relative(dossier)));
    }
    std::sort(site.Fichiers.begin(), site.Fichiers.end(),
              [](const Fichier& a, const Fichier& b) { return a.Chemin < b.Chemin; });
    return site;
}

std::string EcritListe(const Liste& liste)
{
    // One line per file: digest, size, path. The map's order keeps the output sorted by path.
    std::string texte(EnteteListe);
    for (const auto& [chemin, e] : liste)
        texte += e.Empreinte + ' ' + std::to_string(e.Taille) + ' ' + chemin + '\n';
    return texte;
}

std::optional<Liste> LitListe(std::string_view octets)
{
    Liste liste;
    // A bad digest or size, an unsafe path, one of the program's own names or a duplicate path
    // (emplace fails) refuses the whole list. With no "/", rfind gives npos, and npos + 1 is 0,
    // the whole path.
    const bool lue = LitLignes(octets, EnteteListe, [&](std::string_view ligne) {
        Entree e;
        e.Empreinte = Champ(ligne);
        return EmpreinteValide(e.Empreinte) && LitNombre(Champ(ligne), e.Taille) && CheminSur(ligne)
            && !NomPropre(ligne.substr(ligne.rfind('/') + 1)) && liste.emplace(ligne, e).second;
    });
    return lue ? std::optional<Liste>(std::move(liste)) : std::nullopt;
}

void LitListing(std::string_view texte, const std::string& prefixe, Listing& listing)
{
    while (!texte.empty()) {
        auto fin = texte.find('\n');
        std::string_view ligne = texte.substr(0, fin);
        texte = fin == std::string_view::npos ? std::string_view() : texte.substr(fin + 1);
        // Lines may end in LF or CR LF.
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.remove_suffix(1);
        // mode, links, owner, group, size, month, day, time or year, name.
        std::string_view champs[8];
        bool complet = true;
        // Leading spaces are skipped before each field, because ls pads its columns. What follows
        // the eighth field is the name, spaces kept. Example: "-rw-r--r-- 1 u g 1234 Dec 17 17:00
        // my page.htm" gives size 1234, date "Dec-17-17:00" and name "my page.htm".
        for (auto& champ : champs) {
            while (!ligne.empty() && ligne.front() == ' ')
                ligne.remove_prefix(1);
            champ = Champ(ligne);
            complet = complet && !champ.empty();
        }
        Distant d;
        // Only files ("-") and folders ("d") are kept. Links ("l") are dropped, and so is a "total
        // N" line, which has too few fields.
        if (!complet || ligne.empty() || (champs[0][0] != '-' && champs[0][0] != 'd')
            || !LitNombre(champs[4], d.Taille))
            continue;
        const std::string nom(ligne);
        // Names holding "/" are dropped, and so are the "." and ".." entries, which CheminSur
        // refuses.
        if (nom.find('/') != std::string::npos || !CheminSur(nom))
            continue;
        d.Dossier = champs[0][0] == 'd';
        d.Date = std::string(champs[5]) + '-' + std::string(champs[6]) + '-' + std::string(champs[7]);
        listing[prefixe + nom] = d;
    }
}

bool MemeDate(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    // "Dec-17-17:00" and "Dec-17-2026": the same day, once shown with its
    // time, then (six months on) with its year.
    const auto jourA = a.rfind('-'), jourB = b.rfind('-');
    // Example: for "Dec-17-17:00" and "Dec-17-2026", the last "-" leaves "Dec-17" in both. Only
    // the first has ":" after it, so this gives true. Two different times on one day both have
    // ":", so that gives false.
    if (jourA == std::string::npos || jourB == std::string::npos || a.compare(0, jourA, b, 0, jourB) != 0)
        return false;
    const bool heureA = a.find(':', jourA) != std::string::npos, heureB = b.find(':', jourB) != std::string::npos;
    return heureA != heureB;
}

std::string EcritReleve(const Releve& releve)
{
    std::string texte(EnteteReleve);
    for (const auto& [chemin, p] : releve)
        texte += p.Empreinte + ' ' + std::to_string(p.Taille) + ' ' + std::to_string(p.TailleServeur) + ' '
            + (p.DateServeur.empty() ? "-" : p.DateServeur) + ' ' + chemin + '\n';
    return texte;
}

std::optional<Releve> LitReleve(std::string_view octets)
{
    Releve releve;
    const bool lu = LitLignes(octets, EnteteReleve, [&](std::string_view ligne) {
        Publie p;
        p.Empreinte = Champ(ligne);
        if (!EmpreinteValide(p.Empreinte) || !LitNombre(Champ(ligne), p.Taille)
            || !LitNombre(Champ(ligne), p.TailleServeur))
            return false;
        p.DateServeur = Champ(ligne);
        if (p.DateServeur == "-")
            p.DateServeur.clear();
        return CheminSur(ligne) && releve.emplace(ligne, p).second;
    });
    return lu ? std::optional<Releve>(std::move(releve)) : std::nullopt;
}

fs::path DossierReleves()
{
#ifdef _WIN32
    const std::string base = Variable("LOCALAPPDATA");
    return CheminNatif(base) / "Tessaline" / "publications";
#else
    const std::string etat = Variable("XDG_STATE_HOME");
    // XDG_STATE_HOME is used only when it is absolute, as the XDG base directory rules require.
    if (!etat.empty() && etat.front() == '/')
        return fs::path(etat) / "tessaline" / "publications";
    return fs::path(Variable("HOME")) / ".local" / "state" / "tessaline" / "publications";
#endif
}

fs::path CheminReleve(const fs::path& dossier, const std::string& adresse)
{
    // The name is the first 32 hexadecimal characters of the address's SHA-256, so each address
    // has its own record and no character of the address reaches the file name.
    return dossier / (Sha256(adresse).substr(0, 32) + ".txt");
}

Plan Planifie(const Site& site, const std::optional<Liste>& liste, const Listing& serveur,
              const std::optional<Releve>& releve, const Options& options)
{
    Plan plan;
    // A conflict is listed unless Ecraser is set. Only files that are sent add to Total.
    const auto envoie = [&](const Fichier& f, bool nouveau, bool conflit) {
        if (conflit && !options.Ecraser) {
            plan.Conflits.push_back(f.Chemin);
            return;
        }
        plan.Envois.push_back({f, nouveau, conflit});
        plan.Total += f.Taille;
    };
    // Whether the server's file is still the one this computer saw after
    // publishing it: another program may have replaced it since.
    const auto inchangeSurServeur = [&](const std::string& chemin, const Distant& d) {
        // With no record there is nothing to compare, so the server file counts as unchanged.
        if (!releve)
            return true;
        const auto r = releve->find(chemin);
        // A date not seen (the connection was lost before the listing) is no proof of a change.
        return r == releve->end()
            || (r->second.TailleServeur == d.Taille
                && (r->second.DateServeur.empty() || MemeDate(r->second.DateServeur, d.Date)));
    };
    std::set<std::string> locaux;
    for (const Fichier& f : site.Fichiers) {
        locaux.insert(f.Chemin);
        const auto s = serveur.find(f.Chemin);
        // A folder on the server with the file's name counts as absent: the file is sent as new.
        const bool present = s != serveur.end() && !s->second.Dossier;
        const auto l = liste ? liste->find(f.Chemin) : Liste::const_iterator();
        // A file the list does not name is compared by size. When the server content was read, the
        // digest is compared too, and "?" differs from any digest, which forces a send. Such a
        // file is never a conflict.
        if (!liste || l == liste->end()) {
            // Not published by the program: sent when missing, of another
            // size, or of another content when it was read to compare.
            if (!present || s->second.Taille != f.Taille
                || (!s->second.Empreinte.empty() && s->second.Empreinte != f.Empreinte))
                envoie(f, !present, false);
            else
                plan.AJour.push_back(f);
            continue;
        }
        if (!present) {
            envoie(f, true, false);
            continue;
        }
        const Entree& e = l->second;
        // True when the server's size or date differ from what this computer recorded, or its size
        // differs from the list's.
        const bool autreProgramme = !inchangeSurServeur(f.Chemin, s->second) || s->second.Taille != e.Taille;
        // The site still holds what the list says. It is up to date unless the server changed
        // since, and then sending would overwrite that change: a conflict.
        if (e.Empreinte == f.Empreinte) {
            if (autreProgramme)
                envoie(f, false, true);
            else
                plan.AJour.push_back(f);
            continue;
        }
        // The site changed, or the server did: the record tells which.
        const auto r = releve ? releve->find(f.Chemin) : Releve::const_iterator();
        if (releve && r != releve->end() && r->second.Empreinte == f.Empreinte && r->second.DateServeur.empty()
            && s->second.Taille == f.Taille) {
            // Sent by this computer, by a publication cut before the list was
            // written (its record then has no date from the server).
            plan.AJour.push_back(f);
            continue;
        }
        // Known: the list's content is what this computer sent. Then the site changed here and the
        // send is plain. Example: list X, record X, site now Y, server unchanged: no conflict.
        // With record Z instead, another computer published X, so the send is a conflict.
        const bool connu = releve && r != releve->end() && r->second.Empreinte == e.Empreinte;
        envoie(f, false, !connu || autreProgramme);
    }
    // A file that could not be read here, or lies in a folder that could not
    // be, is not known to be gone from the site.
    const auto illisible = [&](const std::string& chemin) {
        return std::any_of(site.Illisibles.begin(), site.Illisibles.end(), [&](const std::string& i) {
            // A prefix must be followed by "/", so an unreadable "img" does not cover
            // "images/a.png".
            return i == "." || chemin == i
                || (chemin.size() > i.size() && chemin.compare(0, i.size(), i) == 0 && chemin[i.size()] == '/');
        });
    };
    // With no list, nothing is a candidate for deletion: only files the program published can be.
    if (liste) {
        for (const auto& [chemin, e] : *liste) {
            const auto s = serveur.find(chemin);
            if (locaux.count(chemin) || s == serveur.end() || s->second.Dossier || illisible(chemin))
                continue;
            const auto r = releve ? releve->find(chemin) : Releve::const_iterator();
            const bool connu = releve && r != releve->end() && r->second.Empreinte == e.Empreinte
                && inchangeSurServeur(chemin, s->second);
            // Without Supprimer every candidate stays in Suppressions, and conflicts come only
            // from deletions asked for.
            if (options.Supprimer && !connu && !options.Ecraser)
                plan.Conflits.push_back(chemin);
            else
                plan.Suppressions.push_back(chemin);
        }
    }
    // These are the names NomProvisoire and NomMisDeCote build.
    for (const auto& [chemin, d] : serveur)
        if (!d.Dossier && chemin.find(MarqueProvisoire) != std::string::npos
            && (FinitPar(chemin, ".tmp") || FinitPar(chemin, ".anc")))
            plan.Restes.push_back(chemin);
    // Conflicts come from two passes, so they are sorted here.
    std::sort(plan.Conflits.begin(), plan.Conflits.end());
    return plan;
}

fs::path CheminCopie(const fs::path& dossier, const std::string& chemin)
{
    // Only the last part of the path is kept. With no "/", rfind gives npos, and npos + 1 is 0.
    const fs::path nom = CheminNatif(chemin.substr(chemin.rfind('/') + 1));
    fs::path copie = dossier / nom;
    std::error_code erreur;
    // symlink_status makes a link count as taken, even one that leads nowhere. The loop tries "nom
    // (2).htm", then "nom (3).htm", and so on.
    for (int n = 2; fs::exists(fs::symlink_status(copie, erreur)); ++n) {
        fs::path autre = nom.stem();
        autre += " (" + std::to_string(n) + ")";
        autre += nom.extension();
        copie = dossier / autre;
    }
    return copie;
}

void Ecrase(Plan& plan, const Site& site, const std::vector<std::string>& chemins)
{
    for (const std::string& chemin : chemins) {
        const auto conflit = std::find(plan.Conflits.begin(), plan.Conflits.end(), chemin);
        const auto local = std::find_if(site.Fichiers.begin(), site.Fichiers.end(),
                                        [&](const Fichier& f) { return f.Chemin == chemin; });
        // A path that is no conflict is skipped, so a path given twice is applied once.
        if (conflit == plan.Conflits.end())
            continue;
        plan.Conflits.erase(conflit);
        // A conflict with no local file came from the deletion pass.
        if (local == site.Fichiers.end()) {
            plan.Suppressions.push_back(chemin);
            continue;
        }
        plan.Envois.push_back({*local, false, true});
        plan.Total += local->Taille;
    }
}

Liste ListeApres(const std::optional<Liste>& avant, const Plan& plan, const std::vector<std::string>& envoyes,
                 const std::vector<std::string>& supprimes)
{
    // Up-to-date files are always written. Sent files are written only if they are in `envoyes`,
    // and deletions only if they are in `supprimes`.
    Liste apres = avant ? *avant : Liste();
    for (const Fichier& f : plan.AJour)
        apres[f.Chemin] = {f.Empreinte, f.Taille};
    const std::set<std::string> partis(envoyes.begin(), envoyes.end());
    for (const Envoi& e : plan.Envois)
        if (partis.count(e.Local.Chemin))
            apres[e.Local.Chemin] = {e.Local.Empreinte, e.Local.Taille};
    for (const std::string& chemin : supprimes)
        apres.erase(chemin);
    return apres;
}

Releve ReleveApres(const std::optional<Releve>& avant, const Plan& plan, const std::vector<std::string>& envoyes,
                   const std::vector<std::string>& supprimes, const Listing& serveur)
{
    Releve apres = avant ? *avant : Releve();
    const auto note = [&](const Fichier& f) {
        // A file the given listing lacks is recorded with server size 0 and no date. Planifie
        // reads an empty date as a date not seen.
        Publie p{f.Empreinte, f.Taille, 0, {}};
        const auto s = serveur.find(f.Chemin);
        if (s != serveur.end()) {
            p.TailleServeur = s->second.Taille;
            p.DateServeur = s->second.Date;
        }
        apres[f.Chemin] = p;
    };
    for (const Fichier& f : plan.AJour)
        note(f);
    const std::set<std::string> partis(envoyes.begin(), envoyes.end());
    for (const Envoi& e : plan.Envois)
        if (partis.count(e.Local.Chemin))
            note(e.Local);
    for (const std::string& chemin : supprimes)
        apres.erase(chemin);
    return apres;
}

std::string NomProvisoire(const std::string& chemin, const std::string& empreinte)
{
    // Example: "a/b.htm" with a digest starting "0123456789abcdef" gives
    // "a/b.htm.tlpub-0123456789abcdef.tmp". The marker makes NomPropre refuse it on the site, and
    // Planifie finds it among the leftovers.
    return chemin + MarqueProvisoire + empreinte.substr(0, 16) + ".tmp";
}

std::string NomMisDeCote(const std::string& chemin, const std::string& empreinte)
{
    // The same name as NomProvisoire, ending in ".anc" instead.
    return chemin + MarqueProvisoire + empreinte.substr(0, 16) + ".anc";
}

} // namespace tessaline::publication
