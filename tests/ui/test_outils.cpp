// The toolbox, driven through its own widgets and the editor it serves: the
// window, the file commands, the card commands, the search, printing and the
// CSV export, checked on the store, the editor and the files on disk.
#include "DossierTemporaire.h"
#include "EtatStade.h"
#include "Outillage.h"
#include "Pages.h"
#include "boxes/Boites.h"
#include "boxes/Quitter.h"
#include "boxes/info.h"
#include "controls/Dialogues.h"
#include "controls/LanceFichier.h"
#include "controls/Pixigne.h"
#include "controls/Texte.h"
#include "editor/General.h"
#include "store/EditeurMuet.h"
#include "store/Fichiers.h"
#include "store/Lecteur.h"
#include "store/Messages.h"
#include "store/Tstade.h"
#include "toolbox/Impression.h"
#include "toolbox/Outils.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using tessaline::Tstade;

using outillage::Clique;
using outillage::Disque;
using outillage::Enfant;
using outillage::Tape;
using pages::Carte;
using pages::crlf;
using pages::Page;
using pages::PageCinqNommee;
using pages::Sep;

namespace {

// The five cards of PageCinqNommee as Cartes gives them: category|title|telephone. The category
// shows on every card, including the second card of a category. After "Nouveau" the tests expect
// the store to equal this list, since init writes PageCinqNommee as the package's page.
const QStringList CartesCinq = {u"Commerces|Boulangerie Martin|01 11"_s, u"Commerces|Épicerie du port|01 22"_s,
                                u"Artisans|Plombier|"_s, u"Artisans|Menuisier|"_s, u"Santé|Pharmacie|"_s};

// Category, title and telephone of every card, as the screen shows them (the
// snapshot's strings 0, 1 and 4, in the order of TousLesChamps).
QStringList Cartes(const Tstade& stade)
{
    QStringList cartes;
    // Every string goes through the encoding chosen for the page, so accented bytes come out as
    // the screen shows them.
    const tessaline::Encodage e = stade.EncodagePage.Choisi;
    for (const auto& c : etat::LesCartes(stade))
        cartes << texte::VersEcran(c[0], e) + u'|' + texte::VersEcran(c[1], e) + u'|' + texte::VersEcran(c[4], e);
    return cartes;
}

// The page on disk read by a reader of its own, apart from the editor.
QStringList Relit(const std::string& chemin)
{
    // A separate store and a mute editor, so the result depends only on the bytes on disk and not
    // on the state of the editor under test.
    auto stade = std::make_unique<Tstade>();
    stade->FichierSource = chemin;
    tessaline::EditeurMuet editeur;
    tessaline::LitFichier(*stade, editeur, true);
    return Cartes(*stade);
}

// Any write failure aborts the whole run, because every later check would read a file that is not
// there.
void Ecrit(const std::string& chemin, const std::string& octets)
{
    if (!tessaline::EcritTout(chemin, octets))
        qFatal("cannot write %s", chemin.c_str());
}

// Flattens the pages of a print job into one list, so checks on lines do not depend on where the
// page breaks fall.
QStringList Lignes(const QList<QStringList>& pages)
{
    QStringList lignes;
    for (const QStringList& page : pages)
        lignes += page;
    return lignes;
}

// The text colour of the control's palette; recherche tells the red highlight from black with it.
QColor Couleur(QWidget* controle)
{
    return controle->palette().color(QPalette::Text);
}

} // namespace

// The members stade and editeur, and OuvreEditeur and FermeEditeur, come from
// outillage::EditeurOuvert. Each test gets a fresh temporary folder, a freshly opened editor and
// empty records of messages, launches and print jobs.
class TestOutils : public QObject, outillage::EditeurOuvert {
    Q_OBJECT

    QString m_repertoireInitial;
    // Made in init and released in cleanup, only after the current directory has been restored,
    // since the editor's page lies inside it.
    std::unique_ptr<commun::DossierTemporaire> m_dossier;
    // Every modal box is answered at once and its text kept here.
    QTimer m_veilleur;
    QStringList m_messages;
    // Each launch request, in the order made; lancements checks target, parameters, directory and
    // show command of each.
    std::vector<lancement::Demande> m_lancements;
    // The pages of the last print job laid out.
    QList<QStringList> m_travail;
    // The unsaved-changes question: how many times it was asked, and the button that answers it.
    int m_questionsSauver = 0;
    // The object name of the button to click. init resets it to PixigneAnnule, so by default the
    // question keeps the changes.
    QString m_reponseSauver;

    // The page path spelled as Demarre passes it to OuvreEditeur, with backslashes, because
    // comparisons on FichierSource depend on that exact spelling. DansAppli builds paths with '/'
    // instead.
    std::string Repert() const { return stade->RepertoireAppli + "\\html\\repert.htm"; }
    std::string DansAppli(const std::string& nom) const { return stade->RepertoireAppli + "/" + nom; }

    // Opens the toolbox with the editor's own button.
    TOKBottomDlgParam* Boite()
    {
        // A second click on this button returns the box already open rather than a new one
        // (checked in ouvertureEtFermeture).
        Clique(editeur.get(), u"PixigneOutils"_s);
        TOKBottomDlgParam* boite = editeur->BoiteAOutils();
        if (!boite)
            qFatal("no toolbox");
        return boite;
    }

    // Cards are numbered from 1 to NbFiches. AfficheFiche redraws the editor from the store, so
    // later typing into its widgets acts on card k.
    void VaSurFiche(int k)
    {
        stade->FicheCourante = k;
        editeur->AfficheFiche();
    }

    // The editor in a fresh application directory holding `page` as its directory page.
    void Demarre(const std::string& page)
    {
        // Closes the editor opened before, whether init opened it or an earlier Demarre in the
        // same test (repertoirePlein, exporter).
        FermeEditeur();
        // init has made the temporary folder current, so the application directory is that folder.
        const std::string appli = texte::VersLocal(QDir::currentPath());
        Ecrit(appli + "/html/repert.htm", page);
        // The page is written through a '/' path but opened through a '\\' path; FichierSource
        // keeps the latter, which Repert reproduces.
        OuvreEditeur(appli + "\\html\\repert.htm", appli);
    }

    // Every modal box is answered at once and its text kept; the
    // unsaved-changes question gets m_reponseSauver.
    void Repond()
    {
        // Called every 20 ms by m_veilleur. The save question is recognised by its object name,
        // counted, and answered with the configured button. Every other modal box goes to
        // outillage::Repond, which closes it and appends its text to m_messages.
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == u"SauverBox"_s) {
            ++m_questionsSauver;
            Clique(modal, m_reponseSauver);
            return;
        }
        outillage::Repond(m_messages);
    }

