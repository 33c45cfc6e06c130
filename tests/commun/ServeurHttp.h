/*
 * Serves HTTP on loopback for tests. The constructor binds to port 0, reads back the port the
 * system chose and starts an accept thread. That thread polls every 50 ms and starts one thread
 * per connection. Each connection thread reads up to the blank line that ends the headers, splits
 * the method and path off the request line, asks the Script for the answer bytes, sends them and
 * closes. m_arret is the stop flag shared by every thread: the destructor sets it, then joins the
 * accept thread, and only then the connection threads, since only the accept thread adds to
 * m_connexions.
 */
#pragma once
// A small HTTP server on 127.0.0.1 for the tests and the benchmark: a free
// port, a thread per connection, and a script that answers each request. It
// stops, and waits for its threads, when it goes.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace commun {

// A free port of 127.0.0.1, for `type` (SOCK_STREAM or SOCK_DGRAM): nothing
// listens there once it is returned.
inline int PortLibre(int type = SOCK_STREAM)
{
    // Binding to port 0 makes the system choose a free port, which getsockname then reads back
    // before the socket is closed.
    const int s = socket(AF_INET, type, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t taille = sizeof a;
    bind(s, reinterpret_cast<sockaddr*>(&a), taille);
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &taille);
    close(s);
    return ntohs(a.sin_port);
}

struct Requete {
    std::string Methode, Chemin;
    std::string Texte; // the request line and its headers, as they came
};

// The answer's bytes, or empty to close the connection without a word.
using Script = std::function<std::string(const Requete&)>;

// Each header in entetes must end with "\r\n", since the blank line follows at once. Reponse(404)
// gives "HTTP/1.1 404 X\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok".
inline std::string Reponse(int statut, const std::string& entetes = {}, const std::string& corps = "ok")
{
    return "HTTP/1.1 " + std::to_string(statut) + " X\r\nContent-Length: " + std::to_string(corps.size())
        + "\r\nConnection: close\r\n" + entetes + "\r\n" + corps;
}

class ServeurHttp {
public:
    explicit ServeurHttp(Script script) : m_script(std::move(script))
    {
        m_ecoute = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in adresse{};
        adresse.sin_family = AF_INET;
        adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t taille = sizeof adresse;
        if (m_ecoute < 0 || bind(m_ecoute, reinterpret_cast<sockaddr*>(&adresse), taille) != 0
            || listen(m_ecoute, 128) != 0 || getsockname(m_ecoute, reinterpret_cast<sockaddr*>(&adresse), &taille) != 0)
            std::abort();
        m_port = ntohs(adresse.sin_port);
        m_accueil = std::thread([this] { Accueille(); });
    }
    ~ServeurHttp()
    {
        // Set first, so that every polling loop sees it within about 50 ms and its thread can be
        // joined.
        m_arret = true;
        m_accueil.join();
        // Safe to walk only now: with the accept thread joined, no thread is added to the vector
        // any more.
        for (std::thread& t : m_connexions)
            t.join();
        close(m_ecoute);
    }
    ServeurHttp(const ServeurHttp&) = delete;
    ServeurHttp& operator=(const ServeurHttp&) = delete;

    std::string Adresse(const std::string& chemin) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + chemin;
    }
    bool Arret() const { return m_arret; }

private:
    void Accueille()
    {
        while (!m_arret) {
            pollfd attente{m_ecoute, POLLIN, 0};
            // A short timeout, so that the stop flag is looked at again even with no client.
            if (poll(&attente, 1, 50) <= 0)
                continue;
            const int client = accept(m_ecoute, nullptr, nullptr);
            if (client >= 0)
                m_connexions.emplace_back([this, client] { Sert(client); });
        }
    }

    void Sert(int client)
    {
        std::string lu;
        char tampon[4096];
        // Only the request line and headers are read; a body is left unread. Reading also ends on
        // stop, on the peer closing or on an error.
        while (lu.find("\r\n\r\n") == std::string::npos && !m_arret) {
            pollfd attente{client, POLLIN, 0};
            if (poll(&attente, 1, 50) <= 0)
                continue;
            const ssize_t n = recv(client, tampon, sizeof tampon, 0);
            if (n <= 0)
                break;
            lu.append(tampon, static_cast<std::size_t>(n));
        }
        Requete requete;
        requete.Texte = lu;
        // For "GET /a HTTP/1.1\r\n...", espace is 3, the method is "GET" and the path runs from 4
        // up to the next space: "/a". With no space, the method is all that was read and the path
        // is empty.
        const std::size_t espace = lu.find(' ');
        requete.Methode = lu.substr(0, espace);
        requete.Chemin
            = espace == std::string::npos ? "" : lu.substr(espace + 1, lu.find(' ', espace + 1) - espace - 1);
        // An empty answer skips the send loop, so the client sees only the connection close.
        const std::string reponse = m_script(requete);
        for (std::size_t envoye = 0; envoye < reponse.size();) {
            // MSG_NOSIGNAL turns a peer that has gone into an error return rather than a SIGPIPE
            // that would end the test program.
            const ssize_t n = send(client, reponse.data() + envoye, reponse.size() - envoye, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            envoye += static_cast<std::size_t>(n);
        }
        close(client);
    }

    Script m_script;
    int m_ecoute = -1;
    int m_port = 0;
    // Atomic, because the destructor writes it while the accept and connection threads read it.
    std::atomic<bool> m_arret = false;
    std::thread m_accueil;
    std::vector<std::thread> m_connexions;
};

} // namespace commun
