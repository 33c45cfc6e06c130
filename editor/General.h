#pragma once
// The directory editor: shows the current card of the store, takes every
// keystroke of a field straight into the store, steps through the cards, jumps
// to a category and saves the page. The toolbox carries the other commands.

#include "Lecteur.h"
#include "Tstade.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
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
    TCadreGeneral(tessaline::Tstade& stade, TInfobox& infobox, TQuitterBox& quitter,
                  QWidget* parent = nullptr, const LectureDeDemarrage* lue = nullptr);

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

private:
    void FormCreate();
    static void PrepareStade(tessaline::Tstade& stade);
    static void MontreAlerte(QWidget* parent, Alerte alerte, const std::string& chemin);
    void ChampChange(tessaline::Champ champ, const QString& texte);
    QWidget* Controle(tessaline::Champ champ) const;
    void Colore(QWidget* controle, const QColor& couleur);
    void Place(TPixigne* jumeau, int x);
    void MontreCompteur(const QString& texte);

    tessaline::Tstade& m_stade;
    TInfobox& m_infobox;
    TQuitterBox& m_quitter;
    const LectureDeDemarrage* m_lue;
    QPointer<TOKBottomDlgParam> m_boite;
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
