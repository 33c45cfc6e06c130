// The launcher, the settings dialog and the start-up, driven through the real
// start-up (the windows made as the program makes them) in a temporary
// application directory, with the settings file and the page checked on disk.

#include "DossierTemporaire.h"
#include "Outillage.h"
#include "Pages.h"
#include "boxes/Boites.h"
#include "controls/Dialogues.h"
#include "controls/Habillage.h"
#include "controls/Infobulles.h"
#include "controls/LanceFichier.h"
#include "controls/Pixigne.h"
#include "controls/Texte.h"
#include "startup/Demarrage.h"
#include "store/Messages.h"
#include "store/Tstade.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace tessaline;

using outillage::Clique;
using outillage::Enfant;

namespace {

// Runs the whole program through Demarrage in a fresh temporary folder made current for each test,
// with a recorder on the launch seam so no document or program is really opened, and with
// TermineApplication replaced so quitting only bumps a counter. Helpers write and read files
// there, and Repond and RepondQuitter queue answers for the modal boxes that a click will raise.
// The tests write TLDAT.TXT, start, click the launcher's, editor's and dialog's buttons, then
// check the Tstade fields, the widgets and the bytes left on disk. Defauts holds the five
// CRLF-ended settings written when no file was read: source page, town site, editor, project page
// and editor choice.
const QByteArray Defauts = ".\\html\\repert.htm\r\nhttp://\r\nnotepad.exe\r\n.\\html\\present.htm\r\nNON\r\n"_ba;

// Copies the bytes unchanged, for comparing test data with Tstade's std::string settings.
std::string Octets(const QByteArray& a)
{
    return a.toStdString();
}

} // namespace

// Each test gets a new temporary folder and a new Tstade and Demarrage pair; cleanup tears them
// down in the order the reference between them needs.
class TestLanceur : public QObject {
    Q_OBJECT

    std::unique_ptr<commun::DossierTemporaire> dossier;
    // Current directory when the run began, restored after each test.
    QString ancienCourant;
    // The program state; programme keeps a reference to it, so it must outlive programme, which is
    // why cleanup and Demarre reset programme first.
    std::unique_ptr<Tstade> stade;
    std::unique_ptr<Demarrage> programme;
    // Requests caught by the launch seam, in order.
    std::vector<lancement::Demande> demandes;
    // Number of times the program asked to end; stands in for the application really quitting.
    int fins = 0;
    // What the quit box saw when it was answered.
    QString modalVu;
    // The tooltip delay read while the quit box was open, to show it is shortened during the
    // question.
    int delaiVu = 0;

