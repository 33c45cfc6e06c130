// The live preview's server through real requests on its socket: what it
// serves, with which types, what it refuses, where it listens, and the events
// it sends. The requests are written by hand, so that nothing on the way
// tidies a path before the server sees it.
#include "DossierTemporaire.h"
#include "controls/ApercuDirect.h"

#include <QDir>
#include <QFile>
#include <QNetworkInterface>
#include <QTcpSocket>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The body the first callback returns, so pageRendue can compare it with what is served; the
// script goes right after its </TITLE>, which here sits just before </HEAD>.
const QByteArray PageRendue = "<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY><!r>Mairie<!.></BODY></HTML>";
// Written only to secret.txt outside the site folder; refuses checks that no answer body holds
// these bytes.
const QByteArray Secret = "hors du site";

// A Reponse left at its defaults, statut 0, means the server did not close the connection within
// the wait.
struct Reponse {
    int statut = 0;
    QByteArray entetes;
    QByteArray corps;
};

QByteArray Lire(const QString& chemin)
{
    QFile f(chemin);
    // An unreadable or missing file gives an empty array, the same as an empty body.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under `dossier`, with its bytes.
QMap<QString, QByteArray> Contenu(const QString& dossier)
{
    // Only the top level of the folder is listed: a folder that is not a link stands as "/", so
    // refuses notices an entry created, removed or rewritten at the site root.
    QMap<QString, QByteArray> fichiers;
    QDir racine(dossier);
    for (const QFileInfo& info : racine.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        fichiers.insert(info.fileName(), info.isDir() && !info.isSymLink() ? QByteArray("/") : Lire(info.filePath()));
    return fichiers;
}

} // namespace

// The slots share one temporary folder, one server and its token, all made in initTestCase; QtTest
// runs slots in declaration order, and arretEtNouveauJeton replaces m_jeton, so every slot after
// it uses the new token.
class TestApercuServeur : public QObject {
    Q_OBJECT

    std::unique_ptr<commun::DossierTemporaire> m_dossier;
    QString m_site;
    std::unique_ptr<TApercuDirect> m_serveur;
    // The first path segment of the server's address, 32 characters; every served path starts with
    // it.
    QByteArray m_jeton;

    // One request as written, answered by the server of this thread.
    Reponse Demande(const QByteArray& requete)
    {
        // The response is read only once the server has closed the connection, because no
        // Content-Length is parsed; a server that keeps it open gives an empty Reponse after 5
        // seconds.
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, m_serveur->Port());
        client.write(requete);
        // qWaitFor turns the event loop, which lets the server living in this same thread accept
        // and answer.
        if (!QTest::qWaitFor([&client] { return client.state() == QAbstractSocket::UnconnectedState; }, 5000))
            return {};
        const QByteArray tout = client.readAll();
        const qsizetype fin = tout.indexOf("\r\n\r\n");
        Reponse r;
        // "HTTP/1.1 " is 9 characters, so bytes 9 to 11 are the status code, as in "HTTP/1.1 404
        // ...".
        r.statut = tout.mid(9, 3).toInt();
        // With no blank line, fin is -1 and left(-1) keeps everything as headers, while the body
        // stays empty.
        r.entetes = tout.left(fin);
        r.corps = fin < 0 ? QByteArray() : tout.mid(fin + 4);
        return r;
    }
    // Get sends a Host header; the refused requests are sent without one.
    Reponse Get(const QByteArray& chemin) { return Demande("GET " + chemin + " HTTP/1.1\r\nHost: x\r\n\r\n"); }

private slots:
    void initTestCase()
    {
        // The site folder, a file beside it and links out of it.
        m_dossier = std::make_unique<commun::DossierTemporaire>();
        // The site folder is made one level down, so secret.txt can sit beside it, outside what
        // the server may serve.
        const QString racine = QString::fromStdString(m_dossier->Racine().string());
        m_site = racine + u"/site"_s;
        QVERIFY(QDir().mkpath(m_site + u"/images"_s));
        // The files are copied from the html folder under TESSALINE_PAQUET.
        for (const char* nom : {"site.css", "ligne.gif", "present.htm"})
            QVERIFY(QFile::copy(QStringLiteral(TESSALINE_PAQUET "/html/") + QLatin1String(nom),
                                m_site + u'/' + QLatin1String(nom)));
        QVERIFY(QFile::copy(m_site + u"/ligne.gif"_s, m_site + u"/images/ligne.gif"_s));
        QFile secret(racine + u"/secret.txt"_s);
        QVERIFY(secret.open(QIODevice::WriteOnly) && secret.write(Secret) == Secret.size());
        secret.close();
        // A file link and a folder link that both lead out of the site, and one link that stays
        // inside it and must be served like its target.
        QVERIFY(QFile::link(racine + u"/secret.txt"_s, m_site + u"/lien.txt"_s));
        QVERIFY(QFile::link(racine, m_site + u"/dehors"_s));
        QVERIFY(QFile::link(m_site + u"/site.css"_s, m_site + u"/images/style.css"_s));

        // repert.htm is never written to the folder, so the page served under this name can only
        // come from the first callback.
        const QString page = m_site + u"/repert.htm"_s;
        m_serveur = std::make_unique<TApercuDirect>([] { return PageRendue.toStdString(); }, [page] { return page; });
        QVERIFY(m_serveur->Demarre());
        const QUrl adresse = m_serveur->Adresse();
        QCOMPARE(adresse.host(), u"127.0.0.1"_s);
        QCOMPARE(adresse.port(), int(m_serveur->Port()));
        // The token is the segment right after the first slash; the rest of the path is
        // site/repert.htm, which is why every request below starts with /token/site/.
        m_jeton = adresse.path().section(u'/', 1, 1).toLatin1();
        QCOMPARE(m_jeton.size(), 32);
        QCOMPARE(adresse.path(), u'/' + QString::fromLatin1(m_jeton) + u"/site/repert.htm"_s);
    }

    // The server is released here, while the temporary folder still exists.
    void cleanupTestCase() { m_serveur.reset(); }

    void servis_data()
    {
        QTest::addColumn<QByteArray>("chemin");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QString>("fichier");
        QTest::newRow("feuille de style") << QByteArray("site.css") << QByteArray("text/css") << u"site.css"_s;
        QTest::newRow("image") << QByteArray("ligne.gif") << QByteArray("image/gif") << u"ligne.gif"_s;
        QTest::newRow("autre page") << QByteArray("present.htm") << QByteArray("text/html") << u"present.htm"_s;
        QTest::newRow("sous-dossier") << QByteArray("images/ligne.gif") << QByteArray("image/gif") << u"ligne.gif"_s;
        QTest::newRow("lien dans le site") << QByteArray("images/style.css") << QByteArray("text/css") << u"site.css"_s;
        // %2E decodes to '.', so site%2Ecss must serve site.css.
        QTest::newRow("nom encodé") << QByteArray("site%2Ecss") << QByteArray("text/css") << u"site.css"_s;
    }
    void servis()
    {
        QFETCH(QByteArray, chemin);
        QFETCH(QByteArray, type);
        QFETCH(QString, fichier);
        const Reponse r = Get('/' + m_jeton + "/site/" + chemin);
        QCOMPARE(r.statut, 200);
        // The header is matched with a CRLF on both sides, so it must be a whole header line and
        // not the status line.
        QVERIFY2(r.entetes.contains("\r\nContent-Type: " + type + "\r\n"), r.entetes.constData());
        QCOMPARE(r.corps, Lire(m_site + u'/' + fichier));
    }

    // The page is what the writer gives, with the listening script before
    // </HEAD>, its version told; the file on disk is never read for it.
    void pageRendue()
    {
        const Reponse r = Get('/' + m_jeton + "/site/repert.htm");
        QCOMPARE(r.statut, 200);
        QVERIFY(r.entetes.contains("\r\nContent-Type: text/html\r\n"));
        QVERIFY(r.entetes.contains("\r\nX-Apercu-Version: "));
        // The script block is found by its markers: fin + 10 skips "</script>" (9 characters) and
        // its newline.
        const qsizetype debut = r.corps.indexOf("<script>");
        const qsizetype fin = r.corps.indexOf("</script>\n");
        QVERIFY(debut > 0 && fin > debut);
        // The six bytes before <script> are "TITLE>", so the script is inserted right after
        // </TITLE>.
        QCOMPARE(r.corps.mid(debut - 6, 6), QByteArray("</TITLE>").right(6));
        QVERIFY(r.corps.contains("new EventSource(\"/" + m_jeton + "/evenements\")"));
        // With the script block cut out, the body is exactly PageRendue: nothing else is added or
        // changed.
        QCOMPARE(r.corps.left(debut) + r.corps.mid(fin + 10), PageRendue);
    }

    void refuses_data()
    {
        QTest::addColumn<QByteArray>("requete");
        QTest::addColumn<int>("statut");
        const QByteArray j = m_jeton;
        // These requests carry no Host header.
        const auto get = [](const QByteArray& chemin) { return "GET " + chemin + " HTTP/1.1\r\n\r\n"; };
        QTest::newRow("sans jeton") << get("/site/site.css") << 404;
        QTest::newRow("jeton à la racine") << get('/' + j) << 404;
        // A well-formed 32-character token that is not the server's.
        QTest::newRow("un autre jeton") << get("/0123456789abcdef0123456789abcdef/site/site.css") << 404;
        QTest::newRow("jeton tronqué") << get('/' + j.left(31) + "/site/site.css") << 404;
        // The same escape out of the site written in several ways: plain, percent-encoded in lower
        // case, with an encoded slash, with an encoded backslash, and from a subfolder.
        QTest::newRow("..") << get('/' + j + "/site/../secret.txt") << 404;
        QTest::newRow("%2e%2e") << get('/' + j + "/site/%2e%2e/secret.txt") << 404;
        QTest::newRow("%2E%2E%2F") << get('/' + j + "/site/%2E%2E%2Fsecret.txt") << 404;
        QTest::newRow("..%5C") << get('/' + j + "/site/..%5Csecret.txt") << 404;
        QTest::newRow(".. dans un sous-dossier") << get('/' + j + "/site/images/../../secret.txt") << 404;
        // Links that resolve outside the site folder are refused even though their names lie
        // inside it.
        QTest::newRow("lien hors du site") << get('/' + j + "/site/lien.txt") << 404;
        QTest::newRow("dossier lié hors du site") << get('/' + j + "/site/dehors/secret.txt") << 404;
        QTest::newRow("dossier") << get('/' + j + "/site/images") << 404;
        QTest::newRow("dossier, barre finale") << get('/' + j + "/site/images/") << 404;
        QTest::newRow("racine du site") << get('/' + j + "/site/") << 404;
        QTest::newRow("absent") << get('/' + j + "/site/absent.htm") << 404;
        // A request with a body, which must not create or change any file.
        QTest::newRow("POST") << QByteArray("POST /" + j + "/site/site.css HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc")
                              << 405;
        QTest::newRow("HEAD") << QByteArray("HEAD /" + j + "/site/site.css HTTP/1.1\r\n\r\n") << 405;
        QTest::newRow("PUT") << QByteArray("PUT /" + j + "/site/neuf.htm HTTP/1.1\r\n\r\n") << 405;
        // A request line with no HTTP version is malformed and gets 400, not 404.
        QTest::newRow("requête mal formée") << QByteArray("GET /" + j + "/site/site.css\r\n\r\n") << 400;
    }
    void refuses()
    {
        QFETCH(QByteArray, requete);
        QFETCH(int, statut);
        // A snapshot taken before the request, so the check after it shows that the request wrote
        // nothing.
        const QMap<QString, QByteArray> avant = Contenu(m_site);
        const Reponse r = Demande(requete);
        QCOMPARE(r.statut, statut);
        QVERIFY(!r.corps.contains(Secret));
        // Every refusal has an empty body, which makes the Secret check above hold as well.
        QCOMPARE(r.corps, QByteArray());
        QCOMPARE(Contenu(m_site), avant);
    }

    // Only 127.0.0.1 answers: not the machine's other addresses, nor ::1.
    void ecouteSurLaBoucleLocaleSeulement()
    {
        QVERIFY(Get('/' + m_jeton + "/site/site.css").statut == 200);
        QList<QHostAddress> autres = QNetworkInterface::allAddresses();
        // ::1 is added even if the interface list lacks it; an address listed twice is simply
        // tried twice.
        autres.append(QHostAddress::LocalHostIPv6);
        int essayees = 0;
        for (const QHostAddress& adresse : std::as_const(autres)) {
            if (adresse == QHostAddress(QHostAddress::LocalHost))
                continue;
            QTcpSocket client;
            client.connectToHost(adresse, m_serveur->Port());
            QVERIFY2(!client.waitForConnected(2000), qPrintable(adresse.toString()));
            ++essayees;
        }
        QVERIFY(essayees > 0);
    }

    // The events: the state at once, then one event for a burst of changes,
    // and the card shown.
    void evenements()
    {
        // The connection stays open as an event stream, so it is read piece by piece and not
        // through Demande.
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, m_serveur->Port());
        client.write("GET /" + m_jeton + "/evenements HTTP/1.1\r\n\r\n");
        QByteArray recu;
        // readAll drains the socket, so everything read builds up in recu until the awaited text
        // shows up.
        const auto attend = [&](const QByteArray& texte) {
            return QTest::qWaitFor(
                [&] {
                    recu += client.readAll();
                    return recu.contains(texte);
                },
                5000);
        };
        QVERIFY(attend("\n\n"));
        const qsizetype fin = recu.indexOf("\r\n\r\n");
        QVERIFY(recu.startsWith("HTTP/1.1 200 OK\r\n"));
        QVERIFY(recu.left(fin).contains("\r\nContent-Type: text/event-stream"));
        // mid(6) drops "data: ", leaving the version and the card, separated by a space.
        const QList<QByteArray> etat = recu.mid(fin + 4).trimmed().mid(6).split(' ');
        QCOMPARE(etat.size(), 2);
        const int version = etat[0].toInt();
        recu.clear();
        m_serveur->PageChangee();
        m_serveur->PageChangee();
        m_serveur->FicheMontree(3);
        QVERIFY(attend("\n\n"));
        // Two page changes and one card shown give exactly one event: the version goes from v to v
        // + 2, and the card is 3.
        QCOMPARE(recu, "data: " + QByteArray::number(version + 2) + " 3\n\n");
        recu.clear();
        m_serveur->FicheMontree(5);
        QVERIFY(attend("\n\n"));
        // Showing a card alone leaves the version at v + 2.
        QCOMPARE(recu, "data: " + QByteArray::number(version + 2) + " 5\n\n");
    }

    // Stopped, the server answers nothing more, and a new start has a new token.
    void arretEtNouveauJeton()
    {
        // The port is kept because the restarted server may listen elsewhere; Get always uses the
        // current Port().
        const quint16 port = m_serveur->Port();
        m_serveur->Arrete();
        QVERIFY(!m_serveur->Ecoute());
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(!client.waitForConnected(2000));
        QVERIFY(m_serveur->Demarre());
        const QByteArray ancien = m_jeton;
        m_jeton = m_serveur->Adresse().path().section(u'/', 1, 1).toLatin1();
        QVERIFY(m_jeton != ancien);
        // The old token is refused after the restart, even on a path that the new token serves.
        QCOMPARE(Get('/' + ancien + "/site/site.css").statut, 404);
        QCOMPARE(Get('/' + m_jeton + "/site/site.css").statut, 200);
    }
};

QTEST_MAIN(TestApercuServeur)
#include "test_apercu_serveur.moc"
