#pragma once
// The live preview's server: a small HTTP server on 127.0.0.1 that shows the
// directory page as the next save would write it, with the site's other
// files (pictures, style sheet, pages) from the page's folder, and tells the
// browser of each change through server-sent events. Every address holds a
// random token; a request without it, or not a GET, or for anything outside
// the folder (a "..", a link out, a folder) is refused. Nothing is written.
//
// Addresses: /<token>/site/<file> for the site, /<token>/evenements for the
// events. The page's copy carries a few lines of script that listen to them,
// fetch the page anew and follow the card shown; the saved page never does.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <string>

class QTcpServer;
class QTcpSocket;

class TApercuDirect : public QObject {
    Q_OBJECT

public:
    // `page`: the page's bytes as the next save would write them; `fichier`:
    // the page's path on disk, whose folder is the site served.
    TApercuDirect(std::function<std::string()> page, std::function<QString()> fichier, QObject* parent = nullptr);
    ~TApercuDirect() override;

    // Listens on 127.0.0.1, on a port the system gives; true when it does.
    bool Demarre();
    void Arrete();
    bool Ecoute() const;
    quint16 Port() const;
    // The page's address in the preview.
    QUrl Adresse() const;

    // The page changed: the browser fetches it anew.
    void PageChangee();
    // Card `fiche` (from 1) is the one shown: the browser scrolls to it.
    void FicheMontree(int fiche);

private:
    void Accepte();
    void Lit(QTcpSocket* client);
    void Repond(QTcpSocket* client, const QByteArray& methode, const QByteArray& cible);
    void Envoie(QTcpSocket* client, int statut, const QByteArray& type = {}, const QByteArray& corps = {},
                const QByteArray& entetes = {});
    void ServeFichier(QTcpSocket* client, const QString& relatif);
    const QByteArray& Page();
    QByteArray Etat() const;
    void Diffuse();

    std::function<std::string()> m_page;
    std::function<QString()> m_fichier;
    QTcpServer* m_serveur = nullptr;
    QByteArray m_jeton;
    QHash<QTcpSocket*, QByteArray> m_tetes; // the heads of requests still coming
    QList<QTcpSocket*> m_ecouteurs; // the browsers listening to the events
    QTimer m_diffusion; // a burst of changes is told once
    int m_version = 1;
    int m_fiche = 0;
    int m_versionRendue = 0;
    QByteArray m_rendue;
};
