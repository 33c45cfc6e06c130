// The round trip with spreadsheets through the real editor: the two commands
// of the right-click menu, the import's preview (what is added where, the
// first cards, the possible duplicates left out, the unreadable rows, the
// capacity), the import as one undoable change, saved like any edit, and the
// export for spreadsheets.
#include "DossierTemporaire.h"
#include "EtatStade.h"
#include "Outillage.h"
#include "Pages.h"
#include "boxes/Boites.h"
#include "boxes/Quitter.h"
#include "boxes/info.h"
#include "controls/Dialogues.h"
#include "controls/Texte.h"
#include "editor/General.h"
#include "menu/ApercuImport.h"
#include "store/Fichiers.h"
#include "store/Tableur.h"
#include "store/Tstade.h"
#include "toolbox/Outils.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QUndoStack>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;
using outillage::Disque;
using outillage::Enfant;
using outillage::Menu;
using pages::Carte;
using pages::Page;
using pages::PageCinqNommee;
using tessaline::Tstade;

namespace {

// Collects the text of each row in display order, so a whole list can be checked with one
// QCOMPARE. An empty list gives an empty QStringList.
QStringList Elements(const QListWidget* liste)
{
    QStringList textes;
    for (int i = 0; i < liste->count(); ++i)
        textes << liste->item(i)->text();
    return textes;
}

// Category and title of every card, as the screen shows them.
QStringList Cartes(const Tstade& stade)
{
    // Cards are numbered from 1, so the loop runs from 1 to NbFiches inclusive and slot 0 is never
    // read. Each entry is "Rubrique|Intitule" passed through the page's chosen encoding, for
    // example "Commerces|Boulangerie Martin".
    QStringList cartes;
    for (int i = 1; i <= stade.NbFiches; ++i) {
        const tessaline::Tfiches& f = stade.Fiches[static_cast<std::size_t>(i)];
        cartes << texte::VersEcran(f.Rubrique, stade.EncodagePage.Choisi) + u'|'
                + texte::VersEcran(f.Intitule, stade.EncodagePage.Choisi);
    }
    return cartes;
}

} // namespace

// Each test runs in a new temporary folder that is made current, with the editor opened on the
// five cards of PageCinqNommee. Cleanup closes the editor before it leaves and deletes that
// folder.
class TestTableur : public QObject, outillage::EditeurOuvert {
    Q_OBJECT

    QString m_repertoireInitial;
    // Held by pointer so that init can create a new folder for each test, and cleanup can destroy
    // it only after the editor is closed and the old current folder is back.
    std::unique_ptr<commun::DossierTemporaire> m_dossier;

    // Both paths are read from the open store's RepertoireAppli, so they are valid only while an
    // editor is open.
    std::string Repert() const { return stade->RepertoireAppli + "/html/repert.htm"; }
    std::string Fichier(const char* nom) const { return stade->RepertoireAppli + "/" + nom; }

    // Writes the page with "/" separators but opens it with "\\" ones, and passes the current
    // folder as the application directory, which Repert and Fichier read back later.
    void Demarre(const std::string& page)
    {
        FermeEditeur();
        const std::string appli = texte::VersLocal(QDir::currentPath());
        QVERIFY(tessaline::EcritTout(appli + "/html/repert.htm", page));
        OuvreEditeur(appli + "\\html\\repert.htm", appli);
    }

    // Looks up the menu action by its object name among the editor's children.
    QAction* Commande(const char* nom) { return Enfant<QAction>(editeur.get(), QString::fromLatin1(nom)); }

    // Opens the import of `csv` and runs `regarde` on its preview.
    void Importe(const std::string& csv, std::function<void(TApercuImport*)> regarde)
    {
        // The CSV always goes to ajout.csv in the application folder, and that name is queued as
        // the answer of the next file dialog that the import command opens.
        QVERIFY(tessaline::EcritTout(Fichier("ajout.csv"), csv));
        dialogues::ProchainFichier(texte::DepuisLocal(Fichier("ajout.csv")));
        bool vu = false;
        // Any other modal is closed and leaves vu false, so the QVERIFY below fails. If regarde
        // leaves the preview open, it is rejected so that trigger can return.
        outillage::surProchainModal([&](QWidget* modal) {
            auto* apercu = qobject_cast<TApercuImport*>(modal);
            if (!apercu) {
                modal->close();
                return;
            }
            vu = true;
            regarde(apercu);
            if (apercu->isVisible())
                apercu->reject();
        });
        // trigger only returns once the modal has closed, so vu is already settled when it is
        // checked.
        Commande("ActionImporterCsv")->trigger();
        QVERIFY(vu);
    }

private slots:
    // Kept once, so that each cleanup can return to it before its temporary folder is deleted.
    void initTestCase() { m_repertoireInitial = QDir::currentPath(); }