    QString Chemin(const QString& nom) const { return QDir(dossier->Dossier()).filePath(nom); }
    // Writes raw bytes so tests control line endings and encoding exactly.
    void Ecrit(const QString& nom, const QByteArray& octets)
    {
        QFile f(Chemin(nom));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
    // An unreadable or absent file reads as empty, so comparing against expected bytes also fails
    // when nothing was written.
    QByteArray Lit(const QString& nom) const
    {
        QFile f(Chemin(nom));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Copies the package tree into the temporary folder so html/repert.htm and the other shipped
    // pages exist; the package has no TLDAT.TXT, as caseDeFermetureAvecModifications relies on.
    void CopiePaquet()
    {
        std::filesystem::copy(TESSALINE_PAQUET, dossier->Racine(), std::filesystem::copy_options::recursive);
    }

    // The program started as main starts it; ending it only counts.
    void Demarre()
    {
        // The old program goes first, while the Tstade it refers to still exists.
        programme.reset();
        stade = std::make_unique<Tstade>();
        programme = std::make_unique<Demarrage>(*stade);
        // Set before Montre so any end requested during start-up is counted rather than acted on.
        programme->Quitter.TermineApplication = [this] { ++fins; };
        programme->Montre();
    }
    // The launcher window lives inside Demarrage; this returns its address for Clique and Enfant.
    TBienvenue* Lanceur() { return &programme->Lanceur; }

    // Answers the next modal box: the quit box with "Oui" or "Non".
    void RepondQuitter(bool oui)
    {
        // Cleared first, so if no box comes modalVu stays empty and delaiVu zero, and the checks
        // after the click fail.
        modalVu.clear();
        delaiVu = 0;
        outillage::surProchainModal([this, oui](QWidget* modal) {
            modalVu = modal->objectName();
            // Read while the box is still open, before the click that answers it.
            delaiVu = infobulles::Delai();
            // Any other box is closed unanswered, so an unexpected question cannot hang the test;
            // modalVu then shows which box came.
            if (modal != &programme->Quitter) {
                modal->close();
                return;
            }
            // PixigneOK is "Oui", PixigneAnnule "Non".
            Clique(modal, oui ? u"PixigneOK"_s : u"PixigneAnnule"_s);
        });
    }

    // Answers the next modal boxes in turn, each with a click on the button
    // named; records which boxes came.
    QStringList boitesVues;
    // The handler for the next box is registered before this box's click, because that click can
    // raise the next box at once, for example "Oui" on the quit box raising SauverBox;
    // {"PixigneOK", "PixigneEnregistrer"} thus answers QuitterBox with OK and SauverBox with
    // Enregistrer.
    void Repond(QStringList boutons)
    {
        // An empty list ends the chain, leaving no handler waiting.
        if (boutons.isEmpty())
            return;
        outillage::surProchainModal([this, boutons](QWidget* modal) {
            boitesVues << modal->objectName();
            if (modal == &programme->Quitter)
                delaiVu = infobulles::Delai();
            Repond(boutons.mid(1));
            Clique(modal, boutons.first());
        });
    }

private slots:
    void initTestCase()
    {
        // Done once for the whole run; QTEST_MAIN made the QApplication this cast relies on.
        Demarrage::PrepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        ancienCourant = QDir::currentPath();
    }

    void init()
    {
        // A new folder per test, made current so the program reads and writes TLDAT.TXT there;
        // ordreDeDemarrage checks the application directory is this folder.
        dossier = std::make_unique<commun::DossierTemporaire>("lanceur");
        QVERIFY(QDir::setCurrent(dossier->Dossier()));
        demandes.clear();
        fins = 0;
        // Nothing is ever opened or started for real.
        lancement::Intercepte([this](const lancement::Demande& d) {
            demandes.push_back(d);
            return true;
        });
    }

    void cleanup()
    {
        // Program before state, seams restored, then the current directory moved out of the folder
        // before the folder object is destroyed.
        programme.reset();
        stade.reset();
        outillage::RemetCoutures();
        QDir::setCurrent(ancienCourant);
        dossier.reset();
    }

    // The settings read at start-up, shown by the dialog, and written back by
    // the launcher's quit button ("Non": the launcher stays).
    void parametres_data()
    {
        QTest::addColumn<bool>("fichier");
        QTest::addColumn<QByteArray>("contenu");
        // Expected Tstade settings in file order, as bytes; values read from Windows-1252 appear
        // here already converted to UTF-8.
        QTest::addColumn<QByteArrayList>("lus"); // FichierSource, SiteVille, Editeur, Projet, UtiliseEditeur
        QTest::addColumn<QString>("boiteEditeur");
        QTest::addColumn<QString>("boitePresent");
        QTest::addColumn<bool>("coche");
        QTest::addColumn<QByteArray>("ecrit");

        // "C:\\" plus 297 'x' makes exactly 300 characters, to show a long value is neither cut on
        // reading nor on writing.
        const QByteArray x300 = "C:\\" + QByteArray(297, 'x');
        // With no file every setting takes its default and the quit writes Defauts.
        QTest::newRow("premier lancement, sans fichier")
            << false << QByteArray()
            << QByteArrayList{".\\html\\repert.htm", "http://", "notepad.exe", ".\\html\\present.htm", "NON"}
            << u"notepad.exe"_s << u".\\html\\present.htm"_s << false << Defauts;
        // Missing fourth and fifth lines read as empty and are written back as two empty CRLF
        // lines.
        QTest::newRow("trois lignes") << true << "a.htm\r\nhttp://ville\r\nvi\r\n"_ba
                                      << QByteArrayList{"a.htm", "http://ville", "vi", "", ""} << u"vi"_s << QString()
                                      << false << "a.htm\r\nhttp://ville\r\nvi\r\n\r\n\r\n"_ba;
        // The box is only ticked for "OUI"; lower-case "oui" leaves it clear, yet the value is
        // kept and written back as it was.
        QTest::newRow("oui en minuscules, gardé")
            << true << "s\r\nv\r\ne\r\np\r\noui\r\n"_ba << QByteArrayList{"s", "v", "e", "p", "oui"} << u"e"_s << u"p"_s
            << false << "s\r\nv\r\ne\r\np\r\noui\r\n"_ba;
        QTest::newRow("OUI") << true << "s\r\nv\r\ne\r\np\r\nOUI\r\n"_ba << QByteArrayList{"s", "v", "e", "p", "OUI"}
                             << u"e"_s << u"p"_s << true << "s\r\nv\r\ne\r\np\r\nOUI\r\n"_ba;
        // Lone CR also ends a line; the rewrite uses CRLF.
        QTest::newRow("fins de ligne CR seules")
            << true << "s\rv\re\rp\rOUI\r"_ba << QByteArrayList{"s", "v", "e", "p", "OUI"} << u"e"_s << u"p"_s << true
            << "s\r\nv\r\ne\r\np\r\nOUI\r\n"_ba;
        // LF alone ends no line: the whole content becomes the first setting, the other four are
        // empty, and the rewrite appends CRLF after each of the five, giving the content followed
        // by five CRLF pairs.
        QTest::newRow("fins de ligne LF seules")
            << true << "s\nv\ne\np\nOUI\n"_ba << QByteArrayList{"s\nv\ne\np\nOUI\n", "", "", "", ""} << QString()
            << QString() << false << "s\nv\ne\np\nOUI\n\r\n\r\n\r\n\r\n\r\n"_ba;
        QTest::newRow("valeur de 300 caractères")
            << true << "s\r\nv\r\n" + x300 + "\r\np\r\nNON\r\n"
            << QByteArrayList{"s", "v", x300, "p", "NON"} << QString::fromLatin1(x300) << u"p"_s << false
            << "s\r\nv\r\n" + x300 + "\r\np\r\nNON\r\n";
        // Lines past the fifth are dropped when the file is rewritten.
        QTest::newRow("lignes après la cinquième")
            << true << "s\r\nv\r\ne\r\np\r\nNON\r\nsix\r\nsept\r\n"_ba << QByteArrayList{"s", "v", "e", "p", "NON"}
            << u"e"_s << u"p"_s << false << "s\r\nv\r\ne\r\np\r\nNON\r\n"_ba;
        // The file is Windows-1252 on every platform: the dialog shows its
        // accents, the program holds them as UTF-8, and they go back as read.
        const QByteArray editeur = "C:\\\xC9"
                                   "diteurs\\\xE9"
                                   "dit.exe";
        const QByteArray projet = ".\\html\\pr\xE9sent.htm";
        // 0xC9 and 0xE9 read as É and é, are held as UTF-8 in Tstade, and are written back as the
        // same single bytes.
        QTest::newRow("octets Windows-1252")
            << true << "s\r\nv\r\n" + editeur + "\r\n" + projet + "\r\nNON\r\n"
            << QByteArrayList{"s", "v", u"C:\\Éditeurs\\édit.exe"_s.toUtf8(), u".\\html\\présent.htm"_s.toUtf8(), "NON"}
            << u"C:\\Éditeurs\\édit.exe"_s << u".\\html\\présent.htm"_s << false
            << "s\r\nv\r\n" + editeur + "\r\n" + projet + "\r\nNON\r\n";
    }
    void parametres()
    {
        QFETCH(bool, fichier);
        QFETCH(QByteArray, contenu);
        QFETCH(QByteArrayList, lus);
        QFETCH(QString, boiteEditeur);
        QFETCH(QString, boitePresent);
        QFETCH(bool, coche);
        QFETCH(QByteArray, ecrit);

        // Without a file, start-up falls back to the defaults.
        if (fichier)
            Ecrit(u"TLDAT.TXT"_s, contenu);
        // The dialog is filled during start-up, since its boxes already hold the settings before
        // it is shown.
        Demarre();
        QCOMPARE(stade->FichierSource, Octets(lus[0]));
        QCOMPARE(stade->SiteVille, Octets(lus[1]));
        QCOMPARE(stade->Editeur, Octets(lus[2]));
        QCOMPARE(stade->Projet, Octets(lus[3]));
        QCOMPARE(stade->UtiliseEditeur, Octets(lus[4]));
        QCOMPARE(Enfant<QLineEdit>(&programme->Outils(), u"Editeur"_s)->text(), boiteEditeur);
        QCOMPARE(Enfant<QLineEdit>(&programme->Outils(), u"Present"_s)->text(), boitePresent);
        QCOMPARE(Enfant<QCheckBox>(&programme->Outils(), u"CheckBox1"_s)->isChecked(), coche);
        // Filling the dialog changed no setting.
        QCOMPARE(stade->Editeur, Octets(lus[2]));
        QCOMPARE(stade->Projet, Octets(lus[3]));
        QCOMPARE(stade->UtiliseEditeur, Octets(lus[4]));

        // "Non" on the quit box: the settings file is written anyway, the program does not end and
        // the launcher stays.
        RepondQuitter(false);
        Clique(Lanceur(), u"PixigneQuitter"_s);
        QCOMPARE(modalVu, u"QuitterBox"_s);
        QCOMPARE(Lit(u"TLDAT.TXT"_s), ecrit);
        QCOMPARE(fins, 0);
        QVERIFY(Lanceur()->isVisible());
    }

    // The platform's own dialogs and buttons speak French, as the program does.
    void dialoguesEnFrancais()
    {
        // PrepareApplication sets the run's locale; this checks its language is French.
        QCOMPARE(QLocale().language(), QLocale::French);
        QDialogButtonBox boutons(QDialogButtonBox::Open | QDialogButtonBox::Save | QDialogButtonBox::Cancel);
        // The & mnemonic marker is stripped before comparing the button captions.
        QCOMPARE(boutons.button(QDialogButtonBox::Open)->text().remove(u'&'), u"Ouvrir"_s);
        QCOMPARE(boutons.button(QDialogButtonBox::Save)->text().remove(u'&'), u"Enregistrer"_s);
        QCOMPARE(boutons.button(QDialogButtonBox::Cancel)->text().remove(u'&'), u"Annuler"_s);
        QFileDialog dialogue;
        // Qt's own file dialog, so the child labelled fileTypeLabel exists to be read.
        dialogue.setOption(QFileDialog::DontUseNativeDialog);
        const QLabel* types = dialogue.findChild<QLabel*>(u"fileTypeLabel"_s);
        QVERIFY(types);
        QCOMPARE(types->text(), u"Fichiers de type :"_s);
    }

    // The launcher comes first: the page the settings name is read at start,
    // before any other window is made; only the launcher shows. The editor,
    // made when first shown, shows that read as if it had made it itself.
    void ordreDeDemarrage()
    {
        QVERIFY(QDir(dossier->Dossier()).mkpath(u"pages"_s));
        QVERIFY(QFile::copy(QStringLiteral(TESSALINE_PAQUET "/html/repert.htm"), Chemin(u"pages/annuaire.htm"_s)));
        // The source page is in a folder of its own, written with a backslash, so start-up must
        // resolve it against the application directory.
        Ecrit(u"TLDAT.TXT"_s, "pages\\annuaire.htm\r\nhttp://\r\nnotepad.exe\r\np\r\nNON\r\n"_ba);
        // A delay of 1 is set before start, to show start-up sets the normal delay itself.
        infobulles::FixeDelai(1);
        Demarre();
        QCOMPARE(stade->RepertoireAppli, QDir::currentPath().toStdString());
        // The shipped repert.htm copied here holds 22 cards; reading starts on card 1.
        QCOMPARE(stade->NbFiches, 22);
        QCOMPARE(stade->FicheCourante, 1);
        QCOMPARE(infobulles::Delai(), infobulles::DelaiNormal);
        QVERIFY(Lanceur()->isVisible());
        // Only these three exist after start; the editor and the other windows are made later.
        QCOMPARE(QApplication::topLevelWidgets().size(), 3); // launcher, quit box, message box
        for (QWidget* w :
             std::initializer_list<QWidget*>{&programme->Quitter, &programme->Infobox, &programme->Editeur(),
                                             &programme->Apropos(), &programme->Presentation(), &programme->Pasapas(),
                                             &programme->Pedago(), &programme->Outils(), &programme->Aide()})
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));

        // The same page read by a document of its own, shown at once.
        Tstade autre;
        autre.FichierSource = stade->FichierSource;
        TDocument document(autre);
        document.LitAuDemarrage();
        // A second editor built from an independent reading of the same page; the real editor,
        // made on the click below, must show exactly what this one shows.
        TCadreGeneral lu(document, programme->Infobox, programme->Quitter);
        Clique(Lanceur(), u"PixigneRepertoire"_s);
        TCadreGeneral* editeur = &programme->Editeur();
        QVERIFY(editeur->isVisible());
        for (const QString& nom : {u"EditIntitule"_s, u"EditTelephone"_s, u"EditSiteWeb"_s})
            QCOMPARE(Enfant<QLineEdit>(editeur, nom)->text(), Enfant<QLineEdit>(&lu, nom)->text());
        for (const QString& nom : {u"Compteur"_s, u"LabelSource"_s})
            QCOMPARE(Enfant<QLabel>(editeur, nom)->text(), Enfant<QLabel>(&lu, nom)->text());
        const auto* liste = Enfant<QComboBox>(editeur, u"ComboBoxRubriques"_s);
        const auto* listeLue = Enfant<QComboBox>(&lu, u"ComboBoxRubriques"_s);
        QVERIFY(liste->count() > 1);
        QCOMPARE(liste->count(), listeLue->count());
        for (int i = 0; i < liste->count(); ++i)
            QCOMPARE(liste->itemData(i), listeLue->itemData(i));
        QCOMPARE(liste->currentIndex(), listeLue->currentIndex());
        // The navigation and save buttons are placed from the data, so their x positions must
        // agree too.
        for (const QString& nom : {u"PixigneDebut"_s, u"PixigneFin"_s, u"PixigneEnregistre"_s})
            QCOMPARE(Enfant<TPixigne>(editeur, nom)->x(), Enfant<TPixigne>(&lu, nom)->x());
        // Filling the editor from the start-up reading must not mark it modified.
        QVERIFY(!editeur->Modifie());
    }

