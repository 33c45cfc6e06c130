// repert publie against real servers on 127.0.0.1 (tests/reseau/serveur.py:
// FTPS, plain FTP, SFTP), started once by this program on free ports and
// stopped by it. Each protocol: the first publication and the next ones, the
// trial run, deletions, a conflict between two computers, a wrong password,
// an unknown and a changed identity; then the faults.

#include "DossierTemporaire.h"
#include "ServeurEssai.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using commun::Mot;
using commun::Serveur;

using commun::Ecrit;
using commun::Lit;

// Every file under a folder with its bytes.
std::map<std::string, std::string> Contenu(const fs::path& dossier)
{
    std::map<std::string, std::string> r;
    std::error_code e;
    for (const auto& f : fs::recursive_directory_iterator(dossier, e))
        if (f.is_regular_file())
            r[f.path().lexically_relative(dossier).generic_string()] = Lit(f.path());
    return r;
}

struct Resultat {
    int Code = -1;
    std::string Sortie, Erreurs;
};

// The three servers, for the whole program.
commun::DossierTemporaire* espace = nullptr;
std::map<std::string, std::unique_ptr<Serveur>>* serveurs = nullptr;

class Environnement : public ::testing::Environment {
public:
    void SetUp() override
    {
        espace = new commun::DossierTemporaire("publication");
        serveurs = new std::map<std::string, std::unique_ptr<Serveur>>;
        for (const char* genre : {"ftps", "ftp", "sftp"}) {
            const fs::path racine = espace->Racine() / genre / "racine";
            fs::create_directories(racine);
            auto s = std::make_unique<Serveur>(genre, racine, espace->Racine() / genre / "cles");
            ASSERT_TRUE(s->Demarre()) << genre;
            (*serveurs)[genre] = std::move(s);
        }
    }
    void TearDown() override
    {
        delete serveurs;
        delete espace;
    }
};

const auto inscrit = ::testing::AddGlobalTestEnvironment(new Environnement);

// One computer: its site folder and its own record of what it published.
struct Ordinateur {
    fs::path Site, Etat;
};

class Publication : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_NE(serveurs, nullptr);
        serveur = serveurs->at(GetParam()).get();
        // A remote folder and two computers of this test's own.
        chemin = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "/";
        for (char& c : chemin)
            if (c == '/' && &c != &chemin.back())
                c = '_';
        distant = serveur->Racine() / chemin;
        a = Nouveau("a");
        b = Nouveau("b");
    }

    Ordinateur Nouveau(const std::string& nom)
    {
        Ordinateur o{dossier.Racine() / nom / "html", dossier.Racine() / nom / "etat"};
        fs::create_directories(o.Etat);
        fs::copy(TESSALINE_PAQUET "/html", o.Site, fs::copy_options::recursive);
        return o;
    }

    // repert publie OPTIONS SITE ADRESSE, the password on standard input.
    Resultat Publie(const Ordinateur& o, const std::string& options, const std::string& adresse = {},
                    const std::string& mot = Mot) const
    {
        const fs::path entree = dossier.Racine() / "entree", sortie = dossier.Racine() / "sortie",
                       erreurs = dossier.Racine() / "erreurs";
        Ecrit(entree, mot + "\n");
        const std::string pin = serveur->Genre() == "ftp" ? "--non-chiffre" : "--empreinte " + serveur->Empreinte();
        const std::string commande = "XDG_STATE_HOME='" + o.Etat.string() + "' '" REPERT_PROGRAMME "' publie "
            + "--mot-de-passe-entree " + (options.find("--empreinte") == std::string::npos ? pin : "") + " " + options
            + " '" + o.Site.string() + "' '" + (adresse.empty() ? serveur->Adresse("mairie", chemin) : adresse)
            + "' < '" + entree.string() + "' > '" + sortie.string() + "' 2> '" + erreurs.string() + "'";
        const int statut = std::system(commande.c_str());
        return {WIFEXITED(statut) ? WEXITSTATUS(statut) : -1, Lit(sortie), Lit(erreurs)};
    }

    // A card's telephone number changed: the page keeps its size.
    static void ChangeFiche(const Ordinateur& o, const std::string& numero)
    {
        const fs::path page = o.Site / "repert.htm";
        std::string octets = Lit(page);
        const auto place = octets.find("01 99 00 10 05");
        ASSERT_NE(place, std::string::npos);
        octets.replace(place, 14, numero);
        Ecrit(page, octets);
    }

    commun::DossierTemporaire dossier{"publication-cas"};
    Serveur* serveur = nullptr;
    std::string chemin;
    fs::path distant;
    Ordinateur a, b;
};

