// What a screen reader and the keyboard get of every window: each control a
// user can reach has a name, the picture buttons are buttons that Tab reaches
// and Space or Enter clicks, and Tab follows the editor's reading order.
#include "DossierTemporaire.h"
#include "Outillage.h"
#include "boxes/Sauver.h"
#include "controls/Pixigne.h"
#include "controls/Texte.h"
#include "editor/Aide.h"
#include "menu/ApercuImport.h"
#include "menu/VersionsPrecedentes.h"
#include "startup/Demarrage.h"
#include "store/Import.h"
#include "store/Tableur.h"
#include "store/Tstade.h"
#include "toolbox/Outils.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDir>
#include <QLineEdit>
#include <QtTest>
#include <filesystem>
#include <memory>

using namespace Qt::StringLiterals;
using outillage::Clique;

class TestAccessibilite : public QObject {
    Q_OBJECT

    QString m_repertoireInitial;
    std::unique_ptr<commun::DossierTemporaire> m_dossier;
    std::unique_ptr<tessaline::Tstade> m_stade;
    std::unique_ptr<Demarrage> m_programme;

    // A control the mouse or the keyboard reaches: shown in its window,
    // enabled, and taking the focus by Tab or a picture button.
    static bool Atteignable(QWidget* controle, QWidget* fenetre)
    {
        return controle->isVisibleTo(fenetre) && controle->isEnabled()
            && ((controle->focusPolicy() & Qt::TabFocus) || qobject_cast<TPixigne*>(controle));
    }

    static QString Nom(QWidget* controle)
    {
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(controle);
        return interface ? interface->text(QAccessible::Name).trimmed() : QString();
    }

    // The controls Tab goes through from `depart` round to it, by object name.
    static QStringList OrdreTab(QWidget* depart)
    {
        QStringList ordre{depart->objectName()};
        for (QWidget* w = depart->nextInFocusChain(); w != depart; w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(depart->window()) && w->isEnabled())
                ordre << w->objectName();
        return ordre;
    }

    TCadreGeneral& Editeur()
    {
        TCadreGeneral& editeur = m_programme->Editeur();
        editeur.show();
        return editeur;
    }

private slots:
    void init()
    {
        m_repertoireInitial = QDir::currentPath();
        m_dossier = std::make_unique<commun::DossierTemporaire>("accessibilite");
        std::filesystem::copy(TESSALINE_PAQUET, m_dossier->Racine(), std::filesystem::copy_options::recursive);
        QVERIFY(QDir::setCurrent(m_dossier->Dossier()));
        m_stade = std::make_unique<tessaline::Tstade>();
        m_programme = std::make_unique<Demarrage>(*m_stade);
        m_programme->Montre();
    }

    void cleanup()
    {
        m_programme.reset();
        m_stade.reset();
        QDir::setCurrent(m_repertoireInitial);
        m_dossier.reset();
        outillage::RemetCoutures();
    }

    // Every window the program shows, every control a user reaches in it.
    void chaqueControleANom()
    {
        TCadreGeneral& editeur = Editeur();
        Clique(&editeur, u"PixigneOutils"_s);
        QVERIFY(editeur.BoiteAOutils());
        const std::string csv = "Rubrique;Intitul\xC3\xA9\r\nCommerces;Boulangerie\r\nCommerces;Boulangerie\r\n";
        const tessaline::LectureCSV lecture = tessaline::LitCSV(csv);
        const tessaline::PlanImport plan = tessaline::PrepareImport(*m_stade, lecture);
        TOKBottomDlgAide aide;
        TSauverBox sauver;
        TVersionsBox versions(*m_stade);
        TApercuImport apercu(*m_stade, lecture, plan, u"import.csv"_s);

        const QList<QWidget*> fenetres = {&m_programme->Lanceur,
                                          &editeur,
                                          editeur.BoiteAOutils(),
                                          &m_programme->Apropos(),
                                          &m_programme->Presentation(),
                                          &m_programme->Pasapas(),
                                          &m_programme->Pedago(),
                                          &m_programme->Outils(),
                                          &m_programme->Aide(),
                                          &m_programme->Quitter,
                                          &m_programme->Infobox,
                                          &aide,
                                          &sauver,
                                          &versions,
                                          &apercu};
        QStringList sansNom;
        int vus = 0;
        for (QWidget* fenetre : fenetres)
            for (QWidget* controle : fenetre->findChildren<QWidget*>())
                if (Atteignable(controle, fenetre) && ++vus && Nom(controle).isEmpty())
                    sansNom << fenetre->objectName() + u'/' + controle->objectName() + u" ("_s
                            + QLatin1StringView(controle->metaObject()->className()) + u')';
        QVERIFY2(sansNom.isEmpty(), qPrintable(u"sans nom : "_s + sansNom.join(u", "_s)));
        QVERIFY(vus > 60);
    }