    // A page of more than 1000 cards is told at start, before the launcher
    // shows, as when the editor was made at start; the editor made later holds
    // the first 1000.
    void pageTropLongueAuDemarrage()
    {
        std::string cartes;
        // 1001 cards, one past the limit; only the first is given "R".
        for (int i = 1; i <= 1001; ++i)
            cartes += pages::Carte(i == 1 ? "R" : "", "Fiche " + std::to_string(i));
        Ecrit(u"annuaire.htm"_s, QByteArray::fromStdString(pages::Page(cartes)));
        Ecrit(u"TLDAT.TXT"_s, "annuaire.htm\r\nhttp://\r\nnotepad.exe\r\np\r\nNON\r\n"_ba);
        // Answers the message box that start-up raises for the overlong page.
        boites::ReponseSuivante(true);
        Demarre();
        // The message names the file, and it came before the launcher was shown.
        QCOMPARE(boites::DernierTexte(), boites::AvecChemin(messages::FichesNonChargees, "annuaire.htm"));
        QCOMPARE(stade->NbFiches, 1000);
        // Still three top-level windows: telling the overflow did not make the editor.
        QCOMPARE(QApplication::topLevelWidgets().size(), 3);
        // The editor made now holds the first 1000 cards, the counter showing 1/1000.
        Clique(Lanceur(), u"PixigneRepertoire"_s);
        QCOMPARE(Enfant<QLabel>(&programme->Editeur(), u"Compteur"_s)->text(), u"1/1000"_s);
    }

