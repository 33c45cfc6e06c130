/*
 * Implements the publie command. It parses the arguments into a Demande and checks the address,
 * fingerprint, key and folder. It then gets the password from standard input or the terminal,
 * opens a reseau::Connexion and prepares a plan. With --essai the plan is only listed; otherwise
 * reseau::Publie carries it out and a summary line follows the per-file report. While the password
 * is asked with echo off, terminalDemande and terminalAvant are shared with the RendLEcho signal
 * handler so that a signal restores the terminal.
 */
#include "repert/Publication.h"

#include "repert/Aides.h"
#include "reseau/Publication.h"
#include "store/Chemins.h"
#include "store/Messages.h"

#include <csignal>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>

namespace repert {

namespace {

using namespace tessaline;

// Exit codes: everything done, something left undone, and nothing published (a bad request or a
// failed connection included).
constexpr int Succes = 0;
constexpr int Incomplet = 1;
constexpr int Aucune = 2;

struct Demande {
    bool Essai = false, Supprimer = false, Ecraser = false, NonChiffre = false, MotDePasseEntree = false;
    std::string Empreinte, Cle, Dossier, Adresse;
};

// Options and operands may be mixed. After "--" every argument is an operand, and an empty
// argument or one not starting with "-" is always an operand. Help is flagged in `aide` and then
// needs no operands; since Publie tests `aide` first, help is shown even when the parse fails
// later. Otherwise exactly two operands are needed: the folder, then the address.
std::optional<Demande> LitDemande(const std::vector<std::string>& arguments, std::ostream& erreurs, bool& aide)
{
    Demande d;
    std::vector<std::string> operandes;
    bool options = true;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // Takes the next argument as the option's value and moves `i` past it, so "--cle --essai"
        // gives the key "--essai".
        const auto valeur = [&](std::string& cible) {
            if (i + 1 >= arguments.size()) {
                erreurs << "repert : l'option " << a << " attend une valeur (voir repert publie --help)\n";
                return false;
            }
            cible = arguments[++i];
            return true;
        };
        if (!options || a.empty() || a[0] != '-') {
            operandes.push_back(a);
        } else if (a == "--") {
            options = false;
        } else if (a == "--help" || a == "-h" || a == "--aide") {
            aide = true;
        } else if (a == "--essai") {
            d.Essai = true;
        } else if (a == "--supprimer") {
            d.Supprimer = true;
        } else if (a == "--ecraser") {
            d.Ecraser = true;
        } else if (a == "--non-chiffre") {
            d.NonChiffre = true;
        } else if (a == "--mot-de-passe-entree") {
            d.MotDePasseEntree = true;
        } else if (a == "--empreinte") {
            if (!valeur(d.Empreinte))
                return std::nullopt;
        } else if (a == "--cle") {
            if (!valeur(d.Cle))
                return std::nullopt;
        } else {
            erreurs << "repert : option inconnue « " << a << " » (voir repert publie --help)\n";
            return std::nullopt;
        }
    }
    if (aide)
        return d;
    if (operandes.size() != 2) {
        erreurs << "repert : " << (operandes.size() < 2 ? "il manque le dossier ou l'adresse" : "trop d'arguments")
                << " (voir repert publie --help)\n";
        return std::nullopt;
    }
    d.Dossier = operandes[0];
    d.Adresse = operandes[1];
    return d;
}

// The terminal as it was before the password was asked, for a signal that
// stops the program at the prompt: the user's shell gets its echo back.
int terminalDemande = -1;
termios terminalAvant{};

// Restores the terminal saved by DemandeMotDePasse, puts back the default action and raises the
// signal again, so the program still ends as that signal would end it.
extern "C" void RendLEcho(int signal)
{
    ::tcsetattr(terminalDemande, TCSAFLUSH, &terminalAvant);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// The password, asked on the terminal without echo; nothing when there is no terminal.
std::optional<std::string> DemandeMotDePasse(const std::string& invite)
{
    // The terminal is opened directly, so the prompt works even with standard input and output
    // redirected; O_CLOEXEC keeps the descriptor out of child programs.
    const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (tty < 0)
        return std::nullopt;
    termios avant{};
    // When tcgetattr fails the descriptor is not a terminal: the prompt and the read still happen,
    // but echo and signal handlers are left alone.
    const bool terminal = ::tcgetattr(tty, &avant) == 0;
    constexpr int signaux[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    struct sigaction anciens[std::size(signaux)] = {};
    if (terminal) {
        // The globals are set before the handlers are installed, and the handlers before echo is
        // turned off, so a signal at any point finds the state it must restore.
        terminalDemande = tty;
        terminalAvant = avant;
        struct sigaction rend = {};
        rend.sa_handler = RendLEcho;
        for (std::size_t k = 0; k < std::size(signaux); ++k)
            ::sigaction(signaux[k], &rend, &anciens[k]);
        termios sansEcho = avant;
        sansEcho.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(tty, TCSAFLUSH, &sansEcho);
    }
    (void)!::write(tty, invite.data(), invite.size());
    std::string mot;
    char c = 0;
    // Reads one byte at a time up to LF. End of input or a read error ends the word, which is
    // returned as read so far, possibly empty; a CR is not removed here.
    while (::read(tty, &c, 1) == 1 && c != '\n')
        mot += c;
    // Echo and the previous handlers are restored in the reverse order of the setup; a line end is
    // then written because the user's Enter was not echoed.
    if (terminal) {
        ::tcsetattr(tty, TCSAFLUSH, &avant);
        for (std::size_t k = 0; k < std::size(signaux); ++k)
            ::sigaction(signaux[k], &anciens[k], nullptr);
    }
    (void)!::write(tty, "\n", 1);
    ::close(tty);
    return mot;
}

} // namespace

int Publie(const std::vector<std::string>& arguments, std::istream& entree, std::ostream& sortie, std::ostream& erreurs)
{
    bool aide = false;
    const std::optional<Demande> demande = LitDemande(arguments, erreurs, aide);
    if (aide) {
        sortie << aides::Publie;
        return Succes;
    }
    // Reached after the help check, so a failed parse has already printed its error.
    if (!demande)
        return Aucune;
    const Demande& d = *demande;
    reseau::Adresse adresse;
    std::string erreur;
    if (!reseau::LitAdresse(d.Adresse, adresse, erreur)) {
        erreurs << "repert : " << erreur << '\n';
        return Aucune;
    }
    // Plain FTP does not even log in unless chosen.
    if (adresse.Type == reseau::Protocole::Ftp && !d.NonChiffre) {
        erreurs << "repert : " << messages::PublicationEnClair << '\n';
        return Aucune;
    }
    const bool ssh = adresse.Type == reseau::Protocole::Sftp;
    // The fingerprint's form depends on the protocol: "SHA256:" for sftp, "sha256//" for any
    // other; an empty one passes this check.
    if (!d.Empreinte.empty() && d.Empreinte.rfind(ssh ? "SHA256:" : "sha256//", 0) != 0) {
        erreurs << "repert : l'empreinte s'écrit " << (ssh ? "SHA256:… (ssh-keygen -l -E sha256)" : "sha256//…")
                << " pour " << (ssh ? "sftp://" : "ftps://") << '\n';
        return Aucune;
    }
    if (!d.Cle.empty() && !ssh) {
        erreurs << "repert : --cle ne sert qu'à sftp://\n";
        return Aucune;
    }
    std::error_code e;
    // The error_code form keeps a missing or unreadable path from throwing; it simply fails the
    // folder test.
    const std::filesystem::path dossier = CheminNatif(d.Dossier);
    if (!std::filesystem::is_directory(dossier, e)) {
        erreurs << "repert : " << d.Dossier << " n'est pas un dossier\n";
        return Aucune;
    }

    reseau::Identification identification;
    identification.Cle = d.Cle;
    identification.Empreinte = d.Empreinte;
    if (d.MotDePasseEntree) {
        // One line, byte for byte, without its line end.
        std::getline(entree, identification.MotDePasse);
        // Only a trailing CR is dropped, so a password given with a CR LF line end works; every
        // other byte, blanks included, stays.
        if (!identification.MotDePasse.empty() && identification.MotDePasse.back() == '\r')
            identification.MotDePasse.pop_back();
    } else {
        const auto mot = DemandeMotDePasse((d.Cle.empty() ? "Mot de passe de " : "Phrase de passe de la clé pour ")
                                           + adresse.Utilisateur + "@" + adresse.Hote + " : ");
        // Without a terminal, a key's passphrase is taken as empty, while a plain password is
        // required.
        if (!mot && d.Cle.empty()) {
            erreurs << "repert : pas de terminal pour demander le mot de passe (--mot-de-passe-entree le lit sur "
                       "l'entrée standard)\n";
            return Aucune;
        }
        identification.MotDePasse = mot.value_or("");
    }

    reseau::Connexion connexion(adresse, identification);
    reseau::Preparation preparation;
    publication::Options options;
    options.Supprimer = d.Supprimer;
    options.Ecraser = d.Ecraser;
    // Either failure is reported from connexion.Derniere(); when the server offered a fingerprint,
    // the exact option to accept it is printed.
    if (!connexion.Ouvre() || !reseau::Prepare(connexion, dossier, {}, options, preparation)) {
        const reseau::Faute& faute = connexion.Derniere();
        erreurs << "repert : " << faute.Message << '\n';
        if (!faute.EmpreinteOfferte.empty())
            erreurs << "repert : pour l'accepter : --empreinte " << faute.EmpreinteOfferte << '\n';
        return Aucune;
    }
    const publication::Plan& plan = preparation.Plan;
    for (const std::string& illisible : preparation.Site.Illisibles)
        erreurs << "repert : " << messages::Complete(messages::PublicationFichierIllisible, {illisible}) << '\n';
    const auto inchanges = std::to_string(plan.AJour.size()) + " inchangé" + (plan.AJour.size() > 1 ? "s" : "");
    // Counts the server files not in the folder that remain after `supprimes` deletions, and says
    // nothing when none remain or when --supprimer was given. A trial run calls it with 0, since
    // nothing was deleted.
    const auto restants = [&](std::size_t supprimes) {
        const std::size_t n = plan.Suppressions.size() - supprimes;
        return n == 0 || d.Supprimer ? std::string()
                                     : " ; " + std::to_string(n) + " fichier" + (n > 1 ? "s" : "") + " du serveur "
                + (n > 1 ? "ne sont" : "n'est") + " plus dans le dossier (--supprimer)";
    };
    // Conflicts or unreadable local files make the run incomplete even when every transfer
    // succeeds.
    const bool incomplet = !plan.Conflits.empty() || !preparation.Site.Illisibles.empty();

    if (d.Essai) {
        for (const publication::Envoi& envoi : plan.Envois)
            sortie << "à envoyer " << envoi.Local.Chemin << '\n';
        if (d.Supprimer)
            for (const std::string& chemin : plan.Suppressions)
                sortie << "à supprimer " << chemin << '\n';
        for (const std::string& chemin : plan.Conflits)
            sortie << "conflit " << chemin << '\n';
        sortie << "essai : " << plan.Envois.size() << " à envoyer (" << plan.Total << " octets), "
               << (d.Supprimer ? plan.Suppressions.size() : 0) << " à supprimer, " << plan.Conflits.size() << " conflit"
               << (plan.Conflits.size() > 1 ? "s" : "") << ", " << inchanges << restants(0) << '\n';
        // A trial never transfers, yet still returns 1 when conflicts or unreadable files were
        // found.
        return incomplet ? Incomplet : Succes;
    }

    // Deletions are passed only with --supprimer; otherwise the list is empty and the server's
    // extra files stay.
    const reseau::Rapport rapport
        = reseau::Publie(connexion, preparation, d.Supprimer ? plan.Suppressions : std::vector<std::string>{}, {});
    for (const std::string& chemin : rapport.Envoyes)
        sortie << "envoyé " << chemin << '\n';
    for (const std::string& chemin : rapport.Supprimes)
        sortie << "supprimé " << chemin << '\n';
    for (const std::string& chemin : plan.Conflits)
        sortie << "conflit " << chemin << '\n';
    for (const std::string& message : rapport.Messages)
        erreurs << "repert : " << message << '\n';
    if (rapport.Arret.Genre != reseau::Echec::Aucun)
        erreurs << "repert : " << rapport.Arret.Message << '\n';
    // Planned files the transfer did not reach: 10 planned and 7 sent gives 3 non envoyés.
    const std::size_t nonPublies = plan.Envois.size() - rapport.Envoyes.size();
    sortie << "publication : " << rapport.Envoyes.size() << " envoyé" << (rapport.Envoyes.size() > 1 ? "s" : "") << ", "
           << rapport.Supprimes.size() << " supprimé" << (rapport.Supprimes.size() > 1 ? "s" : "") << ", "
           << plan.Conflits.size() << " conflit" << (plan.Conflits.size() > 1 ? "s" : "") << ", " << inchanges;
    if (nonPublies)
        sortie << ", " << nonPublies << " non envoyé" << (nonPublies > 1 ? "s" : "");
    sortie << restants(rapport.Supprimes.size()) << '\n';
    // Success needs no stop, no refused file, every planned file sent and nothing incomplete;
    // anything else returns 1.
    const bool tout = rapport.Arret.Genre == reseau::Echec::Aucun && rapport.Refuses.empty() && nonPublies == 0;
    return tout && !incomplet ? Succes : Incomplet;
}

} // namespace repert
