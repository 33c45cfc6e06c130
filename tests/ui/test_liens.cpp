// The link check's window through its real widgets, on a site whose pages and
// directory cards point at the test's own server on 127.0.0.1: the progress,
// the results grouped by state, a double-click to the card, the export, the
// cancel, and the entries of the launcher's and the editor's menus.
#include "DossierTemporaire.h"
#include "Outillage.h"
#include "ServeurHttp.h"
#include "boxes/Quitter.h"
#include "controls/Dialogues.h"
#include "controls/Texte.h"
#include "editor/General.h"
#include "launcher/Accueil.h"
#include "liens/FenetreLiens.h"
#include "store/Fichiers.h"
#include "store/Tstade.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;
using outillage::Enfant;

namespace {

// Set only at teardown, so a request still waiting in the slow branch of Repond returns at once
// instead of holding up the server's destruction.
std::atomic<bool> arretServeur = false;

// Answers the test server by path: "/ok" gets 200, any path beginning with "/lent" gets 200 after
// a delay, and all others get 404, which makes "/absent" a dead link.
std::string Repond(const commun::Requete& r)
{
    if (r.Chemin == "/ok")
        return commun::Reponse(200);
    // rfind from position 0 can only match at the start, so this is a prefix test that both
    // "/lent1" and "/lent2" pass.
    if (r.Chemin.rfind("/lent", 0) == 0) {
        // 150 steps of 10 ms give up to 1.5 s per request, long enough for annulation to click
        // cancel mid-check.
        for (int i = 0; i < 150 && !arretServeur; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return commun::Reponse(200);
    }
    return commun::Reponse(404);
}

// Reads column 0 of each top-level item in order, i.e. the state groups with their counts such as
// "Morts (2)".
QStringList Groupes(const QTreeWidget* arbre)
{
    QStringList textes;
    for (int i = 0; i < arbre->topLevelItemCount(); ++i)
        textes << arbre->topLevelItem(i)->text(0);
    return textes;
}

} // namespace

class TestLiens : public QObject, outillage::EditeurOuvert {
    Q_OBJECT

    std::unique_ptr<commun::DossierTemporaire> m_cache;
    // Created once for all tests; init needs it running because the page texts embed its
    // addresses.
    std::unique_ptr<commun::ServeurHttp> m_serveur;
    // Rebuilt by init for every test, so the page annulation adds never reaches the other tests.
    std::unique_ptr<commun::DossierTemporaire> m_dossier;
    std::string m_site;

    // Returns null when no check window was opened under parent, which the tests check with
    // QVERIFY before use.
    TVerificationLiens* Fenetre(QWidget* parent) { return parent->findChild<TVerificationLiens*>(); }

    // Waits for the check to end: the cancel button goes grey.
    static bool Fini(TVerificationLiens* fenetre)
    {
        // Polls for up to 15 s and returns false on timeout, so a hung check fails the test
        // instead of blocking it.
        return QTest::qWaitFor([&] { return !Enfant<QPushButton>(fenetre, u"BoutonAnnuler"_s)->isEnabled(); }, 15000);
    }

private slots:
    void initTestCase()
    {
        m_cache = std::make_unique<commun::DossierTemporaire>("liens-cache");
        qputenv("XDG_CACHE_HOME", m_cache->Racine().string().c_str());
        qputenv("no_proxy", "127.0.0.1");
        m_serveur = std::make_unique<commun::ServeurHttp>(Repond);
    }

    void cleanupTestCase()
    {
        // Must come before the reset, which would otherwise wait out the slow handlers.
        arretServeur = true;
        m_serveur.reset();
    }

