#pragma once
// The step-by-step guide, opened from the launcher's menu and left open beside
// it. The user may edit its text; the edits stay until the end of the run and
// the print button prints them.

#include <QWidget>

class QPlainTextEdit;
class QPrinter;
class TPixigne;

class TPasapas : public QWidget {
    Q_OBJECT
public:
    explicit TPasapas(QWidget* parent = nullptr);

    // Shows the window, or brings it forward when it is already open.
    void Montre();

    // Tests: prints on `imprimante` instead of the default printer (nullptr: the default).
    void FixeImprimante(QPrinter* imprimante) { m_imprimante = imprimante; }

public slots:
    // Prints the current text on the default printer, with no dialog.
    void PixigneImprimeClick();
    void PixigneQuitterClick();

private:
    QPlainTextEdit* Memo;
    TPixigne* PixigneImprime;
    TPixigne* PixigneQuitter;
    QPrinter* m_imprimante = nullptr;
};
