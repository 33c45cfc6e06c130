// Undo and redo through the real windows: every kind of change undone and
// redone from the editor and from the toolbox, the save indicator, saves in
// between, the right-click menu.
#include "DossierTemporaire.h"
#include "EtatStade.h"
#include "Outillage.h"
#include "Pages.h"
#include "boxes/Quitter.h"
#include "boxes/info.h"
#include "controls/Texte.h"
#include "editor/General.h"
#include "store/Fichiers.h"
#include "store/Messages.h"
#include "store/Tstade.h"
#include "store/Versions.h"
#include "toolbox/Outils.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;
using etat::Etat;
using outillage::Clique;
using outillage::Disque;
using pages::PageCinqNommee;
using tessaline::Tstade;

class TestHistorique : public QObject, outillage::EditeurOuvert {
    Q_OBJECT

    QString m_repertoireInitial;
    std::unique_ptr<commun::DossierTemporaire> m_dossier;
    QTimer m_veilleur; // answers every message box at once

    std::string Repert() const { return stade->RepertoireAppli + "/html/repert.htm"; }

    TOKBottomDlgParam* Boite()
    {
        if (!editeur->BoiteAOutils())
            Clique(editeur.get(), u"PixigneOutils"_s);
        return editeur->BoiteAOutils();
    }

    void VaSurFiche(int k)
    {
        stade->FicheCourante = k;
        editeur->AfficheFiche();
    }

    // A shortcut pressed in `fenetre`, on the control that has the focus there.
    void Raccourci(QWidget* fenetre, QKeyCombination touche)
    {
        fenetre->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenetre));
        QWidget* cible = fenetre->focusWidget() ? fenetre->focusWidget() : fenetre;
        QTest::keyClick(cible, touche.key(), touche.keyboardModifiers());
    }
    void Annule(QWidget* fenetre) { Raccourci(fenetre, Qt::CTRL | Qt::Key_Z); }

    QString TexteAnnuler() const { return editeur->actions().value(0)->text(); }

    // The entries of the right-click menu opened over `cible`, with their shortcuts.
    static QStringList Menu(QWidget* cible) { return outillage::Menu(cible, true); }

    void Tape(QWidget* champ, const QString& texte)
    {
        champ->setFocus();
        QTest::keyClicks(champ, texte);
    }

