#pragma once
// The editor's help: a text and a picture legend of the editor's buttons.
// The editor makes a new one at each request and shows it modally.

#include <QDialog>

class QPlainTextEdit;
class TPixigne;

class TOKBottomDlgAide : public QDialog {
    Q_OBJECT
public:
    explicit TOKBottomDlgAide(QWidget* parent = nullptr);

public slots:
    void QuitteAide();

private:
    QPlainTextEdit* Memo;
    TPixigne* PixigneQuitter;
};
