// The editor's save button with each step of the file replacement failing in
// turn: the page on disk, the store, the save indicator and the folders stay as
// they were, and the message names the file that could not be written.

#include "DossierTemporaire.h"
#include "Outillage.h"
#include "Pages.h"
#include "Pannes.h"
#include "boxes/Boites.h"
#include "boxes/Quitter.h"
#include "boxes/info.h"
#include "editor/General.h"

#include "store/Ecrivain.h"
#include "store/Fichiers.h"
#include "store/Messages.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

using namespace tessaline;
using namespace pages;
using pannes::Etape;

namespace {

// Writes cut into pieces this long, so that a save makes several.
constexpr std::size_t Morceau = 64;

} // namespace

class TestSauvegarde : public QObject, outillage::EditeurOuvert {
    Q_OBJECT

    commun::DossierTemporaire dossier{"sauvegarde"};
    QString ancienCourant;

    std::string Chemin(const char* nom = "html/repert.htm") const
    {
        return dossier.Fichier(QString::fromLatin1(nom)).toStdString();
    }
    // Every file of the application directory and its html folder, with its bytes.
    std::map<QString, std::string> Fichiers() const
    {
        std::map<QString, std::string> r;
        for (const char* sous : {".", "html"}) {
            const QDir d(dossier.Fichier(QString::fromLatin1(sous)));
            for (const QString& nom : d.entryList(QDir::Files | QDir::Hidden | QDir::System))
                r[QString::fromLatin1(sous) + u'/' + nom] = outillage::Disque(d.filePath(nom).toStdString());
        }
        return r;
    }
    int XEnregistre() const
    {
        return outillage::Enfant<TPixigne>(editeur.get(), QStringLiteral("PixigneEnregistre"))->x();
    }

    // The editor on PageTrois(), saved once (temp.htm is there), with the
    // telephone of card 2 typed and not saved.
    void Prepare()
    {
        FermeEditeur();
        QVERIFY(EcritTout(Chemin(), PageTrois()));
        OuvreEditeur(Chemin());
        outillage::Clique(editeur.get(), QStringLiteral("PixigneSauve"));
        QCOMPARE(outillage::Disque(Chemin("temp.htm")), PageTrois());
        outillage::Clique(editeur.get(), QStringLiteral("PixigneSuivant"));
        QTest::keyClicks(outillage::Enfant<QLineEdit>(editeur.get(), QStringLiteral("EditTelephone")),
                         QStringLiteral("01 99 00 00 02"));
        QCOMPARE(XEnregistre(), JumeauAbsent);
    }

