#pragma once
// The right-click menu the editor and the toolbox share: one collection of
// commands on the document, built once, whose shortcuts work in every window
// that shows it. A new command is one line of its constructor.

#include <QList>
#include <QObject>

#include <functional>

class QAction;
class QKeySequence;
class QPoint;
class QWidget;
class TDocument;

class TCommandes : public QObject {
    Q_OBJECT

public:
    // `fenetre`: the window over which the commands open their boxes, and
    // which holds the collection.
    TCommandes(TDocument& document, QWidget* fenetre);

    const QList<QAction*>& Actions() const { return m_actions; }
    // Gives the menu and its shortcuts to a window (the editor, the toolbox).
    void Partage(QWidget* fenetre);
    // The menu at `ou` (screen position); over a text field, the field's own
    // editing entries follow, but not its undo, which ours replaces.
    void Menu(const QPoint& ou, QWidget* champ = nullptr);
    // A command of the menu, with its shortcuts; `nom` names its action. The
    // document's commands are added here; a window adds its own before it
    // shares the menu.
    QAction* Ajoute(const char* texte, const QList<QKeySequence>& raccourcis, const char* nom,
                    const std::function<void()>& commande);

protected:
    // The menu's shortcuts go before a text field's own (its undo among them).
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    TDocument& m_document;
    QWidget* m_fenetre;
    QList<QAction*> m_actions;
};
