#include "store/Fichiers.h"

#include "store/Chemins.h"
#include "store/FichiersSysteme.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tessaline {
namespace {

namespace fs = std::filesystem;
using systeme::Poignee;

// --- the system's calls, one per step ------------------------------------

#ifdef _WIN32

HANDLE Handle(Poignee poignee)
{
    return reinterpret_cast<HANDLE>(poignee);
}

bool CreeReel(const fs::path& chemin, Poignee& poignee)
{
    const HANDLE h = CreateFileW(chemin.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    poignee = reinterpret_cast<Poignee>(h);
    return true;
}

bool EcritReel(Poignee poignee, const char* octets, std::size_t taille, std::size_t& ecrits)
{
    DWORD fait = 0;
    const DWORD morceau = static_cast<DWORD>(std::min<std::size_t>(taille, 1u << 30));
    if (!WriteFile(Handle(poignee), octets, morceau, &fait, nullptr))
        return false;
    ecrits = fait;
    return true;
}

bool VideReel(Poignee poignee)
{
    return FlushFileBuffers(Handle(poignee)) != 0;
}

bool FermeReel(Poignee poignee)
{
    return CloseHandle(Handle(poignee)) != 0;
}

bool RenommeReel(const fs::path& de, const fs::path& vers)
{
    // Write-through: the call returns once the rename is on the disk.
    return MoveFileExW(de.c_str(), vers.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool VideDossierReel(const fs::path&)
{
    // Nothing left to wait for after a write-through rename.
    return true;
}

bool OuvreReel(const fs::path& chemin, Poignee& poignee)
{
    const HANDLE h
        = CreateFileW(chemin.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    poignee = reinterpret_cast<Poignee>(h);
    return true;
}

bool TronqueReel(Poignee poignee, std::uint64_t taille)
{
    LARGE_INTEGER position;
    position.QuadPart = static_cast<LONGLONG>(taille);
    return SetFilePointerEx(Handle(poignee), position, nullptr, FILE_BEGIN) && SetEndOfFile(Handle(poignee));
}

#else

bool CreeReel(const fs::path& chemin, Poignee& poignee)
{
    const int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    poignee = fd;
    return true;
}

bool EcritReel(Poignee poignee, const char* octets, std::size_t taille, std::size_t& ecrits)
{
    ssize_t n;
    do
        n = ::write(static_cast<int>(poignee), octets, taille);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        return false;
    ecrits = static_cast<std::size_t>(n);
    return true;
}

bool VideReel(Poignee poignee)
{
    return ::fsync(static_cast<int>(poignee)) == 0;
}

bool FermeReel(Poignee poignee)
{
    // Not retried on EINTR: the descriptor is released either way.
    return ::close(static_cast<int>(poignee)) == 0;
}

bool RenommeReel(const fs::path& de, const fs::path& vers)
{
    return ::rename(de.c_str(), vers.c_str()) == 0;
}

bool VideDossierReel(const fs::path& dossier)
{
    const int fd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool vide = ::fsync(fd) == 0;
    return ::close(fd) == 0 && vide;
}

bool OuvreReel(const fs::path& chemin, Poignee& poignee)
{
    const int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    poignee = fd;
    return true;
}

bool TronqueReel(Poignee poignee, std::uint64_t taille)
{
    return ::ftruncate(static_cast<int>(poignee), static_cast<off_t>(taille)) == 0;
}

#endif

constexpr systeme::AppelsFichier Reels{CreeReel,    EcritReel,       VideReel,  FermeReel,
                                       RenommeReel, VideDossierReel, OuvreReel, TronqueReel};
systeme::AppelsFichier EnUsage = Reels;

// --- what a replacement needs around them ---------------------------------

// The file a path names, through symbolic links, so that a link stays a link
// and the file it points to is replaced.
fs::path SuitLiens(fs::path chemin)
{
    std::error_code erreur;
    for (int n = 0; n < 40 && fs::is_symlink(chemin, erreur); ++n) {
        const fs::path lien = fs::read_symlink(chemin, erreur);
        if (erreur)
            break;
        chemin = lien.is_absolute() ? lien : chemin.parent_path() / lien;
    }
    return chemin;
}

fs::path Dossier(const fs::path& chemin)
{
    const fs::path dossier = chemin.parent_path();
    return dossier.empty() ? fs::path(".") : dossier;
}

// What the replaced file had, for the new one to keep.
struct Modele {
    bool Existe = false;
#ifndef _WIN32
    struct stat Etat { };
#endif
};

// False when the target may not be replaced: a folder, a read-only file, or a
// path the system cannot look at.
bool Examine(const fs::path& cible, Modele& modele)
{
#ifdef _WIN32
    const DWORD attributs = GetFileAttributesW(cible.c_str());
    if (attributs == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        return code == ERROR_FILE_NOT_FOUND;
    }
    if (attributs & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))
        return false;
    modele.Existe = true;
    return true;
#else
    if (::stat(cible.c_str(), &modele.Etat) != 0)
        return errno == ENOENT;
    modele.Existe = true;
    // A rename needs only the folder's permission: the file's own is looked
    // at here, or a read-only page would be replaced all the same.
    if (S_ISDIR(modele.Etat.st_mode) || (modele.Etat.st_mode & 0222) == 0)
        return false;
    return ::access(cible.c_str(), W_OK) == 0;
#endif
}

// A name beside the target that the folder does not hold yet; it never ends
// in .htm, so that a listing of the site's pages does not show it.
fs::path NomVoisin(const fs::path& cible, const char* fin)
{
    // Drawn afresh each time: processes started from one another would
    // otherwise try the same names in the same order.
    fs::path voisin = cible;
    voisin += ".tl" + std::to_string(std::random_device{}() % 1000000) + fin;
    return voisin;
}

bool CreeProvisoire(const fs::path& cible, fs::path& provisoire, Poignee& poignee)
{
    // Another name is tried only when one is taken; any other failure ends here.
    for (int essai = 0; essai < 20; ++essai) {
        provisoire = NomVoisin(cible, ".tmp");
        if (systeme::Appels().Cree(provisoire, poignee))
            return true;
        std::error_code erreur;
        if (!fs::exists(fs::symlink_status(provisoire, erreur)))
            return false;
    }
    return false;
}

// The new file takes the mode, owner and group of the one it replaces.
bool Reprend(Poignee poignee, const Modele& modele)
{
    if (!modele.Existe)
        return true;
#ifdef _WIN32
    (void)poignee;
    return true;
#else
    const int fd = static_cast<int>(poignee);
    // The owner only an administrator may give; the group, a member of it.
    if (::fchown(fd, modele.Etat.st_uid, modele.Etat.st_gid) != 0)
        (void)!::fchown(fd, static_cast<uid_t>(-1), modele.Etat.st_gid);
    return ::fchmod(fd, modele.Etat.st_mode & 07777) == 0;
#endif
}

void Supprime(const fs::path& chemin)
{
    if (chemin.empty())
        return;
    std::error_code erreur;
    fs::remove(chemin, erreur);
}

// A second name for the target, or none where the file system has no links.
fs::path GardeAncien(const fs::path& cible)
{
#ifdef _WIN32
    (void)cible;
    return {};
#else
    for (int essai = 0; essai < 20; ++essai) {
        const fs::path ancien = NomVoisin(cible, ".anc");
        if (::link(cible.c_str(), ancien.c_str()) == 0)
            return ancien;
        if (errno != EEXIST)
            return {};
    }
    return {};
#endif
}

void RenommeSimple(const fs::path& de, const fs::path& vers)
{
    std::error_code erreur;
    fs::rename(de, vers, erreur);
}

bool EcritOctets(systeme::Poignee poignee, std::string_view octets)
{
    for (std::size_t fait = 0; fait < octets.size();) {
        std::size_t ecrits = 0;
        // A write may take fewer bytes than asked; none at all is a full disk.
        if (!systeme::Appels().Ecrit(poignee, octets.data() + fait, octets.size() - fait, ecrits) || ecrits == 0)
            return false;
        fait += ecrits;
    }
    return true;
}

// Opens a file for reading and tells its size; false for an empty path, a
// folder, or a file that cannot be opened.
bool Ouvre(const std::string& chemin, std::ifstream& entree, std::streamoff& taille)
{
    if (chemin.empty())
        return false;
    const auto natif = CheminNatif(chemin);
    std::error_code erreur;
    if (std::filesystem::is_directory(natif, erreur))
        return false;
    entree.open(natif, std::ios::binary);
    if (!entree)
        return false;
    entree.seekg(0, std::ios::end);
    taille = entree.tellg();
    entree.seekg(0, std::ios::beg);
    return taille >= 0;
}

// Ecriture::EnPlace: the file itself rewritten, then cut to its new length.
bool EcritEnPlace(const fs::path& cible, std::string_view octets)
{
    const systeme::AppelsFichier& appels = systeme::Appels();
    systeme::Poignee poignee = 0;
    if (!appels.Ouvre(cible, poignee))
        return false;
    bool bon = EcritOctets(poignee, octets) && appels.Tronque(poignee, octets.size());
    // Some file systems report a failed write only when the file is closed.
    return appels.Ferme(poignee) && bon;
}

} // namespace

namespace systeme {

AppelsFichier& Appels()
{
    return EnUsage;
}

const AppelsFichier& AppelsReels()
{
    return Reels;
}

} // namespace systeme

bool LitTout(const std::string& chemin, std::string& octets)
{
    std::ifstream entree;
    std::streamoff taille = 0;
    if (!Ouvre(chemin, entree, taille))
        return false;
    octets.resize(static_cast<std::size_t>(taille));
    entree.read(octets.data(), taille);
    return static_cast<bool>(entree) || entree.gcount() == taille;
}

bool MemesOctets(const std::string& chemin, std::string_view octets, bool& identiques)
{
    identiques = false;
    std::ifstream entree;
    std::streamoff taille = 0;
    if (!Ouvre(chemin, entree, taille))
        return false;
    if (static_cast<std::size_t>(taille) != octets.size())
        return true;
    std::vector<char> morceau(std::min<std::size_t>(octets.size(), 64 * 1024));
    for (std::size_t lus = 0; lus < octets.size();) {
        const std::size_t n = std::min(morceau.size(), octets.size() - lus);
        if (!entree.read(morceau.data(), static_cast<std::streamsize>(n)))
            return false;
        if (std::memcmp(morceau.data(), octets.data() + lus, n) != 0)
            return true;
        lus += n;
    }
    identiques = true;
    return true;
}

bool EcritTout(const std::string& chemin, std::string_view octets)
{
    return RemplaceFichier(chemin, octets, Ecriture::Rapide);
}

bool RemplaceFichier(const std::string& chemin, std::string_view octets, Ecriture ecriture)
{
    if (chemin.empty())
        return false;
    const fs::path cible = SuitLiens(CheminNatif(chemin));
    Modele modele;
    if (!Examine(cible, modele))
        return false;
    if (ecriture == Ecriture::EnPlace)
        return EcritEnPlace(cible, octets);
    const bool durable = ecriture == Ecriture::Durable;
    const systeme::AppelsFichier& appels = systeme::Appels();

    fs::path provisoire;
    systeme::Poignee poignee = 0;
    if (!CreeProvisoire(cible, provisoire, poignee))
        return false;
    bool bon = Reprend(poignee, modele) && EcritOctets(poignee, octets);
    if (bon && durable)
        bon = appels.Vide(poignee);
    // Some file systems report a failed write only when the file is closed.
    bon = appels.Ferme(poignee) && bon;
    if (!bon) {
        Supprime(provisoire);
        return false;
    }

    // Until the folder is on the disk the rename may still be undone by a
    // failure; a second name for the old file lets the failure undo it here.
    const fs::path ancien = durable && modele.Existe ? GardeAncien(cible) : fs::path();
    if (!appels.Renomme(provisoire, cible)) {
        Supprime(provisoire);
        Supprime(ancien);
        return false;
    }
    if (durable && !appels.VideDossier(Dossier(cible))) {
        if (!ancien.empty())
            RenommeSimple(ancien, cible);
        else if (!modele.Existe)
            Supprime(cible);
        return false;
    }
    Supprime(ancien);
    return true;
}

} // namespace tessaline
