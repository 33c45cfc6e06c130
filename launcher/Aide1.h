#pragma once
// The launcher's help: a text and a picture legend of the launcher's buttons.
// Made once, shown modally by the launcher.

#include <QDialog>

class QPlainTextEdit;
class TPixigne;

class TForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

public slots:
    void PixigneQuitterClick();

private:
    QPlainTextEdit* Memo;
    TPixigne* PixigneQuitter;
};
