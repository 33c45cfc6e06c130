/*
 * Starts a headless Chromium as a child process and drives it through the DevTools protocol over
 * two pipes, with no network port. Demarre must succeed before any other call: it forks, sets up
 * the pipes and checks that Chromium answers a first command. Commande writes one JSON message and
 * waits for the reply carrying the same id, buffering whatever else arrives. Evalue runs
 * JavaScript in a tab's session through Commande. Arrete, also called by the destructor, asks the
 * browser to close and kills it if it lingers.
 */
#pragma once
// Headless Chromium for the tests and the benchmarks that look at a page in a
// browser.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

// Chromium driven through the DevTools protocol on a pipe (its fds 3 and 4):
// no port of its own, only the system's chromium. Waiting for an answer runs
// this thread's events, where the preview's server lives.
class Chromium {
public:
    ~Chromium() { Arrete(); }

    bool Demarre(const std::string& profil)
    {
        int vers[2];
        int depuis[2];
        if (pipe(vers) != 0 || pipe(depuis) != 0)
            return false;
        const std::string dossier = "--user-data-dir=" + profil;
        const char* const arguments[] = {"chromium",
                                         "--headless",
                                         "--no-sandbox",
                                         "--disable-gpu",
                                         "--no-first-run",
                                         "--disable-background-networking",
                                         "--disable-sync",
                                         "--no-proxy-server",
                                         "--disable-component-update",
                                         "--mute-audio",
                                         dossier.c_str(),
                                         "--remote-debugging-pipe",
                                         "about:blank",
                                         nullptr};
        m_pid = fork();
        if (m_pid == 0) {
            // Out of the way first, so that neither lands on the other's number.
            const int lit = fcntl(vers[0], F_DUPFD, 10);
            const int ecrit = fcntl(depuis[1], F_DUPFD, 10);
            dup2(lit, 3);
            dup2(ecrit, 4);
            const int nul = open("/dev/null", O_WRONLY);
            dup2(nul, 1);
            dup2(nul, 2);
            execvp("chromium", const_cast<char* const*>(arguments));
            // Reached only when execvp fails; _exit leaves the child without running the copied
            // parent's atexit handlers.
            _exit(127);
        }
        close(vers[0]);
        close(depuis[1]);
        m_vers = vers[1];
        m_depuis = depuis[0];
        // Close-on-exec keeps these ends out of any program a later fork runs, so the pipes still
        // close when this process closes them.
        fcntl(m_vers, F_SETFD, FD_CLOEXEC);
        fcntl(m_depuis, F_SETFD, FD_CLOEXEC);
        // Non-blocking, so the read loop in Commande drains what is there and stops instead of
        // waiting.
        fcntl(m_depuis, F_SETFL, O_NONBLOCK);
        // A failed fork gives -1 and false; the answer to Browser.getVersion shows the browser is
        // up and reading the pipe.
        return m_pid > 0 && !Commande(QStringLiteral("Browser.getVersion")).isEmpty();
    }

    // The result of a command; empty when it failed or Chromium did not answer.
    QJsonObject Commande(const QString& methode, const QJsonObject& parametres = {}, const QString& session = {})
    {
        // Each command gets the next id from 1 upward, so a late reply to an earlier command that
        // timed out is not taken for this one's.
        const int id = ++m_suivant;
        QJsonObject message{
            {QStringLiteral("id"), id}, {QStringLiteral("method"), methode}, {QStringLiteral("params"), parametres}};
        if (!session.isEmpty())
            message.insert(QStringLiteral("sessionId"), session);
        // Messages on the pipe are separated by a NUL byte, in both directions.
        const QByteArray octets = QJsonDocument(message).toJson(QJsonDocument::Compact) + '\0';
        if (write(m_vers, octets.constData(), static_cast<size_t>(octets.size())) != octets.size())
            return {};
        QElapsedTimer montre;
        montre.start();
        while (montre.elapsed() < 20000) {
            qsizetype zero;
            // Events and replies with another id are dropped; complete messages after the matching
            // one stay in m_tampon for the next call.
            while ((zero = m_tampon.indexOf('\0')) >= 0) {
                const QJsonObject recu = QJsonDocument::fromJson(m_tampon.left(zero)).object();
                m_tampon.remove(0, zero + 1);
                if (recu.value(QStringLiteral("id")).toInt() == id)
                    return recu.value(QStringLiteral("result")).toObject();
            }
            pollfd attente{m_depuis, POLLIN, 0};
            // The 5 ms wait keeps the loop going back to this thread's Qt events often.
            poll(&attente, 1, 5);
            char bloc[65536];
            ssize_t lu;
            while ((lu = read(m_depuis, bloc, sizeof bloc)) > 0)
                m_tampon.append(bloc, lu);
            // A read of 0 means Chromium closed its end, so no answer can come; -1 only means
            // nothing more for now.
            if (lu == 0)
                return {};
            QCoreApplication::processEvents();
        }
        return {};
    }

    QJsonValue Evalue(const QString& session, const QString& expression)
    {
        const QJsonObject r
            = Commande(QStringLiteral("Runtime.evaluate"),
                       {{QStringLiteral("expression"), expression}, {QStringLiteral("returnByValue"), true}}, session);
        // Null when the command failed or the script raised.
        return r.value(QStringLiteral("result")).toObject().value(QStringLiteral("value"));
    }

    void Arrete()
    {
        if (m_pid <= 0)
            return;
        Commande(QStringLiteral("Browser.close"));
        // Up to 1000 checks 10 ms apart, about 10 seconds, for the browser to exit after
        // Browser.close.
        for (int i = 0; i < 1000 && waitpid(m_pid, nullptr, WNOHANG) == 0; ++i)
            usleep(10000);
        if (waitpid(m_pid, nullptr, WNOHANG) == 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        // Set back to -1 so that a second Arrete, such as the destructor's after an explicit call,
        // returns at once.
        m_pid = -1;
        close(m_vers);
        close(m_depuis);
    }

private:
    pid_t m_pid = -1;
    int m_vers = -1;
    int m_depuis = -1;
    int m_suivant = 0;
    // Bytes read from Chromium that are not yet split into messages.
    QByteArray m_tampon;
};
