#pragma once
// Helpers shared by the window tests.
#include "Pannes.h"
#include "boxes/Boites.h"
#include "boxes/Quitter.h"
#include "boxes/info.h"
#include "controls/Dialogues.h"
#include "controls/Imprimante.h"
#include "controls/LanceFichier.h"
#include "controls/Pixigne.h"
#include "document/Document.h"
#include "document/Questions.h"
#include "editor/General.h"
#include "store/Fichiers.h"
#include "store/Tstade.h"
#include "toolbox/Impression.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

namespace outillage {

// The print module is found where the build put it, not beside the test program.
inline const bool moduleImpression = (imprimantes::CheminDuModule(QStringLiteral(TESSALINE_IMPRESSION)), true);

// Every seam back at rest: no primed answer to a box or a dialog, launching,
// printing and the file layer as the program has them. Each test's cleanup
// calls it, so that nothing a test primed reaches the next one.
inline void RemetCoutures()
{
    pannes::Retire();
    boites::Oublie();
    dialogues::Oublie();
    lancement::Intercepte({});
    impression::ObserveTravaux({});
}

// The editor as the program makes it, with a store and a document of its
// own, the message box and the quit box; a window test derives from it. The
// editor goes before the document, the boxes and the store it uses.
struct EditeurOuvert {
    std::unique_ptr<tessaline::Tstade> stade;
    std::unique_ptr<TInfobox> infobox;
    std::unique_ptr<TQuitterBox> quitter;
    std::unique_ptr<TDocument> document;
    std::unique_ptr<TCadreGeneral> editeur;

    // A new editor, shown, on the page at `source` (already written); `appli`
    // is the application directory when the test gives one.
    void OuvreEditeur(const std::string& source, const std::string& appli = {})
    {
        FermeEditeur();
        stade = std::make_unique<tessaline::Tstade>();
        stade->RepertoireAppli = appli;
        stade->FichierSource = source;
        infobox = std::make_unique<TInfobox>();
        quitter = std::make_unique<TQuitterBox>(*stade);
        document = std::make_unique<TDocument>(*stade);
        questions::Relie(*document, [this]() -> QWidget* { return editeur.get(); });
        document->LitAuDemarrage();
        editeur = std::make_unique<TCadreGeneral>(*document, *infobox, *quitter);
        editeur->show();
    }
    void FermeEditeur()
    {
        editeur.reset();
        document.reset();
        quitter.reset();
        infobox.reset();
        stade.reset();
    }
};

// The bytes of a file as they are on disk; empty when it cannot be read.
inline std::string Disque(const std::string& chemin)
{
    std::string octets;
    tessaline::LitTout(chemin, octets);
    return octets;
}

// Runs `action` on the next modal widget that opens (a box shown with exec()),
// then leaves; a test never waits for a person.
inline void surProchainModal(std::function<void(QWidget*)> action, int essais = 200)
{
    QTimer::singleShot(10, [action, essais]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal)
            action(modal);
        else if (essais > 0)
            surProchainModal(action, essais - 1);
    });
}

// The control of `fenetre` named `nom`; the test stops when there is none.
template <class T>
T* Enfant(const QWidget* fenetre, const QString& nom)
{
    T* controle = fenetre->findChild<T*>(nom);
    if (!controle)
        qFatal("contrôle introuvable : %s", qPrintable(nom));
    return controle;
}

// A left click in the middle of the bitmap button named `nom`.
inline void Clique(const QWidget* fenetre, const QString& nom)
{
    auto* bouton = Enfant<TPixigne>(fenetre, nom);
    QTest::mouseClick(bouton, Qt::LeftButton, {}, bouton->rect().center());
}

// Types text as the keyboard would, any character included (QTest::keyClicks
// takes Latin-1 only).
inline void Tape(QWidget* champ, const QString& texte)
{
    for (const QChar c : texte) {
        QKeyEvent appui(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(champ, &appui);
        QKeyEvent relache(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(champ, &relache);
    }
}

// The entries of the right-click menu opened over `cible`; with
// `raccourcis`, each as "text|shortcut".
inline QStringList Menu(QWidget* cible, bool raccourcis = false)
{
    QStringList entrees;
    QTimer::singleShot(50, [&entrees, raccourcis] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                entrees << (raccourcis ? action->text() + u'|' + action->shortcut().toString() : action->text());
        menu->close();
    });
    QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(2, 2), cible->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(cible, &clic);
    return entrees;
}

// Answers the modal box open now, if any, keeping its text in `messages`:
// the message box and an error box with OK, anything else closed.
inline void Repond(QStringList& messages)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    if (auto* texte = modal->findChild<QLabel*>(QStringLiteral("infotexte"))) {
        messages << texte->text();
        Clique(modal, QStringLiteral("OKPixigne"));
    } else if (auto* boite = qobject_cast<QMessageBox*>(modal)) {
        messages << boite->text();
        boite->done(QMessageBox::Ok);
    } else {
        messages << QStringLiteral("(autre fenêtre modale)");
        modal->close();
    }
}

} // namespace outillage
