/*
 * Publishes a local site to an FTP, FTPS or SFTP folder through one libcurl easy handle that
 * Connexion reuses for every step. LitAdresse parses the address and Ouvre checks the connection,
 * identity and login. Prepare reads the remote list file, lists each remote folder the site or
 * that list involves, and asks Planifie for a plan. Publie carries the plan out: it removes
 * leftovers of a cut run, uploads each file under a temporary name and renames it into place,
 * deletes files, writes a new list the same way, then lists the server again to update the local
 * record. Every step goes through Execute, which resets the per-step options afterwards and
 * records the outcome in m_faute through Termine.
 */
#include "reseau/Publication.h"

#include "store/Chemins.h"
#include "store/Encodage.h"
#include "store/Fichiers.h"
#include "store/Messages.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <algorithm>
#include <fstream>
#include <set>

namespace fs = std::filesystem;
using namespace tessaline::publication;

namespace tessaline::reseau {

namespace {

// 64 MiB: the ceiling on a folder listing received by ListeDossier and on the list file read by
// Prepare; past it, Recoit stops the transfer.
constexpr std::size_t ListeMaximum = 64u << 20;

const char* NomProtocole(Protocole p)
{
    switch (p) {
    case Protocole::Sftp: return "sftp";
    case Protocole::Ftps: return "ftps";
    case Protocole::Ftp: return "ftp";
    }
    return "";
}

int PortParDefaut(Protocole p)
{
    return p == Protocole::Sftp ? 22 : 21;
}

// A path for a URL: each byte that is not plainly safe is %-encoded.
std::string EncodeChemin(const std::string& chemin)
{
    // For example, "a b.html" becomes "a%20b.html", and the two UTF-8 bytes of "é" become
    // "%C3%A9"; '/' is kept so the path segments stay apart.
    static constexpr char chiffres[] = "0123456789ABCDEF";
    std::string texte;
    for (const char c : chemin) {
        const auto o = static_cast<unsigned char>(c);
        if ((o >= 'a' && o <= 'z') || (o >= 'A' && o <= 'Z') || (o >= '0' && o <= '9') || c == '/' || c == '-'
            || c == '_' || c == '.' || c == '~') {
            texte += c;
        } else {
            texte += '%';
            texte += chiffres[o >> 4];
            texte += chiffres[o & 15];
        }
    }
    return texte;
}

// A path in an SFTP command, from the folder the login lands in: relative,
// as the server takes it from there (libcurl does not read "/~/" in commands).
std::string CheminSftp(const std::string& chemin)
{
    // For example, a"b becomes "a\"b", quoted and escaped so that spaces and quotes survive
    // libcurl's SFTP command parsing.
    std::string texte = "\"";
    for (const char c : chemin) {
        if (c == '"' || c == '\\')
            texte += '\\';
        texte += c;
    }
    return texte + '"';
}

// `donnees` is a pair holding the target string and its byte ceiling. The ceiling is checked
// before appending, so a body of exactly the ceiling is accepted, while one byte more ends the
// step with CURLE_WRITE_ERROR.
std::size_t Recoit(char* octets, std::size_t taille, std::size_t nombre, void* donnees)
{
    auto* recu = static_cast<std::pair<std::string*, std::size_t>*>(donnees);
    const std::size_t n = taille * nombre;
    if (recu->first->size() + n > recu->second)
        return 0; // more than wanted: the transfer stops
    recu->first->append(octets, n);
    return n;
}

// What a step that expects nothing receives all the same is dropped, never
// written to the program's output nor to a buffer of an earlier step.
std::size_t Ecarte(char*, std::size_t taille, std::size_t nombre, void*)
{
    return taille * nombre;
}

} // namespace

std::string Adresse::Cle() const
{
    char* utilisateur = curl_easy_escape(nullptr, Utilisateur.c_str(), static_cast<int>(Utilisateur.size()));
    std::string cle = std::string(NomProtocole(Type)) + "://" + (utilisateur ? utilisateur : "") + "@" + Hote
        + ":" + std::to_string(Port) + "/" + Dossier;
    curl_free(utilisateur);
    return cle;
}

bool LitAdresse(const std::string& texte, Adresse& adresse, std::string& erreur)
{
    erreur = messages::Complete(messages::PublicationAdresse, {texte});
    const auto schema = texte.find("://");
    if (schema == std::string::npos)
        return false;
    const std::string nom = texte.substr(0, schema);
    if (nom == "sftp")
        adresse.Type = Protocole::Sftp;
    else if (nom == "ftps")
        adresse.Type = Protocole::Ftps;
    else if (nom == "ftp")
        adresse.Type = Protocole::Ftp;
    else
        return false;
    std::string reste = texte.substr(schema + 3);
    const auto barre = reste.find('/');
    const std::string autorite = reste.substr(0, barre);
    std::string chemin = barre == std::string::npos ? std::string() : reste.substr(barre + 1);
    // arobase == 0 rejects an empty user name.
    const auto arobase = autorite.rfind('@');
    if (arobase == std::string::npos || arobase == 0)
        return false;
    bool valide = true;
    adresse.Utilisateur = DecodePourcents(autorite.substr(0, arobase), &valide);
    // A decoded CR, LF or NUL is refused: the name is handed to libcurl as a C string and sent to
    // the server at login.
    if (!valide || adresse.Utilisateur.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
        return false;
    std::string hote = autorite.substr(arobase + 1);
    adresse.Port = PortParDefaut(adresse.Type);
    const auto deuxPoints = hote.rfind(':');
    // A ':' after the last ']' is taken as the port. So [::1]:2222 gives port 2222, while a bare
    // [::1] keeps the default port.
    if (deuxPoints != std::string::npos && hote.find(']', deuxPoints) == std::string::npos) {
        const std::string port = hote.substr(deuxPoints + 1);
        // At most five digits are allowed before stoi, so stoi cannot overflow; the range check
        // then rejects 0 and values such as 70000.
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos)
            return false;
        adresse.Port = std::stoi(port);
        if (adresse.Port < 1 || adresse.Port > 65535)
            return false;
        hote.resize(deuxPoints);
    }
    if (hote.empty() || hote.find_first_of(" /?#@") != std::string::npos)
        return false;
    adresse.Hote = hote;
    chemin = DecodePourcents(chemin, &valide);
    // Trailing slashes are dropped, so a non-empty Dossier ends with exactly one '/': "www//"
    // becomes "www/". The decoded path must still pass CheminSur.
    while (!chemin.empty() && chemin.back() == '/')
        chemin.pop_back();
    if (!valide || (!chemin.empty() && !CheminSur(chemin)))
        return false;
    adresse.Dossier = chemin.empty() ? chemin : chemin + "/";
    erreur.clear();
    return true;
}

// State shared by Execute, Termine and the libcurl callbacks: the easy handle used by every step,
// libcurl's error buffer, and what VerifieCleHote saw. Code is what Introuvable and Lit test after
// a step.
struct Connexion::Etat {
    CURL* Curl = nullptr;
    char Erreur[CURL_ERROR_SIZE] = {};
    std::string Offerte; // the SSH host key offered, as its fingerprint
    // Set only when a fingerprint was expected and a different one was offered; an unknown host
    // leaves it false.
    bool Changee = false;
    CURLcode Code = CURLE_OK; // the last step's own outcome
};

namespace {

// The server said the file or folder is not there. Only that makes a list or
// a folder absent: a refusal, a cut or any other fault stops the publication,
// lest the site be compared with nothing and a colleague's files overwritten.
bool Introuvable(const Connexion::Etat& etat)
{
    // Reads the response code of the shared handle, so it must be called right after the step it
    // judges; 550 and 450 are the FTP replies for a missing file or folder.
    long reponse = 0;
    curl_easy_getinfo(etat.Curl, CURLINFO_RESPONSE_CODE, &reponse);
    return etat.Code == CURLE_REMOTE_FILE_NOT_FOUND || reponse == 550 || reponse == 450;
}

// Builds the fingerprint as "SHA256:" plus the base64 of the key's SHA-256, with the '=' padding
// removed. Any fingerprint other than the expected one, including when none is expected, returns
// MISMATCH, and the step fails with the offered fingerprint kept in Offerte for Termine's message.
int VerifieCleHote(void* donnees, int, const char* cle, std::size_t taille)
{
    auto* connexion = static_cast<std::pair<Connexion::Etat*, const std::string*>*>(donnees);
    std::string empreinte = "SHA256:" + Base64(Sha256Brut({cle, taille}));
    while (empreinte.back() == '=')
        empreinte.pop_back();
    connexion->first->Offerte = empreinte;
    const std::string& attendue = *connexion->second;
    connexion->first->Changee = !attendue.empty() && attendue != empreinte;
    return attendue == empreinte ? CURLKHMATCH_OK : CURLKHMATCH_MISMATCH;
}

} // namespace

Connexion::Connexion(Adresse adresse, Identification identification)
    : m_adresse(std::move(adresse))
    , m_identification(std::move(identification))
    , m_etat(std::make_unique<Etat>())
{
    // A function-local static runs curl_global_init once per process, on the first Connexion
    // built. A failed curl_easy_init leaves Curl null, which Ouvre reports.
    static const bool pret = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)pret;
    // Ecarte is the default write callback from the start, so a step that expects nothing never
    // prints what it receives.
    m_etat->Curl = curl_easy_init();
    if (m_etat->Curl)
        curl_easy_setopt(m_etat->Curl, CURLOPT_WRITEFUNCTION, Ecarte);
}