    // Splitting a path into folder and name, seen by the external editor.
    void decoupage_data()
    {
        QTest::addColumn<QByteArray>("valeur");
        QTest::addColumn<QByteArray>("repertoire");
        QTest::addColumn<QByteArray>("nom");
        // The split is at a backslash: ".\\html\\present.htm" gives folder ".\\html\\" with its
        // separator kept, and name "present.htm".
        QTest::newRow("dossier relatif") << ".\\html\\present.htm"_ba
                                         << ".\\html\\"_ba
                                         << "present.htm"_ba;
        QTest::newRow("sans séparateur") << "present.htm"_ba
                                         << ""_ba
                                         << "present.htm"_ba;
        // A trailing backslash is not a split point: "C:\\Sites\\" splits at the backslash before
        // it into "C:\\" and "Sites\\".
        QTest::newRow("séparateur final") << "C:\\Sites\\"_ba
                                          << "C:\\"_ba
                                          << "Sites\\"_ba;
        // With only the trailing backslash there is no folder, and the whole value is the name.
        QTest::newRow("seul séparateur à la fin") << "Sites\\"_ba
                                                  << ""_ba
                                                  << "Sites\\"_ba;
        QTest::newRow("vide") << ""_ba
                              << ""_ba
                              << ""_ba;
    }
    void decoupage()
    {
        QFETCH(QByteArray, valeur);
        QFETCH(QByteArray, repertoire);
        QFETCH(QByteArray, nom);
        // The same value is used as source page and project, and "OUI" sends the directory button
        // to the external editor too, so both buttons must split it the same way.
        Ecrit(u"TLDAT.TXT"_s, valeur + "\r\nhttp://\r\nvi.exe\r\n" + valeur + "\r\nOUI\r\n");
        Demarre();
        Clique(Lanceur(), u"PixigneProjet"_s);
        Clique(Lanceur(), u"PixigneRepertoire"_s);
        // 2u because demandes is a std::vector and size() is unsigned.
        QCOMPARE(demandes.size(), 2u);
        for (const auto& d : demandes) {
            QCOMPARE(d.cible, std::string("vi.exe"));
            QCOMPARE(d.parametres, Octets(nom));
            QCOMPARE(d.repertoire, Octets(repertoire));
            QCOMPARE(d.commande, SW_SHOWNORMAL_);
        }
        // Both requests went outside; the built-in editor was never shown.
        QVERIFY(!programme->Editeur().isVisible());
    }

    // Only "OUI" exactly hands the directory page to the external editor.
    void choixDeLEditeur_data()
    {
        QTest::addColumn<QByteArray>("utilise");
        QTest::addColumn<bool>("externe");
        QTest::newRow("OUI") << "OUI"_ba << true;
        QTest::newRow("oui") << "oui"_ba << false;
        QTest::newRow("vide") << ""_ba << false;
        QTest::newRow("NON") << "NON"_ba << false;
        // A trailing space makes it no longer exact, so the built-in editor opens.
        QTest::newRow("OUI et une espace") << "OUI "_ba << false;
    }
    void choixDeLEditeur()
    {
        QFETCH(QByteArray, utilise);
        QFETCH(bool, externe);
        // Project is "p", so the request seen below comes from splitting the source page
        // ".\\html\\repert.htm".
        Ecrit(u"TLDAT.TXT"_s, ".\\html\\repert.htm\r\nhttp://\r\nvi.exe\r\np\r\n" + utilise + "\r\n");
        Demarre();
        Clique(Lanceur(), u"PixigneRepertoire"_s);
        QCOMPARE(programme->Editeur().isVisible(), !externe);
        QCOMPARE(demandes.size(), externe ? 1u : 0u);
        if (externe) {
            QCOMPARE(demandes[0].cible, std::string("vi.exe"));
            QCOMPARE(demandes[0].parametres, std::string("repert.htm"));
            QCOMPARE(demandes[0].repertoire, std::string(".\\html\\"));
        }
        // Choosing the editor only reads the setting; it is unchanged.
        QCOMPARE(stade->UtiliseEditeur, Octets(utilise));
    }

    // The other menu and bottom-row commands that go through the shell.
    void lancements_data()
    {
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<QByteArray>("cible");
        // "*" in expectations stands for the current directory, substituted in lancements.
        QTest::addColumn<QByteArray>("repertoire"); // "*": the application directory
        QTest::addColumn<int>("commande");
        QTest::newRow("documentation") << u"PixigneDocumentation"_s << "general.htm"_ba
                                       << "*\\doc"_ba << SW_SHOW_;
        // The product site opens maximised, with no directory.
        QTest::newRow("site du produit") << u"PixigneTessaline"_s << QByteArray(AdresseTessaline) << ""_ba
                                         << SW_SHOWMAXIMIZED_;
        QTest::newRow("programme du fabricant") << u"PixigneSorbane"_s << "sorbane.exe"_ba
                                                << "*"_ba << SW_SHOWNORMAL_;
    }
    void lancements()
    {
        QFETCH(QString, bouton);
        QFETCH(QByteArray, cible);
        QFETCH(QByteArray, repertoire);
        QFETCH(int, commande);
        Demarre();
        Clique(Lanceur(), bouton);
        QCOMPARE(demandes.size(), 1u);
        QCOMPARE(demandes[0].cible, Octets(cible));
        QCOMPARE(demandes[0].parametres, std::string());
        // QByteArray::replace works in place, so repertoire itself gets the current directory in
        // local 8-bit form.
        QCOMPARE(demandes[0].repertoire, Octets(repertoire.replace('*', QDir::currentPath().toLocal8Bit())));
        QCOMPARE(demandes[0].commande, commande);
    }