std::string Nom(const ::testing::TestParamInfo<const char*>& info)
{
    return info.param;
}

} // namespace

TEST_P(Publication, PremiereSecondeEtEssai)
{
    // The program's own files in the site folder never go.
    Ecrit(a.Site / "TLDAT.TXT", "x");
    Ecrit(a.Site / "temp.htm", "x");
    Ecrit(a.Site / "repert.htm.tl123456.tmp", "x");
    Ecrit(a.Site / "images" / "plan é.gif", "GIF89a");
    Resultat r = Publie(a, "");
    ASSERT_EQ(r.Code, 0) << r.Erreurs;
    EXPECT_EQ(r.Sortie,
              "envoyé accessibilite.htm\nenvoyé blason.gif\nenvoyé images/plan é.gif\nenvoyé ligne.gif\nenvoyé "
              "present.htm\nenvoyé "
              "repert.htm\nenvoyé site.css\npublication : 7 envoyés, 0 supprimé, 0 conflit, 0 inchangé\n");
    auto attendu = Contenu(a.Site);
    for (const char* propre : {"TLDAT.TXT", "temp.htm", "repert.htm.tl123456.tmp"})
        attendu.erase(propre);
    auto enLigne = Contenu(distant);
    ASSERT_EQ(enLigne.count(".tessaline-publication"), 1u);
    enLigne.erase(".tessaline-publication");
    EXPECT_EQ(enLigne, attendu);

    // A trial run after a card edit lists the page and changes nothing.
    ChangeFiche(a, "01 99 00 10 07");
    const auto avant = Contenu(distant);
    r = Publie(a, "--essai");
    EXPECT_EQ(r.Code, 0) << r.Erreurs;
    EXPECT_EQ(r.Sortie,
              "à envoyer repert.htm\nessai : 1 à envoyer (" + std::to_string(fs::file_size(a.Site / "repert.htm"))
                  + " octets), 0 à supprimer, 0 conflit, 6 inchangés\n");
    EXPECT_EQ(Contenu(distant), avant);

    // Then only the page goes.
    r = Publie(a, "");
    EXPECT_EQ(r.Code, 0) << r.Erreurs;
    EXPECT_EQ(r.Sortie, "envoyé repert.htm\npublication : 1 envoyé, 0 supprimé, 0 conflit, 6 inchangés\n");
    EXPECT_EQ(Lit(distant / "repert.htm"), Lit(a.Site / "repert.htm"));
    r = Publie(a, "");
    EXPECT_EQ(r.Sortie, "publication : 0 envoyé, 0 supprimé, 0 conflit, 7 inchangés\n");
    // No temporary name is left on the server.
    for (const auto& [nom, octets] : Contenu(distant))
        EXPECT_EQ(nom.find(".tlpub-"), std::string::npos) << nom;
}

TEST_P(Publication, Suppressions)
{
    Ecrit(a.Site / "ancien.htm", "ancien");
    ASSERT_EQ(Publie(a, "").Code, 0);
    // A file the program did not publish is never deleted.
    Ecrit(distant / "stats.html", "hébergeur");
    fs::remove(a.Site / "ancien.htm");
    Resultat r = Publie(a, "");
    EXPECT_EQ(r.Code, 0) << r.Erreurs;
    EXPECT_EQ(r.Sortie,
              "publication : 0 envoyé, 0 supprimé, 0 conflit, 6 inchangés ; 1 fichier du serveur n'est "
              "plus dans le dossier (--supprimer)\n");
    EXPECT_TRUE(fs::exists(distant / "ancien.htm"));
    r = Publie(a, "--essai --supprimer");
    EXPECT_EQ(r.Sortie,
              "à supprimer ancien.htm\nessai : 0 à envoyer (0 octets), 1 à supprimer, 0 conflit, 6 inchangés\n");
    EXPECT_TRUE(fs::exists(distant / "ancien.htm"));
    r = Publie(a, "--supprimer");
    EXPECT_EQ(r.Code, 0) << r.Erreurs;
    EXPECT_EQ(r.Sortie, "supprimé ancien.htm\npublication : 0 envoyé, 1 supprimé, 0 conflit, 6 inchangés\n");
    EXPECT_FALSE(fs::exists(distant / "ancien.htm"));
    EXPECT_TRUE(fs::exists(distant / "stats.html"));
    EXPECT_EQ(Lit(distant / ".tessaline-publication").find("ancien.htm"), std::string::npos);
}

