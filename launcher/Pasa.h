#pragma once
// The step-by-step guide, opened from the launcher's menu and left open beside
// it. The user may edit its text; the edits stay until the end of the run and
// the print button prints them.

#include "launcher/FenetreTexte.h"

class QPrinter;

class TPasapas : public TFenetreTexte {
    Q_OBJECT
public:
    explicit TPasapas(QWidget* parent = nullptr);

    // Tests: prints on `imprimante` instead of the default printer (nullptr: the default).
    void FixeImprimante(QPrinter* imprimante) { m_imprimante = imprimante; }

public slots:
    // Prints the current text on the default printer, with no dialog.
    void PixigneImprimeClick();

private:
    TPixigne* PixigneImprime;
    QPrinter* m_imprimante = nullptr;
};
