/*
 * Shows the program's error boxes and yes/no questions, each one modal. Both kinds record their
 * text for DernierTexte. When ReponseSuivante has planned an answer, the next box of either kind
 * uses it up instead of showing itself.
 */
#include "boxes/Boites.h"

#include "controls/Texte.h"
#include "store/Messages.h"

#include <QApplication>

#include <QMessageBox>
#include <QPushButton>
#include <optional>

namespace boites {
namespace {
// Holds for one box only: Erreur and Question both clear it, whatever its value.
std::optional<bool> reponsePrevue;
QString dernier;

QString Titre()
{
    return QStringLiteral("Tessaline");
}

// A box asked for under the hourglass shows the arrow while it waits for an answer.
class Fleche {
public:
    // Pushes the arrow only when some override cursor is active, and the destructor pops only what
    // it pushed.
    Fleche() : m_sablier(QApplication::overrideCursor() != nullptr)
    {
        if (m_sablier)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~Fleche()
    {
        if (m_sablier)
            QApplication::restoreOverrideCursor();
    }

private:
    bool m_sablier;
};
} // namespace

void Erreur(QWidget* parent, const QString& texte)
{
    dernier = texte;
    if (reponsePrevue) {
        reponsePrevue.reset();
        return;
    }
    const Fleche fleche;
    QMessageBox::critical(parent, Titre(), texte);
}

bool Question(QWidget* parent, const QString& texte)
{
    dernier = texte;
    if (reponsePrevue) {
        const bool r = *reponsePrevue;
        reponsePrevue.reset();
        return r;
    }
    const Fleche fleche;
    QMessageBox boite(QMessageBox::Question, Titre(), texte, QMessageBox::NoButton, parent);
    QAbstractButton* oui = boite.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
    boite.addButton(QStringLiteral("Non"), QMessageBox::NoRole);
    boite.exec();
    // Only a click on "Oui" gives true.
    return boite.clickedButton() == oui;
}

QString AvecChemin(const char* message, const std::string& chemin)
{
    return texte::DepuisLocal(tessaline::messages::Complete(message, {chemin}));
}

Sablier::Sablier()
{
    // Override cursors stack, so each nested hourglass pops its own.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

Sablier::~Sablier()
{
    QApplication::restoreOverrideCursor();
}

void ReponseSuivante(bool reponse)
{
    reponsePrevue = reponse;
}

QString DernierTexte()
{
    return dernier;
}

void Oublie()
{
    reponsePrevue.reset();
    dernier.clear();
}

} // namespace boites
