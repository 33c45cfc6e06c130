// The information windows, the message box and the quit box.
#include "DossierTemporaire.h"
#include "Outillage.h"
#include "boxes/Apropos.h"
#include "boxes/Boites.h"
#include "boxes/Quitter.h"
#include "boxes/Sauver.h"
#include "boxes/info.h"
#include "controls/Infobulles.h"
#include "controls/LanceFichier.h"
#include "controls/Pixigne.h"
#include "editor/Aide.h"
#include "launcher/Aide1.h"
#include "launcher/Pasa.h"
#include "launcher/Pedago.h"
#include "launcher/Present.h"
#include "store/Tstade.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QtTest>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using outillage::Clique;
using outillage::Enfant;

namespace {

// With "-" as output, pdftotext writes the text to its standard output. simplified() turns line
// breaks into single spaces, so the first lines of the guide compare as one run of text. The
// caller checks that the program exists before relying on the result.
QString TextePdf(const QString& pdf)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(u"pdftotext"_s), {pdf, u"-"_s});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

} // namespace

// One store is shared by the quit box cases; boiteQuitter sets its QuitteEditeur flag before each
// showing and reads it back after.
class TestInfos : public QObject {
    Q_OBJECT

    tessaline::Tstade m_stade;

private slots:
    // Puts back the hooks that the tests redirect, after each test.
    void cleanup() { outillage::RemetCoutures(); }

    // Captions, client sizes, and every control inside its window.
    void fenetres()
    {
        // The factory builds a fresh window for each case, owned by a unique_ptr inside the loop,
        // so each is destroyed before the next is made.
        struct Cas {
            std::function<QWidget*()> fabrique;
            QString titre;
            QSize taille;
            bool redimensionnable = false; // a sizeable border
        };
        // The leading spaces belong to the captions and are compared exactly.
        const QList<Cas> cas = {
            {[] { return new TInfobox; }, u"   Tessaline / Informations"_s, {382, 50}},
            {[this] { return new TQuitterBox(m_stade); }, u"        Quitter ?"_s, {118, 47}},
            {[] { return new TSauverBox; }, u"        Enregistrer ?"_s, {210, 72}},
            {[] { return new TPresentation; }, u"Présentation"_s, {405, 267}, true},
            {[] { return new TPasapas; }, u"Tessaline pas à pas"_s, {403, 267}, true},
            {[] { return new TProjetPedago; }, u"Spécial Projet Pédagogique"_s, {407, 268}, true},
            {[] { return new TForm1; }, u"                   Utilisation de Tessaline"_s, {307, 302}, true},
            {[] { return new TOKBottomDlgAide; }, u"              Fonctionnalités de l'éditeur"_s, {305, 362}},
            {[] { return new TOKBottomDlgLogo; }, u"            A propos de  Tessaline"_s, {241, 288}},
        };
        // When TESSALINE_APERCU names a folder, each window is saved there as a picture named
        // after its objectName; when it is unset, nothing is written.
        const QString apercu = qEnvironmentVariable("TESSALINE_APERCU");
        for (const Cas& c : cas) {
            std::unique_ptr<QWidget> fenetre(c.fabrique());
            if (!apercu.isEmpty())
                fenetre->grab().save(apercu + u"/"_s + fenetre->objectName() + u".png"_s);
            QCOMPARE(fenetre->windowTitle(), c.titre);
            QCOMPARE(fenetre->size(), c.taille);
            // A fixed window has equal minimum and maximum sizes; a sizeable one must not, and is
            // then resized by 60x40 to check that it accepts the new size.
            QCOMPARE(fenetre->minimumSize() == fenetre->maximumSize(), !c.redimensionnable);
            // Only direct children are checked; a label's text is added to the failure message to
            // tell which one stood out.
            for (QWidget* enfant : fenetre->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (enfant->objectName() == u"Memo1"_s) // one pixel taller than its box, as drawn
                    continue;
                QVERIFY2(
                    fenetre->rect().contains(enfant->geometry()),
                    qPrintable(c.titre + u" / "_s + enfant->objectName()
                               + (qobject_cast<QLabel*>(enfant) ? qobject_cast<QLabel*>(enfant)->text() : QString())));
            }
            if (c.redimensionnable) {
                fenetre->resize(c.taille + QSize(60, 40));
                QCOMPARE(fenetre->size(), c.taille + QSize(60, 40));
            }
        }
    }

