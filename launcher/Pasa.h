#pragma once
// The step-by-step guide, opened from the launcher's menu and left open beside
// it. The user may edit its text; the edits stay until the end of the run and
// the print button prints them.

#include "launcher/FenetreTexte.h"

class TPasapas : public TFenetreTexte {
    Q_OBJECT
public:
    explicit TPasapas(QWidget* parent = nullptr);

    // Tests: prints to this PDF file instead of the default printer (empty: the default).
    void FixePdf(const QString& fichier) { m_pdf = fichier; }

public slots:
    // Prints the current text on the default printer, with no dialog.
    void PixigneImprimeClick();

private:
    TPixigne* PixigneImprime;
    QString m_pdf;
};
