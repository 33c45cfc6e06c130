// repert edit when the page cannot be written: each step of the file
// replacement failing in turn, and a read-only page or folder for a user
// without administrator rights.

#include "Outils.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace outils;

namespace {

// Fed to edit on standard input: these commands change a field of card 2 and save, so every run
// tries to replace the page.
const std::string Script = "fiche 2\nchamp telephone 01 99 00 10 06\nsauve\n";

class Ecriture : public Dossier {
protected:
    // repert run with `prefixe` before it on the command line (an environment
    // variable, a change of user).
    Resultat LanceAvec(const std::string& prefixe, const char* programme, const std::string& arguments,
                       const std::string& entree) const
    {
        // The exchange files sit outside the scratch folder, so Instantane sees only what repert
        // itself left there.
        const fs::path in = echanges / "entree", out = echanges / "sortie", err = echanges / "erreurs";
        commun::Ecrit(in, entree);
        // The prefix stays unquoted, so it can be an environment assignment or a command such as
        // setpriv placed before the program.
        const std::string commande = "cd '" + dossier.string() + "' && " + prefixe + " '" + programme + "' " + arguments
            + " < '" + in.string() + "' > '" + out.string() + "' 2> '" + err.string() + "'";
        const int statut = std::system(commande.c_str());
        Resultat r;
        // A run ended by a signal has no exit status and reads as -1.
        r.Code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
        r.Sortie = commun::Lit(out);
        r.Erreurs = commun::Lit(err);
        return r;
    }
};

TEST_F(Ecriture, ChaqueEtapeEnPanneNeChangeRien)
{
    struct Cas {
        const char* nom;
        const char* panne;
    };
    // Each fault has the form "etape:numero[:morceau]": "ecrit:6:200" cuts the writes into
    // 200-byte pieces and makes the sixth one fail.
    const Cas cas[] = {
        {"création du fichier provisoire", "cree:1"},
        {"première écriture", "ecrit:1:200"},
        {"disque plein après une écriture courte", "ecrit:2:200"},
        {"dernière écriture", "ecrit:6:200"},
        {"vidage sur le disque", "vide:1"},
        {"fermeture", "ferme:1"},
        {"renommage", "renomme:1"},
        {"vidage du dossier", "videdossier:1"},
    };
    const std::string page = PageCinq();
    // The page written is 18 bytes longer: six writes of 200 bytes.
    ASSERT_GT(page.size(), 1000u);
    // The page is over 1000 bytes and at most 1182, so between 1019 and 1200 bytes are written:
    // six pieces of 200, which makes "ecrit:6" the last write.
    ASSERT_LE(page.size() + 18, 1200u);
    Ecrit("page.htm", page);
    const auto avant = Instantane();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Resultat r = LanceAvec(std::string("TESSALINE_PANNE=") + c.panne, REPERT_PANNES, "edit page.htm", Script);
        EXPECT_EQ(r.Code, 2) << r.Erreurs;
        EXPECT_EQ(r.Erreurs, "repert : Ne peut créer le fichier page.htm\n");
        // An unchanged snapshot means the page kept its bytes and no provisional file was left
        // behind.
        EXPECT_EQ(Instantane(), avant);
    }
    // Writes of a few bytes each still make the whole page.
    const Resultat r = LanceAvec("TESSALINE_PANNE=cree:0:7", REPERT_PANNES, "edit page.htm", Script);
    EXPECT_EQ(r.Code, 0) << r.Erreurs;
    EXPECT_EQ(r.Sortie, "page.htm : écrite\n");
    EXPECT_NE(Lit("page.htm").find("<!t>01 99 00 10 06<!.>"), std::string::npos);
    // The same number of entries as before: the replacement left no extra file beside the page.
    EXPECT_EQ(Instantane().size(), avant.size());
}

// Permissions stop no administrator, so the checks run as an ordinary user:
// the tests' own when they have one, "nobody" through setpriv otherwise.
TEST_F(Ecriture, PageOuDossierEnLectureSeule)
{
    const bool administrateur = ::geteuid() == 0;
    const passwd* personne = administrateur ? ::getpwnam("nobody") : nullptr;
    if (administrateur && (personne == nullptr || std::system("setpriv --version > /dev/null 2>&1") != 0)) {
        GTEST_SKIP() << "lancé en administrateur, sans utilisateur « nobody » ou sans setpriv : "
                        "les droits ne peuvent pas être essayés";
    }
    // As root, setpriv runs repert with nobody's user and group and no supplementary groups, so
    // the permissions apply to it.
    const std::string prefixe = administrateur ? "setpriv --reuid=" + std::to_string(personne->pw_uid)
            + " --regid=" + std::to_string(personne->pw_gid) + " --clear-groups"
                                               : std::string();
    const uid_t utilisateur = administrateur ? personne->pw_uid : ::geteuid();
    const gid_t groupe = administrateur ? personne->pw_gid : ::getegid();

    struct Cas {
        const char* nom;
        mode_t page;
        bool pageAMoi;
        mode_t dossier;
        bool ecrite;
    };
    const Cas cas[] = {
        {"page en lecture seule, dossier ouvert", 0444, true, 0755, false},
        {"page d'un autre, dossier ouvert", 0644, false, 0755, false},
        {"dossier en lecture seule", 0644, true, 0555, false},
        {"page et dossier ouverts", 0640, true, 0755, true},
    };
    const std::string page = PageCinq();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Without root, chown cannot give the page to someone else, so the case for another user's
        // page cannot be built.
        if (!c.pageAMoi && !administrateur)
            continue; // no other user's file to try
        // One folder per case, named from the case's index, for instance "perso-2".
        const fs::path perso = Chemin(std::string("perso-") + std::to_string(&c - cas));
        fs::create_directories(perso);
        commun::Ecrit(perso / "page.htm", page);
        // The folder always belongs to the user who runs repert, so only its mode decides whether
        // a file can be created in it.
        ASSERT_EQ(::chown(perso.c_str(), utilisateur, groupe), 0);
        if (c.pageAMoi) {
            ASSERT_EQ(::chown((perso / "page.htm").c_str(), utilisateur, groupe), 0);
        }
        ASSERT_EQ(::chmod((perso / "page.htm").c_str(), c.page), 0);
        ASSERT_EQ(::chmod(perso.c_str(), c.dossier), 0);
        const auto avant = Instantane();
        const std::string nom = perso.filename().string() + "/page.htm";
        const Resultat r = LanceAvec(prefixe, REPERT_PROGRAMME, "edit " + nom, Script);
        ::chmod(perso.c_str(), 0755);
        if (c.ecrite) {
            EXPECT_EQ(r.Code, 0) << r.Erreurs;
            EXPECT_NE(commun::Lit(perso / "page.htm").find("01 99 00 10 06"), std::string::npos);
            struct stat etat { };
            ASSERT_EQ(::stat((perso / "page.htm").c_str(), &etat), 0);
            // A successful replacement must keep the page's mode, 0640 here, and its owner.
            EXPECT_EQ(etat.st_mode & 07777, c.page);
            EXPECT_EQ(etat.st_uid, utilisateur);
        } else {
            EXPECT_EQ(r.Code, 2) << r.Erreurs;
            EXPECT_EQ(r.Erreurs, "repert : Ne peut créer le fichier " + nom + "\n");
            // Any refused write must leave the folder exactly as it was before the run.
            EXPECT_EQ(Instantane(), avant);
        }
    }
}

} // namespace
