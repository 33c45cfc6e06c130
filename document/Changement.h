#pragma once
// One step of the document's history: a change of the store, already made when
// it is pushed, that undo and redo put back and forth.

#include "store/Historique.h"

#include <QUndoCommand>

class TDocument;

class TChangement : public QUndoCommand {
public:
    // `saisie`: the run of typing the change belongs to, or -1 for none; a
    // run's changes in one field merge into one step.
    TChangement(TDocument& document, const QString& libelle, tessaline::Changement changement, int saisie = -1,
                tessaline::Champ champ = tessaline::Champ::Rubrique);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* autre) override;

private:
    TDocument& m_document;
    tessaline::Changement m_changement;
    int m_saisie;
    tessaline::Champ m_champ;
    bool m_fait = true; // the change is in the store: the first redo, at the push, has nothing to do
};