Connexion::~Connexion()
{
    if (m_etat->Curl)
        curl_easy_cleanup(m_etat->Curl);
}

// A transfer on `chemin` (a path from the remote folder; empty for the folder
// itself, ending in "/" for a folder), with the commands run after it (before
// it when nothing is transferred).
bool Connexion::Execute(const std::string& chemin, const std::vector<std::string>& commandes, const std::string& objet)
{
    CURL* c = m_etat->Curl;
    const bool sftp = m_adresse.Type == Protocole::Sftp;
    std::string url = std::string(sftp ? "sftp://" : "ftp://") + m_adresse.Hote + ":" + std::to_string(m_adresse.Port)
        + (sftp ? "/~/" : "/") + EncodeChemin(m_adresse.Dossier + chemin);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, sftp ? "sftp" : "ftp");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, m_etat->Erreur);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    // A server that stops answering is a lost connection, not a wait forever.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(c, CURLOPT_USERNAME, m_adresse.Utilisateur.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, m_identification.MotDePasse.c_str());
    // The pair lives on this frame; VerifieCleHote reads it during curl_easy_perform below.
    std::pair<Etat*, const std::string*> verification{m_etat.get(), &m_identification.Empreinte};
    if (sftp) {
        curl_easy_setopt(c, CURLOPT_SSH_HOSTKEYFUNCTION, VerifieCleHote);
        curl_easy_setopt(c, CURLOPT_SSH_HOSTKEYDATA, &verification);
        // With a key file, the password acts as the key's passphrase and only public-key login is
        // tried; without one, password and keyboard-interactive login are allowed.
        if (!m_identification.Cle.empty()) {
            curl_easy_setopt(c, CURLOPT_SSH_AUTH_TYPES, static_cast<long>(CURLSSH_AUTH_PUBLICKEY));
            curl_easy_setopt(c, CURLOPT_SSH_PRIVATE_KEYFILE, m_identification.Cle.c_str());
            curl_easy_setopt(c, CURLOPT_SSH_PUBLIC_KEYFILE, ""); // derived from the private key
            curl_easy_setopt(c, CURLOPT_KEYPASSWD, m_identification.MotDePasse.c_str());
        } else {
            curl_easy_setopt(c, CURLOPT_SSH_AUTH_TYPES, static_cast<long>(CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD));
        }
    } else {
        // Paths from the folder the login lands in, without changing folder.
        curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
        if (m_adresse.Type == Protocole::Ftps) {
            curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
            // An Empreinte starting with sha256// is a pinned public key, the form EmpreinteTls
            // returns; any other value, including an empty one, leaves the check to the system's
            // authorities.
            const bool epingle = m_identification.Empreinte.rfind("sha256//", 0) == 0;
            // A pinned public key is the identity; otherwise the system's authorities vouch.
            curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, epingle ? 0L : 1L);
            curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, epingle ? 0L : 2L);
            // The pin is cleared with nullptr when none is stored, because the reused handle keeps
            // options from earlier steps.
            curl_easy_setopt(c, CURLOPT_PINNEDPUBLICKEY, epingle ? m_identification.Empreinte.c_str() : nullptr);
        }
    }
    // Each command becomes one CURLOPT_QUOTE entry. With NOBODY set, as Renomme, Supprime and
    // CreeDossier set it, the commands are the whole step; a leading '*' makes libcurl ignore the
    // failure of that command.
    curl_slist* liste = nullptr;
    for (const std::string& commande : commandes)
        liste = curl_slist_append(liste, commande.c_str());
    curl_easy_setopt(c, CURLOPT_QUOTE, liste);
    // Cleared so Termine can tell whether this step wrote its own error text or whether
    // curl_easy_strerror must be used.
    m_etat->Erreur[0] = '\0';
    const CURLcode code = curl_easy_perform(c);
    m_etat->Code = code;
    // The list is unset on the handle before it is freed, so the handle keeps no pointer to freed
    // memory.
    curl_easy_setopt(c, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(liste);
    // What one step set stays for the next only when it says so.
    curl_easy_setopt(c, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(c, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(c, CURLOPT_DIRLISTONLY, 0L);
    curl_easy_setopt(c, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(0));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Ecarte);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, nullptr);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, nullptr);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 1L);
    return Termine(code, objet);
}

