/*
 * Builds one set of document commands and hands it to any window that wants it. The constructor
 * fills m_actions with undo and redo from the document's undo stack, then each menu command
 * through Ajoute, in menu order. Partage adds those actions to a window and takes over its line
 * and text fields, so a right-click there opens Menu. The event filter keeps a field from
 * swallowing a key that one of these actions uses as a shortcut. Menu builds the list freshly on
 * each right-click.
 */
#include "menu/Commandes.h"

#include "document/Document.h"
#include "menu/Apercu.h"
#include "menu/EchangeTableur.h"
#include "menu/VersionsPrecedentes.h"
#include "store/Messages.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QUndoStack>

#include <memory>

using namespace tessaline;

TCommandes::TCommandes(TDocument& document, QWidget* fenetre)
    : QObject(fenetre)
    , m_document(document)
    , m_fenetre(fenetre)
{
    // The undo stack's own actions follow its state: they are disabled when there is nothing to
    // undo or redo, and their text names the change.
    QAction* annuler = document.Historique().createUndoAction(this, QString::fromUtf8(messages::MenuAnnuler));
    annuler->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    QAction* retablir = document.Historique().createRedoAction(this, QString::fromUtf8(messages::MenuRetablir));
    retablir->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // WindowShortcut makes a shortcut fire anywhere in the window that holds the action, so it
    // needs Partage to add the action to that window.
    for (QAction* action : {annuler, retablir}) {
        action->setShortcutContext(Qt::WindowShortcut);
        m_actions.append(action);
    }
    // The commands, in the menu's order.
    Ajoute(messages::MenuVersions, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)}, "ActionVersions",
           [this] { versions::MontreVersions(m_document, m_fenetre); });
    Ajoute(messages::MenuImporterCsv, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I)}, "ActionImporterCsv",
           [this] { echange::ImporterFichierCsv(m_fenetre, m_document); });
    Ajoute(messages::MenuExporterTableur, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)}, "ActionExporterTableur",
           [this] { echange::ExporterPourTableur(m_fenetre, m_document.Stade()); });
    // The whole card list is given to Change, and the edit happens inside the lambda that Change
    // calls.
    Ajoute(messages::MenuAccessible, {}, "ActionAccessible", [this] {
        m_document.Change(messages::ChangementAccessible, ToutesLesFiches(m_document.Stade()),
                          [this] { return RendAccessible(m_document.Stade()); });
    });
    // Parented to this object, so the preview is made once and lives as long as the commands. The
    // lambda captures only the pointer.
    auto* apercu = new TApercu(document, fenetre, this);
    Ajoute(messages::MenuApercu, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)}, "ActionApercu",
           [apercu] { apercu->Ouvre(); });
}

// Every command gets the same window-wide context as undo and redo. Passing this to connect ends
// the connection when the commands are destroyed.
QAction* TCommandes::Ajoute(const char* texte, const QList<QKeySequence>& raccourcis, const char* nom,
                            const std::function<void()>& commande)
{
    auto* action = new QAction(QString::fromUtf8(texte), this);
    action->setObjectName(QString::fromLatin1(nom));
    action->setShortcuts(raccourcis);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, commande);
    m_actions.append(action);
    return action;
}

// Only the fields that exist when this is called are taken over. A field created later keeps its
// default context menu and shortcuts.
void TCommandes::Partage(QWidget* fenetre)
{
    fenetre->addActions(m_actions);
    const auto prend = [this](QWidget* champ) {
        champ->installEventFilter(this);
        champ->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(champ, &QWidget::customContextMenuRequested, this,
                [this, champ](const QPoint& ou) { Menu(champ->mapToGlobal(ou), champ); });
    };
    for (QLineEdit* champ : fenetre->findChildren<QLineEdit*>())
        prend(champ);
    for (QPlainTextEdit* champ : fenetre->findChildren<QPlainTextEdit*>())
        prend(champ);
}

// The standard field menu is owned by propre. Its actions are moved into our menu, so propre must
// live until exec returns. It is destroyed at the end of this function.
void TCommandes::Menu(const QPoint& ou, QWidget* champ)
{
    QMenu menu(m_fenetre);
    menu.addActions(m_actions);
    std::unique_ptr<QMenu> propre;
    if (auto* ligne = qobject_cast<QLineEdit*>(champ))
        propre.reset(ligne->createStandardContextMenu());
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(champ))
        propre.reset(memo->createStandardContextMenu());
    if (propre) {
        // The field's undo and redo are the entries that show their shortcuts.
        QStringList siens;
        // Entries are matched by the shortcut text after the tab in their label. For example, if
        // Undo is bound to Ctrl+Z, an entry labelled "&Undo\tCtrl+Z" gives "Ctrl+Z", which is in
        // the list, so the entry is dropped. An entry with no tab gives an empty section and is
        // kept.
        for (const auto sorte : {QKeySequence::Undo, QKeySequence::Redo})
            for (const QKeySequence& raccourci : QKeySequence::keyBindings(sorte))
                siens << raccourci.toString(QKeySequence::NativeText);
        menu.addSeparator();
        for (QAction* action : propre->actions())
            if (!siens.contains(action->text().section(QLatin1Char('\t'), 1)))
                menu.addAction(action);
    }
    menu.exec(ou);
}

bool TCommandes::eventFilter(QObject* objet, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // The key with its modifiers becomes a one-key sequence. Only single-key shortcuts can
        // equal it, so a multi-key shortcut never matches here.
        const QKeySequence touche(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* action : std::as_const(m_actions))
            for (const QKeySequence& raccourci : action->shortcuts())
                if (raccourci == touche)
                    return true; // not accepted: the shortcut runs
    }
    // Every other event, and any key that no action uses, reaches the field as usual.
    return QObject::eventFilter(objet, event);
}
