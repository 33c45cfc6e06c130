#pragma once
// The directory editor: shows the current card of the store, takes every
// keystroke of a field straight into the store, steps through the cards, jumps
// to a category and saves the page. The toolbox carries the other commands.

#include "store/Tstade.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QUndoStack;
class TCommandes;
class TDocument;
class TInfobox;
class TOKBottomDlgParam;
class TPixigne;
class TQuitterBox;
class Tmonimage;

class TCadreGeneral : public QWidget {
    Q_OBJECT

public:
    // The window shows `document` as it stands: the program has read the page before.
    TCadreGeneral(TDocument& document, TInfobox& infobox, TQuitterBox& quitter, QWidget* parent = nullptr);
    ~TCadreGeneral() override;

    TDocument& Document() { return m_document; }
    // The names the program has always given these; they ask the document.
    void FormateSource();
    void LitFichier(bool reset);
    void SauveFichier(); // under the hourglass
    bool Modifie() const;
    QUndoStack& Historique() const;

    void AfficheFiche();
    void ToutNoir();
    void Assistance(const QString& message);
    // The card counter as it reads: current position "/" number of cards.
    QString TexteCompteur() const;
    // Search highlight: the controls of the fields in `champs` (bit 1 << Champ) turn red.
    void Surligne(unsigned champs);
    // The toolbox opened last, while it is open.
    TOKBottomDlgParam* BoiteAOutils() const;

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

private:
    void FormCreate();
    void ChampChange(tessaline::Champ champ, const QString& texte);
    QWidget* Controle(tessaline::Champ champ) const;
    void Colore(QWidget* controle, const QColor& couleur);
    void Place(TPixigne* jumeau, int x);
    void MontreRubriques();
    void ChoisitRubrique();
    void MontreCompteur();

    TDocument& m_document;
    tessaline::Tstade& m_stade;
    TInfobox& m_infobox;
    TQuitterBox& m_quitter;
    TCommandes* m_commandes = nullptr;
    QPointer<TOKBottomDlgParam> m_boite;
    int m_saisie = 0; // the run of typing: a card shown anew starts another
    // Set while AfficheFiche fills the fields: a change reported then is never typing.
    bool m_remplissage = false;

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
