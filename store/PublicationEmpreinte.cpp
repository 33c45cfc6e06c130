// SHA-256 through libgcrypt: Debian ships it both for this system and built
// for MinGW-w64 (libgcrypt-mingw-w64-dev), so the core needs no hash of its own.

#include "store/Publication.h"

#include <gcrypt.h>

#include <array>
#include <fstream>

namespace tessaline::publication {

namespace {

// The library is set up once, unless another part of the process (a keyring
// library) already did.
void Prepare()
{
    // The static local runs its lambda only on the first call, and C++ makes that first run
    // thread-safe. Querying GCRYCTL_INITIALIZATION_FINISHED_P first leaves a libgcrypt that is
    // already set up untouched.
    static const bool pret = [] {
        if (!gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) {
            // gcry_check_version(nullptr) is the call libgcrypt requires before any other when
            // this code is the one initialising it; secure memory is then disabled before
            // initialisation is declared finished.
            gcry_check_version(nullptr);
            gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
            gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        }
        return true;
    }();
    (void)pret;
}

// Lower-case hex, two characters per byte with the high nibble first: byte 0xA7 gives "a7", so a
// 32-byte digest gives 64 characters.
std::string Hexadecimal(std::string_view octets)
{
    static constexpr char chiffres[] = "0123456789abcdef";
    std::string texte;
    for (const char c : octets) {
        const auto o = static_cast<unsigned char>(c);
        texte += chiffres[o >> 4];
        texte += chiffres[o & 15];
    }
    return texte;
}

} // namespace

std::string Sha256Brut(std::string_view octets)
{
    Prepare();
    // A SHA-256 digest is 32 bytes. The raw digest comes back in a std::string that can hold zero
    // bytes, so callers must go by its size and not read it as C text.
    std::string condense(32, '\0');
    gcry_md_hash_buffer(GCRY_MD_SHA256, condense.data(), octets.data(), octets.size());
    return condense;
}

std::string Sha256(std::string_view octets)
{
    return Hexadecimal(Sha256Brut(octets));
}

bool Sha256Fichier(const std::filesystem::path& chemin, std::string& empreinte)
{
    Prepare();
    std::ifstream fichier(chemin, std::ios::binary);
    if (!fichier)
        return false;
    gcry_md_hd_t condense = nullptr;
    if (gcry_md_open(&condense, GCRY_MD_SHA256, 0) != 0)
        return false;
    // The file is hashed in 64 KiB pieces, so memory use does not grow with the file. The last
    // read is usually short and sets failbit; gcount still gives the bytes it got, and then the
    // loop stops.
    std::array<char, 1 << 16> morceau;
    while (fichier) {
        fichier.read(morceau.data(), morceau.size());
        gcry_md_write(condense, morceau.data(), static_cast<std::size_t>(fichier.gcount()));
    }
    // Reaching end of file sets eof and fail together, which counts as success. A stop without
    // eof, or with badbit, is a read error, and then empreinte is left as it was.
    const bool lu = fichier.eof() && !fichier.bad();
    if (lu)
        empreinte = Hexadecimal({reinterpret_cast<const char*>(gcry_md_read(condense, GCRY_MD_SHA256)), 32});
    // The handle is closed on both outcomes. The pointer from gcry_md_read is only valid until
    // then, so it is turned into hex before this line.
    gcry_md_close(condense);
    return lu;
}

// Base64 with "+", "/" and "=" padding and no line breaks: each 3 bytes become 4 characters, so
// "abcd" gives "YWJj" for "abc" plus "ZA==" for the leftover "d".
std::string Base64(std::string_view octets)
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string texte;
    std::size_t i = 0;
    for (; i + 2 < octets.size(); i += 3) {
        const auto n = static_cast<unsigned>(static_cast<unsigned char>(octets[i])) << 16
            | static_cast<unsigned>(static_cast<unsigned char>(octets[i + 1])) << 8
            | static_cast<unsigned char>(octets[i + 2]);
        for (int decalage = 18; decalage >= 0; decalage -= 6)
            texte += alphabet[(n >> decalage) & 63];
    }
    // One leftover byte gives two characters and "==", two give three characters and "="; the
    // absent bytes count as zero in n.
    if (i < octets.size()) {
        auto n = static_cast<unsigned>(static_cast<unsigned char>(octets[i])) << 16;
        if (i + 1 < octets.size())
            n |= static_cast<unsigned>(static_cast<unsigned char>(octets[i + 1])) << 8;
        texte += alphabet[(n >> 18) & 63];
        texte += alphabet[(n >> 12) & 63];
        texte += i + 1 < octets.size() ? alphabet[(n >> 6) & 63] : '=';
        texte += '=';
    }
    return texte;
}

} // namespace tessaline::publication