TEST_P(Publication, ConflitEntreDeuxOrdinateurs)
{
    ASSERT_EQ(Publie(a, "").Code, 0);
    // B, a new computer, finds the site as it has it: nothing to send.
    Resultat r = Publie(b, "");
    EXPECT_EQ(r.Code, 0) << r.Erreurs;
    EXPECT_EQ(r.Sortie, "publication : 0 envoyé, 0 supprimé, 0 conflit, 6 inchangés\n");
    // B publishes an edit; A, with another edit of the same card, does not overwrite it.
    ChangeFiche(b, "01 99 00 10 08");
    ASSERT_EQ(Publie(b, "").Code, 0);
    ChangeFiche(a, "01 99 00 10 09");
    r = Publie(a, "");
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Sortie, "conflit repert.htm\npublication : 0 envoyé, 0 supprimé, 1 conflit, 5 inchangés\n");
    EXPECT_EQ(Lit(distant / "repert.htm"), Lit(b.Site / "repert.htm"));
    r = Publie(a, "--essai");
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Sortie, "conflit repert.htm\nessai : 0 à envoyer (0 octets), 0 à supprimer, 1 conflit, 5 inchangés\n");
    // Chosen knowingly, A's page goes; B, whose record is now behind, sees a conflict in turn.
    r = Publie(a, "--ecraser");
    EXPECT_EQ(r.Code, 0) << r.Erreurs;
    EXPECT_EQ(r.Sortie, "envoyé repert.htm\npublication : 1 envoyé, 0 supprimé, 0 conflit, 5 inchangés\n");
    EXPECT_EQ(Lit(distant / "repert.htm"), Lit(a.Site / "repert.htm"));
    EXPECT_EQ(Publie(b, "").Sortie, "conflit repert.htm\npublication : 0 envoyé, 0 supprimé, 1 conflit, 5 inchangés\n");
}

TEST_P(Publication, IdentifiantsEtIdentite)
{
    Resultat r = Publie(a, "", {}, "pas le bon");
    EXPECT_EQ(r.Code, 2);
    EXPECT_NE(r.Erreurs.find("refuse l'identifiant, le mot de passe ou la clé"), std::string::npos) << r.Erreurs;
    EXPECT_TRUE(r.Sortie.empty());
    EXPECT_FALSE(fs::exists(distant));
    if (serveur->Genre() == "ftp") {
        // Plain FTP without the explicit choice does not even log in.
        const fs::path entree = dossier.Racine() / "x";
        const std::string commande = "'" REPERT_PROGRAMME "' publie --mot-de-passe-entree '" + a.Site.string() + "' '"
            + serveur->Adresse("mairie", chemin) + "' < /dev/null > /dev/null 2> '" + entree.string() + "'";
        EXPECT_EQ(WEXITSTATUS(std::system(commande.c_str())), 2);
        EXPECT_NE(Lit(entree).find("en clair"), std::string::npos);
        EXPECT_FALSE(fs::exists(distant));
        return;
    }
    // An identity not given is refused, and printed for a script to pin.
    const std::string commande = "XDG_STATE_HOME='" + a.Etat.string()
        + "' '" REPERT_PROGRAMME "' publie --mot-de-passe-entree '" + a.Site.string() + "' '"
        + serveur->Adresse("mairie", chemin) + "' < /dev/null > /dev/null 2> '"
        + (dossier.Racine() / "inconnue").string() + "'";
    EXPECT_EQ(WEXITSTATUS(std::system(commande.c_str())), 2);
    const std::string inconnue = Lit(dossier.Racine() / "inconnue");
    EXPECT_NE(inconnue.find("ne connaît pas encore"), std::string::npos) << inconnue;
    EXPECT_NE(inconnue.find("--empreinte " + serveur->Empreinte() + "\n"), std::string::npos) << inconnue;
    // Another identity than the one pinned: refused, the one offered printed.
    const std::string autre = serveur->Genre() == "sftp" ? "SHA256:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
                                                         : "sha256//AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=";
    r = Publie(a, "--empreinte " + autre);
    EXPECT_EQ(r.Code, 2);
    EXPECT_NE(r.Erreurs.find("a changé"), std::string::npos) << r.Erreurs;
    EXPECT_NE(r.Erreurs.find(serveur->Empreinte()), std::string::npos) << r.Erreurs;
    EXPECT_FALSE(fs::exists(distant));
}

