// What a save guarantees beyond its bytes: the replaced file keeps what it had,
// nothing stray is left, a process killed in the middle of a save leaves the old
// page or the new one, and a long session neither corrupts the page nor grows.

#include "Banc.h"

#include "Pannes.h"
#include "store/Fichiers.h"
#include "store/FichiersSysteme.h"
#include "store/Operations.h"

#include <csignal>
#include <fstream>
#include <malloc.h>
#include <random>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tessaline;
using pages::Carte;
using pages::Page;

namespace {

namespace fs = std::filesystem;

class SauvegardeSure : public banc::Banc {
protected:
    static struct stat Etat(const fs::path& chemin)
    {
        struct stat e { };
        EXPECT_EQ(::lstat(chemin.c_str(), &e), 0) << chemin;
        return e;
    }
    std::set<std::string> Noms(const fs::path& d) const
    {
        std::set<std::string> r;
        for (const auto& entree : fs::directory_iterator(d))
            r.insert(entree.path().filename().string());
        return r;
    }
};

std::string PageDe(int cartes, const std::string& telephone)
{
    std::string c;
    for (int k = 1; k <= cartes; ++k)
        c += Carte(k % 10 == 1 ? "Rubrique " + std::to_string(k / 10) : "", "Fiche " + std::to_string(k), telephone);
    return Page(c);
}

// Kilobytes of the heap in use: what the program keeps, not how the
// allocator lays it out (pages it keeps for later after a large page is
// freed, which vary with the order of allocations, are no memory kept).
long EnUsage()
{
    // Large blocks (a page's bytes) are mapped apart from the heap proper.
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

TEST_F(SauvegardeSure, LeFichierRemplaceGardeCeQuIlAvait)
{
    const fs::path page = dossier / "html" / "repert.htm";
    EcritPage("ancienne");

    // Mode and group.
    ASSERT_EQ(::chmod(page.c_str(), 0640), 0);
    const gid_t groupe = ::geteuid() == 0 ? 100 : ::getegid();
    ASSERT_EQ(::chown(page.c_str(), static_cast<uid_t>(-1), groupe), 0);
    ASSERT_TRUE(RemplaceFichier(page.string(), "nouvelle"));
    EXPECT_EQ(Disque(), "nouvelle");
    EXPECT_EQ(Etat(page).st_mode & 07777, 0640u);
    EXPECT_EQ(Etat(page).st_gid, groupe);

    // A link is written through and stays a link, relative or not.
    const fs::path lien = dossier / "lien.htm";
    fs::create_symlink(fs::path("html") / "repert.htm", lien);
    ASSERT_TRUE(RemplaceFichier(lien.string(), "par le lien"));
    EXPECT_TRUE(fs::is_symlink(lien));
    EXPECT_EQ(Disque(), "par le lien");
    EXPECT_EQ(Etat(page).st_mode & 07777, 0640u);

    // The temporary names, and nothing left beside the page.
    std::vector<fs::path> creees;
    static std::vector<fs::path>* temoin;
    temoin = &creees;
    systeme::Appels().Cree = [](const fs::path& chemin, systeme::Poignee& p) {
        temoin->push_back(chemin);
        return systeme::AppelsReels().Cree(chemin, p);
    };
    const bool faite = RemplaceFichier(page.string(), "encore");
    pannes::Retire();
    ASSERT_TRUE(faite);
    ASSERT_EQ(creees.size(), 1u);
    EXPECT_EQ(creees[0].parent_path(), page.parent_path());
    EXPECT_NE(creees[0].extension(), ".htm");
    EXPECT_EQ(Noms(dossier / "html"), std::set<std::string>{"repert.htm"});

    // A new file.
    ASSERT_TRUE(RemplaceFichier((dossier / "neuf.csv").string(), "a;b;\r\n"));
    EXPECT_EQ(Disque((dossier / "neuf.csv").string()), "a;b;\r\n");

    // What may not be replaced stays as it is.
    ASSERT_EQ(::chmod(page.c_str(), 0444), 0);
    EXPECT_FALSE(RemplaceFichier(page.string(), "refusée"));
    EXPECT_FALSE(RemplaceFichier(lien.string(), "refusée"));
    EXPECT_EQ(Disque(), "encore");
    EXPECT_FALSE(RemplaceFichier((dossier / "html").string(), "refusée"));
    EXPECT_FALSE(RemplaceFichier((dossier / "absent" / "x.htm").string(), "refusée"));
    EXPECT_EQ(Noms(dossier / "html"), std::set<std::string>{"repert.htm"});
    EXPECT_TRUE(fs::is_directory(dossier / "html"));
}

// A child saves a page over and over, alternating two contents, and is killed
// at random moments: the page is always one of the two, whole.
TEST_F(SauvegardeSure, UnArretBrutalLaisseLAncienneOuLaNouvellePage)
{
    const std::string a = PageDe(200, "01 99 00 00 01");
    const std::string b = PageDe(200, "01 99 00 00 02");
    EcritPage(a);
    std::mt19937 alea(12);
    int vues[2] = {0, 0};
    for (int essai = 0; essai < 300; ++essai) {
        const pid_t enfant = ::fork();
        ASSERT_GE(enfant, 0);
        if (enfant == 0) {
            Lit();
            for (;;) {
                const std::string& voulue = Disque() == a ? b : a;
                const std::string telephone = &voulue == &a ? "01 99 00 00 01" : "01 99 00 00 02";
                for (int k = 1; k <= stade->NbFiches; ++k) {
                    F(k).Telephone = telephone;
                    F(k).ModifTelephone = true;
                }
                if (SauveFichier(*stade, editeur) != Sauvegarde::Faite)
                    ::_exit(1);
            }
        }
        ::usleep(static_cast<useconds_t>(alea() % 20000));
        ::kill(enfant, SIGKILL);
        int statut = 0;
        ASSERT_EQ(::waitpid(enfant, &statut, 0), enfant);
        ASSERT_TRUE(WIFSIGNALED(statut)) << "l'enfant n'a pas pu sauver";
        const std::string disque = Disque();
        ASSERT_TRUE(disque == a || disque == b) << "essai " << essai << " : " << disque.size() << " octets";
        ++vues[disque == b];
    }
    // Saves did happen, or the test proved nothing.
    EXPECT_GT(vues[0], 10);
    EXPECT_GT(vues[1], 10);
    for (const std::string& nom : Noms(dossier / "html"))
        EXPECT_TRUE(nom == "repert.htm" || fs::path(nom).extension() != ".htm") << nom;
}

// Tens of thousands of card operations on a 1000-card page, saved every hundred:
// each save reads back as the store held it, and memory does not creep up.
TEST_F(SauvegardeSure, LongueSeance)
{
    EcritPage(PageDe(1000, "01 99 00 00 00"));
    Lit();
    ASSERT_EQ(stade->NbFiches, 1000);
    std::mt19937 alea(16);
    const auto hasard = [&](int n) { return static_cast<int>(alea() % static_cast<unsigned>(n)); };
    // Values of one width, every field filled to start with: the page does not
    // grow, so neither should the memory that holds it.
    const auto valeur = [&] {
        char v[16];
        std::snprintf(v, sizeof v, "valeur %05d", hasard(100000));
        return std::string(v);
    };
    for (int k = 1; k <= stade->NbFiches; ++k)
        for (std::size_t j = 1; j < TousLesChamps.size(); ++j) {
            const Champ champ = TousLesChamps[j];
            Texte(F(k), champ) = valeur();
            Modif(F(k), champ) = true;
        }
    SauveEtRelit();
    CopierLaFiche(*stade); // pasting an empty card would make an empty category, which a page cannot hold
    long apresMille = 0;
    for (int pas = 1; pas <= 20000; ++pas) {
        stade->FicheCourante = 1 + hasard(stade->NbFiches);
        switch (hasard(10)) {
        case 0:
            if (!InsereFiche(*stade).Message)
                stade->Courante().Rubrique = "Nouvelles";
            break;
        case 1:
            if (stade->NbFiches > 1)
                SupprimeLaFiche(*stade);
            break;
        case 2: CopierLaFiche(*stade); break;
        case 3: CollerLafiche(*stade); break;
        case 4: DecalerAGauche(*stade); break;
        case 5: DecalerADroite(*stade); break;
        case 6: NouvelleRubrique(*stade, "R" + std::to_string(hasard(5))); break;
        default: {
            const Champ champ = TousLesChamps[1 + static_cast<std::size_t>(hasard(7))];
            Texte(stade->Courante(), champ) = hasard(4) ? valeur() : "";
            if (champ == Champ::Adresse && hasard(2))
                Texte(stade->Courante(), champ) += "\r\nseconde ligne";
            Modif(stade->Courante(), champ) = true;
        }
        }
        if (pas % 100 == 0) {
            SCOPED_TRACE("pas " + std::to_string(pas));
            SauveEtRelit();
            Tstade relu;
            relu.FichierSource = stade->FichierSource;
            banc::EditeurEnregistreur muet;
            LitFichier(relu, muet, true);
            ASSERT_EQ(relu.NbFiches, stade->NbFiches);
            if (HasFailure())
                return;
        }
        if (pas == 1000)
            apresMille = EnUsage();
    }
#if defined(__SANITIZE_ADDRESS__)
    std::cout << "mémoire non mesurée : AddressSanitizer garde la mémoire libérée\n";
#else
    std::cout << "mémoire : " << EnUsage() - apresMille << " ko de plus qu'après mille opérations\n";
    // The heap settles after a few saves; a copy of the page kept per save
    // would add 40 MB.
    EXPECT_LE(EnUsage() - apresMille, 512);
#endif
}

} // namespace
