/*
 * Checks MemesOctets, which reads a file and reports two things apart: whether the read succeeded
 * (its return) and whether the bytes match (the flag). Each case writes the disk side with
 * EcritTout and then compares it to `grande`.
 */
#include "Banc.h"

#include "store/Fichiers.h"

using namespace tessaline;

namespace {

using Fichiers = banc::Banc;

// The check a save makes of the page on disk, read in pieces: a difference in
// any piece, the last one included, or in the length, is seen.
TEST_F(Fichiers, MemesOctetsComparePieceAPiece)
{
    // At 200 KiB plus 17 bytes, the last piece is only partly full. Varying every 97th byte means
    // a shifted piece would not match by chance.
    std::string grande(200 * 1024 + 17, 'a');
    for (std::size_t k = 0; k < grande.size(); k += 97)
        grande[k] = static_cast<char>('<' + k % 7);
    const std::string chemin = (dossier / "page.htm").string();

    struct Cas {
        const char* nom;
        std::string disque;
        bool identiques;
    };
    std::string derniere = grande;
    derniere.back() = 'z';
    std::string milieu = grande;
    milieu[100 * 1024] = '\0';
    const Cas cas[] = {
        {"les mêmes octets", grande, true},
        {"le dernier octet change", derniere, false},
        {"un octet au milieu change", milieu, false},
        {"un octet de plus", grande + "x", false},
        {"un octet de moins", grande.substr(0, grande.size() - 1), false},
        {"fichier vide", "", false},
    };
    for (const Cas& c : cas) {
        ASSERT_TRUE(EcritTout(chemin, c.disque));
        // The flag starts opposite to the expected answer, so a call that leaves it untouched
        // fails.
        bool identiques = !c.identiques;
        EXPECT_TRUE(MemesOctets(chemin, grande, identiques)) << c.nom;
        EXPECT_EQ(identiques, c.identiques) << c.nom;
    }

    ASSERT_TRUE(EcritTout(chemin, ""));
    bool identiques = false;
    EXPECT_TRUE(MemesOctets(chemin, "", identiques));
    EXPECT_TRUE(identiques) << "deux pages vides";

    // An empty path, a missing file and a directory must each fail the call and clear a flag set
    // to true.
    for (const std::string& illisible : {std::string(), (dossier / "absent.htm").string(), dossier.string()}) {
        identiques = true;
        EXPECT_FALSE(MemesOctets(illisible, "", identiques)) << illisible;
        EXPECT_FALSE(identiques) << illisible;
    }
}

} // namespace
