#pragma once
// A text channel to the printer: text written to it is laid out line by line
// and page by page from the top left of the printable area, in one font.
// LF starts a new line, CR prints nothing, TAB moves to the next multiple of
// eight average character widths, a form feed starts a new page, a line too
// wide for the page goes on on the next line, and a new page begins when the
// page is full. Bytes are Windows-1252, as the page and the store hold them.

#include <QFont>
#include <QList>
#include <QStringList>
#include <memory>
#include <string>

class QPainter;
class QPrinter;

class CanalImprimante {
public:
    CanalImprimante(QPrinter& imprimante, const QFont& police);
    ~CanalImprimante();

    // Starts the job; false when the printer cannot be opened.
    bool Ouvre();
    void Ecrit(const std::string& octets);
    void EcritLigne(const std::string& octets = std::string());
    // Ends the job and sends it; false when the job failed.
    bool Ferme();

    // What was laid out: the lines of each page, as printed.
    const QList<QStringList>& Pages() const { return m_pages; }

private:
    QPrinter& m_imprimante;
    QFont m_police;
    std::unique_ptr<QPainter> m_peintre;
    QList<QStringList> m_pages;
    QString m_ligne;
    bool m_ouvert = false;
};
