#pragma once
// The open page as a document of its own, apart from the windows that show
// it: the card store, the history of its changes and the one modified state,
// the page's operations (read, save, save as, the card operations, a version
// restored, an import), and signals for what the windows show. The program
// reads the page into it at start, before any window shows it; a window made
// later shows it as it stands.

#include "store/Ecrivain.h"
#include "store/Historique.h"
#include "store/Operations.h"
#include "store/Tstade.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QUndoStack;

class TDocument : public QObject {
    Q_OBJECT

public:
    explicit TDocument(tessaline::Tstade& stade, QObject* parent = nullptr);
    ~TDocument() override;

    tessaline::Tstade& Stade() { return m_stade; }
    const tessaline::Tstade& Stade() const { return m_stade; }
    // The history of the store's changes; reading another page starts a new one.
    QUndoStack& Historique() const { return *m_historique; }
    // Changes not yet written to the page: the history away from its saved point.
    bool Modifie() const;
    // The category list's entries (RubriquesDe), as last told by RubriquesChangees.
    const std::vector<std::string>& Rubriques() const { return m_rubriques; }
    // The file the next save writes.
    const std::string& Fichier() const;
    // The card counter as it reads: current position "/" number of cards.
    std::string Compteur() const;

    // The store as the program starts: the application directory, no toolbox,
    // no search, empty first card and clipboard; then the page it names read.
    void LitAuDemarrage();
    // Reads FichierSource anew; with `reset`, card 1 becomes current. A page
    // that could not be read leaves the cards, and their history, as they were.
    void Lit(bool reset);
    // Opens the page at `chemin` (UTF-8): later saves write into it.
    void Ouvre(const std::string& chemin);
    // Saves where the next save writes, under the hourglass; the question of a
    // page changed on disk is asked before anything is written.
    tessaline::Sauvegarde Sauve();
    // Saves to `chemin`, which then becomes the page.
    tessaline::Sauvegarde SauveSous(const std::string& chemin);

    // One undoable change: `operation` replaces the cards of the slots `portee`
    // names (the cards after them shift) and says what to show; `libelle`
    // names the change after "Annuler" in the menu. The Effet is shown, then returned.
    tessaline::Effet Change(const char* libelle, tessaline::Portee portee,
                            const std::function<tessaline::Effet()>& operation);
    tessaline::Effet Change(tessaline::GenreChangement genre, const std::function<tessaline::Effet()>& operation);
    // What an operation asks for: its message, the card shown, the lists.
    void Applique(const tessaline::Effet& effet);
    // Typing: `octets` into `champ` of the current card. `saisie` is the run
    // of typing, whose changes in one field merge into one step.
    void Saisit(tessaline::Champ champ, const std::string& octets, int saisie);
    // Card `fiche` becomes current and is shown.
    void Va(int fiche);
    // The next card holding the search text becomes current, its matching fields lit.
    void Cherche();
    // A previous version's cards (`quand`: its date as the list shows it) in
    // place of every card, as one step of the history.
    void Restaure(const std::vector<tessaline::Tfiches>& cartes, const std::string& quand);
    // After an undo or a redo of `changement`; `exact`: the store was tied as when it was made.
    void ApresHistorique(bool exact);

    // The question before a save writes over a page changed on disk since it
    // was read (true: replace it). Without one, as with no window, the answer is no.
    std::function<bool(const std::string& chemin)> ConfirmeRemplacement;

signals:
    // The current card, or what it holds, changed: show it.
    void FicheChangee();
    // The category entries changed (Rubriques()).
    void RubriquesChangees();
    // The modified state changed.
    void ModifieChange(bool modifie);
    // A one-line message for the user.
    void Message(const QString& texte);
    // An error to tell (a save that failed, cards left out of a read...).
    void Alerte(tessaline::InterfaceEditeur::Alerte alerte, const std::string& chemin);
    // The page could not be read.
    void Illisible();
    // A page was read whole anew, card 1 current: the buttons to the first
    // and the last card start again.
    void PageOuverte();
    // The file the next save writes changed, or a save was tried.
    void FichierChange();
    // The fields of the current card that a search found (bit 1 << Champ); 0: none lit.
    void Surligne(unsigned champs);

private:
    // What every read tells; `nouvelle`: a page read anew, whose history starts again.
    void Montre(const tessaline::Lecture& lecture, bool reset, bool nouvelle);
    void Signale(const tessaline::Signalement& signalement);
    void MetAJourRubriques();

    tessaline::Tstade& m_stade;
    QUndoStack* m_historique = nullptr;
    std::vector<std::string> m_rubriques;
    bool m_versionSignalee = false; // a version that could not be kept is told once
};