private slots:
    void initTestCase()
    {
        m_repertoireInitial = QDir::currentPath();
        m_veilleur.setInterval(20);
        connect(&m_veilleur, &QTimer::timeout, this, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
    }

    void init()
    {
        m_dossier = std::make_unique<commun::DossierTemporaire>("historique");
        QVERIFY(QDir(m_dossier->Dossier()).mkpath(u"html"_s));
        QVERIFY(QDir::setCurrent(m_dossier->Dossier()));
        const std::string appli = texte::VersLocal(QDir::currentPath());
        QVERIFY(tessaline::EcritTout(appli + "/html/repert.htm", PageCinqNommee()));
        OuvreEditeur(appli + "\\html\\repert.htm");
        m_veilleur.start();
    }

    void cleanup()
    {
        m_veilleur.stop();
        FermeEditeur();
        QDir::setCurrent(m_repertoireInitial);
        m_dossier.reset();
        outillage::RemetCoutures();
    }

    void chaqueChangement_data()
    {
        QTest::addColumn<int>("depart");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("libelle");
        QTest::addColumn<bool>("depuisBoite"); // undo and redo pressed in the toolbox

        QTest::newRow("typing") << 2 << u"EditTelephone"_s << u"Annuler la saisie dans Téléphone"_s << false;
        QTest::newRow("typing in a memo") << 3 << u"MemoAdresse"_s << u"Annuler la saisie dans Adresse"_s << true;
        QTest::newRow("insert") << 3 << u"Pixigne10"_s << u"Annuler l'insertion de la fiche"_s << false;
        QTest::newRow("new category") << 2 << u"rubrique"_s << u"Annuler la nouvelle rubrique"_s << true;
        QTest::newRow("delete") << 3 << u"Pixigne13"_s << u"Annuler la suppression de la fiche"_s << false;
        QTest::newRow("delete the last card") << 5 << u"Pixigne13"_s << u"Annuler la suppression de la fiche"_s << true;
        QTest::newRow("move back") << 3 << u"Pixigne16"_s << u"Annuler le déplacement de la fiche en arrière"_s
                                   << false;
        QTest::newRow("move forward") << 2 << u"Pixigne18"_s << u"Annuler le déplacement de la fiche en avant"_s
                                      << true;
        QTest::newRow("paste") << 4 << u"Pixigne12"_s << u"Annuler le collage de la fiche"_s << false;
    }

    // Each change undone gives back the store exactly, the card it was made
    // on and the saved state; redone, the store as the change left it.
    void chaqueChangement()
    {
        QFETCH(int, depart);
        QFETCH(QString, action);
        QFETCH(QString, libelle);
        QFETCH(bool, depuisBoite);

        TOKBottomDlgParam* boite = Boite();
        VaSurFiche(1);
        Clique(boite, u"Pixigne11"_s); // copy card 1, for the paste
        VaSurFiche(depart);
        const std::string avant = Etat(*stade);
        QCOMPARE(TexteAnnuler(), u"Annuler"_s);

        if (action.startsWith(u"Edit"_s) || action.startsWith(u"Memo"_s)) {
            Tape(editeur->findChild<QWidget*>(action), u"abc"_s);
        } else if (action == u"rubrique"_s) {
            auto* saisie = boite->findChild<QLineEdit*>(u"EditNouvelleRubrique"_s);
            QTest::keyClicks(saisie, u"Loisirs"_s);
            QTest::keyClick(saisie, Qt::Key_Return);
        } else {
            Clique(boite, action);
        }
        const std::string apres = Etat(*stade);
        const int couranteApres = stade->FicheCourante;
        QVERIFY(apres != avant);
        QVERIFY(editeur->Modifie());
        QCOMPARE(editeur->Historique().count(), 1); // a run of typing is one step
        QCOMPARE(TexteAnnuler(), libelle);

        VaSurFiche(1); // undo shows the card the change was made on
        QWidget* fenetre = depuisBoite ? static_cast<QWidget*>(boite) : editeur.get();
        Annule(fenetre);
        QCOMPARE(Etat(*stade), avant);
        QCOMPARE(stade->FicheCourante, depart);
        QVERIFY(!editeur->Modifie());
        auto* liste = editeur->findChild<QComboBox*>(u"ComboBoxRubriques"_s);
        QCOMPARE(liste->findText(u"Loisirs"_s), -1);

        Raccourci(fenetre, Qt::CTRL | Qt::Key_Y);
        QCOMPARE(Etat(*stade), apres);
        QCOMPARE(stade->FicheCourante, couranteApres);
        QVERIFY(editeur->Modifie());
        Annule(fenetre);
        Raccourci(fenetre, Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        QCOMPARE(Etat(*stade), apres);
        if (action == u"rubrique"_s)
            QVERIFY(liste->findText(u"Loisirs"_s) >= 0);
    }

    // Typing is one step for each field of each card: another field, or
    // another card shown, starts the next one.
    void suitesDeSaisie()
    {
        auto* tel = editeur->findChild<QLineEdit*>(u"EditTelephone"_s);
        auto* fax = editeur->findChild<QLineEdit*>(u"EditFax"_s);
        Tape(tel, u"12"_s);
        Tape(tel, u"34"_s);
        Tape(fax, u"56"_s);
        Clique(editeur.get(), u"PixigneSuivant"_s);
        Tape(tel, u"78"_s);
        QCOMPARE(editeur->Historique().count(), 3);
        Annule(editeur.get());
        QCOMPARE(stade->Fiches[2].Telephone, std::string("01 22"));
        Annule(editeur.get());
        QCOMPARE(stade->Fiches[1].Fax, std::string());
        QCOMPARE(stade->Fiches[1].Telephone, std::string("01 111234"));
        QCOMPARE(tel->text(), u"01 111234"_s);
        Annule(editeur.get());
        QCOMPARE(stade->Fiches[1].Telephone, std::string("01 11"));
        QVERIFY(!editeur->Modifie());
    }

    // Back to the last save, nothing is left to save and a save writes the
    // same bytes; further back, the contents come back as changes to save.
    void sauvegardes()
    {
        const std::string original = Disque(Repert());
        TOKBottomDlgParam* boite = Boite();
        VaSurFiche(2);
        Clique(boite, u"Pixigne13"_s);
        Tape(editeur->findChild<QLineEdit*>(u"EditIntitule"_s), u" bis"_s);
        Clique(editeur.get(), u"PixigneSauve"_s);
        const std::string sauvee = Disque(Repert());
        QVERIFY(sauvee != original);
        Clique(boite, u"Pixigne10"_s);
        Tape(editeur->findChild<QLineEdit*>(u"EditFax"_s), u"05"_s);
        Clique(boite, u"Pixigne16"_s);
        for (int i = 0; i < 3; ++i)
            Annule(editeur.get());
        QVERIFY(!editeur->Modifie());
        Clique(editeur.get(), u"PixigneSauve"_s);
        QCOMPARE(Disque(Repert()), sauvee);

        // Across the save: the deleted card and the title come back, to be saved.
        Annule(editeur.get());
        QVERIFY(editeur->Modifie());
        Annule(editeur.get());
        QCOMPARE(stade->NbFiches, 5);
        QCOMPARE(stade->FicheCourante, 2);
        QVERIFY(editeur->Modifie());
        Clique(editeur.get(), u"PixigneSauve"_s);
        // The deleted card is written whole again, its separator with the
        // picture's empty alternative; the rest as it was.
        using pages::Carte;
        QCOMPARE(Disque(Repert()),
                 pages::Page(Carte("Commerces", "Boulangerie Martin", "01 11")
                             + pages::Ecrite("", "\xC9picerie du port", "01 22") + Carte("Artisans", "Plombier")
                             + Carte("", "Menuisier") + Carte("Sant\xE9", "Pharmacie")));
        // Redone over the new save, the changes come back once more.
        Raccourci(editeur.get(), Qt::CTRL | Qt::Key_Y);
        Raccourci(editeur.get(), Qt::CTRL | Qt::Key_Y);
        QVERIFY(editeur->Modifie());
        Clique(editeur.get(), u"PixigneSauve"_s);
        QCOMPARE(Disque(Repert()), sauvee);
    }

    // A new change drops what could be redone; another page starts a new history.
    void nouvelleHistoire()
    {
        TOKBottomDlgParam* boite = Boite();
        Clique(boite, u"Pixigne10"_s);
        Annule(editeur.get());
        QVERIFY(editeur->Historique().canRedo());
        Clique(boite, u"Pixigne13"_s);
        QVERIFY(!editeur->Historique().canRedo());
        const std::string apres = Etat(*stade);
        Raccourci(editeur.get(), Qt::CTRL | Qt::Key_Y);
        QCOMPARE(Etat(*stade), apres);

        // Nothing left to save once undone: Nouveau asks no question.
        Annule(editeur.get());
        QVERIFY(!editeur->Modifie());
        QCOMPARE(editeur->Historique().count(), 1);
        Clique(boite, u"Pixigne6"_s); // Nouveau
        QCOMPARE(editeur->Historique().count(), 0);
        QVERIFY(!editeur->Historique().canUndo());
    }

    // The same menu over the editor, over one of its fields and over the
    // toolbox, naming the change to undo, with the shortcuts shown.
    void menuContextuel()
    {
        TOKBottomDlgParam* boite = Boite();
        Clique(boite, u"Pixigne13"_s);
        const QStringList attendu = {u"Annuler la suppression de la fiche|Ctrl+Z"_s, u"Rétablir|Ctrl+Y"_s};
        QCOMPARE(Menu(editeur.get()).mid(0, 2), attendu);
        QCOMPARE(Menu(boite).mid(0, 2), attendu);
        // Over a field, its own editing entries follow, but not its own undo.
        auto* tel = editeur->findChild<QLineEdit*>(u"EditTelephone"_s);
        const QStringList champ = Menu(tel);
        QCOMPARE(champ.mid(0, 2), attendu);
        QVERIFY(champ.size() > 2);
        QCOMPARE(champ.filter(u"Undo"_s, Qt::CaseInsensitive), QStringList());
        QCOMPARE(Menu(boite->findChild<QLineEdit*>(u"EditChaineAChercher"_s)).mid(0, 2), attendu);
    }
    // Making the page accessible, from the menu of either window, is one
    // change that the next save writes; undone, the page saves as it was.
    void repertoireAccessible()
    {
        const QString texte = QString::fromUtf8(tessaline::messages::MenuAccessible);
        QVERIFY(Menu(editeur.get()).contains(texte + u'|'));
        QVERIFY(Menu(Boite()).contains(texte + u'|'));
        QAction* commande = nullptr;
        for (QAction* action : editeur->actions())
            if (action->text() == texte)
                commande = action;
        QVERIFY(commande);

        const std::string original = Disque(Repert());
        const std::string avant = Etat(*stade);
        commande->trigger();
        QVERIFY(editeur->Modifie());
        QCOMPARE(TexteAnnuler(), u"Annuler le répertoire rendu accessible"_s);
        const std::string apres = Etat(*stade);
        Annule(Boite());
        QCOMPARE(Etat(*stade), avant);
        QVERIFY(!editeur->Modifie());
        Raccourci(editeur.get(), Qt::CTRL | Qt::Key_Y);
        QCOMPARE(Etat(*stade), apres);
        Annule(editeur.get());
        Clique(editeur.get(), u"PixigneSauve"_s);
        QCOMPARE(Disque(Repert()), original);

        // Redone over that save, it is still to be written.
        Raccourci(editeur.get(), Qt::CTRL | Qt::Key_Y);
        QVERIFY(editeur->Modifie());
        Clique(editeur.get(), u"PixigneSauve"_s);
        using pages::Ecrite;
        QCOMPARE(Disque(Repert()),
                 pages::Page(Ecrite("Commerces", "Boulangerie Martin", "01 11")
                             + Ecrite("", "\xC9picerie du port", "01 22") + Ecrite("Artisans", "Plombier")
                             + Ecrite("", "Menuisier") + Ecrite("Sant\xE9", "Pharmacie")));

        // Once done, there is nothing more to do, nor to undo.
        const int pas = editeur->Historique().count();
        commande->trigger();
        QCOMPARE(editeur->Historique().count(), pas);
        QVERIFY(!editeur->Modifie());
    }

    // The versions kept at each save, listed newest first with their cards;
    // one restored is a single change, undone in one step, and nothing is
    // written until the user saves.
    void versionsPrecedentes()
    {
        m_veilleur.stop();
        const std::string original = Disque(Repert());
        const etat::Cartes cartesOriginales = etat::LesCartes(*stade);
        VaSurFiche(1);
        Tape(editeur->findChild<QLineEdit*>(u"EditIntitule"_s), u" bis"_s);
        Clique(editeur.get(), u"PixigneSauve"_s);
        const std::string bis = Disque(Repert());
        VaSurFiche(3);
        Clique(Boite(), u"Pixigne13"_s); // Supprimer
        Clique(editeur.get(), u"PixigneSauve"_s);
        const std::string sauvee = Disque(Repert());
        const std::string avant = Etat(*stade);

        QStringList lignes, fiches;
        outillage::surProchainModal([&](QWidget* modal) {
            auto* liste = modal->findChild<QTreeWidget*>(u"ListeVersions"_s);
            for (int i = 0; liste && i < liste->topLevelItemCount(); ++i)
                lignes << liste->topLevelItem(i)->text(1) + u'|' + liste->topLevelItem(i)->text(2);
            if (lignes.size() < 2) {
                m_veilleur.start(); // nothing to choose: the comparison below tells
                return;
            }
            liste->setCurrentItem(liste->topLevelItem(1));
            auto* cartes = modal->findChild<QListWidget*>(u"ListeFiches"_s);
            for (int i = 0; i < cartes->count(); ++i)
                fiches << cartes->item(i)->text();
            m_veilleur.start(); // for the message the restore shows
            modal->findChild<QPushButton*>(u"BoutonRestaurer"_s)->click();
        });
        Raccourci(editeur.get(), Qt::CTRL | Qt::SHIFT | Qt::Key_V);
        const QLocale francais(QLocale::French, QLocale::France);
        const auto ligne = [&](int n, const std::string& page) {
            return QString::number(n) + u'|' + francais.toString(static_cast<qulonglong>(page.size())) + u" octets"_s;
        };
        QCOMPARE(lignes, QStringList({ligne(5, bis), ligne(5, original)}));
        QCOMPARE(fiches.size(), 5);
        QCOMPARE(fiches[1], u"Commerces — Épicerie du port"_s);
        QCOMPARE(fiches[4], u"Santé — Pharmacie"_s);

        QVERIFY(etat::LesCartes(*stade) == cartesOriginales);
        QVERIFY(editeur->Modifie());
        QCOMPARE(Disque(Repert()), sauvee);
        QCOMPARE(TexteAnnuler(), u"Annuler la restauration d'une version"_s);
        QCOMPARE(editeur->findChild<QComboBox*>(u"ComboBoxRubriques"_s)->count(), 3);

        Annule(editeur.get());
        QCOMPARE(Etat(*stade), avant);
        QVERIFY(!editeur->Modifie());
        Raccourci(editeur.get(), Qt::CTRL | Qt::Key_Y);
        Clique(editeur.get(), u"PixigneSauve"_s);
        QVERIFY(etat::LesCartes(*stade) == cartesOriginales);
        QVERIFY(Disque(Repert()).find("Boulangerie Martin<!.>") != std::string::npos);
    }

    // A version that cannot be kept does not stop the save, and is told once.
    void versionNonGardee()
    {
        QVERIFY(tessaline::EcritTout(stade->RepertoireAppli + "/" + tessaline::DossierVersions, "pas un dossier"));
        auto* tel = editeur->findChild<QLineEdit*>(u"EditTelephone"_s);
        Tape(tel, u"1"_s);
        Clique(editeur.get(), u"PixigneSauve"_s);
        QVERIFY(boites::DernierTexte().contains(u"n'a pu être gardée"_s));
        QVERIFY(Disque(Repert()).find("01 111<!.>") != std::string::npos);
        boites::Oublie();
        Tape(tel, u"2"_s);
        Clique(editeur.get(), u"PixigneSauve"_s);
        QCOMPARE(boites::DernierTexte(), QString());
        QVERIFY(Disque(Repert()).find("01 1112<!.>") != std::string::npos);
    }
};

QTEST_MAIN(TestHistorique)
#include "test_historique.moc"
