// The publication window through its real widgets, against an SFTP server of
// the test's own on 127.0.0.1, with a keyring of the test's own: the
// identity accepted and pinned, the preview, the progress, a conflict chosen
// to overwrite, and a cancel in the middle of a large file.
#include "DossierTemporaire.h"
#include "Outillage.h"
#include "ServeurEssai.h"
#include "boxes/Boites.h"
#include "boxes/Quitter.h"
#include "document/Document.h"
#include "editor/Publication.h"
#include "launcher/Accueil.h"
#include "store/Tstade.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

using namespace Qt::StringLiterals;
namespace fs = std::filesystem;

namespace {

using commun::Ecrit;
using commun::Lit;

// The test's keyring: what the window asks of it and what it keeps.
class TrousseauEssai : public publier::Trousseau {
public:
    std::optional<QString> Lit(const QString& cle) override
    {
        Demandes << cle;
        return Mots.contains(cle) ? std::optional<QString>(Mots.value(cle)) : std::nullopt;
    }
    void Garde(const QString& cle, const QString& mot) override { Mots[cle] = mot; }
    QMap<QString, QString> Mots;
    QStringList Demandes;
};

} // namespace

class TestPublication : public QObject {
    Q_OBJECT

    commun::DossierTemporaire m_dossier{"publication-fenetre"};
    std::unique_ptr<commun::Serveur> m_serveur;
    TrousseauEssai m_trousseau;
    tessaline::Tstade m_stade;
    fs::path m_site, m_distant;

