// The editor window driven through its real widgets, with the store and the
// page on disk checked.

#include "DossierTemporaire.h"
#include "Outillage.h"
#include "Pages.h"
#include "boxes/Quitter.h"
#include "boxes/info.h"
#include "controls/Habillage.h"
#include "controls/Pixigne.h"
#include "controls/Texte.h"
#include "editor/General.h"
#include "toolbox/Outils.h"

#include "store/Fichiers.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTest>

using namespace tessaline;
using namespace pages;
using outillage::Tape;

namespace {

// A double click as the platform delivers it: press, release, then the second
// press reported as a double click, and its release.
void DoubleClic(QWidget* bouton)
{
    // The first click is a full press and release; the double-click event then stands in for the
    // second press, sent straight to the widget, so a button that acts only on presses sees one
    // press in this sequence.
    QTest::mouseClick(bouton, Qt::LeftButton, {}, QPoint(5, 5));
    const QPointF p(5, 5);
    QMouseEvent double_(QEvent::MouseButtonDblClick, p, bouton->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(bouton, &double_);
    // The release reports no button still held, which ends the gesture as the platform would.
    QMouseEvent relache(QEvent::MouseButtonRelease, p, bouton->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(bouton, &relache);
}

} // namespace

// Each private slot is a Qt Test case, run in declaration order; the base supplies editeur, stade
// and quitter, which Ouvre rebuilds for each case.
class TestEditeur : public QObject, outillage::EditeurOuvert {
    Q_OBJECT

    commun::DossierTemporaire dossier{"editeur"};
    // The working directory before the cases moved into the temporary folder, restored once they
    // are done.
    QString ancienCourant;

    // The page lives in the html subfolder that initTestCase creates inside the temporary folder.
    std::string Chemin() const { return dossier.Fichier(QStringLiteral("html/repert.htm")).toStdString(); }
    // The page's bytes as they are on disk now, read fresh at each call.
    std::string Disque() const { return outillage::Disque(Chemin()); }
    template <class T>
    T* Enfant(const char* nom) const
    {
        // Looks the widget up among the editor's children by object name.
        return outillage::Enfant<T>(editeur.get(), QString::fromLatin1(nom));
    }
    // The tests read a button's state from where it sits, comparing its x with EnregistreCouvre,
    // JumeauAbsent, DebutCouvre or FinCouvre.
    int X(const char* jumeau) const { return Enfant<TPixigne>(jumeau)->x(); }
    // The counter reads current card over card count, as in "2/3".
    QString Compteur() const { return Enfant<QLabel>("Compteur")->text(); }
    void Clique(const char* bouton) { outillage::Clique(editeur.get(), QString::fromLatin1(bouton)); }

    // A new editor on `page`, made as the program makes it.
    void Ouvre(const std::string& page, bool ecrire = true)
    {
        // Closing first means only one editor is open at a time, the one this case checks.
        FermeEditeur();
        // With ecrire false the page is not written, so a case can open a path with no file behind
        // it.
        if (ecrire)
            QVERIFY(EcritTout(Chemin(), page));
        OuvreEditeur(Chemin());
        // Ending the program would end the whole test run; any call to it fails the case instead.
        quitter->TermineApplication = [] { QFAIL("le programme ne doit pas finir"); };
    }

private slots:
    void initTestCase()
    {
        // The html folder must exist before any case writes its page there.
        QVERIFY(QDir(dossier.Dossier()).mkpath(QStringLiteral("html")));
        ancienCourant = QDir::currentPath();
        // The editor takes the current directory as its application folder, which the first case
        // checks against RepertoireAppli.
        QDir::setCurrent(dossier.Dossier());
    }
    // Runs after every case, so hooks a case changed through outillage do not carry over to the
    // next.
    void cleanup() { outillage::RemetCoutures(); }
    void cleanupTestCase()
    {
        // The editor is closed before the directory it runs from is given back.
        FermeEditeur();
        QDir::setCurrent(ancienCourant);
    }

    void uneModificationDuDisqueAuDisque()
    {
        Ouvre(PageTrois());
        // Cards are counted from 1 in the store: after one step the counter shows 2/3 and
        // Fiches[2] is the card shown.
        QCOMPARE(stade->RepertoireAppli, QDir::currentPath().toStdString());
        Clique("PixigneSuivant");
        QCOMPARE(Compteur(), QStringLiteral("2/3"));
        QCOMPARE(X("PixigneEnregistre"), EnregistreCouvre);
        QTest::keyClicks(Enfant<QLineEdit>("EditTelephone"), QStringLiteral("01 99 00 00 02"));
        // Each keystroke goes to the store at once, with the field's flag set.
        QCOMPARE(stade->Fiches[2].Telephone, std::string("01 99 00 00 02"));
        QVERIFY(stade->Fiches[2].ModifTelephone);
        QCOMPARE(X("PixigneEnregistre"), JumeauAbsent);

        Clique("PixigneSauve");
        // Only the second card's telephone changes; the other cards keep their bytes, with crlf
        // giving the page its CRLF line ends.
        QCOMPARE(Disque(),
                 crlf("<HTML><BODY>\n" + Carte("Commerces", "Boulangerie", "01 99 00 00 01")
                      + Carte("", "Boucherie", "01 99 00 00 02") + Carte("commerces", "Epicerie")
                      + "<!z>\n</BODY></HTML>\n"));
        // After the save the button is covered again, the card and its fields stay shown, and the
        // flag is cleared.
        QCOMPARE(X("PixigneEnregistre"), EnregistreCouvre);
        QCOMPARE(Compteur(), QStringLiteral("2/3"));
        QCOMPARE(Enfant<QLineEdit>("EditIntitule")->text(), QStringLiteral("Boucherie"));
        QVERIFY(!stade->Fiches[2].ModifTelephone);
        // No busy cursor is left set once the save ends.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void afficherNeModifieRien()
    {
        Ouvre(PageTrois());
        for (const char* b : {"PixigneSuivant", "PixigneSuivant", "PixignePrecedent"})
            Clique(b);
        // Stepping and showing cards sets no flag on any field of any of the three cards.
        for (int k = 1; k <= 3; ++k)
            for (Champ c : TousLesChamps)
                QVERIFY(!Modif(stade->Fiches[static_cast<std::size_t>(k)], c));
        QCOMPARE(X("PixigneEnregistre"), EnregistreCouvre);

        // A character typed then deleted: the store took the first change.
        auto* memo = Enfant<QPlainTextEdit>("MemoDescription");
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_X);
        QTest::keyClick(memo, Qt::Key_Backspace);
        // Typing X then Backspace leaves the text empty but the flag set; the store does not
        // compare with what was read.
        QCOMPARE(stade->Fiches[2].Description, std::string());
        QVERIFY(stade->Fiches[2].ModifDescription);
        QCOMPARE(X("PixigneEnregistre"), JumeauAbsent);
    }

    // Bytes a control does not give back as it was given them: filling the
    // field with them is still not typing, on the card read first as on a
    // card stepped to, and the save gives the page back byte for byte.
    void afficherNeConvertitRien_data()
    {
        QTest::addColumn<QByteArray>("valeur");
        // The literal is split so that "b", a hex digit, is not read as part of the \xA0 escape.
        QTest::newRow("espace insécable") << QByteArray("a\xA0"
                                                        "b");
        QTest::newRow("CR seul") << QByteArray("a\rb");
        QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb");
        QTest::newRow("LF seul") << QByteArray("a\nb");
        QTest::newRow("CR final") << QByteArray("ab\r");
    }
    void afficherNeConvertitRien()
    {
        QFETCH(QByteArray, valeur);
        const std::string v = valeur.toStdString();
        // Every field of cards 1 and 2 holds the value.
        const auto carte = [&v](const char* rubrique) {
            // Only the markup around v goes through crlf, so the value keeps its bare CR or LF as
            // given.
            std::string c = crlf(Tete(rubrique));
            for (const char* repere : {"<!i>", "<!a>", "<!d>", "<!t>", "<!f>", "<!e>", "<!s>"})
                c += repere + v + "<!.><BR>\r\n";
            return c + crlf(Sep + "\n\n");
        };
        // A third card, Fin, makes three cards, so the counter can be checked against 2/3.
        const std::string page = crlf("<HTML><BODY>\n") + carte("Commerces") + carte("Artisans")
            + crlf(Carte("", "Fin") + "<!z>\n</BODY></HTML>\n");
        Ouvre(page);
        // The check runs before each click, so the card shown at opening is checked as well as
        // each card stepped to.
        for (const char* bouton :
             {"PixigneSuivant", "PixignePrecedent", "PixigneSuivant", "PixigneSuivant", "PixignePrecedent"}) {
            for (int k = 1; k <= 2; ++k)
                for (Champ c : TousLesChamps) {
                    // The category comes from Tete, not from v, so it is left out.
                    if (c == Champ::Rubrique)
                        continue;
                    QCOMPARE(Texte(stade->Fiches[static_cast<std::size_t>(k)], c), v);
                    QVERIFY(!Modif(stade->Fiches[static_cast<std::size_t>(k)], c));
                }
            QCOMPARE(X("PixigneEnregistre"), EnregistreCouvre);
            Clique(bouton);
        }
        // The clicks go 1 to 2, back to 1, then 2, 3 and back to 2, hence 2/3.
        QCOMPARE(Compteur(), QStringLiteral("2/3"));
        // Saving through the method gives the page back byte for byte even with the raw CR and LF.
        editeur->SauveFichier();
        QCOMPARE(Disque(), page);

        // A keystroke is typing: the field's flag, the save button uncovered.
        QTest::keyClicks(Enfant<QLineEdit>("EditFax"), QStringLiteral("1"));
        QVERIFY(stade->Fiches[2].ModifFax);
        QVERIFY(!stade->Fiches[2].ModifAdresse);
        QCOMPARE(X("PixigneEnregistre"), JumeauAbsent);
    }

    void compteurEtFleches()
    {
        Ouvre(PageTrois());
        QCOMPARE(Compteur(), QStringLiteral("1/3"));
        // On the first card the start button is covered and the end button is not; on the middle
        // card neither is.
        QCOMPARE(X("PixigneDebut"), DebutCouvre);
        QCOMPARE(X("PixigneFin"), JumeauAbsent);
        Clique("PixigneSuivant");
        QCOMPARE(X("PixigneDebut"), JumeauAbsent);
        QCOMPARE(X("PixigneFin"), JumeauAbsent);
        Clique("PixigneSuivant");
        QCOMPARE(Compteur(), QStringLiteral("3/3"));
        QCOMPARE(X("PixigneFin"), FinCouvre);
        // A covered button cannot be reached: the click lands on its twin.
        Clique("PixigneFin");
        QCOMPARE(Compteur(), QStringLiteral("3/3"));
        // A double click on the next button moves one card.
        Clique("PixignePrecedent");
        Clique("PixignePrecedent");
        DoubleClic(Enfant<TPixigne>("PixigneSuivant"));
        QCOMPARE(Compteur(), QStringLiteral("2/3"));

        // A one-card page is both first and last card, so both end buttons are covered.
        Ouvre(crlf(Carte("Seule", "Une") + "<!z>"));
        QCOMPARE(Compteur(), QStringLiteral("1/1"));
        QCOMPARE(X("PixigneDebut"), DebutCouvre);
        QCOMPARE(X("PixigneFin"), FinCouvre);
    }

    void rubriques()
    {
        Ouvre(PageTrois());
        auto* liste = Enfant<QComboBox>("ComboBoxRubriques");
        // PageTrois has the categories Commerces, an empty one and commerces; the empty one makes
        // no entry, leaving two.
        QCOMPARE(liste->count(), 2);
        // Entries that differ only in case are told apart.
        QCOMPARE(liste->currentText(), QStringLiteral("Commerces"));
        Clique("PixigneSuivant");
        Clique("PixigneSuivant");
        QCOMPARE(liste->currentText(), QStringLiteral("commerces"));

        // Choosing an entry jumps to its first card.
        const int index = liste->findText(QStringLiteral("Commerces"));
        liste->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // signal is emitted here by hand.
        emit liste->activated(index);
        QCOMPARE(Compteur(), QStringLiteral("1/3"));

        // A card whose category is empty, or not listed, shows no entry selected.
        stade->Fiches[1].Rubrique.clear();
        editeur->AfficheFiche();
        QCOMPARE(liste->currentIndex(), -1);
        stade->Fiches[1].Rubrique = "Ailleurs";
        editeur->AfficheFiche();
        QCOMPARE(liste->currentIndex(), -1);

        // Choosing a category no card has leaves the card shown.
        liste->addItem(QStringLiteral("Vide de cartes"), QByteArray("Vide de cartes"));
        const int vide = liste->findText(QStringLiteral("Vide de cartes"));
        liste->setCurrentIndex(vide);
        emit liste->activated(vide);
        // The shown card stays card 1, and the list keeps the entry just chosen.
        QCOMPARE(Compteur(), QStringLiteral("1/3"));
        QCOMPARE(liste->currentText(), QStringLiteral("Vide de cartes"));
    }

    // The list sorts as French speakers do, and keeps names that differ only
    // in case as two entries.
    void rubriquesEnFrancais()
    {
        Ouvre(crlf(Carte("Zoo", "z") + Carte("\x8Cuvres", "o") + Carte("\xC9glise", "e") + Carte("Commerces", "c")
                   + Carte("\xC9"
                           "cole",
                           "e")
                   + Carte("commerces", "c") + Carte("Artisans", "a") + "<!z>"));
        auto* liste = Enfant<QComboBox>("ComboBoxRubriques");
        QStringList entrees;
        for (int i = 0; i < liste->count(); ++i)
            entrees << liste->itemText(i);
        // All seven categories are kept, the two that differ only in case included.
        QCOMPARE(entrees.size(), 7);
        QCOMPARE(entrees.first(), QStringLiteral("Artisans"));
        QCOMPARE(entrees.mid(3),
                 (QStringList{QStringLiteral("École"), QStringLiteral("Église"), QStringLiteral("Œuvres"),
                              QStringLiteral("Zoo")}));
        // The two Commerces entries sit at positions 1 and 2, in either order, so they are
        // compared as a set.
        QCOMPARE(QSet<QString>(entrees.begin() + 1, entrees.begin() + 3),
                 (QSet<QString>{QStringLiteral("Commerces"), QStringLiteral("commerces")}));
        // Each card still shows its own entry.
        for (int k = 1; k <= 7; ++k) {
            // The current card is set in the store, then shown, for each of the seven cards.
            stade->FicheCourante = k;
            editeur->AfficheFiche();
            // VersEcran turns the card's stored bytes into screen text with the encoding chosen
            // for the page.
            QCOMPARE(liste->currentText(),
                     texte::VersEcran(stade->Fiches[static_cast<std::size_t>(k)].Rubrique, stade->EncodagePage.Choisi));
        }
    }

    // A search hit turns the texts red, not the list's drop-down arrow.
    void surlignageSansFleche()
    {
        Ouvre(PageTrois());
        auto* liste = Enfant<QComboBox>("ComboBoxRubriques");
        // Counts the strongly red pixels of the list's rendered image inside a zone.
        const auto rouges = [liste](const QRect& zone) {
            const QImage image = liste->grab().toImage();
            int n = 0;
            for (int y = zone.top(); y <= zone.bottom(); ++y)
                for (int x = zone.left(); x <= zone.right(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    n += c.red() > 150 && c.green() < 90 && c.blue() < 90;
                }
            return n;
        };
        // Inside the frame: the window's red shows at its rounded corners.
        const QRect texteListe(3, 3, liste->width() - 30, liste->height() - 6);
        const QRect fleche(liste->width() - 24, 3, 21, liste->height() - 6);
        QCOMPARE(rouges(texteListe), 0);
        const QImage flecheAvant = liste->grab(fleche).toImage();
        // Surligne is called with all bits set.
        editeur->Surligne(~0u);
        QVERIFY(rouges(texteListe) > 0);
        // The arrow's pixels are the same before and after the highlight.
        QCOMPARE(liste->grab(fleche).toImage(), flecheAvant);
        QCOMPARE(Enfant<QLineEdit>("EditIntitule")->palette().color(QPalette::Text), QColor(Qt::red));
        // ToutNoir takes the red away again.
        editeur->ToutNoir();
        QCOMPARE(rouges(texteListe), 0);
    }

    // At 1000 cards the counter ends before the save button, which takes its
    // clicks up to its left edge.
    void compteurAMilleFiches()
    {
        std::string cartes;
        // CapaciteFiches is 1000, as the counter shows on the last card; only the first card gets
        // a category.
        for (int k = 0; k < CapaciteFiches; ++k)
            cartes += Carte(k == 0 ? "Commerces" : "", "Carte " + std::to_string(k + 1));
        Ouvre(crlf(cartes + "<!z>"));
        stade->FicheCourante = CapaciteFiches;
        editeur->AfficheFiche();
        QCOMPARE(Compteur(), QStringLiteral("1000/1000"));
        auto* compteur = Enfant<QLabel>("Compteur");
        auto* sauve = Enfant<TPixigne>("PixigneSauve");
        // The widest counter, 1000/1000, must end strictly left of the save button.
        QVERIFY(compteur->geometry().right() < sauve->x());
        QCOMPARE(compteur->y(), 20);
        QTest::keyClicks(Enfant<QLineEdit>("EditFax"), QStringLiteral("1"));
        // The point at the save button's left edge, 4 pixels below the counter's top, belongs to
        // the button.
        QCOMPARE(editeur->childAt(sauve->x(), compteur->y() + 4), sauve);
        // A click at the button's x of 0 still saves.
        QTest::mouseClick(sauve, Qt::LeftButton, {}, QPoint(0, 12));
        QVERIFY(!editeur->Modifie());
        QVERIFY(Disque().find("<!f>1<!.>") != std::string::npos);
        // A short counter keeps its place.
        stade->FicheCourante = 3;
        editeur->AfficheFiche();
        // With a short counter such as 3/1000 the label stays at x 312.
        QCOMPARE(compteur->x(), 312);
    }

    void cheminAffiche_data()
    {
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<QString>("attendu");
        // 13 characters of folders, 23 letters and .htm make 40, shown whole; in the 41-character
        // row the three characters "ml\" before the file name become "...", and the length stays
        // 41.
        QTest::newRow("40 caractères") << QStringLiteral("C:\\Site\\html\\") + QString(23, QLatin1Char('i'))
                + QStringLiteral(".htm")
                                       << QStringLiteral("C:\\Site\\html\\") + QString(23, QLatin1Char('i'))
                + QStringLiteral(".htm");
        QTest::newRow("41 caractères") << QStringLiteral("C:\\Site\\html\\") + QString(24, QLatin1Char('i'))
                + QStringLiteral(".htm")
                                       << QStringLiteral("C:\\Site\\ht...") + QString(24, QLatin1Char('i'))
                + QStringLiteral(".htm");
    }
    void cheminAffiche()
    {
        QFETCH(QString, chemin);
        QFETCH(QString, attendu);
        Ouvre(PageTrois());
        // The source path is set in the store, then FormateSource lays the label out again.
        stade->FichierSource = chemin.toStdString();
        editeur->FormateSource();
        QCOMPARE(Enfant<QLabel>("LabelSource")->text(), attendu);
    }

    void cheminTropLarge()
    {
        Ouvre(PageTrois());
        stade->FichierSource = "C:\\Documents\\Commune\\Site internet\\html\\repert.htm";
        editeur->FormateSource();
        const QString legende = Enfant<QLabel>("LabelSource")->text();
        QVERIFY(legende.startsWith(QStringLiteral("C:\\Documen...")));
        QVERIFY(legende.endsWith(QStringLiteral("html\\repert.htm")));
        // The label must fit in 250 pixels in the SansSerif 10 font and stay under 50 characters.
        const QFontMetrics mesure(habillage::Police(habillage::SansSerif, 10));
        QVERIFY(mesure.horizontalAdvance(legende) <= 250);
        QVERIFY(legende.size() < 50);
    }

    void pageIntrouvableAuDemarrage()
    {
        // The page is removed, and Ouvre is told not to write it back.
        QFile::remove(QString::fromStdString(Chemin()));
        Ouvre({}, false);
        // With no page the store has one card, yet the counter shows 0 until something is typed.
        QCOMPARE(Compteur(), QStringLiteral("0/1"));
        QCOMPARE(X("PixigneDebut"), DebutCouvre);
        QCOMPARE(X("PixigneFin"), FinCouvre);
        QCOMPARE(X("PixigneEnregistre"), EnregistreCouvre);
        QCOMPARE(Enfant<QLineEdit>("EditIntitule")->text(), QString());
        QVERIFY(Enfant<QLabel>("LabelSource")->text().endsWith(QStringLiteral("repert.htm")));
        // What is typed then goes into the store's one card, not the clipboard.
        QTest::keyClicks(Enfant<QLineEdit>("EditIntitule"), QStringLiteral("Mairie"));
        QCOMPARE(stade->Fiches[1].Intitule, std::string("Mairie"));
        // Fiches[0] stays empty; cards in use begin at index 1.
        QCOMPARE(stade->Fiches[0].Intitule, std::string());
        QCOMPARE(Compteur(), QStringLiteral("1/1"));
    }

    void quitterLEditeur()
    {
        // Without changes: hidden at once, no question.
        Ouvre(PageTrois());
        // With nothing changed the editor hides without a box and sets QuitteEditeur.
        Clique("PixigneQuitter");
        QVERIFY(!editeur->isVisible());
        QVERIFY(stade->QuitteEditeur);

        // With changes: the message, then the quit box; "Non" keeps the editor
        // open with its toolbox closed.
        Ouvre(PageTrois());
        Clique("PixigneOutils");
        QVERIFY(stade->BoiteOutilsOuverte);
        QTest::keyClicks(Enfant<QLineEdit>("EditFax"), QStringLiteral("1"));
        QString message;
        // The first box is the unsaved-file message; its handler closes it with OK and only then
        // sets the handler for the quit box, which opens after it.
        outillage::surProchainModal([&](QWidget* boite) {
            message = outillage::Enfant<QLabel>(boite, QStringLiteral("infotexte"))->text();
            outillage::Clique(boite, QStringLiteral("OKPixigne"));
            outillage::surProchainModal([](QWidget* q) { outillage::Clique(q, QStringLiteral("PixigneAnnule")); });
        });
        Clique("PixigneQuitter");
        QCOMPARE(message, QStringLiteral("Votre fichier n'est pas sauvegardé !"));
        QVERIFY(editeur->isVisible());
        // Answering Non closes the toolbox that was opened before.
        QVERIFY(!stade->BoiteOutilsOuverte);
        QVERIFY(editeur->BoiteAOutils() == nullptr || !editeur->BoiteAOutils()->isVisible());

        // "Oui": the editor hides, the program goes on, nothing is saved.
        outillage::surProchainModal([](QWidget* boite) {
            outillage::Clique(boite, QStringLiteral("OKPixigne"));
            // PixigneOK is the quit box's Oui.
            outillage::surProchainModal([](QWidget* q) { outillage::Clique(q, QStringLiteral("PixigneOK")); });
        });
        Clique("PixigneQuitter");
        QVERIFY(!editeur->isVisible());
        // QuitteEditeur stays false, and TermineApplication, set to fail, is not called.
        QVERIFY(!stade->QuitteEditeur);
        // Nothing was saved, so the disk still holds PageTrois.
        QCOMPARE(Disque(), PageTrois());
    }

    void texteAccentue()
    {
        Ouvre(PageTrois());
        // Tape adds to the title already there; characters the page's encoding has become single
        // bytes, the telephone sign a numeric reference, and < becomes &lt; so a typed <!z> cannot
        // end the page.
        Tape(Enfant<QLineEdit>("EditIntitule"), QStringLiteral(" é è à ç œ € ☎ <!z>"));
        QCOMPARE(stade->Fiches[1].Intitule, std::string("Boulangerie \xE9 \xE8 \xE0 \xE7 \x9C \x80 &#9742; &lt;!z>"));
        auto* memo = Enfant<QPlainTextEdit>("MemoAdresse");
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("1 rue Haute"));
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, QStringLiteral("99150 Ville"));
        // Return in the memo is stored as CR LF.
        QCOMPARE(stade->Fiches[1].Adresse, std::string("1 rue Haute\r\n99150 Ville"));
        Clique("PixigneSauve");
        // The save leaves the store as typed and still with three cards.
        QCOMPARE(stade->Fiches[1].Intitule, std::string("Boulangerie \xE9 \xE8 \xE0 \xE7 \x9C \x80 &#9742; &lt;!z>"));
        QCOMPARE(stade->Fiches[1].Adresse, std::string("1 rue Haute\r\n99150 Ville"));
        QCOMPARE(stade->NbFiches, 3);
        QVERIFY(Disque().find("<!i>Boulangerie \xE9 \xE8 \xE0 \xE7 \x9C \x80 &#9742; &lt;!z><!.><BR>\r\n")
                != std::string::npos);
    }

    void capture()
    {
        std::string page;
        // A full page from the package folder, so the picture shows real cards.
        QVERIFY(LitTout(TESSALINE_PAQUET "/html/repert.htm", page));
        Ouvre(page);
        Clique("PixigneSuivant");
        // The image is written to the build folder for a person to look at.
        const QString chemin = QStringLiteral(TESSALINE_BINAIRES "/editeur.png");
        QVERIFY(editeur->grab().save(chemin));

        // What a person looks for in it: the window's size, the red ground, and
        // the arrows and the quit button showing their pictures at rest.
        const QImage capture = QImage(chemin).convertToFormat(QImage::Format_RGB32);
        // The window is grabbed at 403 by 354 pixels, and its ground at (4, 300) is pure red.
        QCOMPARE(capture.size(), QSize(403, 354));
        QCOMPARE(capture.pixelColor(4, 300), QColor(Qt::red));
        for (const char* nom : {"PixignePrecedent", "PixigneSuivant", "PixigneQuitter"}) {
            const TPixigne* bouton = Enfant<TPixigne>(nom);
            QVERIFY2(bouton->isVisible(), nom);
            const QImage attendue = bouton->BitmapUp().toImage().convertToFormat(QImage::Format_RGB32);
            // Each button's area in the grab must equal its BitmapUp picture pixel for pixel.
            QVERIFY2(capture.copy(bouton->geometry()) == attendue, nom);
        }
    }
};

// QTEST_MAIN makes the application and runs every private slot; the moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestEditeur)
#include "test_editeur.moc"
