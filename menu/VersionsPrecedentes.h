#pragma once
// The previous versions of the open page: the list of those kept before each
// save (date and time, cards, size), the cards of the one chosen, and
// "Restaurer", which puts that version's cards into the editor as one change
// the user can undo. Nothing is written until the user saves.

#include "store/Tstade.h"

#include <QDialog>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class TDocument;

class TVersionsBox : public QDialog {
    Q_OBJECT

public:
    TVersionsBox(const tessaline::Tstade& stade, QWidget* parent = nullptr);

    // The cards of the version chosen, in the open page's encoding.
    const std::vector<tessaline::Tfiches>& Cartes() const { return m_cartes; }
    // Its date and time, as the list shows them.
    QString Quand() const;

private:
    void Choisit();

    const tessaline::Tstade& m_stade;
    std::vector<tessaline::Tfiches> m_cartes;

    QTreeWidget* ListeVersions = nullptr;
    QLabel* LabelFiches = nullptr;
    QListWidget* ListeFiches = nullptr;
    QPushButton* BoutonRestaurer = nullptr;
};

namespace versions {

// The list over `parent`, then the chosen version restored as one undoable change.
void MontreVersions(TDocument& document, QWidget* parent);

} // namespace versions