// Turns a CURLcode into m_faute; success clears it. RESPONSE_CODE separates FTP replies that share
// one code: 452 or 552 on a refusal means the disk is full, 451 on a failed upload is a cut, and
// anything else is a permission refusal.
bool Connexion::Termine(int resultat, const std::string& objet)
{
    const auto code = static_cast<CURLcode>(resultat);
    if (code == CURLE_OK) {
        m_faute = {};
        return true;
    }
    long reponse = 0;
    curl_easy_getinfo(m_etat->Curl, CURLINFO_RESPONSE_CODE, &reponse);
    const std::string& hote = m_adresse.Hote;
    Faute f;
    const std::string detail = m_etat->Erreur[0] ? m_etat->Erreur : curl_easy_strerror(code);
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        f = {Echec::HoteInconnu, messages::Complete(messages::PublicationHoteInconnu, {hote}), {}};
        break;
    case CURLE_COULDNT_CONNECT:
        f = {Echec::Injoignable, messages::Complete(messages::PublicationInjoignable, {hote}), {}};
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    // For SFTP, the host-key hook recorded what was offered. For FTPS, a second connection fetches
    // the server's pin, and any stored Empreinte means the identity changed. For example, with no
    // Empreinte stored and a certificate no authority vouches for, the result is IdentiteInconnue,
    // with the offered pin in the message.
    case CURLE_SSL_CACERT_BADFILE: {
        const bool ssh = m_adresse.Type == Protocole::Sftp;
        f.EmpreinteOfferte = ssh ? m_etat->Offerte : EmpreinteTls();
        const bool changee = ssh ? m_etat->Changee : !m_identification.Empreinte.empty();
        f.Genre = changee ? Echec::IdentiteChangee : Echec::IdentiteInconnue;
        f.Message = messages::Complete(
            changee ? messages::PublicationIdentiteChangee : messages::PublicationIdentiteInconnue,
            {hote, f.EmpreinteOfferte});
        break;
    }
    case CURLE_LOGIN_DENIED:
        f = {Echec::IdentifiantsRefuses, messages::Complete(messages::PublicationIdentifiantsRefuses, {hote}), {}};
        break;
    case CURLE_REMOTE_DISK_FULL:
        f = {Echec::DisquePlein, messages::Complete(messages::PublicationDisquePlein, {objet}), {}};
        break;
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_QUOTE_ERROR:
    case CURLE_UPLOAD_FAILED:
        if (reponse == 452 || reponse == 552)
            f = {Echec::DisquePlein, messages::Complete(messages::PublicationDisquePlein, {objet}), {}};
        else if (code == CURLE_UPLOAD_FAILED && reponse == 451)
            f = {Echec::Coupure, messages::Complete(messages::PublicationCoupure, {detail}), {}};
        else
            f = {Echec::Permission, messages::Complete(messages::PublicationPermission, {objet}), {}};
        break;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SSH:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_WEIRD_SERVER_REPLY:
        f = {Echec::Coupure, messages::Complete(messages::PublicationCoupure, {detail}), {}};
        break;
    case CURLE_READ_ERROR:
        f = {Echec::FichierIllisible, messages::Complete(messages::PublicationFichierIllisible, {objet}), {}};
        break;
    // Raised when Progres returns non-zero, which happens when the caller's `avance` declines to
    // continue.
    case CURLE_ABORTED_BY_CALLBACK:
        f = {Echec::Annulee, messages::PublicationAnnulee, {}};
        break;
    default:
        f = {Echec::Autre, messages::Complete(messages::PublicationAutre, {detail}), {}};
        break;
    }
    m_faute = f;
    return false;
}

