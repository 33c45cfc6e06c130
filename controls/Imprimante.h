#pragma once
// Printing, in a module of its own that is loaded on the first print: the
// print libraries are not loaded when the program starts, only when a user
// prints. The module holds the print dialog, the printer and the text
// channel (impression/CanalImprimante.h); the windows reach them through this.

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace imprimantes {

enum class Issue {
    Faite,
    NonOuverte, // the printer could not be opened: nothing was sent
    Echouee, // the job was begun and failed
};

class Imprimante {
public:
    virtual ~Imprimante() = default;
    // The print dialog; false when the user cancelled. Without it, the
    // job goes to the default printer.
    virtual bool Choisit(QWidget* parent) = 0;
    // The job goes to a PDF file instead (tests).
    virtual void VersPdf(const QString& fichier) = 0;
    // Lays `texte` out in `police` and sends it; `pages` receives the lines
    // of each page as laid out.
    virtual Issue Imprime(const QString& texte, const QFont& police, QList<QStringList>& pages) = 0;
};

// A printer, the module loaded at the first call; null when the module
// cannot be loaded.
std::unique_ptr<Imprimante> Nouvelle();

// Where the module is looked for before the program's own places (tests,
// which run from other folders than the program).
void CheminDuModule(const QString& fichier);

} // namespace imprimantes

// The module's one entry, looked up by name.
extern "C" using CreeImprimante = imprimantes::Imprimante * ();