// An SSH key in place of the password (none asked for: its passphrase is empty).
TEST_P(Publication, CleSsh)
{
    if (serveur->Genre() != "sftp") {
        Resultat r = Publie(a, "--cle '" + (serveur->Cles() / "client").string() + "'");
        EXPECT_EQ(r.Code, 2);
        EXPECT_NE(r.Erreurs.find("--cle ne sert qu'à sftp://"), std::string::npos) << r.Erreurs;
        return;
    }
    Resultat r = Publie(a, "--cle '" + (serveur->Cles() / "client").string() + "'", {}, "");
    EXPECT_EQ(r.Code, 0) << r.Erreurs;
    EXPECT_NE(r.Sortie.find("publication : 6 envoyés"), std::string::npos) << r.Sortie;
    r = Publie(a, "--cle '" + (dossier.Racine() / "absente").string() + "'", {}, "");
    EXPECT_EQ(r.Code, 2);
    EXPECT_NE(r.Erreurs.find("refuse l'identifiant, le mot de passe ou la clé"), std::string::npos) << r.Erreurs;
}

TEST_P(Publication, PermissionRefusee)
{
    Resultat r = Publie(a, "", serveur->Adresse("lecteur", chemin));
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Erreurs.find("permission refusée"), std::string::npos) << r.Erreurs;
    EXPECT_EQ(r.Sortie.find("envoyé "), std::string::npos) << r.Sortie;
    EXPECT_NE(r.Sortie.find("6 non envoyés"), std::string::npos) << r.Sortie;
    EXPECT_TRUE(Contenu(distant).empty());
}

TEST_P(Publication, ListeHostile)
{
    ASSERT_EQ(Publie(a, "").Code, 0);
    // A list naming files outside the remote folder: no list at all.
    const fs::path dehors = serveur->Racine() / "dehors.htm";
    Ecrit(dehors, "à garder");
    const std::string e = std::string(64, 'a');
    Ecrit(distant / ".tessaline-publication",
          "tessaline-publication 1\n" + e + " 1 ../dehors.htm\n" + e + " 1 /etc/hostname\n" + e + " 1 repert.htm\n");
    Resultat r = Publie(a, "--supprimer");
    EXPECT_EQ(r.Code, 0) << r.Erreurs;
    // Without a list, files of the same size are read and compared: all alike.
    EXPECT_EQ(r.Sortie, "publication : 0 envoyé, 0 supprimé, 0 conflit, 6 inchangés\n");
    EXPECT_EQ(Lit(dehors), "à garder");
    EXPECT_EQ(Lit(distant / ".tessaline-publication").find(".."), std::string::npos);
}

// The list gone from the server (deleted by hand, or never written): a page
// of the same size but another content is still sent.
TEST_P(Publication, SansListeLeContenuDecide)
{
    ASSERT_EQ(Publie(a, "").Code, 0);
    fs::remove(distant / ".tessaline-publication");
    ChangeFiche(a, "01 99 00 10 08");
    Resultat r = Publie(a, "");
    EXPECT_EQ(r.Code, 0) << r.Erreurs;
    EXPECT_EQ(r.Sortie, "envoyé repert.htm\npublication : 1 envoyé, 0 supprimé, 0 conflit, 5 inchangés\n");
    EXPECT_TRUE(Lit(distant / "repert.htm") == Lit(a.Site / "repert.htm"));
    EXPECT_TRUE(fs::exists(distant / ".tessaline-publication"));
}