// The public key the TLS server offers, as a pin: asked on a connection of its
// own that fails on purpose at the pin, so that nothing else is sent.
std::string Connexion::EmpreinteTls()
{
    // Verification is off so the handshake reaches the pin check even for a self-signed
    // certificate, and CERTINFO keeps the chain for reading afterwards.
    CURL* c = curl_easy_init();
    if (!c)
        return {};
    const std::string url = "ftp://" + m_adresse.Hote + ":" + std::to_string(m_adresse.Port) + "/";
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 0L);
    curl_easy_setopt(c, CURLOPT_CERTINFO, 1L);
    curl_easy_setopt(c, CURLOPT_PINNEDPUBLICKEY, "sha256//AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=");
    curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    curl_easy_perform(c);
    std::string pin;
    curl_certinfo* infos = nullptr;
    if (curl_easy_getinfo(c, CURLINFO_CERTINFO, &infos) == CURLE_OK && infos && infos->num_of_certs > 0) {
        // certinfo[0] is the server's own certificate; the loop stops at the first pin it builds.
        for (curl_slist* s = infos->certinfo[0]; s && pin.empty(); s = s->next) {
            const std::string ligne = s->data;
            if (ligne.rfind("Cert:", 0) != 0)
                continue;
            // The +5 skips the "Cert:" prefix, leaving the PEM text. The pin is the base64 SHA-256
            // of the DER public key, the form CURLOPT_PINNEDPUBLICKEY takes after sha256//.
            BIO* bio = BIO_new_mem_buf(ligne.data() + 5, static_cast<int>(ligne.size() - 5));
            X509* certificat = bio ? PEM_read_bio_X509(bio, nullptr, nullptr, nullptr) : nullptr;
            unsigned char* cle = nullptr;
            const int taille = certificat ? i2d_X509_PUBKEY(X509_get_X509_PUBKEY(certificat), &cle) : 0;
            if (taille > 0)
                pin = "sha256//" + Base64(Sha256Brut({reinterpret_cast<const char*>(cle), static_cast<std::size_t>(taille)}));
            OPENSSL_free(cle);
            X509_free(certificat);
            BIO_free(bio);
        }
    }
    curl_easy_cleanup(c);
    return pin;
}

bool Connexion::Ouvre()
{
    if (!m_etat->Curl) {
        m_faute = {Echec::Autre, messages::Complete(messages::PublicationAutre, {"libcurl"}), {}};
        return false;
    }
    // The remote folder itself, nothing transferred: connection, identity, login.
    curl_easy_setopt(m_etat->Curl, CURLOPT_NOBODY, 1L);
    // The object named in messages is "." when the login folder itself is the target.
    return Execute("", {}, m_adresse.Dossier.empty() ? "." : m_adresse.Dossier);
}

// A trailing "/" makes libcurl list a folder instead of fetching a file. An absent folder counts
// as success with empty text and clears m_faute, so callers are not told of a fault.
bool Connexion::ListeDossier(const std::string& dossier, std::string& texte, bool& absent)
{
    texte.clear();
    std::pair<std::string*, std::size_t> recu{&texte, ListeMaximum};
    curl_easy_setopt(m_etat->Curl, CURLOPT_WRITEFUNCTION, Recoit);
    curl_easy_setopt(m_etat->Curl, CURLOPT_WRITEDATA, &recu);
    const bool lu = Execute(dossier.empty() ? "" : dossier + "/", {}, dossier.empty() ? "." : dossier);
    absent = !lu && Introuvable(*m_etat);
    if (absent)
        m_faute = {};
    return lu || absent;
}

