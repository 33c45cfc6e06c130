#pragma once
// The question asked before a command drops the editor's unsaved changes
// (quitting the program, another page opened): save them, drop them, or stay.
// Made in the quit box's look, and always shown modally.

#include <QDialog>

class QLabel;
class TPixigne;

class TSauverBox : public QDialog {
    Q_OBJECT
public:
    enum Reponse { Annuler = QDialog::Rejected, Enregistrer = 100, Abandonner };

    explicit TSauverBox(QWidget* parent = nullptr);

    // Shows the box and waits for the answer.
    Reponse Demande();

public slots:
    void PixigneEnregistrerClick();
    void PixigneAbandonnerClick();
    void PixigneAnnuleClick();
    // Any other way out (Escape, the window manager) counts as "Annuler".
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* Message;
    TPixigne* PixigneEnregistrer;
    TPixigne* PixigneAbandonner;
    TPixigne* PixigneAnnule;
};
