// The e-mail domains' check against a name server the test starts on
// 127.0.0.1 (dnsmasq, answering from its own records only).

#include "ServeurHttp.h"
#include "reseau/LiensCourriel.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

// posix_spawn is given the test's own environment.
extern char** environ;

namespace {

using namespace tessaline::liens;
using tessaline::reseau::VerifieDomaineCourriel;

using commun::PortLibre;

class Courriel : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        port = PortLibre(SOCK_DGRAM);
        // No configuration file, no pid file, no upstream resolvers and no hosts file: only the
        // records below answer, and names under test/ are never sent further.
        std::vector<std::string> arguments = {
            DNSMASQ,
            "--keep-in-foreground",
            "--conf-file=/dev/null",
            "--pid-file=",
            "--port=" + std::to_string(port),
            "--listen-address=127.0.0.1",
            "--bind-interfaces",
            "--no-resolv",
            "--no-hosts",
            "--local=/test/",
            "--mx-host=courrier.test,mx.courrier.test,10",
            "--host-record=adresse.test,127.0.0.1",
            "--host-record=adresse6.test,::1",
            "--dns-rr=sanscourrier.test,15,000000",
        };
        std::vector<char*> argv;
        for (std::string& a : arguments)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // DNSMASQ is the server's path, passed as both program and argv[0]; the wait after it
        // gives up after 100 tries of 50 ms, about five seconds, without failing by itself.
        ASSERT_EQ(posix_spawn(&serveur, DNSMASQ, nullptr, nullptr, argv.data(), environ), 0);
        // Ready once it answers.
        for (int i = 0; i < 100 && VerifieDomaineCourriel("courrier.test", port).Verdict != Etat::Bon; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    static void TearDownTestSuite()
    {
        // Only a started server is stopped, then reaped, so no child process is left behind.
        if (serveur > 0) {
            kill(serveur, SIGTERM);
            waitpid(serveur, nullptr, 0);
        }
    }

    // Shared by the whole suite: one server for all its tests.
    static inline pid_t serveur = 0;
    static inline int port = 0;
};

TEST_F(Courriel, LesDomainesSelonLeurServeurDeCourrier)
{
    const std::string sansCourrier = "ce domaine n'existe pas ou ne reçoit pas de courrier";
    struct Cas {
        const char* Domaine;
        Etat Attendu;
        std::string Erreur;
    };
    const Cas cas[] = {
        {"courrier.test", Etat::Bon, ""}, // an MX record
        {"adresse.test", Etat::Bon, ""}, // no MX, an A record
        {"adresse6.test", Etat::Bon, ""}, // no MX, an AAAA record
        {"sanscourrier.test", Etat::Mort, sansCourrier}, // the null MX
        {"inexistant.test", Etat::Mort, sansCourrier}, // no such domain
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Domaine);
        const Resultat r = VerifieDomaineCourriel(c.Domaine, port);
        EXPECT_EQ(r.Verdict, c.Attendu);
        EXPECT_EQ(r.Erreur, c.Erreur);
    }
    // No name server there: unreachable, never dead.
    const Resultat sansServeur = VerifieDomaineCourriel("courrier.test", PortLibre(SOCK_DGRAM));
    EXPECT_EQ(sansServeur.Verdict, Etat::Injoignable);
    EXPECT_EQ(sansServeur.Erreur, "le serveur DNS ne répond pas");
}

} // namespace
