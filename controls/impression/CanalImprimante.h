#pragma once
// A text channel to the printer: text written to it is laid out line by line
// and page by page from the top left of the printable area, in one font.
// LF starts a new line, CR prints nothing, TAB moves to the next multiple of
// eight average character widths, a form feed starts a new page, a line too
// wide for the page goes on on the next line, and a new page begins when the
// next line would not fit above a bottom margin of two line heights.

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QStringList>
#include <memory>
#include <optional>

class QPainter;
class QPrinter;

class CanalImprimante {
public:
    CanalImprimante(QPrinter& imprimante, const QFont& police);
    ~CanalImprimante(); // ends a job still open

    // Starts the job; false when the printer cannot be opened.
    bool Ouvre();
    void Ecrit(const QString& texte);
    // Ends the job and sends it; false when the job failed.
    bool Ferme();

    // What was laid out: the lines of each page, as printed (a TAB stays a TAB).
    const QList<QStringList>& Pages() const { return m_pages; }

private:
    void Caractere(QStringView c);
    void FinDeLigne();
    void NouvellePage();
    qreal Avance(qreal x, QStringView c) const;

    QPrinter& m_imprimante;
    QFont m_police;
    std::unique_ptr<QPainter> m_peintre;
    std::optional<QFontMetricsF> m_mesure;
    QList<QStringList> m_pages;
    QString m_ligne;
    qreal m_x = 0; // where the next character of m_ligne goes
    qreal m_hauteurLigne = 0;
    qreal m_tabulation = 0; // eight average character widths
    bool m_ouvert = false;
    bool m_erreur = false;
};
