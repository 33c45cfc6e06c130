// repert: checks, dumps, exports and edits directory pages from the command
// line, through the same core as the editor.

#include "repert/Aides.h"
#include "repert/Importation.h"
#include "repert/Json.h"
#include "repert/Lecture.h"
#ifdef TESSALINE_RESEAU
#include "repert/Publication.h"
#endif
#include "repert/Script.h"
#include "repert/Verification.h"
#ifdef TESSALINE_RESEAU
#include "reseau/LiensCourriel.h"
#include "reseau/LiensWeb.h"
#endif
#include "store/Chemins.h"
#include "store/Export.h"
#include "store/Fichiers.h"
#include "store/Liens.h"
#include "store/Messages.h"
#include "store/Tableur.h"

#include <atomic>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
// clang-format off
#include <windows.h>
#include <shellapi.h> // needs windows.h first
// clang-format on
#endif

namespace {

// Exit codes: 0 when all went well; 1 when the page or script has problems or a step was refused;
// 2 when a file, operand, option or output could not be used.
constexpr int Succes = 0;
constexpr int Problemes = 1;
constexpr int Illisible = 2;

void Erreur(const std::string& message)
{
    std::cerr << "repert : " << message << '\n';
}

// The subcommand's arguments: its options, then its operands.
struct Arguments {
    std::vector<std::string> Operandes;
    // Each flag is set only by its own option, and the table in main decides which options a
    // command accepts.
    bool Aide = false, Octets = false, Force = false, Essai = false, Tableur = false, SansDoublons = false;
    bool Json = false, HorsLigne = false, Complet = false;
};

bool LitArguments(const std::vector<std::string>& liste, const std::vector<std::string>& permises, Arguments& arguments)
{
    // After "--" every argument is an operand, so a file whose name looks like an option can still
    // be given.
    bool options = true;
    for (const std::string& a : liste) {
        if (options && a == "--") {
            options = false;
        } else if (options && (a == "--help" || a == "-h" || a == "--aide")) {
            arguments.Aide = true;
        } else if (options && a.size() > 1 && a[0] == '-') {
            bool permise = false;
            for (const std::string& p : permises)
                permise = permise || p == a;
            if (!permise) {
                Erreur("option inconnue « " + a + " » (voir --help)");
                return false;
            }
            // Flags are OR-ed together, so repeating an option is harmless.
            arguments.Octets = arguments.Octets || a == "--octets";
            arguments.Force = arguments.Force || a == "--force";
            arguments.Essai = arguments.Essai || a == "--essai";
            arguments.Tableur = arguments.Tableur || a == "--tableur";
            arguments.SansDoublons = arguments.SansDoublons || a == "--sans-doublons";
            arguments.Json = arguments.Json || a == "--json";
            arguments.HorsLigne = arguments.HorsLigne || a == "--hors-ligne";
            arguments.Complet = arguments.Complet || a == "--complet";
        } else {
            arguments.Operandes.push_back(a);
        }
    }
    return true;
}

bool NombreOperandes(const Arguments& arguments, std::size_t min, std::size_t max, const char* commande)
{
    if (arguments.Operandes.size() >= min && arguments.Operandes.size() <= max)
        return true;
    // When operands are missing, commands needing two or more say a file is missing, and those
    // needing one say the page is missing. Import given one operand prints "il manque un fichier".
    Erreur(std::string(arguments.Operandes.size() < min ? (min > 1 ? "il manque un fichier" : "il manque la page")
                                                        : "trop d'arguments")
           + " (voir repert " + commande + " --help)");
    return false;
}

bool LitFichier(const std::string& chemin, std::string& octets)
{
    // The cause is looked for only after a failure. The error_code overloads keep these filesystem
    // checks from throwing, and any other cause stays a plain read failure.
    if (tessaline::LitTout(chemin, octets))
        return true;
    std::error_code erreur;
    const auto natif = tessaline::CheminNatif(chemin);
    std::string raison = " : lecture impossible";
    if (std::filesystem::is_directory(natif, erreur))
        raison = " : c'est un dossier";
    else if (!std::filesystem::exists(natif, erreur))
        raison = " : il n'existe pas";
    Erreur(tessaline::messages::Complete(tessaline::messages::NePeutOuvrir, {chemin}) + raison);
    return false;
}

// A page a command works on, as read from the disk.
struct Page {
    std::string Chemin;
    std::string Octets;
};

// The first step of every command that reads a page: its operands counted
// (the page, then at most `autres` more) and the page's bytes read. Nothing
// when either fails; the user has been told why.
std::optional<Page> OuvrePage(const Arguments& arguments, std::size_t autres, const char* commande)
{
    if (!NombreOperandes(arguments, 1, 1 + autres, commande))
        return std::nullopt;
    // The page is always the first operand; any others are left to the command.
    Page page{arguments.Operandes[0], {}};
    if (!LitFichier(page.Chemin, page.Octets))
        return std::nullopt;
    return page;
}

// edit works on sound pages unless told otherwise.
bool PageAcceptee(const std::string& chemin, const std::string& octets, bool force)
{
    if (force)
        return true;
    // Layout problems refuse the page just as losses do.
    const auto nombre = repert::Verifie(octets).Problemes.size();
    if (nombre == 0)
        return true;
    Erreur("la page " + chemin + " n'a pas le format d'une page de répertoire (" + std::to_string(nombre)
           + (nombre > 1 ? " problèmes" : " problème") + ") ; « repert check " + chemin
           + " » dit lesquels, --force passe outre");
    return false;
}

void EcritProbleme(std::ostream& sortie, const std::string& chemin, const repert::Probleme& p)
{
    sortie << chemin << ':' << p.Ligne << ": " << repert::Genre(p) << " : " << p.Message << '\n';
}

// dump and csv only read: they work on any page, and tell on standard error
// what `repert check` would, before the page's cards are read.
std::unique_ptr<tessaline::Tstade> ChargeEnAvertissant(Page page)
{
    // Warnings go to standard error, so standard output holds only the JSON or CSV.
    for (const repert::Probleme& p : repert::Verifie(page.Octets).Problemes) {
        std::cerr << "repert : avertissement : ";
        EcritProbleme(std::cerr, page.Chemin, p);
    }
    // The page is taken by value so its bytes can be moved into the loaded store.
    return repert::Charge(page.Chemin, std::move(page.Octets));
}

std::string Pluriel(int n, const char* mot)
{
    return std::to_string(n) + ' ' + mot + (n > 1 ? "s" : "");
}

int Check(const Arguments& arguments)
{
    const std::optional<Page> page = OuvrePage(arguments, 0, "check");
    if (!page)
        return Illisible;
    const std::string& chemin = page->Chemin;
    const repert::Verification v = repert::Verifie(page->Octets);
    int pertes = 0;
    for (const repert::Probleme& p : v.Problemes) {
        EcritProbleme(std::cout, chemin, p);
        // Losses are counted apart for the summary; the rest are layout problems.
        pertes += p.PerteDeDonnees ? 1 : 0;
    }
    // Possible duplicates are remarks: the page is sound all the same.
    for (const repert::Remarque& p : repert::RemarquesDoublons(page->Octets))
        std::cout << chemin << ':' << p.Ligne << ": " << p.Message << '\n';
    // Only problems decide the exit code, and remarks do not: any problem of either kind gives 1.
    const int n = static_cast<int>(v.Problemes.size());
    std::string bilan = n == 0 ? std::string("page saine") : Pluriel(n, "problème");
    if (n > 0)
        bilan += " (" + std::to_string(pertes) + " de perte de données, " + std::to_string(n - pertes)
            + " de mise en page)";
    std::cout << chemin << " : " << bilan << " ; " << Pluriel(v.Fiches, "fiche") << ", "
              << Pluriel(v.Rubriques, "rubrique") << '\n';
    std::cout << chemin << " : encodage " << tessaline::ExpliqueEncodage(v.Encodage) << '\n';
    return n == 0 ? Succes : Problemes;
}

int Dump(const Arguments& arguments)
{
    std::optional<Page> page = OuvrePage(arguments, 0, "dump");
    if (!page)
        return Illisible;
    const auto stade = ChargeEnAvertissant(std::move(*page));
    // A failed write to standard output, detected after the flush, gives exit code 2.
    std::cout << repert::FichesJson(*stade, arguments.Octets) << std::flush;
    return std::cout ? Succes : Illisible;
}

bool MemeFichier(const std::string& a, const std::string& b)
{
    std::error_code erreur;
    // The error_code overload yields false when either path does not exist, so a new export file
    // passes.
    return std::filesystem::equivalent(tessaline::CheminNatif(a), tessaline::CheminNatif(b), erreur);
}

int Csv(const Arguments& arguments)
{
    std::optional<Page> page = OuvrePage(arguments, 1, "csv");
    if (!page)
        return Illisible;
    const std::string chemin = page->Chemin;
    // A second operand names the output; otherwise the path is derived from the page's.
    const std::string sortie
        = arguments.Operandes.size() > 1 ? arguments.Operandes[1] : tessaline::CheminCsvPropose(chemin);
    const auto stade = ChargeEnAvertissant(std::move(*page));
    // "-" sends the CSV to standard output. The same-file check is not needed there, since no file
    // is written.
    if (sortie == "-") {
        std::cout << (arguments.Tableur ? tessaline::ContenuCSVTableur(*stade) : tessaline::ContenuCSV(*stade))
                  << std::flush;
        return std::cout ? Succes : Illisible;
    }
    if (MemeFichier(sortie, chemin)) {
        Erreur("l'export " + sortie + " remplacerait la page elle-même");
        return Illisible;
    }
    if (!(arguments.Tableur ? tessaline::EcritFichierCSVTableur(*stade, sortie)
                            : tessaline::EcritFichierCSV(*stade, sortie))) {
        Erreur(tessaline::messages::Complete(tessaline::messages::NePeutCreer, {sortie}));
        return Illisible;
    }
    std::cout << Pluriel(stade->NbFiches, "fiche") << (stade->NbFiches > 1 ? " exportées" : " exportée") << " dans "
              << sortie << '\n';
    return Succes;
}

// The last bytes saved to each file, in the order the files were first saved.
std::vector<repert::Ecriture> DernieresVersions(const std::vector<repert::Ecriture>& ecritures)
{
    std::vector<repert::Ecriture> versions;
    std::map<std::filesystem::path, std::size_t> index;
    for (const repert::Ecriture& e : ecritures) {
        std::error_code erreur;
        // Paths are compared absolute and normalized, so "a.html" and "./a.html" are one file.
        // Saves to a, then b, then a give two entries: a first, with the third save's bytes, then
        // b.
        auto cle = std::filesystem::absolute(tessaline::CheminNatif(e.Chemin), erreur).lexically_normal();
        const auto [it, nouveau] = index.emplace(cle, versions.size());
        if (nouveau)
            versions.push_back(e);
        else
            versions[it->second].Octets = e.Octets;
    }
    return versions;
}

int Edit(const Arguments& arguments)
{
    if (!NombreOperandes(arguments, 1, 2, "edit"))
        return Illisible;
    const std::string& chemin = arguments.Operandes[0];
    // With no second operand, or with "-", the script comes from standard input.
    const bool entreeStandard = arguments.Operandes.size() < 2 || arguments.Operandes[1] == "-";
    const std::string nomScript = entreeStandard ? std::string("entrée standard") : arguments.Operandes[1];

    std::string script;
    if (entreeStandard) {
        script.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else if (!LitFichier(arguments.Operandes[1], script)) {
        return Illisible;
    }
    std::vector<repert::Operation> operations;
    repert::ErreurScript erreur;
    // The whole script is parsed before the page is read, so a syntax error stops before any file
    // is touched.
    if (!repert::LitScript(script, operations, erreur)) {
        std::cerr << nomScript << ':' << erreur.Ligne << ": " << erreur.Message << '\n';
        Erreur("rien n'est écrit");
        return Problemes;
    }

    std::string lue;
    if (!LitFichier(chemin, lue))
        return Illisible;
    if (!PageAcceptee(chemin, lue, arguments.Force))
        return Problemes;

    // The page's bytes are copied, not moved, because lue is compared with the disk after the
    // script has run.
    repert::Edition edition(chemin, lue);
    for (const repert::Operation& operation : operations) {
        std::string message;
        // The first failing operation ends the run. Saves prepared by earlier operations are
        // dropped, since nothing has been written yet.
        if (!edition.Execute(operation, message)) {
            std::cerr << nomScript << ':' << operation.Ligne << ": " << message << '\n';
            Erreur("rien n'est écrit");
            return Problemes;
        }
        if (!message.empty())
            std::cerr << nomScript << ':' << operation.Ligne << ": remarque : " << message << '\n';
    }

    const auto versions = DernieresVersions(edition.Ecritures());
    if (versions.empty()) {
        Erreur("le script ne sauve pas : rien n'est écrit");
        // A script that never saves is not an error: a message is printed and the exit code is 0.
        return Succes;
    }
    // The script ran on the page as it was read: if another program changed it
    // since, writing would throw that change away.
    std::string maintenant;
    // Only the page itself is re-read here, and a failed re-read also stops all writing. Other
    // save targets are compared below.
    if (!tessaline::LitTout(chemin, maintenant) || maintenant != lue) {
        Erreur("la page " + chemin + " a changé sur le disque pendant l'exécution du script : rien n'est écrit");
        return Problemes;
    }
    for (const repert::Ecriture& e : versions) {
        std::string actuel;
        // An unreadable target counts as different, so it is written.
        const bool pareil = tessaline::LitTout(e.Chemin, actuel) && actuel == e.Octets;
        // With --essai nothing is written; each file is only reported.
        if (arguments.Essai) {
            std::cout << e.Chemin << (pareil ? " : inchangée (essai)\n" : " : serait écrite (essai)\n");
        } else if (pareil) {
            std::cout << e.Chemin << " : inchangée\n";
        } else if (tessaline::RemplaceFichier(e.Chemin, e.Octets)) {
            std::cout << e.Chemin << " : écrite\n";
        } else {
            Erreur(tessaline::messages::Complete(tessaline::messages::NePeutCreer, {e.Chemin}));
            // A failed write stops at once, and files earlier in the list stay written.
            return Illisible;
        }
    }
    return Succes;
}

// The command's arguments, as the core takes paths: on Windows from the wide
// command line in UTF-8, so that a page name with any accent reaches the file.
std::vector<std::string> LitLigneDeCommande(int argc, char** argv)
{
#ifdef _WIN32
    (void)argc;
    (void)argv;
    int nombre = 0;
    // The wide command line keeps every character of a path. Index 0 is the program name and is
    // skipped, as in the other branch.
    wchar_t** larges = CommandLineToArgvW(GetCommandLineW(), &nombre);
    std::vector<std::string> args;
    for (int i = 1; larges && i < nombre; ++i)
        args.push_back(tessaline::DepuisLarge(larges[i]));
    LocalFree(larges);
    return args;
#else
    return {argv + 1, argv + argc};
#endif
}

int Import(const Arguments& arguments)
{
    if (!NombreOperandes(arguments, 2, 2, "import"))
        return Illisible;
    const std::string& chemin = arguments.Operandes[0];
    const std::string& fichier = arguments.Operandes[1];
    std::string octets, csv;
    // Both files must be readable before the page is checked. The CSV is not read when the page
    // cannot be.
    if (!LitFichier(chemin, octets) || !LitFichier(fichier, csv))
        return Illisible;
    if (!PageAcceptee(chemin, octets, arguments.Force))
        return Problemes;
    repert::OptionsImport options;
    options.Essai = arguments.Essai;
    options.SansDoublons = arguments.SansDoublons;
    // The import returns its own exit code and writes its report and errors to the given streams.
    return repert::ImporteCsv(chemin, std::move(octets), fichier, csv, options, std::cout, std::cerr);
}

int Liens(const Arguments& arguments)
{
    namespace liens = tessaline::liens;
    if (!NombreOperandes(arguments, 1, 1, "liens"))
        return Illisible;
    const std::string& dossier = arguments.Operandes[0];
    liens::Options options;
    options.HorsLigne = arguments.HorsLigne;
    options.Complet = arguments.Complet;
#ifndef TESSALINE_RESEAU
    // A build without the network always checks offline: the user is told, and the check goes on.
    if (!options.HorsLigne) {
        Erreur(tessaline::messages::LienSansReseau);
        options.HorsLigne = true;
    }
#endif
    liens::Releve releve = liens::InventorieSite(dossier, options.HorsLigne);
    if (!releve.DossierLisible) {
        Erreur(tessaline::messages::Complete(tessaline::messages::NePeutOuvrir, {dossier})
               + " : ce n'est pas un dossier lisible");
        return Illisible;
    }
    // Unreadable pages are named here, but the check still runs. After the report they turn the
    // exit code to 2.
    for (const std::string& page : releve.Illisibles)
        Erreur(tessaline::messages::Complete(tessaline::messages::NePeutOuvrir, {dossier + "/" + page}));
    // The memory path is set only when checking online.
    if (!options.HorsLigne)
        options.Memoire = liens::CheminMemoire(dossier);
    // Never set, so the check always runs to its end.
    const std::atomic<bool> arret = false;
#ifdef TESSALINE_RESEAU
    tessaline::reseau::VerificateurCurl web;
    liens::Verifie(
        releve, dossier, options, &web,
        [](const std::string& domaine) { return tessaline::reseau::VerifieDomaineCourriel(domaine); }, {}, arret);
#else
    liens::Verifie(releve, dossier, options, nullptr, {}, {}, arret);
#endif
    std::cout << (arguments.Json ? liens::RapportJson(releve.Constats) : liens::RapportTexte(dossier, releve))
              << std::flush;
    // Unreadable pages or failed output give 2, which takes precedence over the 1 for dead links.
    if (!releve.Illisibles.empty() || !std::cout)
        return Illisible;
    // Only links actually checked count, and a verdict of Mort or AVerifier gives 1.
    for (const liens::Constat& c : releve.Constats)
        if (c.Verifie && (c.Issue.Verdict == liens::Etat::Mort || c.Issue.Verdict == liens::Etat::AVerifier))
            return Problemes;
    return Succes;
}

} // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    // The same bytes as everywhere: a page or a CSV on standard output gains
    // no CR, a script read from standard input loses none, and the messages
    // (UTF-8, as the console is told) end their lines as on every platform.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
    // The console is told to decode output as UTF-8, matching the messages.
    SetConsoleOutputCP(CP_UTF8);
#endif
    const std::vector<std::string> args = LitLigneDeCommande(argc, argv);
    // With no command, general help goes to standard error and the exit code is 2, as for any
    // usage error.
    if (args.empty()) {
        std::cerr << repert::aides::Generale;
        return Illisible;
    }
    const std::string& commande = args[0];
    if (commande == "--help" || commande == "-h" || commande == "--aide") {
        std::cout << repert::aides::Generale;
        return Succes;
    }
    if (commande == "--version" || commande == "-V") {
        std::cout << repert::aides::Version;
        return Succes;
    }