    void init()
    {
        // The html subfolder must exist before Demarre writes html/repert.htm into it.
        m_dossier = std::make_unique<commun::DossierTemporaire>("tableur");
        QVERIFY(QDir(m_dossier->Dossier()).mkpath(u"html"_s));
        QVERIFY(QDir::setCurrent(m_dossier->Dossier()));
        Demarre(PageCinqNommee());
    }

    void cleanup()
    {
        FermeEditeur();
        QDir::setCurrent(m_repertoireInitial);
        m_dossier.reset();
        outillage::RemetCoutures();
    }

    // The same two entries must be in the editor's right-click menu and in the toolbox's.
    // BoiteAOutils is only checked after the PixigneOutils click has opened the toolbox.
    void commandesDansLesDeuxMenus()
    {
        const QStringList attendues = {u"Importer un fichier CSV…"_s, u"Exporter pour un tableur…"_s};
        for (const QString& entree : attendues)
            QVERIFY2(Menu(editeur.get()).contains(entree), qPrintable(entree));
        outillage::Clique(editeur.get(), u"PixigneOutils"_s);
        QVERIFY(editeur->BoiteAOutils());
        for (const QString& entree : attendues)
            QVERIFY2(Menu(editeur->BoiteAOutils()).contains(entree), qPrintable(entree));
    }

