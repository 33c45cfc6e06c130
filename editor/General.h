#pragma once
// The directory editor: shows the current card of the store, takes every
// keystroke of a field straight into the store, steps through the cards, jumps
// to a category and saves the page. The toolbox carries the other commands.

#include "store/Historique.h"
#include "store/Lecteur.h"
#include "store/Tstade.h"

#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QUndoStack;
class TInfobox;
class TOKBottomDlgParam;
class TPixigne;
class TQuitterBox;
class Tmonimage;

class TCadreGeneral : public QWidget, public tessaline::InterfaceEditeur {
    Q_OBJECT

public:
    class LectureDeDemarrage;

    // With `lue`, the window takes the start-up read already made instead of reading.
    TCadreGeneral(tessaline::Tstade& stade, TInfobox& infobox, TQuitterBox& quitter, QWidget* parent = nullptr,
                  const LectureDeDemarrage* lue = nullptr);
    ~TCadreGeneral() override;

    void Init();
    void FormateSource();
    void LitFichier(bool reset);
    void SauveFichier(); // under the hourglass
    void AfficheFiche() override;
    void ToutNoir();
    void Assistance(const QString& message);

    // The save indicator: the twin of the save button away from it means
    // changes not yet written to the page.
    void MarqueModifie();
    bool Modifie() const;
    // Before a command drops the unsaved changes: asks whether to save them,
    // drop them or stay. True when the command may go on (no changes, saved,
    // or dropped by the user's choice).
    bool ConfirmeAbandon();
    // The card counter as it reads: current position "/" number of cards.
    QString TexteCompteur() const;
    // Search highlight: the controls of the fields in `champs` (bit 1 << Champ) turn red.
    void Surligne(unsigned champs);
    // The toolbox opened last, while it is open.
    TOKBottomDlgParam* BoiteAOutils() const;

    tessaline::Tstade& Stade() { return m_stade; }
    // The history of the store's changes; reading another page starts a new one.
    QUndoStack& Historique() const;
    // One undoable change: `operation` replaces the cards of the slots `portee`
    // names (the cards after them shift) and says what to show; `libelle`
    // names the change after "Annuler" in the menu ("la suppression de la
    // fiche"). The Effet is shown, then returned.
    tessaline::Effet Change(const char* libelle, tessaline::Portee portee,
                            const std::function<tessaline::Effet()>& operation);
    tessaline::Effet Change(tessaline::GenreChangement genre, const std::function<tessaline::Effet()>& operation);
    // What an operation asks for: its message, the card shown, the save indicator.
    void Applique(const tessaline::Effet& effet);
    // A command of the right-click menu of the editor and the toolbox, listed
    // in the order added, with shortcuts that work in both windows.
    QAction* AjouteCommande(const QString& texte, const QList<QKeySequence>& raccourcis = {});
    // Gives the menu and its shortcuts to a window (the editor itself, the toolbox).
    void PartageCommandes(QWidget* fenetre);
    // The right-click menu at `ou` (screen position); over a text field, the
    // field's own editing entries follow, but not its undo, which ours replaces.
    void MenuContextuel(const QPoint& ou, QWidget* champ = nullptr);
    // After an undo or a redo: the card shown, the category list, the save indicator.
    void ApresHistorique(const tessaline::Changement& changement, bool exact);

    // What the reader and the writer need of the window.
    void VideRubriques() override;
    void AjouteRubrique(const std::string& rubrique) override;
    void PlaceDebut(int x) override;
    void PlaceFin(int x) override;
    void PlaceEnregistre(int x) override;
    void Bip() override;
    void Signale(Alerte alerte, const std::string& chemin) override;
    bool ConfirmeRemplacement(const std::string& chemin) override;

public slots:
    void AproposdeTessaline();
    void QuitterTessaline();
    void AfficheAide();
    void AproposSB();
    void param();
    void PixigneSuivantClick();
    void PixignePrecedentClick();
    void PixigneVideClick();
    void PixigneSauveClick();
    void FontBlack();
    void ComboBoxRubriquesChange(int index);

protected:
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The menu's shortcuts go before a text field's own (its undo among them).
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void FormCreate();
    static void PrepareStade(tessaline::Tstade& stade);
    static void MontreAlerte(QWidget* parent, Alerte alerte, const std::string& chemin);
    void ChampChange(tessaline::Champ champ, const QString& texte);
    QWidget* Controle(tessaline::Champ champ) const;
    void Colore(QWidget* controle, const QColor& couleur);
    void Place(TPixigne* jumeau, int x);
    void MontreEnregistre();
    void MontreCompteur(const QString& texte);

    tessaline::Tstade& m_stade;
    TInfobox& m_infobox;
    TQuitterBox& m_quitter;
    const LectureDeDemarrage* m_lue;
    QPointer<TOKBottomDlgParam> m_boite;
    QUndoStack* m_historique = nullptr;
    QList<QAction*> m_commandes;
    int m_saisie = 0; // the run of typing: a card shown anew starts another
    // Set while AfficheFiche fills the fields: a change reported then is never typing.
    bool m_remplissage = false;
    bool m_versionSignalee = false; // a version that could not be kept is told once

    Tmonimage* ImageBas = nullptr;
    QLabel* LogoTessaline = nullptr;
    TPixigne* PixigneLogo = nullptr;
    TPixigne* PixigneAide = nullptr;
    TPixigne* PixigneQuitter = nullptr;
    TPixigne* PixigneOutils = nullptr;
    TPixigne* PixigneSorbane = nullptr;
    TPixigne* PixigneSuivant = nullptr;
    TPixigne* PixignePrecedent = nullptr;
    TPixigne* PixigneSauve = nullptr;
    TPixigne* PixigneDebut = nullptr;
    TPixigne* PixigneFin = nullptr;
    TPixigne* PixigneEnregistre = nullptr;
    QLineEdit* EditIntitule = nullptr;
    QPlainTextEdit* MemoAdresse = nullptr;
    QPlainTextEdit* MemoDescription = nullptr;
    QLineEdit* EditTelephone = nullptr;
    QLineEdit* EditFax = nullptr;
    QLineEdit* EditEmail = nullptr;
    QLineEdit* EditSiteWeb = nullptr;
    QLabel* LabelSource = nullptr;
    QLabel* Compteur = nullptr;
    QComboBox* ComboBoxRubriques = nullptr;
};

// The editor's start-up read, made before its window: the store prepared as the
// window's creation prepares it, then the page read. The beep and the alerts
// come at once; the category list and the twins wait for the window.
class TCadreGeneral::LectureDeDemarrage : public tessaline::LectureRetenue {
public:
    void Lit(tessaline::Tstade& stade);

    void Bip() override;
    void Signale(Alerte alerte, const std::string& chemin) override;
    bool ConfirmeRemplacement(const std::string& chemin) override;
};