    void init()
    {
        m_dossier = std::make_unique<commun::DossierTemporaire>("liens");
        m_site = m_dossier->Racine().string() + "/site";
        std::filesystem::create_directories(m_site + "/html");
        // The image is referenced as "Photo.gif" but written as "photo.gif"; that difference in
        // case is why it is listed as dead at present.htm:2.
        QVERIFY(tessaline::EcritTout(m_site + "/html/present.htm",
                                     "<a href=\"repert.htm\">annuaire</a>\n<img src=\"Photo.gif\">\n"));
        QVERIFY(tessaline::EcritTout(m_site + "/html/photo.gif", ""));
        QVERIFY(tessaline::EcritTout(m_site + "/html/repert.htm",
                                     "<!r>Commerces<!.>\n<!i>Boulangerie<!.>\n<A HREF=\"" + m_serveur->Adresse("/ok")
                                         + "\"><!s>" + m_serveur->Adresse("/ok")
                                         + "<!.></A>\n<!r>Garages<!.>\n<!i>Garage<!.>\n<!s>"
                                         + m_serveur->Adresse("/absent") + "<!.>\n<!z>\n"));
        OuvreEditeur(m_site + "/html/repert.htm");
        // The check starts from the project page; the editor stays on the directory so its cards
        // can be reached.
        stade->Projet = m_site + "/html/present.htm";
        stade->RepertoireAppli = m_dossier->Racine().string();
    }

    void cleanup()
    {
        FermeEditeur();
        m_dossier.reset();
        outillage::RemetCoutures();
    }

    // The results grouped by state, the worst first; a card's result opens
    // the card in the editor; the export is a spreadsheet's CSV.
    void resultatsFicheEtExport()
    {
        // The editor starts on card 1, so reading 2 later proves the double-click moved it.
        QCOMPARE(stade->FicheCourante, 1);
        Enfant<QAction>(editeur.get(), u"ActionLiens"_s)->trigger();
        TVerificationLiens* fenetre = Fenetre(editeur.get());
        QVERIFY(fenetre && fenetre->isVisible());
        QVERIFY(Fini(fenetre));
        auto* progression = Enfant<QProgressBar>(fenetre, u"Progression"_s);
        // The maximum equals the total of links checked, the 4 the state label also reports.
        QCOMPARE(progression->maximum(), 4);
        QCOMPARE(progression->value(), 4);
        QCOMPARE(Enfant<QLabel>(fenetre, u"LabelEtat"_s)->text(),
                 u"Vérification terminée : 4 liens vérifiés : 2 bons, 0 redirigé, 2 morts, 0 à vérifier, 0 "
                 u"injoignable."_s);
        auto* arbre = Enfant<QTreeWidget>(fenetre, u"Resultats"_s);
        // Dead comes before good although both hold 2, so the order follows the state, not the
        // count.
        QCOMPARE(Groupes(arbre), (QStringList{u"Morts (2)"_s, u"Bons (2)"_s}));
        QTreeWidgetItem* morts = arbre->topLevelItem(0);
        QCOMPARE(morts->child(0)->text(0), u"Photo.gif"_s);
        QCOMPARE(morts->child(0)->text(1), u"present.htm:2"_s);
        QCOMPARE(morts->child(1)->text(0), texte::DepuisLocal(m_serveur->Adresse("/absent")));
        QCOMPARE(morts->child(1)->text(1), u"repert.htm:6 — fiche 2 « Garage » (Garages), Page web"_s);
        QCOMPARE(morts->child(1)->text(2), u"404"_s);

        // A double-click on the card's result shows it in the editor.
        arbre->scrollToItem(morts->child(1));
        // Scrolling first puts the item on the viewport; the rect of an item out of view would not
        // be a usable click point.
        const QPoint ou = arbre->visualItemRect(morts->child(1)).center();
        // As a mouse does it: a press and release, then the double-click.
        QTest::mouseClick(arbre->viewport(), Qt::LeftButton, {}, ou);
        QTest::mouseDClick(arbre->viewport(), Qt::LeftButton, {}, ou);
        QCOMPARE(stade->FicheCourante, 2);
        QVERIFY(editeur->isVisible());

        const std::string csv = m_dossier->Racine().string() + "/rapport.csv";
        // Queues the name the next save dialog returns, so the export runs with no user input.
        dialogues::ProchainFichier(texte::DepuisLocal(csv));
        QTest::mouseClick(Enfant<QPushButton>(fenetre, u"BoutonExporter"_s), Qt::LeftButton);
        const std::string rapport = outillage::Disque(csv);
        // Only the start of the header is tested; on failure QVERIFY2 prints the whole report.
        QVERIFY2(rapport.rfind("\xEF\xBB\xBF\xC3\x89tat;Page;Ligne;", 0) == 0, rapport.c_str());
        QVERIFY(rapport.find("\r\nMorts;repert.htm;\xE2\x80\x8B"
                             "6;\xE2\x80\x8B"
                             "2;Garages;Garage;Page web;"
                             + m_serveur->Adresse("/absent")
                             + ";\xE2\x80\x8B"
                               "404;\r\n")
                != std::string::npos);
        // Nothing was written into the site.
        QCOMPARE(std::distance(std::filesystem::recursive_directory_iterator(m_site),
                               std::filesystem::recursive_directory_iterator()),
                 4);
    }