bool Connexion::Lit(const std::string& chemin, std::string& octets, std::size_t maximum, bool& absent)
{
    octets.clear();
    std::pair<std::string*, std::size_t> recu{&octets, maximum};
    curl_easy_setopt(m_etat->Curl, CURLOPT_WRITEFUNCTION, Recoit);
    curl_easy_setopt(m_etat->Curl, CURLOPT_WRITEDATA, &recu);
    // Unlike ListeDossier, this returns false for an absent file too; callers test `absent`
    // themselves.
    const bool lu = Execute(chemin, {}, chemin);
    // A file larger than wanted (Recoit stopped it) is taken as none, as a
    // list no copy of this program wrote.
    absent = !lu && (Introuvable(*m_etat) || m_etat->Code == CURLE_WRITE_ERROR);
    return lu;
}

namespace {

// State shared by the three upload callbacks: the open local file, the bytes sent so far (from the
// resume offset on, after a seek), and the caller's progress test.
struct Lecture {
    std::ifstream Fichier;
    std::uint64_t Envoyes = 0;
    const std::function<bool(std::uint64_t)>* Avance = nullptr;
};

std::size_t LitLocal(char* octets, std::size_t taille, std::size_t nombre, void* donnees)
{
    auto* lecture = static_cast<Lecture*>(donnees);
    // A short read at the end of the file sets eof and fail but not bad; gcount still gives the
    // last bytes, and 0 on the next call ends the upload.
    lecture->Fichier.read(octets, static_cast<std::streamsize>(taille * nombre));
    if (lecture->Fichier.bad())
        return CURL_READFUNC_ABORT;
    const auto lus = static_cast<std::size_t>(lecture->Fichier.gcount());
    lecture->Envoyes += lus;
    return lus;
}

// libcurl seeks here to reach the resume offset or to rewind; only absolute positions are served.
// clear() drops an eof left from an earlier pass, which would make seekg fail.
int CherchLocal(void* donnees, curl_off_t position, int origine)
{
    auto* lecture = static_cast<Lecture*>(donnees);
    if (origine != SEEK_SET)
        return CURL_SEEKFUNC_CANTSEEK;
    lecture->Fichier.clear();
    lecture->Fichier.seekg(position);
    lecture->Envoyes = static_cast<std::uint64_t>(position);
    return lecture->Fichier ? CURL_SEEKFUNC_OK : CURL_SEEKFUNC_FAIL;
}

// Reports Envoyes, which counts the part already on the server once the seek has set it, rather
// than libcurl's own counter. Returning 1 aborts with CURLE_ABORTED_BY_CALLBACK.
int Progres(void* donnees, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* lecture = static_cast<Lecture*>(donnees);
    return (*lecture->Avance)(lecture->Envoyes) ? 0 : 1;
}

} // namespace

// `depuis` is how many bytes already sit on the server under this temporary name; libcurl resumes
// the upload from there.
bool Connexion::Envoie(const fs::path& local, const std::string& distant, std::uint64_t depuis,
                       const std::function<bool(std::uint64_t)>& avance)
{
    Lecture lecture;
    lecture.Fichier.open(local, std::ios::binary);
    lecture.Avance = &avance;
    std::error_code erreur;
    const auto taille = fs::file_size(local, erreur);
    if (!lecture.Fichier || erreur) {
        m_faute = {Echec::FichierIllisible, messages::Complete(messages::PublicationFichierIllisible, {distant}), {}};
        return false;
    }
    CURL* c = m_etat->Curl;
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, LitLocal);
    curl_easy_setopt(c, CURLOPT_READDATA, &lecture);
    curl_easy_setopt(c, CURLOPT_SEEKFUNCTION, CherchLocal);
    curl_easy_setopt(c, CURLOPT_SEEKDATA, &lecture);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(taille));
    curl_easy_setopt(c, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(depuis));
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progres);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &lecture);
    // Messages name the file, not its temporary name.
    const bool envoye = Execute(distant, {}, distant.substr(0, distant.rfind(MarqueProvisoire)));
    // CURL_READFUNC_ABORT from LitLocal also ends as CURLE_ABORTED_BY_CALLBACK; a bad stream tells
    // this local read fault apart from the user's cancel.
    if (!envoye && m_faute.Genre == Echec::Annulee && lecture.Fichier.bad())
        m_faute = {Echec::FichierIllisible, messages::Complete(messages::PublicationFichierIllisible, {distant}), {}};
    return envoye;
}

// SFTP's rename takes quoted paths, while FTP's RNFR and RNTO take them as they are. Both are
// taken from the login folder, with Dossier prefixed.
bool Connexion::Renomme(const std::string& de, const std::string& vers)
{
    curl_easy_setopt(m_etat->Curl, CURLOPT_NOBODY, 1L);
    const std::string base = m_adresse.Dossier;
    if (m_adresse.Type == Protocole::Sftp)
        return Execute("", {"rename " + CheminSftp(base + de) + " " + CheminSftp(base + vers)}, vers);
    return Execute("", {"RNFR " + base + de, "RNTO " + base + vers}, vers);
}

bool Connexion::Supprime(const std::string& chemin)
{
    curl_easy_setopt(m_etat->Curl, CURLOPT_NOBODY, 1L);
    const std::string complet = m_adresse.Dossier + chemin;
    if (m_adresse.Type == Protocole::Sftp)
        return Execute("", {"rm " + CheminSftp(complet)}, chemin);
    return Execute("", {"DELE " + complet}, chemin);
}