private slots:
    // Runs once before all tests. It remembers the starting directory for cleanup and wires the 20
    // ms timer to Repond. The timer itself starts in init.
    void initTestCase()
    {
        m_repertoireInitial = QDir::currentPath();
        m_veilleur.setInterval(20);
        connect(&m_veilleur, &QTimer::timeout, this, &TestOutils::Repond);
    }

    void init()
    {
        m_dossier = std::make_unique<commun::DossierTemporaire>("outils");
        // The html subfolder must exist before Demarre writes html/repert.htm into it.
        QVERIFY(QDir(m_dossier->Dossier()).mkpath(u"html"_s));
        // The editor takes the current directory for the application directory.
        QVERIFY(QDir::setCurrent(m_dossier->Dossier()));
        m_messages.clear();
        m_lancements.clear();
        m_travail.clear();
        // Nothing is ever opened or started: every launch is only recorded.
        lancement::Intercepte([this](const lancement::Demande& d) {
            m_lancements.push_back(d);
            return true;
        });
        // Each job replaces the previous one, so only the last job laid out is checked.
        impression::ObserveTravaux([this](const QList<QStringList>& pages) { m_travail = pages; });
        m_questionsSauver = 0;
        m_reponseSauver = u"PixigneAnnule"_s;
        // Started before Demarre, so any box raised while the page is read is already answered.
        m_veilleur.start();
        Demarre(PageCinqNommee());
    }

    // Runs in the reverse order of init. The timer stops first, then the editor closes while its
    // folder still exists, then the directory is restored and the folder removed. RemetCoutures is
    // called last.
    void cleanup()
    {
        m_veilleur.stop();
        FermeEditeur();
        QDir::setCurrent(m_repertoireInitial);
        m_dossier.reset();
        outillage::RemetCoutures();
    }

    // The window as it is made: caption, size, kind, every control at its place.
    void fenetre()
    {
        TOKBottomDlgParam* boite = Boite();
        QVERIFY(boite->isVisible());
        QVERIFY(!boite->isModal());
        // The caption is compared with its leading spaces, exactly as set.
        QCOMPARE(boite->windowTitle(), u"          Boîte à outils"_s);
        QCOMPARE(boite->size(), QSize(152, 282));
        QVERIFY(boite->windowFlags() & Qt::WindowStaysOnTopHint);
        // No close button in the frame; the box closes only through PixigneQuitteBoiteAOutils.
        QVERIFY(!(boite->windowFlags() & Qt::WindowCloseButtonHint));
        // Closing deletes the box, which ouvertureEtFermeture watches through a QPointer.
        QVERIFY(boite->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(boite->font().family(), u"MS Sans Serif"_s);
        QCOMPARE(boite->font().pointSize(), 8);
        QCOMPARE(boite->palette().color(QPalette::Window), QColor(Qt::yellow));

        // Each rectangle is x, y, width, height relative to the box. Pixigne6 is the one square at
        // 17×17, and the close button is 36×36.
        const QList<std::pair<QString, QRect>> places = {
            {u"PixigneAccesTessaline"_s, {16, 8, 15, 15}},
            {u"Pixigne4"_s, {16, 32, 15, 15}},
            {u"Pixigne6"_s, {8, 80, 17, 17}},
            {u"Pixigne1"_s, {8, 96, 15, 15}},
            {u"Pixigne2"_s, {8, 112, 15, 15}},
            {u"Pixigne5"_s, {8, 128, 15, 15}},
            {u"Pixigne9"_s, {8, 144, 15, 15}},
            {u"Pixigne10"_s, {80, 80, 15, 15}},
            {u"Pixigne11"_s, {80, 96, 15, 15}},
            {u"Pixigne12"_s, {80, 112, 15, 15}},
            {u"Pixigne13"_s, {80, 128, 15, 15}},
            {u"Pixigne14"_s, {80, 144, 15, 15}},
            {u"Pixigne16"_s, {80, 160, 15, 15}},
            {u"Pixigne18"_s, {80, 176, 15, 15}},
            {u"Pixigne3"_s, {8, 176, 15, 15}},
            {u"Pixigne15"_s, {8, 218, 15, 15}},
            {u"PixigneAccesSiteDeLaVille"_s, {8, 258, 15, 15}},
            {u"PixigneQuitteBoiteAOutils"_s, {110, 240, 36, 36}},
            {u"EditChaineAChercher"_s, {24, 176, 49, 21}},
            {u"EditNouvelleRubrique"_s, {26, 216, 119, 21}},
            {u"SiteDeLaVille"_s, {26, 256, 79, 21}},
        };
        // QVERIFY2 names the missing control before its geometry is compared.
        for (const auto& [nom, place] : places) {
            auto* controle = boite->findChild<QWidget*>(nom);
            QVERIFY2(controle, qPrintable(nom));
            QCOMPARE(controle->geometry(), place);
        }
        auto* fermer = boite->findChild<TPixigne*>(u"PixigneQuitteBoiteAOutils"_s);
        QCOMPARE(fermer->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(!fermer->toolTip().isEmpty());

        // Only these five headings are checked by text, and each must be underlined.
        const QList<std::pair<QString, QString>> titres = {{u"Label4"_s, u"Fichier :"_s},
                                                           {u"Label5"_s, u"Fiche :"_s},
                                                           {u"Label10"_s, u"Chercher :"_s},
                                                           {u"Label20"_s, u"Nouvelle Rubrique :"_s},
                                                           {u"Label13"_s, u"Web :"_s}};
        for (const auto& [nom, texte] : titres) {
            auto* titre = boite->findChild<QLabel*>(nom);
            QVERIFY2(titre, qPrintable(nom));
            QCOMPARE(titre->text(), texte);
            QVERIFY(titre->font().underline());
        }

        // Every text whole inside the window, none over another text or an edit box.
        const QList<QLabel*> etiquettes = boite->findChildren<QLabel*>();
        // 19 labels in all; the overlap checks below run over every one of them.
        QCOMPARE(etiquettes.size(), 19);
        const QList<QLineEdit*> saisies = boite->findChildren<QLineEdit*>();
        for (QLabel* e : etiquettes) {
            // The failure message gives the right edge, x + width, to show how far the label runs
            // out.
            QVERIFY2(boite->rect().contains(e->geometry()),
                     qPrintable(e->text() + u" "_s + QString::number(e->x() + e->width())));
            // A width below the size hint would cut the text.
            QVERIFY2(e->width() >= e->sizeHint().width(), qPrintable(e->text()));
            // Each pair is checked from both sides; a label compared with itself is skipped.
            for (QLabel* autre : etiquettes)
                QVERIFY2(e == autre || !e->geometry().intersects(autre->geometry()),
                         qPrintable(e->text() + u" / "_s + autre->text()));
            for (QLineEdit* s : saisies)
                QVERIFY2(!e->geometry().intersects(s->geometry()), qPrintable(e->text()));
            // A gap before any button to its right ("Enreg.sous" and "Coller").
            for (TPixigne* b : boite->findChildren<TPixigne*>())
                if (b->x() > e->x() && e->geometry().top() <= b->geometry().bottom()
                    && b->geometry().top() <= e->geometry().bottom())
                    QVERIFY2(e->geometry().right() + 1 < b->x(), qPrintable(e->text()));
            // Every label uses the 8-point size, not only the five headings.
            QCOMPARE(e->font().pointSize(), 8);
        }

        // Tab follows the reading order: the groups from the top, each square
        // before its field; the edit boxes still in the order search,
        // category, town site. Tab goes to the next widget of the focus
        // chain that takes the focus by Tab.
        const auto suivant = [](QWidget* w) {
            // The do-while always moves at least one step. It skips widgets that take no Tab focus
            // or are hidden, as Tab itself does.
            do
                w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible());
            return w;
        };
        QStringList ordre;
        QWidget* w = boite->EditChaineAChercher;
        // The walk starts and ends at the search field. The cap of 100 stops it if the chain never
        // comes back.
        do {
            ordre << w->objectName();
            w = suivant(w);
        } while (w != boite->EditChaineAChercher && ordre.size() < 100);
        // The list starts at the search field only because the walk starts there. The cycle runs
        // from the close button back to the top group.
        QCOMPARE(ordre,
                 (QStringList{u"EditChaineAChercher"_s,
                              u"Pixigne15"_s,
                              u"EditNouvelleRubrique"_s,
                              u"PixigneAccesSiteDeLaVille"_s,
                              u"SiteDeLaVille"_s,
                              u"PixigneQuitteBoiteAOutils"_s,
                              u"PixigneAccesTessaline"_s,
                              u"Pixigne4"_s,
                              u"Pixigne6"_s,
                              u"Pixigne1"_s,
                              u"Pixigne2"_s,
                              u"Pixigne5"_s,
                              u"Pixigne9"_s,
                              u"Pixigne10"_s,
                              u"Pixigne11"_s,
                              u"Pixigne12"_s,
                              u"Pixigne13"_s,
                              u"Pixigne14"_s,
                              u"Pixigne16"_s,
                              u"Pixigne18"_s,
                              u"Pixigne3"_s}));

        // The picture is saved beside the test program; a failed save fails the test.
        QVERIFY(boite->grab().save(QStringLiteral(TESSALINE_BINAIRES "/outils.png")));
    }

    // One toolbox at a time; a new one shows the last search text and the town site.
    void ouvertureEtFermeture()
    {
        TOKBottomDlgParam* boite = Boite();
        QVERIFY(stade->BoiteOutilsOuverte);
        // A first box shows an empty town site.
        QCOMPARE(boite->SiteDeLaVille->text(), QString());
        Clique(editeur.get(), u"PixigneOutils"_s);
        QCOMPARE(editeur->BoiteAOutils(), boite);
        QCOMPARE(editeur->findChildren<TOKBottomDlgParam*>().size(), 1);

        // Each keystroke is written to the store at once.
        QTest::keyClicks(boite->EditChaineAChercher, u"plomb"_s);
        QCOMPARE(stade->ChaineCherchee, "plomb");
        QTest::keyClicks(boite->SiteDeLaVille, u"http://ville.example"_s);
        QCOMPARE(stade->SiteVille, "http://ville.example");

        // Neither Escape nor Enter closes it.
        QTest::keyClick(boite, Qt::Key_Escape);
        QTest::keyClick(boite->EditChaineAChercher, Qt::Key_Return);
        QTest::keyClick(Enfant<QLineEdit>(boite, u"EditNouvelleRubrique"_s), Qt::Key_Enter);
        QVERIFY(boite->isVisible());
        QVERIFY(stade->BoiteOutilsOuverte);

        // QPointer becomes null when the box is destroyed. WA_DeleteOnClose deletes it later
        // through the event loop, which is why QTRY_VERIFY waits.
        QPointer<TOKBottomDlgParam> fermee(boite);
        Clique(boite, u"PixigneQuitteBoiteAOutils"_s);
        // The store's flag is cleared at the click itself, before the deletion.
        QVERIFY(!stade->BoiteOutilsOuverte);
        QTRY_VERIFY(!fermee);
        QVERIFY(!editeur->BoiteAOutils());

        // A reopened box takes the search text and the town site from the store, while the
        // new-category field starts empty.
        TOKBottomDlgParam* nouvelle = Boite();
        QCOMPARE(nouvelle->EditChaineAChercher->text(), u"plomb"_s);
        QCOMPARE(nouvelle->SiteDeLaVille->text(), u"http://ville.example"_s);
        QCOMPARE(Enfant<QLineEdit>(nouvelle, u"EditNouvelleRubrique"_s)->text(), QString());
        QVERIFY(m_messages.isEmpty());
    }

    // The town site follows the box at each keystroke and opens only on Enter or its button.
    void lancements()
    {
        TOKBottomDlgParam* boite = Boite();
        // Partial text is already in the store, before any Enter.
        QTest::keyClicks(boite->SiteDeLaVille, u"http://vi"_s);
        QCOMPARE(stade->SiteVille, "http://vi");
        QTest::keyClicks(boite->SiteDeLaVille, u"lle.example"_s);
        // Typing alone launches nothing.
        QVERIFY(m_lancements.empty());
        // Enter and the button each launch the site, giving two identical requests. Pixigne4
        // launches the page file itself, and PixigneAccesTessaline a relative doc path.
        QTest::keyClick(boite->SiteDeLaVille, Qt::Key_Return);
        Clique(boite, u"PixigneAccesSiteDeLaVille"_s);
        Clique(boite, u"Pixigne4"_s);
        Clique(boite, u"PixigneAccesTessaline"_s);

        // The order of launches is part of the check.
        const std::vector<std::string> attendus
            = {"http://ville.example", "http://ville.example", Repert(), ".\\doc\\modempl.htm"};
        QCOMPARE(m_lancements.size(), attendus.size());
        for (std::size_t i = 0; i < attendus.size(); ++i) {
            QCOMPARE(m_lancements[i].cible, attendus[i]);
            QCOMPARE(m_lancements[i].parametres, std::string());
            QCOMPARE(m_lancements[i].repertoire, std::string());
            // No launch carries parameters or a working directory, and each asks for a normal
            // window.
            QCOMPARE(m_lancements[i].commande, SW_SHOWNORMAL_);
        }
        QVERIFY(boite->isVisible());
    }

    void ouvrirEtNouveau()
    {
        TOKBottomDlgParam* boite = Boite();
        // Pixigne10 inserts a card, which makes six cards and marks the editor modified.
        Clique(boite, u"Pixigne10"_s);
        QVERIFY(editeur->Modifie());

        // Cancelled: nothing changes, the unsaved card stays.
        dialogues::ProchainFichier(std::nullopt);
        // Pixigne1 is "Ouvrir". The save question is not counted here: m_questionsSauver reaches
        // only 1 after the second attempt. So the file dialog comes first, and the question is
        // asked only once a file is chosen.
        Clique(boite, u"Pixigne1"_s);
        QCOMPARE(stade->FichierSource, Repert());
        QCOMPARE(stade->NbFiches, 6);
        QVERIFY(editeur->Modifie());

        // Another page, in another folder: read with the first card current.
        QVERIFY(QDir(m_dossier->Dossier()).mkpath(u"ailleurs"_s));
        const std::string autre = DansAppli("ailleurs/annuaire.htm");
        // The second card has no category of its own and is read as belonging to Mairie.
        const std::string pageAutre = Page(Carte("Mairie", "Secr\xE9tariat", "01 00") + Carte("", "Poste"));
        Ecrit(autre, pageAutre);
        m_reponseSauver = u"PixigneAbandonner"_s;
        dialogues::ProchainFichier(texte::DepuisLocal(autre));
        Clique(boite, u"Pixigne1"_s);
        QCOMPARE(m_questionsSauver, 1);
        QCOMPARE(stade->FichierSource, autre);
        QCOMPARE(Cartes(*stade), (QStringList{u"Mairie|Secrétariat|01 00"_s, u"Mairie|Poste|"_s}));
        QCOMPARE(stade->FicheCourante, 1);
        QVERIFY(!editeur->Modifie());

        // "Nouveau" goes back to the package's page, and the editor's save writes into it.
        VaSurFiche(2);
        Clique(boite, u"Pixigne6"_s);
        QCOMPARE(stade->FichierSource, Repert());
        QCOMPARE(Cartes(*stade), CartesCinq);
        QCOMPARE(stade->FicheCourante, 1);
        Clique(boite, u"Pixigne10"_s);
        // The editor's save writes into html/repert.htm, the page "Nouveau" reloaded: five cards
        // plus the inserted one.
        Clique(editeur.get(), u"PixigneSauve"_s);
        QVERIFY(!editeur->Modifie());
        QCOMPARE(Relit(DansAppli("html/repert.htm")).size(), 6);
        // The other page is left byte for byte as written.
        QCOMPARE(Disque(autre), pageAutre);
        QVERIFY(m_messages.isEmpty());
        // Without unsaved changes nothing was asked.
        QCOMPARE(m_questionsSauver, 1);
    }

    // "Ouvrir" and "Nouveau" with unsaved changes ask first: save them, drop
    // them, or stay on the page with the changes.
    void abandonDemande_data()
    {
        QTest::addColumn<QString>("commande");
        QTest::addColumn<QString>("reponse");
        // Six rows, two commands by three answers, named for example "Ouvrir PixigneEnregistrer".
        for (const QString& commande : {u"Pixigne1"_s, u"Pixigne6"_s})
            for (const QString& reponse : {u"PixigneEnregistrer"_s, u"PixigneAbandonner"_s, u"PixigneAnnule"_s})
                QTest::addRow("%s %s", commande == u"Pixigne1"_s ? "Ouvrir" : "Nouveau", qPrintable(reponse))
                    << commande << reponse;
    }
    void abandonDemande()
    {
        QFETCH(QString, commande);
        QFETCH(QString, reponse);
        // The page bytes before any change, for the checks that it stays untouched.
        const std::string page = Disque(DansAppli("html/repert.htm"));
        const std::string autre = DansAppli("annuaire.htm");
        Ecrit(autre, Page(Carte("Mairie", "Accueil")));
        TOKBottomDlgParam* boite = Boite();
        VaSurFiche(2);
        // Appends 9 to card 2's telephone "01 22", making "01 229".
        QTest::keyClicks(editeur->findChild<QLineEdit*>(u"EditTelephone"_s), u"9"_s);
        QVERIFY(editeur->Modifie());

        m_reponseSauver = reponse;
        // Only "Ouvrir" goes through a file dialog; "Nouveau" reloads the package's page.
        if (commande == u"Pixigne1"_s)
            dialogues::ProchainFichier(texte::DepuisLocal(autre));
        Clique(boite, commande);
        // Exactly one question, asked before either command acts.
        QCOMPARE(m_questionsSauver, 1);
        QVERIFY(m_messages.isEmpty());
        const std::string lue = commande == u"Pixigne1"_s ? autre : Repert();
        // Cancelling leaves everything as it was: the same page, card 2 current, the edited
        // telephone still flagged as modified, and the disk untouched.
        if (reponse == u"PixigneAnnule"_s) {
            QCOMPARE(stade->FichierSource, Repert());
            QCOMPARE(stade->FicheCourante, 2);
            QCOMPARE(stade->Fiches[2].Telephone, std::string("01 229"));
            QVERIFY(stade->Fiches[2].ModifTelephone);
            QVERIFY(editeur->Modifie());
            QCOMPARE(Disque(DansAppli("html/repert.htm")), page);
            return;
        }
        QCOMPARE(stade->FichierSource, lue);
        QVERIFY(!editeur->Modifie());
        QCOMPARE(stade->FicheCourante, 1);
        // Index 1 is card 2. Only "Enregistrer" writes the edit to disk before the switch.
        QStringList attendu = CartesCinq;
        if (reponse == u"PixigneEnregistrer"_s)
            attendu[1] = u"Commerces|Épicerie du port|01 229"_s;
        QCOMPARE(Relit(DansAppli("html/repert.htm")), attendu);
        // "Abandonner" leaves the page's bytes exactly as they were.
        if (reponse == u"PixigneAbandonner"_s)
            QCOMPARE(Disque(DansAppli("html/repert.htm")), page);
    }

    // A page that cannot be read keeps the cards shown: the twins follow the
    // card, the unsaved edit keeps its flag and its save button, and Save as
    // can still keep it.
    void ouvrirEchoue()
    {
        TOKBottomDlgParam* boite = Boite();
        VaSurFiche(5);
        // An unsaved edit on card 5, the last card.
        QTest::keyClicks(editeur->findChild<QLineEdit*>(u"EditFax"_s), u"05"_s);
        m_reponseSauver = u"PixigneAbandonner"_s;
        dialogues::ProchainFichier(texte::DepuisLocal(DansAppli("absente.htm")));
        Clique(boite, u"Pixigne1"_s);
        QCOMPARE(m_questionsSauver, 1);
        // FichierSource takes the chosen name even though the read fails, while the cards, the
        // current card and the counter stay as before.
        QCOMPARE(stade->FichierSource, DansAppli("absente.htm"));
        QCOMPARE(stade->NbFiches, 5);
        QCOMPARE(stade->FicheCourante, 5);
        QCOMPARE(editeur->TexteCompteur(), u"5/5"_s);
        // The buttons' x positions must equal tessaline::JumeauAbsent and tessaline::FinCouvre,
        // the placements kept for card 5 of 5.
        QCOMPARE(editeur->findChild<TPixigne*>(u"PixigneDebut"_s)->x(), tessaline::JumeauAbsent);
        QCOMPARE(editeur->findChild<TPixigne*>(u"PixigneFin"_s)->x(), tessaline::FinCouvre);
        QVERIFY(stade->Fiches[5].ModifFax);
        QVERIFY(editeur->Modifie());

        dialogues::ProchainFichier(texte::DepuisLocal(DansAppli("garde.htm")));
        // Pixigne2 is "Enregistrer sous". It writes the kept cards, including the fax "05", to
        // garde.htm, and clears the modified state.
        Clique(boite, u"Pixigne2"_s);
        QVERIFY(!editeur->Modifie());
        QCOMPARE(stade->FichierSource, DansAppli("garde.htm"));
        QCOMPARE(stade->Fiches[5].Fax, std::string("05"));
        QCOMPARE(Relit(DansAppli("garde.htm")).size(), 5);
        QVERIFY(m_messages.isEmpty());
    }

    void enregistrerSous_data()
    {
        QTest::addColumn<QString>("reponse");
        // An empty answer stands for a cancelled dialog; the page is then saved under its current
        // name, Repert().
        QTest::newRow("cancelled: saved under the current name") << QString();
        QTest::newRow("another name") << u"copie.htm"_s;
    }

    void enregistrerSous()
    {
        QFETCH(QString, reponse);
        const std::string page = Disque(DansAppli("html/repert.htm"));
        const std::string cible = reponse.isEmpty() ? Repert() : DansAppli(texte::VersLocal(reponse));
        TOKBottomDlgParam* boite = Boite();
        VaSurFiche(5);
        // The card inserted after card 5 shows Santé, the category of the card before it, as the
        // expected list shows.
        Clique(boite, u"Pixigne10"_s);
        if (reponse.isEmpty())
            dialogues::ProchainFichier(std::nullopt);
        else
            dialogues::ProchainFichier(texte::DepuisLocal(cible));
        Clique(boite, u"Pixigne2"_s);

        QCOMPARE(stade->FichierSource, cible);
        // After a successful save, SauveSous is cleared.
        QVERIFY(!stade->SauveSous);
        QVERIFY(!editeur->Modifie());
        QCOMPARE(Relit(cible), CartesCinq + QStringList{u"Santé||"_s});
        // Saved under another name, the original page keeps its bytes.
        if (!reponse.isEmpty())
            QCOMPARE(Disque(DansAppli("html/repert.htm")), page);
        // No override cursor is left behind after the save.
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(m_messages.isEmpty());
    }

    // The page changed on disk during Save as: the question names the file
    // its "Oui" writes, and the page on disk stays as the other program left it.
    void enregistrerSousPageModifiee()
    {
        TOKBottomDlgParam* boite = Boite();
        Clique(boite, u"Pixigne10"_s);
        // Another program rewrites the page on disk while the editor holds unsaved changes.
        const std::string changee = Page(Carte("Mairie", "Ajoutée ailleurs"));
        Ecrit(DansAppli("html/repert.htm"), changee);
        const std::string copie = DansAppli("copie.htm");
        // The next question box is answered with yes.
        boites::ReponseSuivante(true);
        dialogues::ProchainFichier(texte::DepuisLocal(copie));
        Clique(boite, u"Pixigne2"_s);
        // The question names the copy being written, not the page that changed.
        QVERIFY(boites::DernierTexte().contains(texte::DepuisLocal(copie)));
        QVERIFY(!boites::DernierTexte().contains(u"repert.htm"_s));
        QCOMPARE(stade->FichierSource, copie);
        // The copy holds the five cards plus the inserted one, while the changed page keeps the
        // other program's bytes.
        QCOMPARE(Relit(copie).size(), 6);
        QCOMPARE(Disque(DansAppli("html/repert.htm")), changee);
    }

    // After a failed Save as, the path label shows the file the next save
    // writes; opening a page makes saves go to that page again.
    void enregistrerSousEchoue()
    {
        TOKBottomDlgParam* boite = Boite();
        auto* legende = editeur->findChild<QLabel*>(u"LabelSource"_s);
        Clique(boite, u"Pixigne10"_s);
        // The folder manque does not exist, so the save fails with one message and the editor
        // stays modified.
        const std::string cible = DansAppli("manque/copie.htm");
        dialogues::ProchainFichier(texte::DepuisLocal(cible));
        Clique(boite, u"Pixigne2"_s);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(editeur->Modifie());
        QVERIFY(legende->text().endsWith(u"manque/copie.htm"_s));

        // Once the folder exists, the editor's own save writes to the failed target.
        QVERIFY(QDir(m_dossier->Dossier()).mkdir(u"manque"_s));
        Clique(editeur.get(), u"PixigneSauve"_s);
        QVERIFY(!editeur->Modifie());
        QCOMPARE(Relit(cible).size(), 6);
        QCOMPARE(stade->FichierSource, cible);
        QVERIFY(legende->text().endsWith(u"manque/copie.htm"_s));

        // Failed again, then "Nouveau": the package's page is where saves go.
        Clique(boite, u"Pixigne10"_s);
        // A second failure, then "Nouveau" with "Abandonner": SauveSous is cleared and the label
        // goes back to repert.htm.
        dialogues::ProchainFichier(texte::DepuisLocal(DansAppli("absent/copie.htm")));
        Clique(boite, u"Pixigne2"_s);
        QVERIFY(legende->text().endsWith(u"absent/copie.htm"_s));
        m_reponseSauver = u"PixigneAbandonner"_s;
        Clique(boite, u"Pixigne6"_s);
        QVERIFY(!stade->SauveSous);
        QVERIFY(legende->text().endsWith(u"repert.htm"_s));
    }

    // Each card command through its button: the store, the save indicator, the
    // messages, then the page saved by the editor and read back.
    void commandesDeFiche_data()
    {
        QTest::addColumn<int>("depart");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("attendu");
        QTest::addColumn<int>("courante");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("modifie");
        // Left empty in most rows; filled only where the store after the save-and-reload differs
        // from what the screen showed before it.
        QTest::addColumn<QStringList>("relu"); // when the page reads back otherwise

        const QString boul = u"Commerces|Boulangerie Martin|01 11"_s, epi = u"Commerces|Épicerie du port|01 22"_s,
                      plomb = u"Artisans|Plombier|"_s, menu = u"Artisans|Menuisier|"_s, pharma = u"Santé|Pharmacie|"_s;
        const QStringList rien;
        // Pixigne10 inserts an empty card after the current one. It takes the category of card 3,
        // and the new card 4 becomes current.
        QTest::newRow("insert after card 3 of five")
            << 3 << QStringList{u"Pixigne10"_s} << QStringList{boul, epi, plomb, u"Artisans||"_s, menu, pharma} << 4
            << rien << true << rien;
        // Pixigne13 deletes. Menuisier still reads as Artisans, and card 3 stays current.
        QTest::newRow("delete the first card of a category, the next one has no heading")
            << 3 << QStringList{u"Pixigne13"_s} << QStringList{boul, epi, u"Artisans|Menuisier|"_s, pharma} << 3 << rien
            << true << rien;
        QTest::newRow("delete the last card")
            << 5 << QStringList{u"Pixigne13"_s} << QStringList{boul, epi, plomb, menu} << 4 << rien << true << rien;
        // Five deletions: four remove cards, and the fifth leaves one empty card and the
        // PlusDeFiche message.
        QTest::newRow("delete every card: the last one is emptied")
            << 1 << QStringList(5, u"Pixigne13"_s) << QStringList{u"||"_s} << 1
            << QStringList{QString::fromUtf8(tessaline::messages::PlusDeFiche)} << true << rien;
        // Pixigne16 moves card 3, Plombier, into Commerces ahead of card 2, and the moved card
        // (now card 2) becomes current.
        QTest::newRow("move the first card of a category back into the previous one")
            << 3 << QStringList{u"Pixigne16"_s}
            << QStringList{boul, u"Commerces|Plombier|"_s, u"Commerces|Épicerie du port|01 22"_s, menu, pharma} << 2
            << rien << true << rien;
        // Pixigne18 moves card 2 into Artisans after Plombier, and the moved card becomes card 3.
        QTest::newRow("move the last card of a category forward into the next one")
            << 2 << QStringList{u"Pixigne18"_s}
            << QStringList{boul, plomb, u"Artisans|Épicerie du port|01 22"_s, menu, pharma} << 3 << rien << true
            << rien;
        // No move is possible here, so only a message appears and the editor stays unmodified.
        QTest::newRow("move back on card 1")
            << 1 << QStringList{u"Pixigne16"_s} << CartesCinq << 1
            << QStringList{QString::fromUtf8(tessaline::messages::PremiereFiche)} << false << rien;
        QTest::newRow("move forward on the last card")
            << 5 << QStringList{u"Pixigne18"_s} << CartesCinq << 5
            << QStringList{QString::fromUtf8(tessaline::messages::DerniereFiche)} << false << rien;
        // Pixigne12 pastes. The screen shows card 2 fully empty, but read back it takes Commerces
        // from card 1, as the relu column expects.
        QTest::newRow("paste before any copy empties the card and its category")
            << 2 << QStringList{u"Pixigne12"_s} << QStringList{boul, u"||"_s, plomb, menu, pharma} << 2 << rien << true
            << QStringList{boul, u"Commerces||"_s, plomb, menu, pharma};
        QTest::newRow("copy alone changes nothing")
            << 2 << QStringList{u"Pixigne11"_s} << CartesCinq << 2 << rien << false << rien;
        // Pixigne11 copies card 5. PixignePrecedent goes to card 4, and pasting replaces card 4
        // with the copy, so Pharmacie appears twice.
        QTest::newRow("copy, step back, paste")
            << 5 << QStringList{u"Pixigne11"_s, u"PixignePrecedent"_s, u"Pixigne12"_s}
            << QStringList{boul, epi, plomb, pharma, pharma} << 4 << rien << true << rien;
        // "rubrique:" rows type the name into the new-category field and press Enter. The new card
        // goes at the end and becomes card 6.
        QTest::newRow("new category at the end")
            << 2 << QStringList{u"rubrique:Loisirs"_s} << CartesCinq + QStringList{u"Loisirs||"_s} << 6 << rien << true
            << rien;
        // An empty name gives an empty card on screen, but read back it takes Santé from the card
        // before it.
        QTest::newRow("new category with an empty name")
            << 2 << QStringList{u"rubrique:"_s} << CartesCinq + QStringList{u"||"_s} << 6 << rien << true
            << CartesCinq + QStringList{u"Santé||"_s};
    }

    void commandesDeFiche()
    {
        QFETCH(int, depart);
        QFETCH(QStringList, actions);
        QFETCH(QStringList, attendu);
        QFETCH(int, courante);
        QFETCH(QStringList, messages);
        QFETCH(bool, modifie);
        QFETCH(QStringList, relu);

        TOKBottomDlgParam* boite = Boite();
        VaSurFiche(depart);
        for (const QString& action : actions) {
            // mid(9) drops the nine characters of "rubrique:" and keeps the category name.
            if (action.startsWith(u"rubrique:"_s)) {
                QLineEdit* saisie = Enfant<QLineEdit>(boite, u"EditNouvelleRubrique"_s);
                const QString nom = action.mid(9);
                QTest::keyClicks(saisie, nom);
                QTest::keyClick(saisie, Qt::Key_Return);
                QCOMPARE(saisie->text(), nom);
                // The list names the categories the cards hold; an empty one is none.
                auto* liste = editeur->findChild<QComboBox*>(u"ComboBoxRubriques"_s);
                // The list gains an entry only for a non-empty name, and shows the name (or
                // nothing) as its current text.
                QCOMPARE(liste->findText(nom) >= 0, !nom.isEmpty());
                QCOMPARE(liste->currentText(), nom);
            } else if (action == u"PixignePrecedent"_s) {
                Clique(editeur.get(), action);
            } else {
                Clique(boite, action);
            }
        }
        QCOMPARE(Cartes(*stade), attendu);
        QCOMPARE(stade->FicheCourante, courante);
        QCOMPARE(m_messages, messages);
        QCOMPARE(editeur->Modifie(), modifie);
        QVERIFY(boite->isVisible());
        // Rows that leave nothing modified stop here, so no save is made for them.
        if (!modifie)
            return;

        Clique(editeur.get(), u"PixigneSauve"_s);
        QVERIFY(!editeur->Modifie());
        const QStringList attenduRelu = relu.isEmpty() ? attendu : relu;
        // After the save both the disk and the store show the page as it reads back; the save adds
        // no message.
        QCOMPARE(Relit(DansAppli("html/repert.htm")), attenduRelu);
        QCOMPARE(Cartes(*stade), attenduRelu);
        QCOMPARE(m_messages, messages);
    }

    // At 1000 cards a new card or category is refused, and the list gains no entry.
    void repertoirePlein()
    {
        std::string cartes;
        // CapaciteFiches cards, only the first with a category, so every card belongs to
        // Commerces.
        for (int i = 0; i < tessaline::CapaciteFiches; ++i)
            cartes += Carte(i == 0 ? "Commerces" : "", "Carte " + std::to_string(i + 1));
        Demarre(Page(cartes));
        QCOMPARE(stade->NbFiches, tessaline::CapaciteFiches);
        TOKBottomDlgParam* boite = Boite();
        auto* liste = editeur->findChild<QComboBox*>(u"ComboBoxRubriques"_s);
        // The number of list entries before the refused commands, to check that none is added.
        const int entrees = liste->count();

        QLineEdit* saisie = Enfant<QLineEdit>(boite, u"EditNouvelleRubrique"_s);
        QTest::keyClicks(saisie, u"Loisirs"_s);
        QTest::keyClick(saisie, Qt::Key_Return);
        Clique(boite, u"Pixigne10"_s);

        const QString plein = QString::fromUtf8(tessaline::messages::RepertoirePlein);
        // One RepertoirePlein message for the new category and one for the insertion.
        QCOMPARE(m_messages, (QStringList{plein, plein}));
        QCOMPARE(stade->NbFiches, tessaline::CapaciteFiches);
        QCOMPARE(liste->count(), entrees);
        QCOMPARE(liste->findText(u"Loisirs"_s), -1);
        QVERIFY(!editeur->Modifie());
    }

    void recherche_data()
    {
        QTest::addColumn<int>("depart");
        QTest::addColumn<QString>("chaine");
        QTest::addColumn<bool>("parBouton");
        // rouges lists the controls expected in red; every other control must be black.
        QTest::addColumn<int>("trouvee"); // 0: not found
        QTest::addColumn<QStringList>("rouges");

        // No match after card 5, so the search wraps around to card 1.
        QTest::newRow("wraps from the last card to card 1, ASCII case folded")
            << 5 << u"boul"_s << false << 1 << QStringList{u"EditIntitule"_s};
        // The only match is the current card itself, so the current card does not change.
        QTest::newRow("the current card, when it is the only match")
            << 3 << u"PLOMB"_s << true << 3 << QStringList{u"EditIntitule"_s};
        // Card 1's telephone "01 11" also matches, but the search starts after the current card
        // and stops at card 2.
        QTest::newRow("the next match after the current card")
            << 1 << u"01"_s << false << 2 << QStringList{u"EditTelephone"_s};
        QTest::newRow("é matches É") << 1 << u"épicerie"_s << false << 2 << QStringList{u"EditIntitule"_s};
        // The match is in card 5's category, so the category list is the control turned red.
        QTest::newRow("a category name turns the list red")
            << 1 << u"sant"_s << false << 5 << QStringList{u"ComboBoxRubriques"_s};
        // An empty text finds nothing and gives the "Chaine inexistante" message.
        QTest::newRow("empty text") << 2 << QString() << true << 0 << QStringList();
    }

    void recherche()
    {
        QFETCH(int, depart);
        QFETCH(QString, chaine);
        QFETCH(bool, parBouton);
        QFETCH(int, trouvee);
        QFETCH(QStringList, rouges);

        TOKBottomDlgParam* boite = Boite();
        VaSurFiche(depart);
        // A highlight left by an earlier search goes.
        editeur->Surligne(0xFF);
        // Tape enters the text into the field; the store follows it as the next check shows.
        Tape(boite->EditChaineAChercher, chaine);
        QCOMPARE(stade->ChaineCherchee, texte::VersLocal(chaine));
        // The search runs either from the Pixigne3 button or from Enter in the field, depending on
        // the row.
        if (parBouton)
            Clique(boite, u"Pixigne3"_s);
        else
            QTest::keyClick(boite->EditChaineAChercher, Qt::Key_Return);

        // A failed search keeps the starting card current.
        QCOMPARE(stade->FicheCourante, trouvee ? trouvee : depart);
        QCOMPARE(m_messages, trouvee ? QStringList() : QStringList{u"Chaine inexistante"_s});
        const QStringList controles
            = {u"ComboBoxRubriques"_s, u"EditIntitule"_s, u"MemoAdresse"_s, u"MemoDescription"_s,
               u"EditTelephone"_s,     u"EditFax"_s,      u"EditEmail"_s,   u"EditSiteWeb"_s};
        // Each of the eight controls is either red or black, depending on the row's rouges list.
        for (const QString& nom : controles) {
            auto* controle = editeur->findChild<QWidget*>(nom);
            QVERIFY2(controle, qPrintable(nom));
            QCOMPARE(Couleur(controle), rouges.contains(nom) ? QColor(Qt::red) : QColor(Qt::black));
        }
        // The title field shows the found card, converted with the page's encoding.
        if (trouvee)
            QCOMPARE(editeur->findChild<QLineEdit*>(u"EditIntitule"_s)->text(),
                     texte::VersEcran(stade->Fiches[static_cast<std::size_t>(trouvee)].Intitule,
                                      stade->EncodagePage.Choisi));
        QVERIFY(!editeur->Modifie());
        QVERIFY(boite->isVisible());
    }

    // The current card as a sheet, with what the editor holds (unsaved edits included).
    void imprimerFiche()
    {
        TOKBottomDlgParam* boite = Boite();
        // Moves to card 2, whose edits below are left unsaved.
        Clique(editeur.get(), u"PixigneSuivant"_s);
        auto* adresse = editeur->findChild<QPlainTextEdit*>(u"MemoAdresse"_s);
        QTest::keyClicks(adresse, u"Quai 1"_s);
        QTest::keyClick(adresse, Qt::Key_Return);
        QTest::keyClicks(adresse, u"Port"_s);
        // The tags typed into the description are left out of the printed sheet, which reads "Pain
        // frais".
        QTest::keyClicks(editeur->findChild<QPlainTextEdit*>(u"MemoDescription"_s), u"<B>Pain</B> frais"_s);

        // Kept beside the test program, to look at.
        const QString pdf = QStringLiteral(TESSALINE_BINAIRES "/fiche.pdf");
        QFile::remove(pdf);
        // The next print dialog is accepted and prints to this PDF file.
        dialogues::ProchaineImpression(true, pdf);
        // Pixigne14 prints the current card.
        Clique(boite, u"Pixigne14"_s);
        QVERIFY(m_messages.isEmpty());
        QVERIFY(QFileInfo(pdf).size() > 0);

        const QStringList lignes = Lignes(m_travail);
        QVERIFY(lignes.size() > 16);
        // The sheet starts with 15 lines of a single space each.
        QCOMPARE(lignes.mid(0, 15), QStringList(15, u" "_s));
        // The path entry: a long path without spaces is cut and goes on after 16 spaces.
        const qsizetype fiche = lignes.indexOf(u"  Fiche n°    :  2/5"_s);
        QVERIFY(fiche > 15);
        QString chemin = lignes[15];
        for (qsizetype i = 16; i < fiche - 2; ++i) {
            QVERIFY(lignes[i].startsWith(QString(16, u' ')));
            chemin += lignes[i].mid(16);
        }
        QCOMPARE(chemin, u"  Fichier     : "_s + texte::DepuisLocal(Repert()));
        QCOMPARE(editeur->findChild<QLabel*>(u"Compteur"_s)->text(), u"2/5"_s);

        const QStringList blanc = {u" "_s, u" "_s};
        // Each entry is followed by two single-space lines. The address's second line is indented
        // 16 spaces, and empty fields end after ": ".
        const QStringList suite = QStringList{u"  Fiche n°    :  2/5"_s} + blanc
            + QStringList{u"  Rubrique    : Commerces"_s} + blanc + QStringList{u"  Intitule    : Épicerie du port"_s}
            + blanc + QStringList{u"  Adresse     : Quai 1"_s, QString(16, u' ') + u"Port"_s} + blanc
            + QStringList{u"  Description : Pain frais"_s} + blanc + QStringList{u"  Telephone   : 01 22"_s} + blanc
            + QStringList{u"  Fax         : "_s} + blanc + QStringList{u"  E-Mail      : "_s} + blanc
            + QStringList{u"  Site Web    : "_s};
        QCOMPARE(lignes.mid(fiche), suite);
        QCOMPARE(lignes.mid(fiche - 2, 2), blanc);

        const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
        // QSKIP ends the test as skipped, after the checks above have already passed.
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is not installed");
        QProcess p;
        // -layout keeps the columns, and "-" sends the text to standard output.
        p.start(pdftotext, {u"-layout"_s, pdf, u"-"_s});
        QVERIFY(p.waitForFinished());
        // Spaces as the PDF's text comes out of it: compared as single spaces.
        const QString texte = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        for (const QString& attendu :
             {u"Fiche n°    :  2/5"_s, u"Rubrique    : Commerces"_s, u"Intitule    : Épicerie du port"_s,
              u"Description : Pain frais"_s, u"Site Web    :"_s})
            QVERIFY2(texte.contains(attendu.simplified()), qPrintable(attendu));
    }

    void imprimerFichier_data()
    {
        QTest::addColumn<bool>("existe");
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<bool>("travail");

        QTest::newRow("the page, line by line") << true << QByteArray::fromStdString(PageCinqNommee()) << true;
        QTest::newRow("an empty file: one job with one empty line") << true << QByteArray() << true;
        QTest::newRow("a file that cannot be opened: no job") << false << QByteArray() << false;
    }

    void imprimerFichier()
    {
        QFETCH(bool, existe);
        QFETCH(QByteArray, contenu);
        QFETCH(bool, travail);

        const std::string fichier = DansAppli("html/imprime.htm");
        if (existe)
            Ecrit(fichier, contenu.toStdString());
        // Only FichierSource is set; the page is not reloaded. Pixigne5 prints that file from
        // disk, line by line, not the cards.
        stade->FichierSource = fichier;
        TOKBottomDlgParam* boite = Boite();
        const QString pdf = m_dossier->Fichier(u"page.pdf"_s);
        dialogues::ProchaineImpression(true, pdf);
        Clique(boite, u"Pixigne5"_s);

        // A PDF appears exactly when a job ran.
        QCOMPARE(QFileInfo::exists(pdf), travail);
        if (!travail) {
            const QString attendu = u"Ne peut ouvrir le fichier "_s + texte::DepuisLocal(fichier);
            QCOMPARE(m_messages, QStringList{attendu});
            QCOMPARE(boites::DernierTexte(), attendu);
            QVERIFY(m_travail.isEmpty());
            return;
        }
        QVERIFY(m_messages.isEmpty());
        // One line end follows the last byte.
        QStringList attendu = texte::DepuisLocal(tessaline::OctetsEnUtf8(contenu.toStdString() + "\n",
                                                                         tessaline::Encodage::Windows1252))
                                  .remove(u'\r')
                                  .split(u'\n');
        attendu.removeLast();
        QCOMPARE(Lignes(m_travail), attendu);
        if (contenu.isEmpty())
            QCOMPARE(m_travail, QList<QStringList>{QStringList{QString()}});
    }

    void imprimerAnnule()
    {
        TOKBottomDlgParam* boite = Boite();
        const QString pdf = m_dossier->Fichier(u"rien.pdf"_s);
        for (const QString& bouton : {u"Pixigne5"_s, u"Pixigne14"_s}) {
            // A cancelled print dialog for each of the two print buttons: no PDF, no job and no
            // message.
            dialogues::ProchaineImpression(false, pdf);
            Clique(boite, bouton);
            QVERIFY(!QFileInfo::exists(pdf));
            QVERIFY(m_travail.isEmpty());
        }
        QVERIFY(m_messages.isEmpty());
    }

    // A printer that cannot be opened prints nothing and says so; it is not taken for a print.
    void imprimanteInjoignable()
    {
        TOKBottomDlgParam* boite = Boite();
        // The PDF's folder does not exist, so each print fails and gives its own message.
        const QString pdf = m_dossier->Fichier(u"absent/rien.pdf"_s);
        for (const QString& bouton : {u"Pixigne5"_s, u"Pixigne14"_s}) {
            dialogues::ProchaineImpression(true, pdf);
            Clique(boite, bouton);
            QVERIFY(m_travail.isEmpty());
        }
        QCOMPARE(m_messages, QStringList(2, u"L'impression n'a pas pu se faire."_s));
        QVERIFY(!QFileInfo::exists(pdf));
    }

    void exporter_data()
    {
        // Pixigne9 exports as CSV; an empty answer cancels the dialog and the proposed name is
        // used.
        QTest::addColumn<QString>("reponse");
        QTest::newRow("cancelled: exported under the proposed name") << QString();
        QTest::newRow("another name") << u"adresses.csv"_s;
    }

    // A page written the way the package's page is, exported byte for byte.
    void exporter()
    {
        QFETCH(QString, reponse);
        // crlf gives the page CRLF line ends; the second card's category marker is empty, and its
        // description keeps tags.
        Demarre(crlf("<HTML>\n<BODY>\n<P>\n"
                     "<FONT SIZE=5><B><CENTER><!r>Mairie et services publics<!.></CENTER></B></FONT>\n"
                     + Sep
                     + "\n"
                       "<!i>Mairie de Montfleury<!.><BR>\n"
                       "<!a>1 place de la Mairie<!.><BR>\n"
                       "<!d>Secr\xE9tariat ouvert le lundi; le samedi sur rendez-vous.<!.><BR>\n"
                       "<!t>01 99 00 10 00<!.><BR>\n"
                       "<!f>01 99 00 10 01<!.><BR>\n"
                       "<A HREF=\"mailto:mairie@montfleury.example.fr\"><!e>mairie@montfleury.example.fr<!.></A><BR>\n"
                       "<A HREF=\"present.htm\"><!s>present<!.></A>\n"
                     + Sep
                     + "\n\n"
                       "<!r><!.>\n"
                       "<!i>Agence postale<!.><BR>\n"
                       "<!a>Mairie\n1 place de la Mairie<!.><BR>\n"
                       "<!d><B>Colis</B> et lettres<!.><BR>\n"
                       "<!t>01 99 00 10 05<!.><BR>\n"
                       "<!f><!.>\n<!e><!.>\n<!s><!.>\n"
                     + Sep
                     + "\n\n"
                       "<FONT SIZE=5><B><CENTER><!r>Sant\xE9<!.></CENTER></B></FONT>\n"
                     + Sep
                     + "\n"
                       "<!i>Cabinet m\xE9"
                       "dical<!.><BR>\n"
                       "<!a><!.>\n<!d><!.>\n<!t><!.>\n<!f><!.>\n<!e><!.>\n<!s><!.>\n"
                     + Sep
                     + "\n\n"
                       "<!z>\n</BODY>\n</HTML>\n"));
        const std::string cible
            = reponse.isEmpty() ? stade->RepertoireAppli + "\\html\\repert.csv" : DansAppli(texte::VersLocal(reponse));
        TOKBottomDlgParam* boite = Boite();
        if (reponse.isEmpty())
            dialogues::ProchainFichier(std::nullopt);
        else
            dialogues::ProchainFichier(texte::DepuisLocal(cible));
        Clique(boite, u"Pixigne9"_s);

        QVERIFY(m_messages.isEmpty());
        // One line per card, with each of the eight fields followed by ';' and the line ended by
        // CRLF. The ';' inside the description and the line break inside the address both come out
        // as spaces. The tags are kept, and the bytes are compared raw, in the page's encoding.
        QCOMPARE(Disque(cible),
                 std::string("Mairie et services publics;Mairie de Montfleury;1 place de la Mairie;"
                             "Secr\xE9tariat ouvert le lundi  le samedi sur rendez-vous.;01 99 00 10 00;"
                             "01 99 00 10 01;mairie@montfleury.example.fr;present;\r\n"
                             "Mairie et services publics;Agence postale;Mairie  1 place de la Mairie;"
                             "<B>Colis</B> et lettres;01 99 00 10 05;;;;\r\n"
                             "Sant\xE9;Cabinet m\xE9"
                             "dical;;;;;;;\r\n"));
        QVERIFY(!editeur->Modifie());
    }

    // A dot in a folder name does not cut the proposal: a cancelled dialog
    // exports beside the page.
    void exporterDossierPointe()
    {
        // A folder with a dot in its name holds the page; only the file name's extension is
        // replaced when the proposal is made.
        QVERIFY(QDir(m_dossier->Dossier()).mkpath(u"jean.dupont/html"_s));
        const std::string page = DansAppli("jean.dupont/html/repert.htm");
        Ecrit(page, PageCinqNommee());
        stade->FichierSource = page;
        dialogues::ProchainFichier(std::nullopt);
        Clique(Boite(), u"Pixigne9"_s);
        QVERIFY(m_messages.isEmpty());
        QVERIFY(QFileInfo::exists(texte::DepuisLocal(DansAppli("jean.dupont/html/repert.csv"))));
        QVERIFY(!QFileInfo::exists(texte::DepuisLocal(DansAppli("jean.csv"))));
    }

    // A target that cannot be written: the error is shown and nothing is written.
    void exporterEchoue()
    {
        const QString dossierHtml = m_dossier->Fichier(u"html"_s);
        // A folder named repert.csv stands where the export would go, so the file cannot be
        // created.
        QVERIFY(QDir(dossierHtml).mkdir(u"repert.csv"_s));
        const QStringList avant = QDir(dossierHtml).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
        const QStringList cartes = Cartes(*stade);
        TOKBottomDlgParam* boite = Boite();
        dialogues::ProchainFichier(std::nullopt);
        Clique(boite, u"Pixigne9"_s);

        // The message gives the proposed path in its backslash spelling.
        const QString attendu
            = u"Ne peut créer le fichier "_s + texte::DepuisLocal(stade->RepertoireAppli) + u"\\html\\repert.csv"_s;
        QCOMPARE(m_messages, QStringList{attendu});
        QCOMPARE(boites::DernierTexte(), attendu);
        QCOMPARE(QDir(dossierHtml).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), avant);
        // Nothing was written into the folder in the way; the cards, the page and the modified
        // state are left as they were.
        QVERIFY(QDir(dossierHtml + u"/repert.csv"_s).isEmpty());
        QCOMPARE(Cartes(*stade), cartes);
        QCOMPARE(stade->FichierSource, Repert());
        QVERIFY(!editeur->Modifie());
        QVERIFY(boite->isVisible());
    }
};

// QTEST_MAIN creates the application and runs every private slot as a test. init and cleanup run
// around each test, and each _data function feeds rows to the test of the same name.
QTEST_MAIN(TestOutils)
#include "test_outils.moc"