    // Each command's name, help text, the options it accepts besides help, and its handler.
    struct Commande {
        const char* Nom;
        const char* Aide;
        std::vector<std::string> Options;
        int (*Lance)(const Arguments&);
    };
    const Commande commandes[] = {
        {"check", repert::aides::Check, {}, Check},
        {"dump", repert::aides::Dump, {"--octets", "--force"}, Dump},
        {"csv", repert::aides::Csv, {"--force", "--tableur"}, Csv},
        {"edit", repert::aides::Edit, {"--essai", "--force"}, Edit},
        {"import", repert::aides::Import, {"--essai", "--force", "--sans-doublons"}, Import},
        {"liens", repert::aides::Liens, {"--json", "--hors-ligne", "--complet"}, Liens},
    };
    // publie receives its arguments raw and parses them itself, without LitArguments.
    if (commande == "publie") {
#ifdef TESSALINE_RESEAU
        return repert::Publie({args.begin() + 1, args.end()}, std::cin, std::cout, std::cerr);
#else
        Erreur("cette version de repert ne publie pas : elle est construite sans libcurl");
        return Illisible;
#endif
    }
    for (const Commande& c : commandes) {
        if (commande != c.Nom)
            continue;
        Arguments arguments;
        // Options are checked only against this command's list, so another command's option counts
        // as unknown here.
        if (!LitArguments({args.begin() + 1, args.end()}, c.Options, arguments))
            return Illisible;
        // Help is handled before the handler runs, so no operand count is checked.
        if (arguments.Aide) {
            std::cout << c.Aide;
            return Succes;
        }
        return c.Lance(arguments);
    }
    Erreur("commande inconnue « " + commande
           + " » (check, dump, csv, edit, import, liens, publie ; voir repert --help)");
    return Illisible;
}