// For example, Dossier www/ and dossier a/b give the commands MKD www, MKD www/a and MKD www/a/b,
// each with the '*' that ignores its failure.
bool Connexion::CreeDossier(const std::string& dossier)
{
    // Each folder along the path, the remote folder's own included; one that
    // exists already is no fault.
    std::string complet = m_adresse.Dossier + dossier;
    while (!complet.empty() && complet.back() == '/')
        complet.pop_back();
    std::vector<std::string> commandes;
    for (std::size_t fin = complet.find('/');; fin = complet.find('/', fin + 1)) {
        const std::string partie = complet.substr(0, fin);
        commandes.push_back(m_adresse.Type == Protocole::Sftp ? "*mkdir " + CheminSftp(partie) : "*MKD " + partie);
        if (fin == std::string::npos)
            break;
    }
    // Both Dossier and dossier are empty, so there is nothing to create.
    if (complet.empty())
        return true;
    curl_easy_setopt(m_etat->Curl, CURLOPT_NOBODY, 1L);
    return Execute("", commandes, dossier.empty() ? complet : dossier);
}

namespace {

// "a/b/c.html" gives "a/b"; "c.html" gives "".
std::string Parent(const std::string& chemin)
{
    const auto barre = chemin.rfind('/');
    return barre == std::string::npos ? std::string() : chemin.substr(0, barre);
}

} // namespace

// Gathers what Planifie needs. A list that cannot be read for any reason other than being absent
// (or too large, which Lit also reports as absent) stops the preparation; an absent list leaves
// p.Liste empty.
bool Prepare(Connexion& connexion, const fs::path& site, const std::vector<std::string>& exclusions,
             const Options& options, Preparation& p)
{
    p = {};
    p.Dossier = site;
    p.Site = ParcourtSite(site, exclusions);
    std::string octets;
    bool absent = false;
    if (!connexion.Lit(NomListe, octets, ListeMaximum, absent) && !absent)
        return false;
    if (!absent)
        p.Liste = LitListe(octets);
    // The remote folders the site or the list has, and no others.
    std::set<std::string> dossiers{""};
    // For example, "a/b/c.html" inserts "a/b" and then "a".
    const auto ajoute = [&](std::string chemin) {
        while (!(chemin = Parent(chemin)).empty())
            dossiers.insert(chemin);
    };
    for (const Fichier& f : p.Site.Fichiers)
        ajoute(f.Chemin);
    if (p.Liste)
        for (const auto& [chemin, e] : *p.Liste)
            ajoute(chemin);
    // std::set iterates in sorted order, so "a" is listed before "a/b". Its listing fills
    // p.Serveur, which then shows whether the child exists as a folder.
    for (const std::string& dossier : dossiers) {
        if (!dossier.empty()) {
            const auto d = p.Serveur.find(dossier);
            if (d == p.Serveur.end() || !d->second.Dossier)
                continue; // not on the server (its parent was listed first)
        }
        std::string texte;
        if (!connexion.ListeDossier(dossier, texte, absent))
            return false;
        if (dossier.empty())
            p.DossierAbsent = absent;
        LitListing(texte, dossier.empty() ? dossier : dossier + "/", p.Serveur);
    }
    if (!p.Liste) {
        // No list tells what the server holds: a file of the same size is
        // read and compared, since a corrected telephone number keeps the
        // page's size. One that cannot be read is taken as different.
        for (const Fichier& f : p.Site.Fichiers) {
            const auto s = p.Serveur.find(f.Chemin);
            if (s == p.Serveur.end() || s->second.Dossier || s->second.Taille != f.Taille)
                continue;
            std::string contenu;
            bool manquant = false;
            // At most f.Taille + 1 bytes are read; a file that cannot be read gets "?" instead of
            // its digest.
            s->second.Empreinte = connexion.Lit(f.Chemin, contenu, f.Taille + 1, manquant) ? Sha256(contenu) : "?";
        }
    }
    // The record path is keyed by Cle, so each remote place has a record of its own.
    p.CheminReleve = CheminReleve(DossierReleves(), connexion.Lieu().Cle());
    std::string releve;
    if (LitTout(p.CheminReleve.string(), releve))
        p.Releve = LitReleve(releve);
    p.Plan = Planifie(p.Site, p.Liste, p.Serveur, p.Releve, options);
    return true;
}

