// The live preview end to end: the editor's command opens the preview's
// address, headless Chromium shows it, and each change made through the real
// widgets (typing, a card deleted, its undo, the card shown) reaches the page
// in the browser without a reload, while the page on disk stays as it was;
// the save then writes what the preview showed, byte for byte what the same
// edits write without a preview. One Chromium for the program.
#include "Chromium.h"
#include "DossierTemporaire.h"
#include "Outillage.h"
#include "controls/LanceFichier.h"
#include "editor/General.h"
#include "toolbox/Outils.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTcpSocket>
#include <QtTest>

#include <filesystem>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// In the page shown: the number of cards (their "<!r>" are comments there),
// and where card N starts, from the top of the window.
const QString Fiches = uR"((function () {
  var w = document.createTreeWalker(document.body, NodeFilter.SHOW_COMMENT), n = 0, c;
  while ((c = w.nextNode())) if (c.data === "r") ++n;
  return n;
})())"_s;
const QString HautDeFiche = uR"((function (fiche) {
  var w = document.createTreeWalker(document.body, NodeFilter.SHOW_COMMENT), n = 0, c;
  while ((c = w.nextNode()))
    if (c.data === "r" && ++n === fiche) {
      var s = document.createElement("span");
      c.parentNode.insertBefore(s, c);
      var haut = s.getBoundingClientRect().top;
      s.remove();
      return haut;
    }
  return null;
})(%1))"_s;

QStringList Fichiers(const std::filesystem::path& dossier)
{
    return QDir(QString::fromStdString(dossier.string())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

} // namespace

class TestApercu : public QObject, outillage::EditeurOuvert {
    Q_OBJECT

    std::unique_ptr<commun::DossierTemporaire> m_dossier;
    Chromium m_chromium;
    QString m_session; // the preview's tab; empty: no preview, the edits only

    // A copy of the site package of its own, under `nom`; the page's path.
    std::filesystem::path Copie(const char* nom)
    {
        const auto dossier = m_dossier->Racine() / nom;
        std::filesystem::create_directories(dossier);
        std::filesystem::copy(std::filesystem::path(TESSALINE_PAQUET) / "html", dossier / "html",
                              std::filesystem::copy_options::recursive);
        return dossier / "html" / "repert.htm";
    }

    // `expression` comes true in the preview's tab. How fast is the
    // benchmark's to measure (bench/BancApercu.cpp); the bound here only
    // keeps a preview that never follows from holding the test.
    bool VuDansLApercu(const QString& expression)
    {
        QElapsedTimer montre;
        montre.start();
        do {
            if (m_chromium.Evalue(m_session, expression).toBool())
                return true;
        } while (montre.elapsed() < 30000);
        return false;
    }

    void Raccourci(QKeyCombination touche)
    {
        editeur->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editeur.get()));
        QWidget* cible = editeur->focusWidget() ? editeur->focusWidget() : editeur.get();
        QTest::keyClick(cible, touche.key(), touche.keyboardModifiers());
    }

    // The edits, made through the widgets; with a preview, each is checked in
    // the browser as it is made, and the page never reloads.
    void Modifie(const std::string& page)
    {
        const std::string avant = outillage::Disque(page);
        const auto vu = [this, &page, &avant](const QString& expression) {
            if (m_session.isEmpty())
                return;
            QVERIFY2(VuDansLApercu(expression), qPrintable(expression));
            QCOMPARE(m_chromium.Evalue(m_session, u"window.marque"_s).toInt(), 1);
            QCOMPARE(outillage::Disque(page), avant);
        };
        const int fiches = stade->NbFiches;

        auto* intitule = outillage::Enfant<QLineEdit>(editeur.get(), u"EditIntitule"_s);
        intitule->setFocus();
        intitule->end(false);
        outillage::Tape(intitule, u" Zébulon"_s);
        vu(u"document.body.innerText.includes('Zébulon')"_s);
        if (QTest::currentTestFailed())
            return;

        outillage::Clique(editeur.get(), u"PixigneOutils"_s);
        outillage::Clique(editeur->BoiteAOutils(), u"Pixigne13"_s); // "Supprimer"
        QCOMPARE(stade->NbFiches, fiches - 1);
        vu(u"!document.body.innerText.includes('Zébulon') && %1 === %2"_s.arg(Fiches).arg(fiches - 1));
        if (QTest::currentTestFailed())
            return;

        Raccourci(Qt::CTRL | Qt::Key_Z);
        QCOMPARE(stade->NbFiches, fiches);
        vu(u"document.body.innerText.includes('Zébulon') && %1 === %2"_s.arg(Fiches).arg(fiches));
        if (QTest::currentTestFailed())
            return;

        // The browser follows the card shown: card 8 at the top of the window.
        for (int i = 0; i < 7; ++i)
            outillage::Clique(editeur.get(), u"PixigneSuivant"_s);
        QCOMPARE(stade->FicheCourante, 8);
        vu(u"window.scrollY > 0 && Math.abs(%1) < 2"_s.arg(HautDeFiche.arg(8)));
    }

    // The page as the preview serves it, its listening script taken out.
    QByteArray Servie(const QUrl& adresse)
    {
        QTcpSocket client;
        client.connectToHost(adresse.host(), static_cast<quint16>(adresse.port()));
        client.write("GET " + adresse.path().toUtf8() + " HTTP/1.1\r\n\r\n");
        if (!QTest::qWaitFor([&client] { return client.state() == QAbstractSocket::UnconnectedState; }, 5000))
            return {};
        QByteArray corps = client.readAll();
        corps.remove(0, corps.indexOf("\r\n\r\n") + 4);
        const qsizetype debut = corps.indexOf("<script>\n(function () {\n  var montree");
        const qsizetype fin = corps.indexOf("</script>\n", debut);
        if (debut < 0 || fin < 0)
            return {};
        return corps.remove(debut, fin + 10 - debut);
    }