    // A picture button is a button, named by its tooltip or its picture's
    // words; pressed by a screen reader or by Space or Enter, it clicks,
    // but not while its twin covers it, as for the mouse.
    void boutonsImages()
    {
        TCadreGeneral& editeur = Editeur();
        auto* suivant = editeur.findChild<TPixigne*>(u"PixigneSuivant"_s);
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(suivant);
        QCOMPARE(interface->role(), QAccessible::Button);
        QCOMPARE(interface->text(QAccessible::Name), u"Fiche suivante"_s);
        QCOMPARE(Nom(editeur.findChild<TPixigne*>(u"PixigneAide"_s)), u"L'aide"_s);
        QCOMPARE(Nom(m_programme->Lanceur.findChild<TPixigne*>(u"PixigneRepertoire"_s)),
                 u"Editer le répertoire d'adresses"_s);
        QCOMPARE(interface->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

        QCOMPARE(m_stade->FicheCourante, 1);
        interface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(m_stade->FicheCourante, 2);
        for (const Qt::Key touche : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(suivant, touche);
        QCOMPARE(m_stade->FicheCourante, 5);
        QTest::keyClick(suivant, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(m_stade->FicheCourante, 5);

        // Back at the first card, the twin covers "Fiche précédente".
        m_stade->FicheCourante = 1;
        editeur.AfficheFiche();
        auto* precedent = editeur.findChild<TPixigne*>(u"PixignePrecedent"_s);
        QVERIFY(precedent->Couvert());
        QVERIFY(QAccessible::queryAccessibleInterface(precedent)->state().disabled);
        m_stade->FicheCourante = 2;
        QTest::keyClick(precedent, Qt::Key_Space);
        QCOMPARE(m_stade->FicheCourante, 2);
    }

    // Tab follows the editor's reading order, the fields first as always;
    // the picture buttons are in it, their twins are not.
    void ordreTabEditeur()
    {
        TCadreGeneral& editeur = Editeur();
        QCOMPARE(OrdreTab(editeur.findChild<QLineEdit*>(u"EditIntitule"_s)),
                 (QStringList{u"EditIntitule"_s, u"MemoAdresse"_s, u"MemoDescription"_s, u"EditTelephone"_s,
                              u"EditFax"_s, u"EditEmail"_s, u"EditSiteWeb"_s, u"PixigneSorbane"_s, u"PixigneQuitter"_s,
                              u"PixigneAide"_s, u"PixigneOutils"_s, u"PixignePrecedent"_s, u"PixigneSuivant"_s,
                              u"PixigneLogo"_s, u"PixigneSauve"_s, u"ComboBoxRubriques"_s}));

        // Tab from the last field reaches the first button of the bottom row,
        // which Space then clicks.
        editeur.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editeur));
        auto* siteWeb = editeur.findChild<QLineEdit*>(u"EditSiteWeb"_s);
        siteWeb->setFocus();
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"PixignePrecedent"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(m_stade->FicheCourante, 2);
    }
};

QTEST_MAIN(TestAccessibilite)
#include "test_accessibilite.moc"
