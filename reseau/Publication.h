#pragma once
// Publishing the site over the network, through libcurl: SFTP, FTPS (explicit
// TLS) and, only when chosen knowingly, plain FTP. The decisions (what goes,
// what is a conflict) are the core's; this is the transfer.
//
// Nothing is sent before the server's identity is accepted: the SFTP host key
// is checked during the key exchange and the TLS certificate during the
// handshake, both before the login. The password lives in memory only.

#include "store/Publication.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessaline::reseau {

enum class Protocole { Sftp, Ftps, Ftp };

struct Adresse {
    Protocole Type = Protocole::Sftp;
    std::string Utilisateur;
    std::string Hote;
    int Port = 0;
    // The remote folder from the one the login lands in: empty, or "a/b/".
    std::string Dossier;
    // "sftp://user@host:port/a/b/", the same for the same place: the key of
    // this computer's record and of the pinned identities.
    std::string Cle() const;
};
// "sftp://utilisateur@hote[:port]/chemin/" (or ftps://, ftp://), the user
// name's "@" written "%40"; false with the reason in `erreur`.
bool LitAdresse(const std::string& texte, Adresse& adresse, std::string& erreur);

struct Identification {
    std::string MotDePasse; // or the key's passphrase
    std::string Cle; // an SSH private key file, or empty
    // The identity accepted: "SHA256:..." (SSH host key) or "sha256//..." (TLS
    // public key); empty to trust only the system's authorities.
    std::string Empreinte;
};

enum class Echec {
    Aucun,
    HoteInconnu,
    Injoignable,
    IdentiteInconnue,
    IdentiteChangee,
    IdentifiantsRefuses,
    Permission,
    DisquePlein,
    Coupure,
    FichierIllisible,
    Annulee,
    Autre,
};

// What a step reports when it fails.
struct Faute {
    Echec Genre = Echec::Aucun;
    std::string Message; // in French, for the user
    std::string EmpreinteOfferte; // the identity the server showed, when refused
};

// A connection to the server, kept open from one step to the next.
class Connexion {
public:
    Connexion(Adresse adresse, Identification identification);
    ~Connexion();
    Connexion(const Connexion&) = delete;
    Connexion& operator=(const Connexion&) = delete;

    // Connects, checks the identity, logs in. False with Derniere() told.
    bool Ouvre();
    // The listing of a remote folder (a path from the remote folder, "" or "a/b").
    bool ListeDossier(const std::string& dossier, std::string& texte, bool& absent);
    // A remote file's bytes, at most `maximum`; `absent` when the server says it
    // is not there, or when it is larger.
    bool Lit(const std::string& chemin, std::string& octets, std::size_t maximum, bool& absent);
    // Sends a local file to the remote path, from byte `depuis` when resuming.
    // `avance` is told the bytes sent so far and returns false to stop.
    bool Envoie(const std::filesystem::path& local, const std::string& distant, std::uint64_t depuis,
                const std::function<bool(std::uint64_t)>& avance);
    bool Renomme(const std::string& de, const std::string& vers);
    bool Supprime(const std::string& chemin);
    bool CreeDossier(const std::string& dossier);

    const Faute& Derniere() const { return m_faute; }
    void Signale(Faute faute) { m_faute = std::move(faute); }
    const Adresse& Lieu() const { return m_adresse; }

    struct Etat; // libcurl's handle and what its callbacks saw

private:
    bool Execute(const std::string& chemin, const std::vector<std::string>& commandes, const std::string& objet);
    bool Termine(int code, const std::string& objet);
    std::string EmpreinteTls();

    Adresse m_adresse;
    Identification m_identification;
    std::unique_ptr<Etat> m_etat;
    Faute m_faute;
};

// What the user sees before anything is sent.
struct Preparation {
    std::filesystem::path Dossier;
    publication::Site Site;
    std::optional<publication::Liste> Liste;
    publication::Listing Serveur;
    std::optional<publication::Releve> Releve;
    publication::Plan Plan;
    std::filesystem::path CheminReleve;
    bool DossierAbsent = false; // the remote folder is not there yet
};
// Walks the site, reads the server's list, its folders and this computer's
// record, and plans. False (Derniere() of the connection told) when the server
// could not be read.
bool Prepare(Connexion& connexion, const std::filesystem::path& site, const std::vector<std::string>& exclusions,
             const publication::Options& options, Preparation& preparation);

struct Suivi {
    // Each file as it starts, then the bytes of the whole publication sent so far.
    std::function<void(const std::string& chemin)> Fichier;
    std::function<void(std::uint64_t faits, std::uint64_t total)> Octets;
    const std::atomic<bool>* Annule = nullptr;
};

struct Rapport {
    std::vector<std::string> Envoyes, Supprimes;
    // Files that did not go: the site's that cannot be read, or that the server refused.
    std::vector<std::string> Refuses;
    std::vector<std::string> Messages; // why, for each
    // The first fault, when the publication stopped on one.
    Faute Arret;
};
// Sends what the plan says (and deletes, among Suppressions, those `supprimer`
// names), each file under a temporary name renamed when complete, then the
// list, then this computer's record. Temporary files of a cut publication go first.
Rapport Publie(Connexion& connexion, const Preparation& preparation, const std::vector<std::string>& supprimer,
               const Suivi& suivi);

} // namespace tessaline::reseau
