#pragma once
// "Publier le site…": the publication window, opened from the right-click
// menus of the launcher, the editor and the toolbox (Ctrl+Maj+P). Its
// settings live in a file of their own beside the program's settings; the
// password in the desktop's keyring, when the user asks for it.

#include "editor/Publier.h"
#include "reseau/Publication.h"
#include "store/Tstade.h"

#include <QDialog>
#include <QString>

#include <atomic>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QThread;
class QTreeWidget;

class TPublication : public QDialog {
    Q_OBJECT
public:
    TPublication(tessaline::Tstade& stade, QWidget* parent = nullptr);
    ~TPublication() override;

private slots:
    void Verifie();
    void Publie();
    void Annule();
    void CopieServeur();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void LitReglages();
    void GardeReglages();
    bool Adresse(tessaline::reseau::Adresse& adresse);
    void MontrePlan();
    void Termine(const tessaline::reseau::Rapport& rapport);
    void Occupe(bool occupe);
    QString FichierReglages() const;

    tessaline::Tstade& m_stade;
    std::unique_ptr<tessaline::reseau::Connexion> m_connexion;
    tessaline::reseau::Preparation m_preparation;
    std::atomic<bool> m_annule{false};
    QThread* m_travail = nullptr;

    QComboBox* ComboProtocole;
    QLineEdit* EditHote;
    QSpinBox* EditPort;
    QLineEdit* EditUtilisateur;
    QLineEdit* EditDossier;
    QLineEdit* EditCle;
    QLineEdit* EditExclusions;
    QLineEdit* EditMotDePasse;
    QCheckBox* CaseGarderMot;
    QTreeWidget* ListeFichiers;
    QLabel* LabelEtat;
    QLabel* LabelFichier;
    QProgressBar* Progression;
    QPushButton* BoutonCopie;
    QPushButton* BoutonVerifier;
    QPushButton* BoutonPublier;
    QPushButton* BoutonAnnuler;
};