    // Every caption of a help window's legend in the same type, whole inside the window.
    void legendes()
    {
        for (QWidget* fenetre : std::initializer_list<QWidget*>{new TOKBottomDlgAide, new TForm1}) {
            std::unique_ptr<QWidget> garde(fenetre);
            QList<QLabel*> legendes;
            // Captions are the labels with text, leaving out the "Légende" heading; there must be
            // at least six, each in the first one's size and family.
            for (QLabel* l : fenetre->findChildren<QLabel*>())
                if (!l->text().isEmpty() && l->text() != u"Légende"_s)
                    legendes << l;
            QVERIFY(legendes.size() >= 6);
            for (QLabel* l : legendes) {
                QCOMPARE(l->font().pointSizeF(), legendes.first()->font().pointSizeF());
                QCOMPARE(l->font().family(), legendes.first()->font().family());
                QVERIFY2(fenetre->rect().contains(l->geometry()), qPrintable(l->text()));
                // A label narrower than its size hint would cut its caption.
                QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));
            }
        }
    }

    void infobulles_data()
    {
        QTest::addColumn<QString>("fenetre");
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<QString>("infobulle");
        QTest::newRow("presentation") << u"presentation"_s << u"PixigneQuitter"_s << u"Quitter"_s;
        QTest::newRow("guide, quit") << u"guide"_s << u"PixigneQuitter"_s << u"Quitter"_s;
        QTest::newRow("guide, print") << u"guide"_s << u"PixigneImprime"_s << u"Imprimer le texte"_s;
        // An empty expected string means the button must carry no tooltip at all.
        QTest::newRow("educational projects: none") << u"pedago"_s << u"PixigneQuitter"_s << QString();
        QTest::newRow("quit box, yes") << u"quitter"_s << u"PixigneOK"_s << u"Oui"_s;
        QTest::newRow("quit box, no") << u"quitter"_s << u"PixigneAnnule"_s << u"Non"_s;
        QTest::newRow("message box: none") << u"info"_s << u"OKPixigne"_s << QString();
    }

    void infobulles()
    {
        QFETCH(QString, fenetre);
        QFETCH(QString, bouton);
        QFETCH(QString, infobulle);
        std::unique_ptr<QWidget> f;
        if (fenetre == u"presentation"_s)
            f = std::make_unique<TPresentation>();
        else if (fenetre == u"guide"_s)
            f = std::make_unique<TPasapas>();
        else if (fenetre == u"pedago"_s)
            f = std::make_unique<TProjetPedago>();
        else if (fenetre == u"quitter"_s)
            f = std::make_unique<TQuitterBox>(m_stade);
        else
            f = std::make_unique<TInfobox>();
        QCOMPARE(Enfant<TPixigne>(f.get(), bouton)->toolTip(), infobulle);
    }

    void boiteQuitter_data()
    {
        // parEditeur is written to QuitteEditeur before showing, apres is the flag expected after
        // closing, fins the number of TermineApplication calls, and resultat the value exec
        // returns.
        QTest::addColumn<bool>("parEditeur");
        QTest::addColumn<QString>("reponse");
        QTest::addColumn<bool>("apres");
        QTest::addColumn<int>("fins");
        QTest::addColumn<int>("resultat");
        // Oui from the editor only clears the flag; Oui from the launcher ends the program once,
        // and the flag stays false.
        QTest::newRow("editor asks, Oui: flag cleared, program goes on")
            << true << u"PixigneOK"_s << false << 0 << int(QDialog::Accepted);
        QTest::newRow("launcher asks, Oui: program ends")
            << false << u"PixigneOK"_s << false << 1 << int(QDialog::Accepted);
        QTest::newRow("editor asks, Non") << true << u"PixigneAnnule"_s << true << 0 << int(QDialog::Rejected);
        QTest::newRow("launcher asks, Non") << false << u"PixigneAnnule"_s << false << 0 << int(QDialog::Rejected);
        QTest::newRow("editor asks, Escape counts as Non")
            << true << u"Escape"_s << true << 0 << int(QDialog::Rejected);
    }

    void boiteQuitter()
    {
        QFETCH(bool, parEditeur);
        QFETCH(QString, reponse);
        QFETCH(bool, apres);
        QFETCH(int, fins);
        QFETCH(int, resultat);

        TQuitterBox boite(m_stade);
        int terminee = 0;
        // Replacing TermineApplication with a counter keeps the test program running while still
        // counting each request to end.
        boite.TermineApplication = [&terminee] { ++terminee; };
        // Starting from the normal delay shows that the box itself switches to the short delay
        // while open and restores the normal one on closing.
        infobulles::FixeDelai(infobulles::DelaiNormal);

        for (int fois = 0; fois < 2; ++fois) { // each showing sets the short delay again
            m_stade.QuitteEditeur = parEditeur;
            terminee = 0;
            int delaiOuverte = 0;
            // The callback runs once the box is up inside exec, reads the tooltip delay in force,
            // then answers it by Escape or by clicking the named button.
            outillage::surProchainModal([&](QWidget* modal) {
                delaiOuverte = infobulles::Delai();
                if (reponse == u"Escape"_s)
                    QTest::keyClick(modal, Qt::Key_Escape);
                else
                    Clique(modal, reponse);
            });
            QCOMPARE(boite.exec(), resultat);
            QCOMPARE(delaiOuverte, infobulles::DelaiCourt);
            QCOMPARE(infobulles::Delai(), infobulles::DelaiNormal);
            QCOMPARE(m_stade.QuitteEditeur, apres);
            QCOMPARE(terminee, fins);
            QVERIFY(!boite.isVisible());
        }
    }

    void boiteMessage()
    {
        TInfobox boite;
        const QString message = u"C'est la première fiche !"_s;
        QString vu;
        outillage::surProchainModal([&](QWidget* modal) {
            vu = modal->findChild<QLabel*>(u"infotexte"_s)->text();
            Clique(modal, u"OKPixigne"_s);
        });
        // The message is read inside the modal callback because Affiche only returns after the box
        // is closed.
        boite.Affiche(message); // returns once the box is closed
        QCOMPARE(vu, message);
        QVERIFY(!boite.isVisible());

        // A long message runs under the button; the box does not grow.
        outillage::surProchainModal([](QWidget* modal) { Clique(modal, u"OKPixigne"_s); });
        // Sixty characters push the label past x = 336, under the button, while the box keeps its
        // 382x50 size and the button stays on top at (350, 20).
        boite.Affiche(QString(60, QLatin1Char('x')));
        const QLabel* texte = boite.findChild<QLabel*>(u"infotexte"_s);
        QVERIFY(texte->geometry().right() > 336);
        QCOMPARE(boite.size(), QSize(382, 50));
        QCOMPARE(boite.childAt(350, 20), Enfant<TPixigne>(&boite, u"OKPixigne"_s));
    }

    // The user's edits survive closing the guide, and print.
    void guideModifieEtImprime()
    {
        // The temporary folder holds the PDF and is removed when the test ends.
        commun::DossierTemporaire dossier{"infos"};
        TPasapas guide;
        guide.Montre();
        QVERIFY(QTest::qWaitForWindowExposed(&guide));
        // The same memo pointer is used again after Montre, so the widget and the user's text
        // outlive closing the guide.
        auto* memo = guide.findChild<QPlainTextEdit*>(u"Memo"_s);
        QVERIFY(!memo->isReadOnly());
        memo->moveCursor(QTextCursor::Start);
        QTest::keyClicks(memo, u"Notes de Zoe "_s);
        Clique(&guide, u"PixigneQuitter"_s);
        QVERIFY(!guide.isVisible());
        guide.Montre();
        QVERIFY(memo->toPlainText().startsWith(u"Notes de Zoe Tessaline pas à pas"_s));

        const QString pdf = dossier.Fichier(u"guide.pdf"_s);
        // Printing is redirected to this PDF; an unchanged last message shows that no error box
        // came up.
        guide.FixePdf(pdf);
        const QString avant = boites::DernierTexte();
        Clique(&guide, u"PixigneImprime"_s);
        QCOMPARE(boites::DernierTexte(), avant); // no error box
        QVERIFY(QFileInfo(pdf).size() > 0);
        // The skip comes after the file checks, so those still count when pdftotext is absent.
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
            QSKIP("pdftotext is not installed");
        const QString imprime = TextePdf(pdf);
        QVERIFY2(imprime.startsWith(u"Notes de Zoe Tessaline pas à pas"_s), qPrintable(imprime.left(80)));
        QVERIFY(imprime.contains(u"6] Maintenance"_s));
    }

    void guideSansImprimante()
    {
        commun::DossierTemporaire dossier{"infos"};
        TPasapas guide;
        // The folder "manque" does not exist, so the print cannot write its file and reports that
        // no printer is ready.
        const QString absente = dossier.Fichier(u"manque/guide.pdf"_s);
        guide.FixePdf(absente);
        const QString texte = guide.findChild<QPlainTextEdit*>(u"Memo"_s)->toPlainText();
        // Answers the error box in advance, so the test does not wait on it.
        boites::ReponseSuivante(true); // the error box is not shown
        Clique(&guide, u"PixigneImprime"_s);
        QCOMPARE(boites::DernierTexte(), u"Impression impossible : aucune imprimante n'est prête."_s);
        QCOMPARE(guide.findChild<QPlainTextEdit*>(u"Memo"_s)->toPlainText(), texte);
        // A failed print leaves the memo text as it was and creates no file.
        QVERIFY(!QFileInfo::exists(absente));
    }

    // The link reaches the documentation under the current directory of the moment.
    void lienDocumentation()
    {
        commun::DossierTemporaire dossier{"infos"};
        // The current directory is changed only around the click and restored right after; the
        // expected folder is the canonical path of the temporary folder plus "\\doc", so the link
        // must read the directory at click time.
        const QString ancien = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dossier.Dossier()));
        QList<lancement::Demande> demandes;
        // Returning true marks each request as handled, so nothing is really launched; every
        // request is kept for the checks below.
        lancement::Intercepte([&](const lancement::Demande& d) {
            demandes.append(d);
            return true;
        });
        TOKBottomDlgLogo apropos;
        Clique(&apropos, u"Pixigne1"_s);
        QDir::setCurrent(ancien);

        QCOMPARE(demandes.size(), 1);
        QCOMPARE(demandes[0].cible, std::string("general.htm"));
        QCOMPARE(demandes[0].parametres, std::string());
        QCOMPARE(demandes[0].repertoire, QFileInfo(dossier.Dossier()).canonicalFilePath().toStdString() + "\\doc");
        QCOMPARE(demandes[0].commande, SW_SHOW_);
    }

    // The sentence of the about box reads with the link word in its gap.
    void trouDuLien()
    {
        TOKBottomDlgLogo apropos;
        apropos.show();
        QVERIFY(QTest::qWaitForWindowExposed(&apropos));
        auto* memo = apropos.findChild<QTextEdit*>(u"Memo1"_s);
        QVERIFY(!memo->isEnabled());
        const QRect lien = Enfant<TPixigne>(&apropos, u"Pixigne1"_s)->geometry();
        QTextDocument* document = memo->document();
        // The sentence spans the last two blocks; the one before last must fit on a single line
        // for the gap to be measured on it.
        const QTextBlock bloc = document->findBlockByNumber(document->blockCount() - 2);
        QVERIFY(bloc.text().startsWith(u"Voir la "_s));
        QVERIFY(bloc.text().endsWith(u" pour tout"_s));
        QCOMPARE(document->lastBlock().text(), u"savoir sur Tessaline !"_s);
        QCOMPARE(bloc.layout()->lineCount(), 1);

        // The viewport origin in window coordinates puts the text positions and the button
        // geometry in the same frame.
        const QPoint origine = memo->viewport()->mapTo(&apropos, QPoint());
        const QTextLine ligne = bloc.layout()->lineAt(0);
        const QRectF place = document->documentLayout()->blockBoundingRect(bloc);
        const qreal haut = origine.y() + place.top() + ligne.y();
        // "Voir la" is 7 characters, so cursorToX(7) gives the x just after "la", before the space
        // that opens the gap.
        const qreal finVoirLa = origine.x() + place.left() + ligne.cursorToX(7);
        const qreal debutPourTout
            = origine.x() + place.left() + ligne.cursorToX(static_cast<int>(bloc.text().indexOf(u"pour"_s)));
        // The link button must lie wholly between the end of "Voir la" and the start of "pour",
        // and its height must overlap the line of text.
        QVERIFY2(finVoirLa < lien.left(), qPrintable(QString::number(finVoirLa)));
        QVERIFY2(debutPourTout > lien.right(), qPrintable(QString::number(debutPourTout)));
        QVERIFY2(haut < lien.bottom() && haut + ligne.height() > lien.top(), qPrintable(QString::number(haut)));
    }
};

QTEST_MAIN(TestInfos)
#include "test_infos.moc"