// A list the server will not let this user read is no missing list: without it
// a page of another size would go over a colleague's newer one.
TEST_P(Publication, ListeRefuseeArreteLaPublication)
{
    if (serveur->Genre() != "sftp")
        GTEST_SKIP() << "FTP answers 550 alike for a file refused and a file missing";
    ASSERT_EQ(Publie(a, "").Code, 0);
    ASSERT_EQ(Publie(b, "").Code, 0);
    ChangeFiche(b, "01 99 00 10 08");
    ASSERT_EQ(Publie(b, "").Code, 0);
    Ecrit(distant / ".tessaline-publication.illisible", "");
    Ecrit(a.Site / "repert.htm", Lit(a.Site / "repert.htm") + "<!-- plus longue -->");
    Resultat r = Publie(a, "");
    EXPECT_EQ(r.Code, 2);
    EXPECT_NE(r.Erreurs.find("permission refusée"), std::string::npos) << r.Erreurs;
    EXPECT_TRUE(Lit(distant / "repert.htm") == Lit(b.Site / "repert.htm")) << "la page de B a été remplacée";
}

// What this computer published, if it cannot be noted, is told: the next
// publication would otherwise report conflicts the user cannot explain.
TEST_P(Publication, ReleveNonEcritEstSignale)
{
    ASSERT_EQ(Publie(a, "").Code, 0);
    const fs::path releves = a.Etat / "tessaline" / "publications";
    fs::path releve;
    for (const auto& f : fs::directory_iterator(releves))
        if (f.path().extension() == ".txt")
            releve = f.path();
    ASSERT_FALSE(releve.empty());
    fs::remove(releve);
    fs::create_directory(releve); // a folder where the file goes: it cannot be replaced
    Resultat r = Publie(a, "");
    EXPECT_NE(r.Code, 0);
    EXPECT_NE(r.Erreurs.find("n'a pu noter ce qu'il a publié"), std::string::npos) << r.Erreurs;
}

INSTANTIATE_TEST_SUITE_P(Protocoles, Publication, ::testing::Values("sftp", "ftps", "ftp"), Nom);

// The server killed in the middle of a large file: every file on the server
// stays whole, old or new, and the next publication completes it.
TEST_P(Publication, ServeurTueEnPleinEnvoi)
{
    const std::string grand(4u << 20, 'g');
    Ecrit(a.Site / "grand.bin", std::string(4u << 20, 'v'));
    ASSERT_EQ(Publie(a, "").Code, 0);
    Ecrit(a.Site / "grand.bin", grand);
    Resultat r;
    std::thread publication([&] { r = Publie(a, ""); });
    // Once the new file is partly there under its temporary name.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool enCours = false;
    while (!enCours && std::chrono::steady_clock::now() < limite) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::error_code err;
        for (const auto& f : fs::directory_iterator(distant, err))
            if (f.path().filename().string().find(".tlpub-") != std::string::npos && f.file_size(err) > (2u << 20))
                enCours = true;
    }
    serveur->Arrete();
    publication.join();
    ASSERT_TRUE(enCours);
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Erreurs.find("connexion avec le serveur a été perdue"), std::string::npos) << r.Erreurs;
    EXPECT_EQ(Lit(distant / "grand.bin"), std::string(4u << 20, 'v'));

    ASSERT_TRUE(serveur->Demarre());
    r = Publie(a, "");
    EXPECT_EQ(r.Code, 0) << r.Erreurs;
    EXPECT_EQ(r.Sortie, "envoyé grand.bin\npublication : 1 envoyé, 0 supprimé, 0 conflit, 6 inchangés\n");
    EXPECT_TRUE(Lit(distant / "grand.bin") == grand);
    for (const auto& f : fs::directory_iterator(distant))
        EXPECT_EQ(f.path().filename().string().find(".tlpub-"), std::string::npos) << f.path();
}
