#include "controls/ApercuDirect.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

namespace {

// A request's head longer than this is no browser's: the connection closes.
constexpr qsizetype TeteMax = 16 * 1024;

const QByteArray Site = QByteArrayLiteral("site");
const QByteArray Evenements = QByteArrayLiteral("evenements");

// What the preview's copy of the page gains, before its </head>: the events
// tell the version of the page and the card shown; a new version is fetched
// and what changed in its body put in place in the one shown (no reload: the
// scroll, the history and this script stay), then the card shown is scrolled to. A card
// starts at its "<!r>", which a browser keeps as a comment. A page no longer
// served (another page opened in the editor) leaves the one shown as it is.
constexpr char ScriptEcoute[] = R"(<script>
(function () {
  var montree = @VERSION@, voulue = montree, fiche = 0, enCours = false;
  function defile() {
    if (!document.body || fiche < 1) return;
    var w = document.createTreeWalker(document.body, NodeFilter.SHOW_COMMENT), n = 0, c;
    while ((c = w.nextNode()))
      if (c.data === "r" && ++n === fiche) {
        var s = document.createElement("span");
        c.parentNode.insertBefore(s, c);
        s.scrollIntoView({block: "start"});
        s.remove();
        return;
      }
  }
  // Only the nodes that changed are put in place: a keystroke lays out one
  // card again, not the page. A list of another length is replaced whole.
  function accorde(ancien, nouveau) {
    var a = ancien.childNodes, n = nouveau.childNodes;
    if (a.length !== n.length) {
      ancien.replaceChildren.apply(ancien, Array.from(n));
      return;
    }
    for (var i = n.length - 1; i >= 0; --i) {
      if (a[i].isEqualNode(n[i])) continue;
      if (a[i].nodeType === 1 && a[i].cloneNode(false).isEqualNode(n[i].cloneNode(false))) accorde(a[i], n[i]);
      else ancien.replaceChild(n[i], a[i]);
    }
  }
  function recharge() {
    if (enCours || montree === voulue) return;
    enCours = true;
    fetch(location.pathname, {cache: "no-store"}).then(function (r) {
      if (!r.ok) throw r;
      var v = Number(r.headers.get("X-Apercu-Version"));
      return r.arrayBuffer().then(function (b) {
        var d = new DOMParser().parseFromString(new TextDecoder(document.characterSet).decode(b), "text/html");
        document.title = d.title;
        accorde(document.body, d.body);
        montree = v;
        defile();
      });
    }).then(function () { enCours = false; recharge(); }, function () { enCours = false; });
  }
  new EventSource("@FLUX@").onmessage = function (e) {
    var p = e.data.split(" ");
    voulue = Number(p[0]);
    if (Number(p[1]) !== fiche) { fiche = Number(p[1]); defile(); }
    recharge();
  };
  document.addEventListener("DOMContentLoaded", defile);
})();
</script>
)";

QByteArray Raison(int statut)
{
    switch (statut) {
    case 200: return QByteArrayLiteral("OK");
    case 400: return QByteArrayLiteral("Bad Request");
    case 405: return QByteArrayLiteral("Method Not Allowed");
    default: return QByteArrayLiteral("Not Found");
    }
}

// A name a request may give for a file or a folder of the site: not empty
// (a folder's own address lists nothing), no "." or ".." nor hidden files,
// no other separator nor drive.
bool NomAdmis(const QString& nom)
{
    return !nom.isEmpty() && !nom.startsWith(QLatin1Char('.')) && !nom.contains(QLatin1Char('\\'))
        && !nom.contains(QLatin1Char(':')) && !nom.contains(QChar(0));
}

} // namespace

TApercuDirect::TApercuDirect(std::function<std::string()> page, std::function<QString()> fichier, QObject* parent)
    : QObject(parent)
    , m_page(std::move(page))
    , m_fichier(std::move(fichier))
{
    m_diffusion.setSingleShot(true);
    m_diffusion.setInterval(0);
    connect(&m_diffusion, &QTimer::timeout, this, &TApercuDirect::Diffuse);
}

TApercuDirect::~TApercuDirect()
{
    Arrete();
}

bool TApercuDirect::Demarre()
{
    if (Ecoute())
        return true;
    m_serveur = new QTcpServer(this);
    if (!m_serveur->listen(QHostAddress::LocalHost, 0)) {
        Arrete();
        return false;
    }
    // 128 bits from the system's source: no other user or page can guess it.
    quint32 alea[4];
    QRandomGenerator::system()->fillRange(alea);
    m_jeton = QByteArray(reinterpret_cast<const char*>(alea), sizeof alea).toHex();
    connect(m_serveur, &QTcpServer::newConnection, this, &TApercuDirect::Accepte);
    return true;
}

void TApercuDirect::Arrete()
{
    m_diffusion.stop();
    m_ecouteurs.clear();
    m_tetes.clear();
    // Its connections are its children and go with it, telling us nothing.
    if (m_serveur)
        for (QTcpSocket* client : m_serveur->findChildren<QTcpSocket*>())
            client->disconnect(this);
    delete m_serveur;
    m_serveur = nullptr;
}

bool TApercuDirect::Ecoute() const
{
    return m_serveur && m_serveur->isListening();
}

quint16 TApercuDirect::Port() const
{
    return Ecoute() ? m_serveur->serverPort() : 0;
}

QUrl TApercuDirect::Adresse() const
{
    QUrl adresse;
    adresse.setScheme(QStringLiteral("http"));
    adresse.setHost(QStringLiteral("127.0.0.1"));
    adresse.setPort(Port());
    adresse.setPath(QLatin1Char('/') + QString::fromLatin1(m_jeton) + QStringLiteral("/site/")
                    + QFileInfo(m_fichier()).fileName());
    return adresse;
}

