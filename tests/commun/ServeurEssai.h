/*
 * Runs one test server as a child process and learns where it listens. Demarre forks; the child
 * sends its standard output into a pipe and its errors to /dev/null, puts the test password in its
 * environment and executes the Python script with the kind, root folder, keys folder and port. The
 * parent reads the pipe for up to 20 seconds, until two lines have come, and takes the port and
 * fingerprint from them. Arrete kills and reaps the child, and the destructor calls it. After
 * Arrete, Demarre may run again and passes the port it last learned, which is 0 on the first
 * start.
 */
#pragma once
// A publishing test's server (tests/reseau/serveur.py) on 127.0.0.1, on a
// free port, started and stopped by the test program that owns it.

#include "Octets.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace commun {

// The test servers' password; theirs alone, never a real one.
inline constexpr const char* Mot = "mot de passe d'essai";

// One server process, until Arrete().
class Serveur {
public:
    Serveur(std::string genre, std::filesystem::path racine, std::filesystem::path cles)
        : m_genre(std::move(genre))
        , m_racine(std::move(racine))
        , m_cles(std::move(cles))
    {
    }
    ~Serveur() { Arrete(); }

    bool Demarre()
    {
        int tube[2];
        if (::pipe(tube) != 0)
            return false;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(tube[1], 1);
            ::close(tube[0]);
            const int nul = ::open("/dev/null", O_WRONLY);
            ::dup2(nul, 2);
            ::setenv("TESSALINE_TEST_MOT", Mot, 1);
            // Started again, on the port it had: the address stays the same.
            const std::string port = std::to_string(m_port);
            ::execl(PYTHON3, PYTHON3, "-W", "ignore", SERVEUR_PY, m_genre.c_str(), m_racine.c_str(), m_cles.c_str(),
                    port.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(tube[1]);
        // "port N" then "empreinte E", within 20 seconds.
        std::string lu;
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Stops at two newlines or at the deadline; the 200 ms poll timeout lets the deadline be
        // checked even while the child writes nothing.
        while (std::count(lu.begin(), lu.end(), '\n') < 2 && std::chrono::steady_clock::now() < limite) {
            pollfd p{tube[0], POLLIN, 0};
            if (::poll(&p, 1, 200) <= 0)
                continue;
            char tampon[256];
            const auto n = ::read(tube[0], tampon, sizeof tampon);
            // A read of 0 means the child closed its output, for instance by exiting, so nothing
            // more will come.
            if (n <= 0)
                break;
            lu.append(tampon, static_cast<std::size_t>(n));
        }
        ::close(tube[0]);
        std::istringstream lignes(lu);
        std::string mot, empreinte;
        int port = 0;
        // For "port 40123\nempreinte AB\n", the first word goes to mot, 40123 to port, the second
        // word to mot again and "AB" to empreinte. If less than that came, port stays 0 and the
        // start fails.
        lignes >> mot >> port >> mot >> empreinte;
        if (port <= 0)
            return false;
        m_port = port;
        m_empreinte = empreinte;
        return true;
    }
    void Arrete()
    {
        // The pid check makes a second call, or the destructor after Arrete, do nothing.
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }
    std::string Adresse(const std::string& utilisateur = "mairie", const std::string& chemin = "www/") const
    {
        return m_genre + "://" + utilisateur + "@127.0.0.1:" + std::to_string(m_port) + "/" + chemin;
    }
    const std::string& Empreinte() const { return m_empreinte; }
    int Port() const { return m_port; }
    const std::string& Genre() const { return m_genre; }
    const std::filesystem::path& Racine() const { return m_racine; }
    const std::filesystem::path& Cles() const { return m_cles; }

private:
    std::string m_genre;
    std::filesystem::path m_racine, m_cles;
    pid_t m_pid = -1;
    int m_port = 0;
    std::string m_empreinte;
};

} // namespace commun
