#pragma once
// Publishing the site folder to its web host: what the folder holds, what the
// server holds, what this computer last sent there, and from them what must
// go. Bytes and decisions only: the transfer itself is in reseau/.
//
// Paths are relative to the site folder (or to the remote folder), UTF-8, "/"
// separated. Everything the server says (its list, its folder listings) is
// outside input: a name that could lead outside either folder is never taken.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline::publication {

// The list the program keeps in the remote folder: the files it published and
// their content, so that every computer publishing the site knows what is there.
inline constexpr const char* NomListe = ".tessaline-publication";
// What marks the program's temporary names on the server: NOM.tlpub-XXXX.tmp
// for a file being sent, NOM.tlpub-XXXX.anc for the old one set aside. They
// do not start with a dot: servers hide such names from their listings, and
// those of a cut publication must be seen to be removed.
inline constexpr const char* MarqueProvisoire = ".tlpub-";
// The window's publication settings, beside the program's settings file.
inline constexpr const char* NomReglages = "publication.ini";
// The folder of the application directory where the window saves the
// server's copy of a conflicting file.
inline constexpr const char* DossierCopies = "copies du serveur";

// SHA-256, in lowercase hexadecimal.
std::string Sha256(std::string_view octets);
// The same of a file read piece by piece; false when it cannot be read.
bool Sha256Fichier(const std::filesystem::path& chemin, std::string& empreinte);
// The 32 bytes of a SHA-256 in hexadecimal.
std::string Sha256Brut(std::string_view octets);
// Base64 with its padding.
std::string Base64(std::string_view octets);

// Whether a path that came from outside names a file inside its folder: not
// empty, UTF-8, no control character, no "\" or ":", not absolute, no empty,
// "." or ".." part.
bool CheminSur(std::string_view chemin);
// Whether a name is one of the program's own (its settings, its scratch page,
// the temporary files of a save or of a publication, the list, the
// publication's settings): never sent.
bool NomPropre(std::string_view nom);
// Whether `chemin` matches one of the user's patterns ("*" and "?" within a
// name; a pattern without "/" matches any name along the path, one with "/"
// the whole path from the site folder).
bool Exclu(std::string_view chemin, const std::vector<std::string>& motifs);

struct Fichier {
    std::string Chemin;
    std::uint64_t Taille = 0;
    std::string Empreinte;
};

// The site folder as it is to be published.
struct Site {
    std::vector<Fichier> Fichiers; // sorted by path
    // Files that cannot be read, or whose name cannot go on the server.
    std::vector<std::string> Illisibles;
};
// Walks `dossier` and its sub-folders (symbolic links to folders are not
// followed), leaving out the program's own files, the folders of kept
// versions and of the server's copies of an application directory, and what
// the patterns exclude.
Site ParcourtSite(const std::filesystem::path& dossier, const std::vector<std::string>& exclusions);

// The server's list, by path.
struct Entree {
    std::string Empreinte;
    std::uint64_t Taille = 0;
};
using Liste = std::map<std::string, Entree>;
std::string EcritListe(const Liste& liste);
// Nothing when the bytes are not a list as EcritListe writes it, whole: a list
// that cannot be read is no list.
std::optional<Liste> LitListe(std::string_view octets);

// A file or folder as the server's listing shows it.
struct Distant {
    std::uint64_t Taille = 0;
    std::string Date; // "Dec-17-17:00" or "Dec-17-2026", as listed
    bool Dossier = false;
    // The content's SHA-256, when the file was read to be compared (there is
    // no list to tell it); "?" when it could not be read.
    std::string Empreinte;
};
using Listing = std::map<std::string, Distant>;
// One folder's listing ("ls -l" lines, as FTP and SFTP servers print them);
// each name is put after `prefixe` (the folder's path and "/", or empty).
// Lines that cannot be read, links, and names that are not safe are left out.
void LitListing(std::string_view texte, const std::string& prefixe, Listing& listing);
// Whether two listed dates may be the same instant: servers show the time of
// day for recent files and the year for older ones.
bool MemeDate(const std::string& a, const std::string& b);

// What this computer last published to an address, and what the server
// listed of each file just after.
struct Publie {
    std::string Empreinte;
    std::uint64_t Taille = 0;
    std::uint64_t TailleServeur = 0;
    std::string DateServeur;
};
using Releve = std::map<std::string, Publie>;
std::string EcritReleve(const Releve& releve);
std::optional<Releve> LitReleve(std::string_view octets);
// The folder of the records, in the user's folders (never the site folder).
std::filesystem::path DossierReleves();
// The record of one address ("sftp://user@host:port/path/", no password).
std::filesystem::path CheminReleve(const std::filesystem::path& dossier, const std::string& adresse);

struct Options {
    bool Supprimer = false; // delete files the list names that are gone from the site
    bool Ecraser = false; // send (or delete) conflicting files all the same
};

struct Envoi {
    Fichier Local;
    bool Nouveau = false; // not on the server yet
    bool Conflit = false; // changed on the server since, sent by choice
};
struct Plan {
    std::vector<Envoi> Envois;
    // Files the list names that are gone from the site: deleted only when asked.
    std::vector<std::string> Suppressions;
    // Changed on the server since this computer last published them: left alone.
    std::vector<std::string> Conflits;
    // Files the server already holds as the site does.
    std::vector<Fichier> AJour;
    // Temporary files a cut publication left on the server.
    std::vector<std::string> Restes;
    std::uint64_t Total = 0; // bytes to send
};
// `liste`: the server's list, or nothing; `serveur`: the listing of the remote
// folders; `releve`: this computer's record of the address, or nothing.
Plan Planifie(const Site& site, const std::optional<Liste>& liste, const Listing& serveur,
              const std::optional<Releve>& releve, const Options& options);

// Conflicts the user chose to overwrite, one by one, moved to the files to
// send; one the site no longer has, to the files to delete.
void Ecrase(Plan& plan, const Site& site, const std::vector<std::string>& chemins);

// Where a copy of the server's `chemin` is saved, in `dossier` (never the site
// folder): the file's name, made free of any file already there ("nom (2).htm").
std::filesystem::path CheminCopie(const std::filesystem::path& dossier, const std::string& chemin);

// The list to write once the transfer is over: the old one, with the files
// the server now holds as the site does, without those deleted. Files not
// sent keep what the old list said of them: nothing is listed as published
// that was not.
Liste ListeApres(const std::optional<Liste>& avant, const Plan& plan, const std::vector<std::string>& envoyes,
                 const std::vector<std::string>& supprimes);
// This computer's record once the transfer is over, with what the server
// listed of each file it holds as the site does.
Releve ReleveApres(const std::optional<Releve>& avant, const Plan& plan, const std::vector<std::string>& envoyes,
                   const std::vector<std::string>& supprimes, const Listing& serveur);

// The temporary name of `chemin` while it is sent, and of the old file set aside.
std::string NomProvisoire(const std::string& chemin, const std::string& empreinte);
std::string NomMisDeCote(const std::string& chemin, const std::string& empreinte);

} // namespace tessaline::publication