void TApercuDirect::PageChangee()
{
    ++m_version;
    m_diffusion.start();
}

void TApercuDirect::FicheMontree(int fiche)
{
    if (fiche == m_fiche)
        return;
    m_fiche = fiche;
    m_diffusion.start();
}

void TApercuDirect::Accepte()
{
    while (QTcpSocket* client = m_serveur->nextPendingConnection()) {
        connect(client, &QTcpSocket::readyRead, this, [this, client] { Lit(client); });
        connect(client, &QTcpSocket::disconnected, this, [this, client] {
            m_ecouteurs.removeOne(client);
            m_tetes.remove(client);
            client->deleteLater();
        });
    }
}

void TApercuDirect::Lit(QTcpSocket* client)
{
    QByteArray& tete = m_tetes[client];
    tete += client->readAll();
    const qsizetype fin = tete.indexOf("\r\n\r\n");
    if (fin < 0) {
        if (tete.size() > TeteMax) {
            m_tetes.remove(client);
            client->abort();
        }
        return;
    }
    // One request a connection: what follows the head (a body) is not read.
    disconnect(client, &QTcpSocket::readyRead, this, nullptr);
    const QList<QByteArray> ligne = tete.left(tete.indexOf("\r\n")).split(' ');
    m_tetes.remove(client);
    if (ligne.size() != 3 || !ligne[2].startsWith("HTTP/1."))
        Envoie(client, 400);
    else
        Repond(client, ligne[0], ligne[1]);
}

void TApercuDirect::Repond(QTcpSocket* client, const QByteArray& methode, const QByteArray& cible)
{
    if (methode != "GET") {
        Envoie(client, 405);
        return;
    }
    QByteArray chemin = cible;
    const qsizetype question = chemin.indexOf('?');
    if (question >= 0)
        chemin.truncate(question);
    // Decoded before it is split: "%2e%2e" and "%2f" are ".." and "/" like the others.
    const QStringList parties = QString::fromUtf8(QByteArray::fromPercentEncoding(chemin)).split(QLatin1Char('/'));
    if (parties.size() < 3 || !parties[0].isEmpty() || parties[1].toLatin1() != m_jeton) {
        Envoie(client, 404);
        return;
    }
    if (parties.size() == 3 && parties[2].toLatin1() == Evenements) {
        client->write("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nCache-Control: no-store\r\n\r\n");
        client->write(Etat());
        m_ecouteurs.append(client);
        return;
    }
    if (parties[2].toLatin1() != Site) {
        Envoie(client, 404);
        return;
    }
    ServeFichier(client, parties.mid(3).join(QLatin1Char('/')));
}

void TApercuDirect::ServeFichier(QTcpSocket* client, const QString& relatif)
{
    const QStringList noms = relatif.split(QLatin1Char('/'));
    if (!std::all_of(noms.begin(), noms.end(), NomAdmis)) {
        Envoie(client, 404);
        return;
    }
    static const QMimeDatabase types;
    const QFileInfo page(m_fichier());
    const QString type = types.mimeTypeForFile(relatif, QMimeDatabase::MatchExtension).name();
    if (relatif == page.fileName()) {
        const QByteArray& rendue = Page();
        Envoie(client, 200, type.toLatin1(), rendue,
               "X-Apercu-Version: " + QByteArray::number(m_versionRendue) + "\r\n");
        return;
    }
    // A link inside the site may lead anywhere inside it, never out of it.
    const QString racine = QFileInfo(page.absolutePath()).canonicalFilePath();
    const QFileInfo fichier(page.absolutePath() + QLatin1Char('/') + relatif);
    const QString reel = fichier.canonicalFilePath();
    QFile contenu(reel);
    if (racine.isEmpty() || !reel.startsWith(racine + QLatin1Char('/')) || !fichier.isFile()
        || !contenu.open(QIODevice::ReadOnly)) {
        Envoie(client, 404);
        return;
    }
    Envoie(client, 200, type.toLatin1(), contenu.readAll());
}

void TApercuDirect::Envoie(QTcpSocket* client, int statut, const QByteArray& type, const QByteArray& corps,
                           const QByteArray& entetes)
{
    QByteArray reponse = "HTTP/1.1 " + QByteArray::number(statut) + ' ' + Raison(statut) + "\r\n";
    if (statut == 405)
        reponse += "Allow: GET\r\n";
    if (!type.isEmpty())
        reponse += "Content-Type: " + type + "\r\n";
    reponse += entetes;
    reponse += "Content-Length: " + QByteArray::number(corps.size())
        + "\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n\r\n";
    client->write(reponse);
    client->write(corps);
    client->disconnectFromHost();
}

const QByteArray& TApercuDirect::Page()
{
    if (m_versionRendue != m_version) {
        const std::string octets = m_page();
        m_rendue = QByteArray(octets.data(), static_cast<qsizetype>(octets.size()));
        QByteArray script(ScriptEcoute);
        script.replace("@VERSION@", QByteArray::number(m_version));
        script.replace("@FLUX@", '/' + m_jeton + '/' + Evenements);
        const qsizetype tete = m_rendue.toLower().indexOf("</head");
        m_rendue.insert(tete < 0 ? m_rendue.size() : tete, script);
        m_versionRendue = m_version;
    }
    return m_rendue;
}

QByteArray TApercuDirect::Etat() const
{
    return "data: " + QByteArray::number(m_version) + ' ' + QByteArray::number(m_fiche) + "\n\n";
}

void TApercuDirect::Diffuse()
{
    const QByteArray etat = Etat();
    for (QTcpSocket* client : std::as_const(m_ecouteurs))
        client->write(etat);
}
