#pragma once
// The toolbox: a small window that stays on top and carries the editor's file
// and card commands, the search, the new category and the town's web site.

#include "store/Tstade.h"

#include <QDialog>

class QLineEdit;
class TCommandes;
class TDocument;
class TPixigne;

class TOKBottomDlgParam : public QDialog {
    Q_OBJECT

public:
    // Over `editeur`, the window it belongs to, with the commands of its right-click menu.
    TOKBottomDlgParam(TDocument& document, TCommandes& commandes, QWidget* editeur);

    QLineEdit* SiteDeLaVille = nullptr;
    QLineEdit* EditChaineAChercher = nullptr;
    TPixigne* PixigneQuitteBoiteAOutils = nullptr;

public slots:
    void QuitteBoiteAOutils();
    void Nouveau();
    void LanceOpenDialog();
    void LanceSaveDialog();
    void TesterFichier();
    void AccesTessaline();
    void Lancebrowser();
    void NouvelleRubrique();
    void CreeNouvelleFiche();
    void CopierLaFiche();
    void CollerLafiche();
    void SupprimeLaFiche();
    void DecalerAGauche();
    void DecalerADroite();
    void RechercheChaine();
    void ImprimerFichier();
    void ImprimerFiche();
    void ExporterFichier();
    void ChangeChaine(const QString& texte);
    void SiteDeLaVilleChange(const QString& texte);

protected:
    // Enter belongs to the edit boxes and Escape closes nothing: the toolbox
    // goes only through its close button (or the editor's quit command).
    void keyPressEvent(QKeyEvent* event) override;
    // However it closes, the editor may then open a new one.
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    TDocument& m_document;
    tessaline::Tstade& m_stade;
    TCommandes& m_commandes;
    QLineEdit* EditNouvelleRubrique = nullptr;
    QString m_dernierOuvert; // where the open dialog starts: the name chosen last
};