    // Cancelled mid-way, the check stops: what was checked is shown.
    void annulation()
    {
        // Its two slow links raise the total from 4 to 6.
        QVERIFY(tessaline::EcritTout(m_site + "/html/lent.htm",
                                     "<a href=\"" + m_serveur->Adresse("/lent1") + "\">1</a><a href=\""
                                         + m_serveur->Adresse("/lent2") + "\">2</a>\n"));
        Enfant<QAction>(editeur.get(), u"ActionLiens"_s)->trigger();
        TVerificationLiens* fenetre = Fenetre(editeur.get());
        auto* progression = Enfant<QProgressBar>(fenetre, u"Progression"_s);
        // Waiting until all 6 links are counted makes the cancel land while the slow requests are
        // pending.
        QTRY_COMPARE_WITH_TIMEOUT(progression->maximum(), 6, 10000);
        QTest::mouseClick(Enfant<QPushButton>(fenetre, u"BoutonAnnuler"_s), Qt::LeftButton);
        QVERIFY(Fini(fenetre));
        // Fewer than 6 shows the slow links were not all finished.
        QVERIFY(progression->value() < 6);
        QVERIFY2(Enfant<QLabel>(fenetre, u"LabelEtat"_s)->text().startsWith(u"Vérification annulée : "_s),
                 qPrintable(Enfant<QLabel>(fenetre, u"LabelEtat"_s)->text()));
        // Once cancelled, the restart button is offered.
        QVERIFY(Enfant<QPushButton>(fenetre, u"BoutonRecommencer"_s)->isEnabled());
    }

    // The launcher's right-click menu holds the command, with its shortcut.
    void menuDuLanceur()
    {
        TBienvenue lanceur(*stade, *document, *quitter);
        // The launcher is pointed at the same site as the editor, so the same two groups are
        // expected.
        stade->Projet = m_site + "/html/present.htm";
        stade->FichierSource = m_site + "/html/repert.htm";
        // The check window is still looked up as a child of the launcher, not of the editor.
        lanceur.Fenetres.editeur = [this] { return editeur.get(); };
        QCOMPARE(lanceur.contextMenuPolicy(), Qt::ActionsContextMenu);
        auto* action = Enfant<QAction>(&lanceur, u"ActionLiens"_s);
        QCOMPARE(action->text(), u"Vérifier les liens…"_s);
        QCOMPARE(action->shortcut(), QKeySequence(u"Ctrl+Shift+L"_s));
        QVERIFY(lanceur.actions().contains(action));
        action->trigger();
        TVerificationLiens* fenetre = Fenetre(&lanceur);
        QVERIFY(fenetre && fenetre->isVisible());
        QVERIFY(Fini(fenetre));
        QCOMPARE(Groupes(Enfant<QTreeWidget>(fenetre, u"Resultats"_s)), (QStringList{u"Morts (2)"_s, u"Bons (2)"_s}));
        // The editor's own action carries the same shortcut.
        QCOMPARE(Enfant<QAction>(editeur.get(), u"ActionLiens"_s)->shortcut(), QKeySequence(u"Ctrl+Shift+L"_s));
    }
};

// The moc include compiles the Q_OBJECT code for a class declared in this source file.
QTEST_MAIN(TestLiens)
#include "test_liens.moc"