    // The windows the launcher opens: beside it, or modal; made on the first
    // click, the same one after.
    void fenetres_data()
    {
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<QString>("fenetre");
        QTest::addColumn<bool>("modale");
        QTest::newRow("présentation") << u"PixignePresentation"_s << u"Presentation"_s << false;
        QTest::newRow("pas à pas") << u"PixignePasapas"_s << u"Pasapas"_s << false;
        QTest::newRow("projet pédagogique") << u"PixignePedagogique"_s << u"ProjetPedago"_s << false;
        QTest::newRow("éditeur") << u"PixigneRepertoire"_s << u"CadreGeneral"_s << false;
        QTest::newRow("boîte à outils") << u"PixigneOutils"_s << u"Boite_present"_s << true;
        QTest::newRow("aide") << u"PixigneAide"_s << u"Form1"_s << true;
        QTest::newRow("à propos") << u"PixigneLogo"_s << u"OKBottomDlgLogo"_s << true;
    }
    void fenetres()
    {
        QFETCH(QString, bouton);
        QFETCH(QString, fenetre);
        QFETCH(bool, modale);
        Demarre();
        // Looks up the window by object name among all top-level widgets; null while it does not
        // exist yet.
        const auto trouve = [&fenetre] {
            QWidget* trouvee = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == fenetre)
                    trouvee = w;
            return trouvee;
        };
        // The window does not exist before the first click.
        QVERIFY(!trouve());
        const qsizetype avant = QApplication::topLevelWidgets().size();
        QWidget* premiere = nullptr;
        // Two clicks: the first makes the window, the second must reuse the same widget.
        for (int fois = 0; fois < 2; ++fois) {
            QWidget* vue = nullptr;
            if (modale)
                outillage::surProchainModal([&vue](QWidget* m) {
                    vue = m;
                    m->close();
                });
            Clique(Lanceur(), bouton);
            QWidget* attendue = trouve();
            QVERIFY(attendue);
            if (fois == 0)
                premiere = attendue;
            QCOMPARE(attendue, premiere);
            if (modale) {
                // Retries until the modal handler has run.
                QTRY_VERIFY(vue);
                QCOMPARE(vue, attendue);
                // A modal window is hidden again after being closed; a non-modal one stays shown
                // beside the launcher.
                QVERIFY(!attendue->isVisible());
            } else {
                QVERIFY(attendue->isVisible());
            }
        }
        // Exactly one new top-level window, made on the first click.
        QCOMPARE(QApplication::topLevelWidgets().size(), avant + 1);
        // None of these windows goes through the shell.
        QVERIFY(demandes.empty());
    }

    // Shown again, the editor is as it was left: the page is not read again.
    void editeurMontreSansRelire()
    {
        CopiePaquet();
        Demarre();
        Clique(Lanceur(), u"PixigneRepertoire"_s);
        // Moves to card 2 so a rereading, which would start again at card 1, would show.
        Clique(&programme->Editeur(), u"PixigneSuivant"_s);
        QCOMPARE(stade->FicheCourante, 2);
        programme->Editeur().close();
        QVERIFY(!programme->Editeur().isVisible());
        // The page is deleted, so showing the editor again cannot depend on reading it.
        QVERIFY(QFile::remove(Chemin(u"html/repert.htm"_s)));
        Clique(Lanceur(), u"PixigneRepertoire"_s);
        QVERIFY(programme->Editeur().isVisible());
        QCOMPARE(stade->FicheCourante, 2);
        QCOMPARE(stade->NbFiches, 22);
        // The counter still shows card 2 of 22.
        QCOMPARE(Enfant<QLabel>(&programme->Editeur(), u"Compteur"_s)->text(), u"2/22"_s);
    }

    // Quitting from the launcher: the settings written first, the tooltip delay
    // short while the box is open; "Oui" ends the program, after asking what to
    // do with the editor's unsaved changes; "Non" keeps everything.
    void quitterDuLanceur_data()
    {
        QTest::addColumn<bool>("modifie");
        QTest::addColumn<QStringList>("boutons");
        QTest::addColumn<int>("finAttendue");
        QTest::addColumn<bool>("sauvee");
        // "Non" ends nothing and saves nothing; the editor's changes stay pending.
        QTest::newRow("Non") << true << QStringList{u"PixigneAnnule"_s} << 0 << false;
        QTest::newRow("Oui sans modification") << false << QStringList{u"PixigneOK"_s} << 1 << false;
        QTest::newRow("Oui, enregistrer") << true << QStringList{u"PixigneOK"_s, u"PixigneEnregistrer"_s} << 1 << true;
        QTest::newRow("Oui, ne pas enregistrer")
            << true << QStringList{u"PixigneOK"_s, u"PixigneAbandonner"_s} << 1 << false;
        // "Oui" then cancel on the save question also ends nothing.
        QTest::newRow("Oui, annuler") << true << QStringList{u"PixigneOK"_s, u"PixigneAnnule"_s} << 0 << false;
    }
    void quitterDuLanceur()
    {
        QFETCH(bool, modifie);
        QFETCH(QStringList, boutons);
        QFETCH(int, finAttendue);
        QFETCH(bool, sauvee);
        CopiePaquet();
        const QByteArray page = Lit(u"html/repert.htm"_s);
        Demarre();
        Clique(Lanceur(), u"PixigneRepertoire"_s);
        // Typing in the telephone box makes the editor modified; without it no save question
        // comes.
        if (modifie)
            QTest::keyClicks(Enfant<QLineEdit>(&programme->Editeur(), u"EditTelephone"_s), u"99"_s);
        // Read after typing, so it includes the appended "99"; the editor shows card 1, which is
        // Fiches[1].
        const QByteArray telephone = QByteArray::fromStdString(stade->Fiches[1].Telephone);
        stade->QuitteEditeur = true; // cleared by the launcher before it asks
        // The delay is normal before the question, short during it and normal again after.
        QCOMPARE(infobulles::Delai(), infobulles::DelaiNormal);

        boitesVues.clear();
        delaiVu = 0;
        Repond(boutons);
        Clique(Lanceur(), u"PixigneQuitter"_s);
        // The quit box first, then one SauverBox for each further button given.
        QCOMPARE(boitesVues, QStringList{u"QuitterBox"_s} + QStringList(boutons.size() - 1, u"SauverBox"_s));
        QCOMPARE(delaiVu, infobulles::DelaiCourt);
        QCOMPARE(infobulles::Delai(), infobulles::DelaiNormal);
        QCOMPARE(fins, finAttendue);
        QVERIFY(!stade->QuitteEditeur);
        // The settings file is written with the defaults whatever the answer.
        QCOMPARE(Lit(u"TLDAT.TXT"_s), Defauts);
        if (sauvee) {
            QVERIFY(telephone.endsWith("99"));
            // The page now holds the telephone between its <!t> and <!.> markers, and the editor
            // is no longer modified.
            QVERIFY(Lit(u"html/repert.htm"_s).contains("<!t>" + telephone + "<!.>"));
            QVERIFY(!programme->Editeur().Modifie());
        } else {
            QCOMPARE(Lit(u"html/repert.htm"_s), page);
            // Not saved: the page is byte for byte as copied, and no temp.htm is left behind.
            QVERIFY(!QFile::exists(Chemin(u"temp.htm"_s)));
        }
        if (finAttendue == 0) {
            QVERIFY(Lanceur()->isVisible());
            QVERIFY(programme->Editeur().isVisible());
            // When the program stays, the card and the editor still carry the change.
            QVERIFY(stade->Fiches[1].ModifTelephone);
            QVERIFY(programme->Editeur().Modifie());
        }
    }

    // The close box ends the program at once: a setting changed in the dialog
    // is not written, and the next start reads the file as it was.
    void caseDeFermeture()
    {
        const QByteArray avant = "s\r\nv\r\nvi.exe\r\np\r\nNON\r\n"_ba;
        Ecrit(u"TLDAT.TXT"_s, avant);
        Demarre();
        outillage::surProchainModal([](QWidget* boite) {
            // Types into the dialog's editor box, then closes the dialog with its own button.
            QTest::keyClicks(Enfant<QLineEdit>(boite, u"Editeur"_s), u"m"_s);
            Clique(boite, u"PixigneQuitteBoiteAOutil"_s);
        });
        Clique(Lanceur(), u"PixigneOutils"_s);
        // The dialog's edit reached the setting at once, before any write.
        QCOMPARE(stade->Editeur, std::string("vi.exem"));
        QVERIFY(!programme->Outils().isVisible());

        // The window's close box ends the program without writing TLDAT.TXT.
        Lanceur()->close();
        QCOMPARE(fins, 1);
        QCOMPARE(Lit(u"TLDAT.TXT"_s), avant);
        // A new start reads "vi.exe" again, proving the file was never rewritten.
        Demarre();
        QCOMPARE(stade->Editeur, std::string("vi.exe"));
    }

    // With unsaved changes in the editor, the close box asks first.
    void caseDeFermetureAvecModifications_data()
    {
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<int>("finAttendue");
        QTest::addColumn<bool>("sauvee");
        QTest::newRow("enregistrer") << u"PixigneEnregistrer"_s << 1 << true;
        QTest::newRow("ne pas enregistrer") << u"PixigneAbandonner"_s << 1 << false;
        QTest::newRow("annuler") << u"PixigneAnnule"_s << 0 << false;
    }
    void caseDeFermetureAvecModifications()
    {
        QFETCH(QString, bouton);
        QFETCH(int, finAttendue);
        QFETCH(bool, sauvee);
        CopiePaquet();
        const QByteArray page = Lit(u"html/repert.htm"_s);
        Demarre();
        Clique(Lanceur(), u"PixigneRepertoire"_s);
        // The fax box is changed here, another field than the launcher test, so the check covers
        // more than the telephone.
        QTest::keyClicks(Enfant<QLineEdit>(&programme->Editeur(), u"EditFax"_s), u"42"_s);
        const QByteArray fax = QByteArray::fromStdString(stade->Fiches[1].Fax);
        QVERIFY(fax.endsWith("42"));
        boitesVues.clear();
        Repond({bouton});
        // close() reports whether the window accepted closing; "annuler" keeps it open.
        const bool ferme = Lanceur()->close();
        QCOMPARE(boitesVues, QStringList{u"SauverBox"_s});
        QCOMPARE(fins, finAttendue);
        QCOMPARE(ferme, finAttendue == 1);
        QCOMPARE(Lanceur()->isVisible(), finAttendue == 0);
        // The page holds the fax only when saved; otherwise it is unchanged byte for byte.
        QCOMPARE(Lit(u"html/repert.htm"_s).contains("<!f>" + fax + "<!.>"), sauvee);
        if (!sauvee)
            QCOMPARE(Lit(u"html/repert.htm"_s), page);
        QCOMPARE(programme->Editeur().Modifie(), !sauvee);
        // The close box writes no settings file at all, whatever the answer.
        QVERIFY(!QFile::exists(Chemin(u"TLDAT.TXT"_s)));
    }

    // A settings file that cannot be written: nothing is said, the program goes on.
    void parametresNonEcrits()
    {
        // A directory named TLDAT.TXT makes reading and writing that file fail.
        QVERIFY(QDir(dossier->Dossier()).mkdir(u"TLDAT.TXT"_s));
        Demarre();
        // Reading failed, so the defaults apply.
        QCOMPARE(stade->Editeur, std::string("notepad.exe"));
        RepondQuitter(false);
        Clique(Lanceur(), u"PixigneQuitter"_s);
        // The first modal box was the quit box: no error box came when writing failed.
        QCOMPARE(modalVu, u"QuitterBox"_s);
        QCOMPARE(fins, 0);
        QVERIFY(Lanceur()->isVisible());
        // The directory is left in place.
        QVERIFY(QFileInfo(Chemin(u"TLDAT.TXT"_s)).isDir());
    }

    // Quitting the editor with unsaved changes: the message, then the quit box;
    // "Oui" only leaves the editor, "Non" keeps it open.
    void quitterDeLEditeur_data()
    {
        QTest::addColumn<bool>("oui");
        QTest::newRow("Oui") << true;
        QTest::newRow("Non") << false;
    }
    void quitterDeLEditeur()
    {
        QFETCH(bool, oui);
        CopiePaquet();
        const QByteArray page = Lit(u"html/repert.htm"_s);
        Demarre();
        Clique(Lanceur(), u"PixigneRepertoire"_s);
        QTest::keyClicks(Enfant<QLineEdit>(&programme->Editeur(), u"EditTelephone"_s), u"99"_s);

        QString message;
        // The infobox comes first; while it is open the quit box handler is registered, since
        // clicking OK raises the quit box at once.
        outillage::surProchainModal([&](QWidget* infobox) {
            message = Enfant<QLabel>(infobox, u"infotexte"_s)->text();
            RepondQuitter(oui);
            Clique(infobox, u"OKPixigne"_s);
        });
        Clique(&programme->Editeur(), u"PixigneQuitter"_s);
        QCOMPARE(message, u"Votre fichier n'est pas sauvegardé !"_s);
        QCOMPARE(modalVu, u"QuitterBox"_s);
        QCOMPARE(fins, 0);
        // "Oui" hides the editor, "Non" keeps it shown; the program never ends.
        QCOMPARE(programme->Editeur().isVisible(), !oui);
        // After "Oui" the flag is false, after "Non" it stays true.
        QCOMPARE(stade->QuitteEditeur, !oui);
        QVERIFY(Lanceur()->isVisible());
        // Quitting the editor does not save: the page is unchanged.
        QCOMPARE(Lit(u"html/repert.htm"_s), page);
        QCOMPARE(infobulles::Delai(), infobulles::DelaiNormal);
    }

    // Every edit of the dialog is in its setting at once; only a click on the
    // box itself changes UtiliseEditeur.
    void boiteAOutils()
    {
        // Lower-case "oui" leaves the box unticked although it is kept as read.
        Ecrit(u"TLDAT.TXT"_s, "s\r\nv\r\nvi\r\np\r\noui\r\n"_ba);
        Demarre();
        TBoite_present* boite = &programme->Outils();
        boite->show();
        auto* editeur = Enfant<QLineEdit>(boite, u"Editeur"_s);
        auto* present = Enfant<QLineEdit>(boite, u"Present"_s);
        auto* coche = Enfant<QCheckBox>(boite, u"CheckBox1"_s);

        // One key typed into the editor box already changes the setting: "vi" becomes "vim".
        QTest::keyClicks(editeur, u"m"_s);
        QCOMPARE(stade->Editeur, std::string("vim"));
        // The project box holds "p"; one backspace empties both the box and the setting.
        QTest::keyClick(present, Qt::Key_Backspace);
        QCOMPARE(stade->Projet, std::string());
        QTest::keyClicks(present, u"x.htm"_s);
        QCOMPARE(stade->Projet, std::string("x.htm"));

        // Clicking the caption beside the box does not tick it and leaves "oui" as it was.
        QTest::mouseClick(Enfant<QLabel>(boite, u"Label6"_s), Qt::LeftButton);
        QCOMPARE(stade->UtiliseEditeur, std::string("oui"));
        // The first click ticks the box and writes "OUI", replacing the lower-case value.
        QTest::mouseClick(coche, Qt::LeftButton, {}, coche->rect().center());
        QVERIFY(coche->isChecked());
        QCOMPARE(stade->UtiliseEditeur, std::string("OUI"));
        // The second click clears it and writes "NON".
        QTest::mouseClick(coche, Qt::LeftButton, {}, coche->rect().center());
        QCOMPARE(stade->UtiliseEditeur, std::string("NON"));

        // The test button opens the project page as typed, with no directory.
        Clique(boite, u"PixigneTest"_s);
        QCOMPARE(demandes.size(), 1u);
        QCOMPARE(demandes[0].cible, std::string("x.htm"));
        QCOMPARE(demandes[0].parametres, std::string());
        QCOMPARE(demandes[0].repertoire, std::string());
        QCOMPARE(demandes[0].commande, SW_SHOWNORMAL_);

        Clique(boite, u"PixigneQuitteBoiteAOutil"_s);
        QVERIFY(!boite->isVisible());
        // Closing only hides: the boxes keep what they hold.
        QCOMPARE(editeur->text(), u"vim"_s);
    }

    // The two searches: a confirmed choice goes into the box and the setting;
    // a cancelled or empty one changes nothing.
    void recherches_data()
    {
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<bool>("annule");
        QTest::addColumn<QString>("reponse");
        QTest::addColumn<bool>("change");
        for (const auto& [bouton, saisie] :
             {std::pair{u"PixigneCherche1"_s, u"Editeur"_s}, std::pair{u"PixigneCherche2"_s, u"Present"_s}}) {
            // For each box, three rows: a chosen file containing a space, a cancelled dialog and a
            // confirmed empty name.
            QTest::addRow("%s, choisi", qPrintable(saisie))
                << bouton << saisie << false << u"/opt/outils/vu fichier"_s << true;
            QTest::addRow("%s, annulé", qPrintable(saisie)) << bouton << saisie << true << QString() << false;
            QTest::addRow("%s, nom vide", qPrintable(saisie)) << bouton << saisie << false << QString() << false;
        }
    }
    void recherches()
    {
        QFETCH(QString, bouton);
        QFETCH(QString, saisie);
        QFETCH(bool, annule);
        QFETCH(QString, reponse);
        QFETCH(bool, change);
        Demarre();
        // A reference to the setting bound to the box under test, compared after the click.
        std::string& reglage = saisie == u"Editeur"_s ? stade->Editeur : stade->Projet;
        const std::string avant = reglage;
        const QString texteAvant = Enfant<QLineEdit>(&programme->Outils(), saisie)->text();
        // Queues the answer of the next file dialog; nullopt stands for cancelling.
        dialogues::ProchainFichier(annule ? std::nullopt : std::optional<QString>(reponse));
        Clique(&programme->Outils(), bouton);
        // A chosen path is shown with the platform's separators; otherwise the box keeps its
        // former text.
        const QString attendu = change ? QDir::toNativeSeparators(reponse) : texteAvant;
        QCOMPARE(Enfant<QLineEdit>(&programme->Outils(), saisie)->text(), attendu);
        // The setting takes the box's text in local encoding, or stays as it was.
        QCOMPARE(reglage, change ? texte::VersLocal(attendu) : avant);
    }

    // Places, sizes, colours and captions of the two windows.
    void dispositionDuLanceur()
    {
        Demarre();
        TBienvenue* l = Lanceur();
        QCOMPARE(l->windowTitle(), u"Tessaline v. 1.0"_s);
        QCOMPARE(l->size(), QSize(331, 346));
        // Equal minimum and maximum sizes fix the window's size.
        QCOMPARE(l->minimumSize(), l->maximumSize());
        QCOMPARE(l->pos(), QPoint(261, 117));
        QVERIFY(l->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(l->windowFlags() & Qt::WindowCloseButtonHint);
        // Minimise and close only; no maximise button.
        QVERIFY(!(l->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(l->palette().color(QPalette::Window), QColor(Qt::red));

        QLabel* titre = Enfant<QLabel>(l, u"Titre"_s);
        QCOMPARE(titre->text(), u"Tessaline"_s);
        QCOMPARE(titre->pos(), QPoint(88, 16));
        QCOMPARE(titre->font().family(), u"Comic Sans MS"_s);
        QVERIFY(titre->font().bold());
        QCOMPARE(titre->font().pointSize(), 24);
        QCOMPARE(titre->palette().color(QPalette::WindowText), QColor(Qt::yellow));
        QCOMPARE(Enfant<QLabel>(l, u"Logo"_s)->geometry(), QRect(8, 8, 34, 35));

        struct Bouton {
            const char* nom;
            QRect place;
            const char* hint;
            Qt::CursorShape curseur;
        };
        // Each launcher button with its place, tooltip, cursor shape; the checks also require both
        // its up and down pictures.
        const Bouton boutons[] = {
            {"PixignePresentation", {40, 72, 250, 20}, "", Qt::PointingHandCursor},
            {"PixignePasapas", {40, 104, 250, 20}, "", Qt::PointingHandCursor},
            {"PixigneDocumentation", {40, 136, 250, 20}, "", Qt::PointingHandCursor},
            {"PixigneProjet", {42, 168, 250, 20}, "", Qt::PointingHandCursor},
            {"PixigneRepertoire", {40, 200, 250, 20}, "", Qt::PointingHandCursor},
            {"PixigneTessaline", {40, 232, 250, 20}, "", Qt::PointingHandCursor},
            {"PixignePedagogique", {40, 264, 250, 20}, "", Qt::PointingHandCursor},
            {"PixigneSorbane", {0, 310, 98, 36}, "A propos de Sorbane", Qt::PointingHandCursor},
            {"PixigneQuitter", {98, 310, 36, 36}, "Quitter", Qt::PointingHandCursor},
            {"PixigneOutils", {134, 310, 63, 36}, "La boîte à outils", Qt::PointingHandCursor},
            {"PixigneAide", {197, 310, 36, 36}, "L'aide", Qt::WhatsThisCursor},
            {"PixigneLogo", {233, 310, 98, 36}, "A propos de Tessaline", Qt::PointingHandCursor},
        };
        for (const Bouton& b : boutons) {
            auto* p = Enfant<TPixigne>(l, QString::fromLatin1(b.nom));
            // QVERIFY2 names the button whose place differs.
            QVERIFY2(p->geometry() == b.place, b.nom);
            QCOMPARE(p->toolTip(), QString::fromUtf8(b.hint));
            QCOMPARE(p->cursor().shape(), b.curseur);
            QVERIFY2(!p->BitmapUp().isNull() && !p->BitmapDown().isNull(), b.nom);
        }
    }

    void dispositionDeLaBoiteAOutils()
    {
        Demarre();
        TBoite_present* b = &programme->Outils();
        // The caption is padded with 24 spaces in front.
        QCOMPARE(b->windowTitle(), QString(24, u' ') + u"Boîte à outils"_s);
        // The size derives from a 281 by 175 client area through habillage::ClientDeFenetre.
        QCOMPARE(b->size(), habillage::ClientDeFenetre(281, 175));
        QCOMPARE(b->pos(), QPoint(295, 203));
        // The dialog has no system menu and no close box; its own button is the way out.
        QVERIFY(!(b->windowFlags() & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)));
        QCOMPARE(b->palette().color(QPalette::Window), QColor(Qt::yellow));
        const std::pair<const char*, QRect> places[] = {
            {"PixigneCherche1", {184, 5, 15, 16}},
            {"Editeur", {8, 24, 257, 21}},
            {"CheckBox1", {8, 54, 17, 17}},
            {"PixigneCherche2", {136, 77, 15, 16}},
            {"Present", {8, 96, 209, 21}},
            {"PixigneTest", {64, 125, 15, 16}},
            {"PixigneQuitteBoiteAOutil", {230, 101, 36, 36}},
        };
        for (const auto& [nom, place] : places)
            QVERIFY2(Enfant<QWidget>(b, QString::fromLatin1(nom))->geometry() == place, nom);
        // Each label's position, text and whether it is underlined.
        const std::tuple<const char*, QPoint, const char*, bool> etiquettes[] = {
            {"Label1", {8, 8}, "Editeur de pages", true},
            {"Label3", {208, 8}, "Rechercher", true},
            {"Label6", {24, 56}, "Utiliser cet éditeur pour le répertoire d'adresses", false},
            {"Label2", {8, 80}, "Nom de la page", true},
            {"Label4", {160, 80}, "Rechercher", true},
            {"Label5", {96, 128}, "Tester le projet", true},
        };
        for (const auto& [nom, place, texte, souligne] : etiquettes) {
            auto* e = Enfant<QLabel>(b, QString::fromLatin1(nom));
            QCOMPARE(e->pos(), place);
            QCOMPARE(e->text(), QString::fromUtf8(texte));
            QCOMPARE(e->font().underline(), souligne);
        }
        // The tick box has no caption; Label6 beside it carries the text, and clicking that label
        // does not tick it.
        QVERIFY(Enfant<QCheckBox>(b, u"CheckBox1"_s)->text().isEmpty());
        // The dialog's buttons carry no tooltips, unlike the launcher's.
        for (TPixigne* p : b->findChildren<TPixigne*>())
            QVERIFY(p->toolTip().isEmpty());
    }

#ifndef TESSALINE_RESEAU
    // Built without the network part, "Publier le site…" of the launcher and
    // of the editor says that publishing is not in this version, and opens
    // no window.
    void publicationAbsente()
    {
        Demarre();
        // The same action is tried in the launcher and in the editor.
        for (QWidget* fenetre : {static_cast<QWidget*>(Lanceur()), static_cast<QWidget*>(&programme->Editeur())}) {
            const auto fenetres = QApplication::topLevelWidgets().size();
            // Forgets the last message, so DernierTexte can only hold the one this trigger raises.
            boites::Oublie();
            boites::ReponseSuivante(true);
            auto* action = fenetre->findChild<QAction*>(u"ActionPublier"_s);
            QVERIFY(action);
            action->trigger();
            QCOMPARE(boites::DernierTexte(), QString::fromUtf8(messages::PublicationSansReseau));
            // No window was opened by the action.
            QCOMPARE(QApplication::topLevelWidgets().size(), fenetres);
        }
    }
#endif

    // The whole program as a user runs it, on a copy of the package: open the
    // editor from the launcher, type a telephone number, save, quit. The page
    // on disk holds exactly that change; the settings file the five settings.
    void deBoutEnBout()
    {
        CopiePaquet();
        const QByteArray page = Lit(u"html/repert.htm"_s);
        const QByteArray avant = "<!i>March\xE9 du jeudi<!.><BR>\r\n"_ba;
        const QByteArray ligne = "<!t><!.>\r\n"_ba;
        // The card with this title is found in the shipped page, then its first empty telephone
        // line after it.
        const qsizetype carte = page.indexOf(avant);
        QVERIFY(carte > 0);
        QVERIFY(page.indexOf(ligne, carte) > carte);
        QByteArray attendue = page;
        // The expected page is the original with only that line filled; a filled field also gains
        // <BR> before its line end.
        attendue.replace(page.indexOf(ligne, carte), ligne.size(), "<!t>01 99 00 12 34<!.><BR>\r\n"_ba);

        // Made without Demarre, so TermineApplication is not replaced and quitting really ends the
        // event loop.
        stade = std::make_unique<Tstade>();
        programme = std::make_unique<Demarrage>(*stade);
        programme->Montre();
        bool fini = false;
        // The steps run from inside the event loop that exec starts below.
        QTimer::singleShot(0, [&] {
            Clique(Lanceur(), u"PixigneRepertoire"_s);
            QVERIFY(programme->Editeur().isVisible());
            // Nine "next" clicks from card 1 reach card 10, the one checked by title.
            for (int i = 1; i < 10; ++i)
                Clique(&programme->Editeur(), u"PixigneSuivant"_s);
            QCOMPARE(stade->Courante().Intitule, std::string("March\xE9 du jeudi"));
            QTest::keyClicks(Enfant<QLineEdit>(&programme->Editeur(), u"EditTelephone"_s), u"01 99 00 12 34"_s);
            Clique(&programme->Editeur(), u"PixigneSauve"_s);
            Clique(&programme->Editeur(), u"PixigneQuitter"_s); // saved: hides without a question
            QVERIFY(!programme->Editeur().isVisible());
            RepondQuitter(true);
            // Set before the click that ends the program, so it proves every step above ran.
            fini = true;
            Clique(Lanceur(), u"PixigneQuitter"_s);
        });
        // A 30-second guard makes exec return 1 if the program never ends, failing the test rather
        // than hanging it.
        QTimer garde;
        garde.setSingleShot(true);
        connect(&garde, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        garde.start(30000);
        // A real quit ends the loop with 0.
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(fini);
        QCOMPARE(modalVu, u"QuitterBox"_s);
        QCOMPARE(Lit(u"html/repert.htm"_s), attendue);
        // The settings file holds the five default settings after the real quit.
        QCOMPARE(Lit(u"TLDAT.TXT"_s), Defauts);
    }
};

// QTEST_MAIN makes the QApplication that initTestCase casts to and that deBoutEnBout runs with
// exec.
QTEST_MAIN(TestLanceur)
#include "test_lanceur.moc"