    static std::string PageSauvee()
    {
        return crlf("<HTML><BODY>\n" + Carte("Commerces", "Boulangerie", "01 99 00 00 01")
                    + Carte("", "Boucherie", "01 99 00 00 02") + Carte("commerces", "Epicerie")
                    + "<!z>\n</BODY></HTML>\n");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir(dossier.Dossier()).mkpath(QStringLiteral("html")));
        ancienCourant = QDir::currentPath();
        QDir::setCurrent(dossier.Dossier());
    }
    void cleanup() { outillage::RemetCoutures(); }
    void cleanupTestCase()
    {
        pannes::Retire();
        FermeEditeur();
        QDir::setCurrent(ancienCourant);
    }

    void pannes_data()
    {
        // temp.htm is written first, over itself, then the page; the k-th
        // write of the page is call number (writes of temp.htm) + k, and -1
        // is its last.
        QTest::addColumn<int>("etape");
        QTest::addColumn<int>("numero");
        QTest::addColumn<bool>("page");
        QTest::newRow("ouverture de temp.htm") << int(Etape::Ouvre) << 1 << false;
        QTest::newRow("écriture de temp.htm") << int(Etape::Ecrit) << 1 << false;
        QTest::newRow("longueur de temp.htm") << int(Etape::Tronque) << 1 << false;
        QTest::newRow("fermeture de temp.htm") << int(Etape::Ferme) << 1 << false;
        QTest::newRow("création du fichier provisoire de la page") << int(Etape::Cree) << 1 << true;
        QTest::newRow("première écriture de la page") << int(Etape::Ecrit) << 1 << true;
        QTest::newRow("disque plein après une écriture courte") << int(Etape::Ecrit) << 2 << true;
        QTest::newRow("dernière écriture de la page") << int(Etape::Ecrit) << -1 << true;
        QTest::newRow("vidage sur le disque") << int(Etape::Vide) << 1 << true;
        QTest::newRow("fermeture") << int(Etape::Ferme) << 2 << true;
        QTest::newRow("renommage sur la page") << int(Etape::Renomme) << 1 << true;
        QTest::newRow("vidage du dossier") << int(Etape::VideDossier) << 1 << true;
    }

    void pannes()
    {
        QFETCH(int, etape);
        QFETCH(int, numero);
        QFETCH(bool, page);
        Prepare();
        const auto avant = Fichiers();
        const Tstade stadeAvant = *stade;
        if (Etape(etape) == Etape::Ecrit) {
            const int ecritures = int((PageSauvee().size() + Morceau - 1) / Morceau);
            QVERIFY(ecritures > 3);
            if (numero < 0)
                numero = ecritures;
            if (page)
                numero += ecritures;
        }
        pannes::Installe({Etape(etape), numero, Morceau});
        boites::ReponseSuivante(true);
        outillage::Clique(editeur.get(), QStringLiteral("PixigneSauve"));
        pannes::Retire();

        const std::string nom = page ? stade->FichierSource : CheminTemporaire(*stade);
        QCOMPARE(boites::DernierTexte(), boites::AvecChemin(messages::NePeutCreer, nom));
        auto apres = Fichiers();
        if (page) // written first, it holds the new page: the one file that changed
            QCOMPARE(apres[QStringLiteral("./temp.htm")], PageSauvee());
        apres[QStringLiteral("./temp.htm")] = avant.at(QStringLiteral("./temp.htm"));
        QCOMPARE(apres, avant);
        QCOMPARE(XEnregistre(), JumeauAbsent);
        QCOMPARE(stade->NbFiches, stadeAvant.NbFiches);
        QCOMPARE(stade->Fiches[2].Telephone, std::string("01 99 00 00 02"));
        QVERIFY(stade->Fiches[2].ModifTelephone);
        QCOMPARE(stade->PageLue, stadeAvant.PageLue);
        QCOMPARE(stade->FichierSource, stadeAvant.FichierSource);

        // Nothing left behind stops the next save.
        outillage::Clique(editeur.get(), QStringLiteral("PixigneSauve"));
        QCOMPARE(outillage::Disque(Chemin()), PageSauvee());
        QCOMPARE(XEnregistre(), EnregistreCouvre);
        QVERIFY(!stade->Fiches[2].ModifTelephone);
        QCOMPARE(Fichiers().size(), avant.size());
    }

    // Writes that each take a few bytes only still make the whole page.
    void ecrituresCourtes()
    {
        Prepare();
        pannes::Installe({Etape::Aucune, 1, 7});
        outillage::Clique(editeur.get(), QStringLiteral("PixigneSauve"));
        pannes::Retire();
        QCOMPARE(outillage::Disque(Chemin()), PageSauvee());
        QCOMPARE(outillage::Disque(Chemin("temp.htm")), PageSauvee());
        QCOMPARE(XEnregistre(), EnregistreCouvre);
    }

    // A page without any write permission is refused, even to an
    // administrator, as a read-only attribute would be.
    void pageEnLectureSeule()
    {
        Prepare();
        QVERIFY(QFile::setPermissions(QString::fromStdString(Chemin()),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        boites::ReponseSuivante(true);
        outillage::Clique(editeur.get(), QStringLiteral("PixigneSauve"));
        QCOMPARE(boites::DernierTexte(), boites::AvecChemin(messages::NePeutCreer, stade->FichierSource));
        QCOMPARE(outillage::Disque(Chemin()), PageTrois());
        QCOMPARE(XEnregistre(), JumeauAbsent);
        QVERIFY(stade->Fiches[2].ModifTelephone);
        QVERIFY(QFile::setPermissions(QString::fromStdString(Chemin()), QFile::ReadOwner | QFile::WriteOwner));
    }
};

QTEST_MAIN(TestSauvegarde)
#include "test_sauvegarde.moc"
