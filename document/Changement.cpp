/*
 * Wraps a tessaline::Changement as a QUndoCommand. undo and redo call Defait and Refait on the
 * document's store, then ApresHistorique, which is told whether Exact found the store tied as when
 * the change was made; Exact is checked before the change is replayed. The command is pushed after
 * the store has already changed, so m_fait starts true and the redo that the push calls is
 * skipped. Typing commands of one run and field merge through id and mergeWith.
 */
#include "document/Changement.h"

#include "document/Document.h"

using namespace tessaline;

namespace {
// Every typing command shares this id, so QUndoStack offers merges between typing commands only;
// mergeWith then compares the run and the field.
constexpr int IdSaisie = 1;
}

TChangement::TChangement(TDocument& document, const QString& libelle, Changement changement, int saisie, Champ champ)
    : QUndoCommand(libelle)
    , m_document(document)
    , m_changement(std::move(changement))
    , m_saisie(saisie)
    , m_champ(champ)
{
}

void TChangement::undo()
{
    const bool exact = Exact(m_document.Stade(), m_changement);
    Defait(m_document.Stade(), m_changement);
    // After an undo, the next redo must replay the change.
    m_fait = false;
    m_document.ApresHistorique(exact);
}

void TChangement::redo()
{
    if (m_fait)
        return;
    const bool exact = Exact(m_document.Stade(), m_changement);
    Refait(m_document.Stade(), m_changement);
    m_fait = true;
    m_document.ApresHistorique(exact);
}

int TChangement::id() const
{
    // An id of -1 means QUndoStack never tries to merge the command.
    return m_saisie >= 0 ? IdSaisie : -1;
}

bool TChangement::mergeWith(const QUndoCommand* autre)
{
    // QUndoStack calls mergeWith only with a command of the same id, which here is always another
    // typing TChangement.
    const auto* suivant = static_cast<const TChangement*>(autre);
    if (suivant->m_saisie != m_saisie || suivant->m_champ != m_champ)
        return false;
    // Fusionne decides whether the two changes can become one; false keeps them as separate steps.
    return Fusionne(m_changement, suivant->m_changement);
}