    // The window, its fields filled as the user would.
    std::unique_ptr<TPublication> Ouvre()
    {
        auto fenetre = std::make_unique<TPublication>(m_stade);
        fenetre->show();
        fenetre->findChild<QComboBox*>(u"ComboProtocole"_s)->setCurrentIndex(0);
        fenetre->findChild<QLineEdit*>(u"EditHote"_s)->setText(u"127.0.0.1"_s);
        fenetre->findChild<QSpinBox*>(u"EditPort"_s)->setValue(m_serveur->Port());
        fenetre->findChild<QLineEdit*>(u"EditUtilisateur"_s)->setText(u"mairie"_s);
        fenetre->findChild<QLineEdit*>(u"EditDossier"_s)->setText(u"www"_s);
        return fenetre;
    }
    static QStringList Lignes(TPublication& fenetre)
    {
        QStringList lignes;
        auto* liste = fenetre.findChild<QTreeWidget*>(u"ListeFichiers"_s);
        for (int i = 0; i < liste->topLevelItemCount(); ++i)
            lignes << liste->topLevelItem(i)->text(0) + u" : "_s + liste->topLevelItem(i)->text(1);
        return lignes;
    }
    static QString Etat(TPublication& fenetre) { return fenetre.findChild<QLabel*>(u"LabelEtat"_s)->text(); }
    static void Clique(TPublication& fenetre, const QString& bouton)
    {
        QTest::mouseClick(fenetre.findChild<QPushButton*>(bouton), Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        const fs::path racine = m_dossier.Racine() / "serveur";
        fs::create_directories(racine);
        m_serveur = std::make_unique<commun::Serveur>("sftp", racine, m_dossier.Racine() / "cles");
        QVERIFY(m_serveur->Demarre());
        m_distant = racine / "www";
        // This computer's record and the settings, in the test's folders.
        qputenv("XDG_STATE_HOME", QByteArray::fromStdString((m_dossier.Racine() / "etat").string()));
        const fs::path appli = m_dossier.Racine() / "appli";
        m_site = appli / "html";
        fs::create_directories(appli);
        fs::copy(TESSALINE_PAQUET "/html", m_site, fs::copy_options::recursive);
        m_stade.RepertoireAppli = appli.string();
        m_stade.Projet = (m_site / "present.htm").string();
        m_trousseau.Mots[u"sftp://mairie@127.0.0.1:%1/www/"_s.arg(m_serveur->Port())] = QString::fromUtf8(commun::Mot);
        publier::RemplaceTrousseau(&m_trousseau);
    }
    void cleanupTestCase()
    {
        publier::RemplaceTrousseau(nullptr);
        m_serveur.reset();
    }
    void cleanup() { outillage::RemetCoutures(); }

    // Ctrl+Maj+P in the launcher's right-click menu opens the window.
    void commande()
    {
        // A store of its own: the launcher reads its settings into it.
        tessaline::Tstade stade;
        TQuitterBox quitter(stade);
        TDocument document(stade);
        TBienvenue lanceur(stade, document, quitter);
        auto* action = lanceur.findChild<QAction*>(u"ActionPublier"_s);
        QVERIFY(action);
        QCOMPARE(action->text(), u"Publier le site…"_s);
        QCOMPARE(action->shortcut(), QKeySequence(u"Ctrl+Shift+P"_s));
        QCOMPARE(lanceur.contextMenuPolicy(), Qt::ActionsContextMenu);
        action->trigger();
        auto* fenetre = lanceur.findChild<TPublication*>();
        QVERIFY(fenetre);
        QVERIFY(fenetre->isVisible());
        fenetre->close();
    }

    // The identity accepted once and pinned, the preview, then the transfer.
    void apercuEtPublication()
    {
        auto fenetre = Ouvre();
        boites::ReponseSuivante(true); // the identity seen for the first time
        Clique(*fenetre, u"BoutonVerifier"_s);
        QTRY_VERIFY2_WITH_TIMEOUT(Lignes(*fenetre).size() == 6, qPrintable(Etat(*fenetre)), 30000);
        QVERIFY(boites::DernierTexte().contains(QString::fromStdString(m_serveur->Empreinte())));
        QVERIFY(Lignes(*fenetre).contains(u"repert.htm : nouveau : à envoyer"_s));
        QVERIFY(!m_trousseau.Demandes.isEmpty());
        // Nothing is sent before "Publier".
        QVERIFY(!fs::exists(m_distant / "repert.htm"));
        const std::string reglages = Lit(m_site.parent_path() / "publication.ini");
        QVERIFY(reglages.find(m_serveur->Empreinte()) != std::string::npos);
        QVERIFY(reglages.find(commun::Mot) == std::string::npos);

        Clique(*fenetre, u"BoutonPublier"_s);
        QTRY_VERIFY2_WITH_TIMEOUT(Etat(*fenetre).contains(u"Publication terminée : 6 envoyés"_s),
                                  qPrintable(Etat(*fenetre)), 30000);
        QCOMPARE(fenetre->findChild<QProgressBar*>(u"Progression"_s)->value(), 1000);
        QCOMPARE(Lit(m_distant / "repert.htm"), Lit(m_site / "repert.htm"));

        // The pinned identity: no question the next time.
        Clique(*fenetre, u"BoutonVerifier"_s);
        QTRY_VERIFY2_WITH_TIMEOUT(Etat(*fenetre).contains(u"0 à envoyer"_s), qPrintable(Etat(*fenetre)), 30000);
        QVERIFY(Lignes(*fenetre).isEmpty());
    }

    // A page another program replaced on the server: shown as a conflict,
    // overwritten only once ticked.
    void conflit()
    {
        Ecrit(m_distant / "repert.htm", "remplacée par un autre programme");
        Ecrit(m_site / "site.css", Lit(m_site / "site.css") + "/* nouveau */\n");
        auto fenetre = Ouvre();
        Clique(*fenetre, u"BoutonVerifier"_s);
        QTRY_VERIFY2_WITH_TIMEOUT(Lignes(*fenetre).size() == 2, qPrintable(Etat(*fenetre)), 30000);
        QCOMPARE(Lignes(*fenetre),
                 QStringList({u"site.css : modifié : à envoyer"_s,
                              u"repert.htm : changé sur le serveur depuis : cocher pour l'écraser"_s}));
        Clique(*fenetre, u"BoutonPublier"_s);
        QTRY_VERIFY2_WITH_TIMEOUT(Etat(*fenetre).contains(u"Publication terminée : 1 envoyés"_s),
                                  qPrintable(Etat(*fenetre)), 30000);
        QCOMPARE(Lit(m_distant / "repert.htm"), std::string("remplacée par un autre programme"));

        Clique(*fenetre, u"BoutonVerifier"_s);
        QTRY_VERIFY2_WITH_TIMEOUT(Lignes(*fenetre).size() == 1, qPrintable(Etat(*fenetre)), 30000);
        // The server's version, fetched beside the settings, out of the site folder.
        auto* liste = fenetre->findChild<QTreeWidget*>(u"ListeFichiers"_s);
        liste->setCurrentItem(liste->topLevelItem(0));
        Clique(*fenetre, u"BoutonCopie"_s);
        const fs::path copie = m_site.parent_path() / "copies du serveur" / "repert.htm";
        QTRY_VERIFY2_WITH_TIMEOUT(Etat(*fenetre).contains(u"copiée"_s), qPrintable(Etat(*fenetre)), 30000);
        QCOMPARE(Lit(copie), std::string("remplacée par un autre programme"));
        liste->topLevelItem(0)->setCheckState(0, Qt::Checked);
        Clique(*fenetre, u"BoutonPublier"_s);
        QTRY_VERIFY2_WITH_TIMEOUT(Etat(*fenetre).contains(u"Publication terminée : 1 envoyés"_s),
                                  qPrintable(Etat(*fenetre)), 30000);
        QCOMPARE(Lit(m_distant / "repert.htm"), Lit(m_site / "repert.htm"));
    }

    // A file gone from the site but changed on the server since is a
    // conflict, not a plain deletion: deleted only once ticked.
    void suppressionEnConflit()
    {
        Ecrit(m_site / "vieux.htm", "vieux");
        auto fenetre = Ouvre();
        Clique(*fenetre, u"BoutonVerifier"_s);
        QTRY_VERIFY2_WITH_TIMEOUT(Lignes(*fenetre).size() == 1, qPrintable(Etat(*fenetre)), 30000);
        Clique(*fenetre, u"BoutonPublier"_s);
        QTRY_VERIFY2_WITH_TIMEOUT(Etat(*fenetre).contains(u"Publication terminée : 1 envoyés"_s),
                                  qPrintable(Etat(*fenetre)), 30000);
        fs::remove(m_site / "vieux.htm");
        Ecrit(m_distant / "vieux.htm", "changé par un collègue");

        Clique(*fenetre, u"BoutonVerifier"_s);
        QTRY_VERIFY2_WITH_TIMEOUT(Lignes(*fenetre).size() == 1, qPrintable(Etat(*fenetre)), 30000);
        QCOMPARE(Lignes(*fenetre),
                 QStringList({u"vieux.htm : changé sur le serveur depuis : cocher pour l'écraser"_s}));
        Clique(*fenetre, u"BoutonPublier"_s);
        QTRY_VERIFY2_WITH_TIMEOUT(Etat(*fenetre).contains(u"Publication terminée"_s), qPrintable(Etat(*fenetre)),
                                  30000);
        QVERIFY(fs::exists(m_distant / "vieux.htm"));

        Clique(*fenetre, u"BoutonVerifier"_s);
        QTRY_VERIFY2_WITH_TIMEOUT(Lignes(*fenetre).size() == 1, qPrintable(Etat(*fenetre)), 30000);
        fenetre->findChild<QTreeWidget*>(u"ListeFichiers"_s)->topLevelItem(0)->setCheckState(0, Qt::Checked);
        Clique(*fenetre, u"BoutonPublier"_s);
        QTRY_VERIFY2_WITH_TIMEOUT(Etat(*fenetre).contains(u"0 envoyés, 1 supprimés"_s), qPrintable(Etat(*fenetre)),
                                  30000);
        QVERIFY(!fs::exists(m_distant / "vieux.htm"));
    }

    // Cancelled in the middle of a large file: the window answers all along,
    // and the server keeps no half file under its name.
    void annulation()
    {
        Ecrit(m_site / "grand.bin", std::string(4u << 20, 'g'));
        auto fenetre = Ouvre();
        Clique(*fenetre, u"BoutonVerifier"_s);
        QTRY_VERIFY2_WITH_TIMEOUT(Lignes(*fenetre).size() == 1, qPrintable(Etat(*fenetre)), 30000);
        Clique(*fenetre, u"BoutonPublier"_s);
        QTRY_VERIFY_WITH_TIMEOUT(fenetre->findChild<QLabel*>(u"LabelFichier"_s)->text().contains(u"grand.bin"_s),
                                 30000);
        QTRY_VERIFY_WITH_TIMEOUT(fenetre->findChild<QProgressBar*>(u"Progression"_s)->value() > 300, 30000);
        Clique(*fenetre, u"BoutonAnnuler"_s);
        QTRY_VERIFY2_WITH_TIMEOUT(Etat(*fenetre).contains(u"Publication annulée"_s), qPrintable(Etat(*fenetre)), 30000);
        QVERIFY(fenetre->isVisible());
        QVERIFY(!fs::exists(m_distant / "grand.bin"));
        fs::remove(m_site / "grand.bin");
    }
};

QTEST_MAIN(TestPublication)
#include "test_publication.moc"