private slots:
    void initTestCase()
    {
        m_dossier = std::make_unique<commun::DossierTemporaire>("tessaline-apercu");
        QVERIFY2(m_chromium.Demarre((m_dossier->Racine() / "profil").string()), "chromium ne démarre pas");
    }
    void cleanup() { outillage::RemetCoutures(); }
    void cleanupTestCase()
    {
        FermeEditeur();
        m_chromium.Arrete();
    }

    void suitLEditeurSansToucherAuDisque()
    {
        // The same edits without a preview: what the save writes then.
        const auto sans = Copie("sans");
        OuvreEditeur(sans.string(), sans.parent_path().parent_path().string());
        Modifie(sans.string());
        outillage::Clique(editeur.get(), u"PixigneSauve"_s);
        QVERIFY(!editeur->Modifie());
        const std::string attendue = outillage::Disque(sans.string());

        const auto page = Copie("avec");
        const auto site = page.parent_path();
        OuvreEditeur(page.string(), site.parent_path().string());
        const std::string avant = outillage::Disque(page.string());
        const QStringList fichiers = Fichiers(site);
        QString adresse;
        lancement::Intercepte([&adresse](const lancement::Demande& demande) {
            if (demande.genre == lancement::Demande::Genre::Adresse)
                adresse = demande.ouverture;
            return true;
        });
        Raccourci(Qt::CTRL | Qt::SHIFT | Qt::Key_A);
        QVERIFY2(adresse.startsWith(u"http://127.0.0.1:"_s), qPrintable(adresse));

        const QString cible
            = m_chromium.Commande(u"Target.createTarget"_s, {{u"url"_s, adresse}}).value(u"targetId"_s).toString();
        QVERIFY(!cible.isEmpty());
        m_session = m_chromium.Commande(u"Target.attachToTarget"_s, {{u"targetId"_s, cible}, {u"flatten"_s, true}})
                        .value(u"sessionId"_s)
                        .toString();
        QVERIFY(!m_session.isEmpty());
        QElapsedTimer montre;
        montre.start();
        // The tab starts on a blank page of its own, complete at once.
        const QString chargee = u"location.href === '%1' && document.readyState === 'complete'"_s.arg(adresse);
        while (!m_chromium.Evalue(m_session, chargee).toBool() && montre.elapsed() < 20000)
            QTest::qWait(20);
        QCOMPARE(m_chromium.Evalue(m_session, u"document.title"_s).toString(),
                 u"Montfleury-sur-Arnelle - Les pages jaunes"_s);
        // The style sheet and the separator picture came from the site folder.
        QVERIFY(m_chromium.Evalue(m_session, u"document.styleSheets[0].cssRules.length > 0"_s).toBool());
        QVERIFY(m_chromium.Evalue(m_session, u"document.querySelector('img[src=\"ligne.gif\"]').naturalWidth > 0"_s)
                    .toBool());
        // Whatever reloads the page forgets this.
        m_chromium.Evalue(m_session, u"window.marque = 1"_s);

        Modifie(page.string());
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Fichiers(site), fichiers);
        // The command is in the toolbox's menu too.
        auto* commande = editeur->findChild<QAction*>(u"ActionApercu"_s);
        QVERIFY(commande && editeur->BoiteAOutils()->actions().contains(commande));
        QCOMPARE(commande->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
        QCOMPARE(commande->text(), u"Aperçu en direct"_s);

        // The preview showed what the save then writes, and the save wrote
        // what it writes without a preview.
        const QByteArray servie = Servie(QUrl(adresse));
        outillage::Clique(editeur.get(), u"PixigneSauve"_s);
        QVERIFY(!editeur->Modifie());
        const std::string ecrite = outillage::Disque(page.string());
        QVERIFY(ecrite != avant);
        QCOMPARE(ecrite, attendue);
        QCOMPARE(servie.toStdString(), ecrite);

        // Closing the editor stops the server.
        const QUrl url(adresse);
        editeur->close();
        QTcpSocket client;
        client.connectToHost(url.host(), static_cast<quint16>(url.port()));
        QVERIFY(!client.waitForConnected(2000));
        m_chromium.Commande(u"Target.closeTarget"_s, {{u"targetId"_s, cible}});
        m_session.clear();
    }
};

QTEST_MAIN(TestApercu)
#include "test_apercu.moc"
