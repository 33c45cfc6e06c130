#pragma once
// The settings dialog: the external editor, the project's home page, and
// whether the directory page goes to the external editor. Every edit is in the
// setting at once; closing only hides the dialog.

#include <QDialog>

namespace tessaline {
struct Tstade;
}
class QCheckBox;
class QLabel;
class QLineEdit;
class TPixigne;

class TBoite_present : public QDialog {
    Q_OBJECT
public:
    explicit TBoite_present(tessaline::Tstade& stade, QWidget* parent = nullptr);

public slots:
    void EditeurChange(const QString& texte);
    void PresentChange(const QString& texte);
    void CheckBox1Click(bool coche);
    void ChercheEXEClick();
    void ChercheHTMClick();
    void PixigneTestClick();
    void PixigneQuitteBoiteAOutilClick();

private:
    void FormCreate();

    tessaline::Tstade& m_stade;

    QLabel* Label1;
    TPixigne* PixigneCherche1;
    QLabel* Label3;
    QLineEdit* Editeur;
    QCheckBox* CheckBox1;
    QLabel* Label6;
    QLabel* Label2;
    TPixigne* PixigneCherche2;
    QLabel* Label4;
    QLineEdit* Present;
    TPixigne* PixigneTest;
    QLabel* Label5;
    TPixigne* PixigneQuitteBoiteAOutil;
};