    // The preview tells what goes where; a duplicate left out stays out; the
    // import is one change, undone and redone whole, then saved.
    void importApercuPuisUnSeulChangement()
    {
        // Card 2 is made current so that a row without a category goes right after it; the preview
        // names it "Commerces".
        stade->FicheCourante = 2;
        editeur->AfficheFiche();
        // This snapshot is what a single undo must restore exactly.
        const std::string avant = etat::Etat(*stade);
        const std::string page = Disque(Repert());
        // Six data rows follow the header. Artisans has 1 row, Associations (a new category) has
        // 2, and there is 1 with no category. The Commerces row matches card 1 by title and the
        // Santé row matches card 2 by phone, which gives 6 to add.
        Importe("Rubrique;Intitul\xC3\xA9;T\xC3\xA9l\xC3\xA9phone\r\n"
                "Artisans;\xC3\x89lectricien;02 33\r\n"
                "Associations;Club de foot;\r\n"
                ";Sans rubrique;\r\n"
                "Commerces;BOULANGERIE  martin;\r\n"
                "Sant\xC3\xA9;Dentiste;01.22\r\n"
                "Associations;Chorale;\r\n",
                [](TApercuImport* apercu) {
                    QCOMPARE(Enfant<QLabel>(apercu, u"LabelFichier"_s)->text(),
                             u"Fichier : ajout.csv (UTF-8, séparateur « ; », ligne d'en-tête)"_s);
                    QCOMPARE(Enfant<QLabel>(apercu, u"LabelAjout"_s)->text(), u"À ajouter : 6 fiches"_s);
                    QCOMPARE(Elements(Enfant<QListWidget>(apercu, u"ListeRubriques"_s)),
                             QStringList({u"« Artisans » (rubrique existante) : 1 fiche"_s,
                                          u"« Associations » (nouvelle rubrique) : 2 fiches"_s,
                                          u"Sans rubrique, après la fiche courante (« Commerces ») : 1 fiche"_s,
                                          u"« Commerces » (rubrique existante) : 1 fiche"_s,
                                          u"« Santé » (rubrique existante) : 1 fiche"_s}));
                    auto* table = Enfant<QTableWidget>(apercu, u"TableFiches"_s);
                    QCOMPARE(table->rowCount(), 5);
                    // Column 0 holds the file line (2 for Électricien). Row 2 is the uncategorised
                    // row, shown under the current card's category.
                    QCOMPARE(table->item(0, 0)->text(), u"2"_s);
                    QCOMPARE(table->item(0, 2)->text(), u"Électricien"_s);
                    QCOMPARE(table->item(2, 1)->text(), u"Commerces"_s);
                    auto* doublons = Enfant<QListWidget>(apercu, u"ListeDoublons"_s);
                    QCOMPARE(Elements(doublons),
                             QStringList({u"ligne 5 « BOULANGERIE  martin » : doublon possible de la fiche 1 "
                                          "« Boulangerie Martin » (même intitulé)"_s,
                                          u"ligne 6 « Dentiste » : doublon possible de la fiche 2 « Épicerie du port » "
                                          "(même téléphone)"_s}));
                    // The first one left out.
                    doublons->item(0)->setCheckState(Qt::Unchecked);
                    QCOMPARE(Enfant<QLabel>(apercu, u"LabelAjout"_s)->text(), u"À ajouter : 5 fiches"_s);
                    QVERIFY(!Elements(Enfant<QListWidget>(apercu, u"ListeRubriques"_s))
                                 .contains(u"« Commerces » (rubrique existante) : 1 fiche"_s));
                    // The lists of unreadable rows and of restored values are not created at all
                    // when they would be empty.
                    QVERIFY(apercu->findChild<QListWidget*>(u"ListeIllisibles"_s) == nullptr);
                    QVERIFY(apercu->findChild<QListWidget*>(u"ListeRetablies"_s) == nullptr);
                    QTest::mouseClick(Enfant<QPushButton>(apercu, u"BoutonImporter"_s), Qt::LeftButton);
                });

        // 5 + 5 = 10 cards. Added cards follow the last card of their category, the new category
        // comes last, and the uncategorised row sits after the current card. The unchecked
        // duplicate is absent, while the checked Dentiste row is kept.
        const QStringList apres = {u"Commerces|Boulangerie Martin"_s,
                                   u"Commerces|Épicerie du port"_s,
                                   u"Commerces|Sans rubrique"_s,
                                   u"Artisans|Plombier"_s,
                                   u"Artisans|Menuisier"_s,
                                   u"Artisans|Électricien"_s,
                                   u"Santé|Pharmacie"_s,
                                   u"Santé|Dentiste"_s,
                                   u"Associations|Club de foot"_s,
                                   u"Associations|Chorale"_s};
        QCOMPARE(Cartes(*stade), apres);
        // The first card added is shown; the new category is in the list.
        QCOMPARE(Enfant<QLabel>(editeur.get(), u"Compteur"_s)->text(), u"3/10"_s);
        QCOMPARE(Enfant<QLineEdit>(editeur.get(), u"EditIntitule"_s)->text(), u"Sans rubrique"_s);
        QVERIFY(Enfant<QComboBox>(editeur.get(), u"ComboBoxRubriques"_s)->findText(u"Associations"_s) >= 0);
        QVERIFY(editeur->Modifie());

        // One change: one undo gives the store back as it was, nothing to save.
        QCOMPARE(editeur->Historique().count(), 1);
        // The whole import is the single entry on the undo stack, and the editor's first action
        // carries its undo label.
        QCOMPARE(editeur->actions().value(0)->text(), u"Annuler l'import du fichier CSV"_s);
        editeur->Historique().undo();
        QCOMPARE(etat::Etat(*stade), avant);
        // After the undo the editor also counts as unmodified, and the new category leaves the
        // combo box.
        QVERIFY(!editeur->Modifie());
        QVERIFY(Enfant<QComboBox>(editeur.get(), u"ComboBoxRubriques"_s)->findText(u"Associations"_s) < 0);
        editeur->Historique().redo();
        QCOMPARE(Cartes(*stade), apres);

        // Saved like any edit: the page's own cards keep their bytes.
        outillage::Clique(editeur.get(), u"PixigneSauve"_s);
        QVERIFY(!editeur->Modifie());
        QCOMPARE(Cartes(*stade), apres);
        const std::string sauvee = Disque(Repert());
        QVERIFY(sauvee != page);
        // A card that was already on the page is found byte for byte, CRLF included, in the saved
        // file.
        QVERIFY(sauvee.find(pages::crlf(Carte("Artisans", "Plombier"))) != std::string::npos);
    }

    // A spreadsheet program saved the export in Windows-1252, with "?" for
    // its guard: the preview says which values get it back, and they do.
    void valeursRetablies()
    {
        Importe("Rubrique;Intitul\xE9;T\xE9l\xE9phone;Fax\r\n"
                "Artisans;?quoi;?01 99 00 10 00;?+33 1 00\r\n"
                "Artisans;Peintre;\"?=1\r\n2\";\r\n",
                [](TApercuImport* apercu) {
                    QCOMPARE(Enfant<QLabel>(apercu, u"LabelRetablies"_s)->text(),
                             u"3 valeurs rétablies : le tableur avait écrit « ? » à la place du caractère invisible "
                             "que l'export met devant les numéros, les dates et les formules."_s);
                    QCOMPARE(Elements(Enfant<QListWidget>(apercu, u"ListeRetablies"_s)),
                             QStringList({u"ligne 2 : Téléphone : « ?01 99 00 10 00 » lu « 01 99 00 10 00 »"_s,
                                          u"ligne 2 : Fax : « ?+33 1 00 » lu « +33 1 00 »"_s,
                                          u"ligne 3 : Téléphone : « ?=1 / 2 » lu « =1 / 2 »"_s}));
                    QCOMPARE(Enfant<QTableWidget>(apercu, u"TableFiches"_s)->item(0, 4)->text(), u"01 99 00 10 00"_s);
                    QTest::mouseClick(Enfant<QPushButton>(apercu, u"BoutonImporter"_s), Qt::LeftButton);
                });
        // 5 + 2 = 7 cards, and the current card is the first one added.
        QCOMPARE(stade->NbFiches, 7);
        const tessaline::Tfiches& ajoutee = stade->Courante();
        QCOMPARE(ajoutee.Intitule, std::string("?quoi"));
        QCOMPARE(ajoutee.Telephone, std::string("01 99 00 10 00"));
        QCOMPARE(ajoutee.Fax, std::string("+33 1 00"));
    }

