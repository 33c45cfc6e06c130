#pragma once
// The one-line message box through which the editor tells the user of a refused
// or incomplete command. One box for the whole program.

#include <QDialog>

class QLabel;
class TPixigne;

class TInfobox : public QDialog {
    Q_OBJECT
public:
    explicit TInfobox(QWidget* parent = nullptr);

    // Shows `message` modally; returns when the user has closed the box.
    void Affiche(const QString& message);

public slots:
    void Sortie();

private:
    QLabel* infotexte;
    TPixigne* OKPixigne;
};