Rapport Publie(Connexion& connexion, const Preparation& p, const std::vector<std::string>& supprimer,
               const Suivi& suivi)
{
    Rapport rapport;
    const bool sftp = connexion.Lieu().Type == Protocole::Sftp;
    // suivi.Annule may be null, in which case the run is never cancelled.
    const auto annule = [&] { return suivi.Annule && suivi.Annule->load(); };
    // A fault of the connection stops the publication; a refused file does not.
    const auto arrete = [&] {
        const Echec e = connexion.Derniere().Genre;
        return e != Echec::Permission && e != Echec::FichierIllisible && e != Echec::DisquePlein;
    };

    // What a cut publication left: removed, unless it is resumed below.
    std::set<std::string> reprises;
    // A temporary file on the server shorter than the local file is taken as an upload cut before
    // its end, and its size becomes the offset to resume from: 40000 of 100000 bytes there resumes
    // at 40000. Only those files are spared from the removal of p.Plan.Restes below.
    std::map<std::string, std::uint64_t> deja;
    for (const Envoi& e : p.Plan.Envois) {
        const std::string provisoire = NomProvisoire(e.Local.Chemin, e.Local.Empreinte);
        const auto s = p.Serveur.find(provisoire);
        if (s != p.Serveur.end() && s->second.Taille < e.Local.Taille) {
            reprises.insert(provisoire);
            deja[e.Local.Chemin] = s->second.Taille;
        }
    }
    // A leftover that cannot be deleted stops the run only on a connection fault; any other
    // refusal is passed over without a message.
    for (const std::string& reste : p.Plan.Restes)
        if (!reprises.count(reste) && !connexion.Supprime(reste) && arrete()) {
            rapport.Arret = connexion.Derniere();
            return rapport;
        }

    std::set<std::string> dossiers;
    for (const auto& [chemin, d] : p.Serveur)
        if (d.Dossier)
            dossiers.insert(chemin);
    // When the remote folder itself was absent, it and its parents are created before anything is
    // sent.
    if (p.DossierAbsent && !connexion.CreeDossier("")) {
        rapport.Arret = connexion.Derniere();
        return rapport;
    }
    // A file is put in place of the old one when it is whole: renamed over it,
    // or, where the server cannot (SFTP version 3), the old one set aside first.
    const auto metEnPlace = [&](const std::string& provisoire, const std::string& chemin, const std::string& empreinte) {
        // Over FTP, or for a new file, one rename is enough. Over SFTP, an existing target is
        // first renamed aside under NomMisDeCote, then restored if the second rename fails;
        // Signale is then handed the fault of the failed rename, which the restoring rename would
        // otherwise replace.
        const auto s = p.Serveur.find(chemin);
        if (!sftp || s == p.Serveur.end())
            return connexion.Renomme(provisoire, chemin);
        const std::string decote = NomMisDeCote(chemin, empreinte);
        if (!connexion.Renomme(chemin, decote))
            return false;
        if (!connexion.Renomme(provisoire, chemin)) {
            const Faute faute = connexion.Derniere();
            connexion.Renomme(decote, chemin);
            connexion.Signale(faute);
            return false;
        }
        // The old file left aside is removed by the next publication if not now.
        connexion.Supprime(decote);
        return true;
    };
    const auto refuse = [&](const std::string& chemin) {
        rapport.Refuses.push_back(chemin);
        rapport.Messages.push_back(connexion.Derniere().Message);
    };
    // Bytes of the files fully sent. Progress adds the current file's Envoyes to it: three files
    // of 10 kB done and 4 kB of the fourth gives 34 kB against p.Plan.Total.
    std::uint64_t faits = 0;
    for (const Envoi& e : p.Plan.Envois) {
        if (annule()) {
            rapport.Arret = {Echec::Annulee, messages::PublicationAnnulee, {}};
            break;
        }
        const std::string& chemin = e.Local.Chemin;
        if (suivi.Fichier)
            suivi.Fichier(chemin);
        const std::string dossier = Parent(chemin);
        // dossiers starts with the server's folders, and after a creation each ancestor is added,
        // so files in the same folder trigger no second creation. A refused creation does not stop
        // the loop; the upload that follows reports the file.
        if (!dossier.empty() && !dossiers.count(dossier)) {
            if (!connexion.CreeDossier(dossier) && arrete()) {
                rapport.Arret = connexion.Derniere();
                break;
            }
            for (std::string d = dossier; !d.empty(); d = Parent(d))
                dossiers.insert(d);
        }
        const std::string provisoire = NomProvisoire(chemin, e.Local.Empreinte);
        const std::uint64_t depuis = deja.count(chemin) ? deja[chemin] : 0;
        const std::uint64_t avant = faits;
        const std::function<bool(std::uint64_t)> avance = [&](std::uint64_t envoyes) {
            if (suivi.Octets)
                suivi.Octets(avant + envoyes, p.Plan.Total);
            return !annule();
        };
        const fs::path local = p.Dossier / CheminNatif(chemin);
        // Success needs both the upload and the rename into place; a file only uploaded stays
        // under its temporary name.
        if (connexion.Envoie(local, provisoire, depuis, avance) && metEnPlace(provisoire, chemin, e.Local.Empreinte)) {
            rapport.Envoyes.push_back(chemin);
            faits += e.Local.Taille;
            if (suivi.Octets)
                suivi.Octets(faits, p.Plan.Total);
            continue;
        }
        if (connexion.Derniere().Genre == Echec::Annulee) {
            rapport.Arret = connexion.Derniere();
            break;
        }
        // A connection fault stops the whole run, and the current file is listed as refused
        // without a message; a refusal of this file alone adds the file and its message, then goes
        // on.
        if (arrete()) {
            rapport.Arret = connexion.Derniere();
            rapport.Refuses.push_back(chemin);
            break;
        }
        refuse(chemin);
    }
    const bool coupee = rapport.Arret.Genre != Echec::Aucun && rapport.Arret.Genre != Echec::Annulee;
    // Cancelled, nothing more is deleted: a page renamed would lose its old
    // name online before its new one is there.
    if (!coupee && rapport.Arret.Genre != Echec::Annulee) {
        // Only paths that the caller asks for and that the plan also lists for deletion are
        // removed.
        for (const std::string& chemin : supprimer) {
            if (std::find(p.Plan.Suppressions.begin(), p.Plan.Suppressions.end(), chemin) == p.Plan.Suppressions.end())
                continue; // never a file the list does not name
            if (connexion.Supprime(chemin)) {
                rapport.Supprimes.push_back(chemin);
            } else if (arrete()) {
                rapport.Arret = connexion.Derniere();
                break;
            } else {
                refuse(chemin);
            }
        }
    }

    // The list, last, through the same temporary name and rename.
    const Liste apres = ListeApres(p.Liste, p.Plan, rapport.Envoyes, rapport.Supprimes);
    Listing serveurApres;
    bool listee = false;
    // The list is written unless a fault stopped the run, so after a cancel it still records what
    // was sent. It is uploaded only when its text differs from the old list, or when there was
    // none; the size test avoids building both texts when the counts differ.
    if (rapport.Arret.Genre == Echec::Aucun || rapport.Arret.Genre == Echec::Annulee) {
        if (!p.Liste || apres.size() != p.Liste->size() || EcritListe(apres) != EcritListe(*p.Liste)) {
            const std::string octets = EcritListe(apres);
            const std::string provisoire = NomProvisoire(NomListe, Sha256(octets));
            // The list is staged in a local file next to the record, named from the first 16
            // characters of its digest, because Envoie uploads from a path; it is removed whether
            // or not the upload worked.
            const fs::path local = p.CheminReleve.parent_path() / (std::string("liste-") + Sha256(octets).substr(0, 16));
            std::error_code erreur;
            fs::create_directories(local.parent_path(), erreur);
            const std::function<bool(std::uint64_t)> toujours = [](std::uint64_t) { return true; };
            const bool ecrite = EcritTout(local.string(), octets) && connexion.Envoie(local, provisoire, 0, toujours);
            fs::remove(local, erreur);
            if (!ecrite || !connexion.Renomme(provisoire, NomListe)) {
                // SFTP cannot rename over the old list: it is set aside first.
                const std::string decote = NomMisDeCote(NomListe, Sha256(octets));
                bool enPlace = false;
                if (ecrite && sftp && connexion.Renomme(NomListe, decote)) {
                    enPlace = connexion.Renomme(provisoire, NomListe);
                    if (enPlace) {
                        connexion.Supprime(decote);
                    } else {
                        // The old list goes back: a server without one would
                        // next be compared by size alone.
                        const Faute faute = connexion.Derniere();
                        connexion.Renomme(decote, NomListe);
                        connexion.Signale(faute);
                    }
                }
                if (!enPlace) {
                    // The first fault is kept, so a cancelled run is still reported as cancelled
                    // even if the list then failed.
                    if (rapport.Arret.Genre == Echec::Aucun)
                        rapport.Arret = connexion.Derniere();
                    // The list's copy could not even be written here: the
                    // last step on the server went well, the publication did not.
                    if (rapport.Arret.Genre == Echec::Aucun)
                        rapport.Arret = {Echec::Autre, messages::Complete(messages::PublicationAutre, {local.string()}), {}};
                }
            }
        }
        // What the server now lists of each file, for the next conflict check.
        listee = true;
        // Lists the root, each folder the server had and each folder created, so serveurApres
        // holds the sizes and dates the server now gives; a failed listing falls back to the
        // branch below.
        std::set<std::string> vus{""};
        for (const auto& [chemin, d] : p.Serveur)
            if (d.Dossier)
                vus.insert(chemin);
        for (const std::string& d : dossiers)
            vus.insert(d);
        for (const std::string& dossier : vus) {
            std::string texte;
            bool absent = false;
            if (!connexion.ListeDossier(dossier, texte, absent)) {
                listee = false;
                break;
            }
            LitListing(texte, dossier.empty() ? dossier : dossier + "/", serveurApres);
        }
    }
    // When the list step was skipped or a listing failed, serveurApres is built from the plan:
    // each planned upload with its local size, and the files already up to date with what Prepare
    // saw.
    if (!listee) {
        // The connection is gone: the files sent are noted with their size,
        // their date unknown.
        for (const Envoi& e : p.Plan.Envois)
            serveurApres[e.Local.Chemin] = {e.Local.Taille, {}, false, {}};
        for (const Fichier& f : p.Plan.AJour) {
            const auto s = p.Serveur.find(f.Chemin);
            if (s != p.Serveur.end())
                serveurApres[f.Chemin] = s->second;
        }
    }
    const Releve releve = ReleveApres(p.Releve, p.Plan, rapport.Envoyes, rapport.Supprimes, serveurApres);
    std::error_code erreur;
    fs::create_directories(p.CheminReleve.parent_path(), erreur);
    // A record that cannot be written is reported only when nothing else went wrong, so an earlier
    // fault keeps its message.
    if (!RemplaceFichier(p.CheminReleve.string(), EcritReleve(releve)) && rapport.Arret.Genre == Echec::Aucun)
        rapport.Arret = {Echec::Autre,
                         messages::Complete(messages::PublicationReleveNonEcrit, {p.CheminReleve.string()}), {}};
    return rapport;
}

} // namespace tessaline::reseau