    void importAnnuleNeChangeRien()
    {
        const std::string avant = etat::Etat(*stade);
        // Cancelling the preview leaves the store unchanged, the history empty and the editor
        // unmodified.
        Importe("Intitul\xC3\xA9\r\nNouvelle\r\n", [](TApercuImport* apercu) {
            QTest::mouseClick(Enfant<QPushButton>(apercu, u"BoutonAnnuler"_s), Qt::LeftButton);
        });
        QCOMPARE(etat::Etat(*stade), avant);
        QCOMPARE(editeur->Historique().count(), 0);
        QVERIFY(!editeur->Modifie());
    }

    // Unreadable rows are shown with their lines, and nothing can be added.
    void lignesIllisibles()
    {
        Importe("a;b;c;d;e;f;g;h\r\na;b;c;d;e;f;g;h;i;j\r\n", [](TApercuImport* apercu) {
            QCOMPARE(Elements(Enfant<QListWidget>(apercu, u"ListeIllisibles"_s)),
                     QStringList({u"ligne 2 : 10 colonnes, 8 au plus"_s}));
            QVERIFY(!Enfant<QPushButton>(apercu, u"BoutonImporter"_s)->isEnabled());
        });
        QCOMPARE(stade->NbFiches, 5);
    }

    void capaciteRespectee()
    {
        std::string cartes;
        // Only the first card sets category "A"; the other 998 leave it empty.
        for (int i = 0; i < 999; ++i)
            cartes += Carte(i == 0 ? "A" : "", "F" + std::to_string(i));
        Demarre(Page(cartes));
        // 999 + 2 = 1001, which the preview refuses; Import stays disabled and the count stays
        // 999.
        Importe("Intitul\xC3\xA9\r\nx\r\ny\r\n", [](TApercuImport* apercu) {
            QVERIFY(Enfant<QLabel>(apercu, u"LabelRefus"_s)
                        ->text()
                        .startsWith(u"L'import ajouterait 2 fiches aux 999 du répertoire, soit 1001 fiches"_s));
            QVERIFY(!Enfant<QPushButton>(apercu, u"BoutonImporter"_s)->isEnabled());
        });
        QCOMPARE(stade->NbFiches, 999);
    }

    // A file that cannot be read at all gets one message naming the line.
    void fichierMalforme()
    {
        QVERIFY(tessaline::EcritTout(Fichier("mal.csv"), "Rubrique;Intitul\xC3\xA9\r\nA;\"B\r\n"));
        dialogues::ProchainFichier(texte::DepuisLocal(Fichier("mal.csv")));
        boites::ReponseSuivante(true);
        Commande("ActionImporterCsv")->trigger();
        QCOMPARE(boites::DernierTexte(),
                 u"Le fichier mal.csv ne peut être importé : ligne 2 : le guillemet ouvert ici n'est jamais fermé. "
                 "Rien n'est ajouté."_s);
        QCOMPARE(stade->NbFiches, 5);
        QCOMPARE(editeur->Historique().count(), 0);
    }

    void exportPourTableur()
    {
        // Cancelled: nothing is written, not even under the proposed name.
        dialogues::ProchainFichier(std::nullopt);
        Commande("ActionExporterTableur")->trigger();
        QVERIFY(!QFileInfo::exists(u"html/repert.csv"_s));

        dialogues::ProchainFichier(texte::DepuisLocal(Fichier("annuaire.csv")));
        Commande("ActionExporterTableur")->trigger();
        const std::string csv = Disque(Fichier("annuaire.csv"));
        // The written file must equal what ContenuCSVTableur builds from the store. The Santé row
        // is UTF-8 and preceded by CRLF.
        QCOMPARE(csv, tessaline::ContenuCSVTableur(*stade));
        QVERIFY(csv.find("\r\nSant\xC3\xA9;Pharmacie;") != std::string::npos);
    }
};

QTEST_MAIN(TestTableur)
#include "test_tableur.moc"
