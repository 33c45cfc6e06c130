/*
 * Shows error boxes and yes/no questions under the program's title, unless a test has queued an
 * answer with ReponseSuivante. In that case the next box of either kind uses the answer up without
 * being shown. Every box records its text first.
 */
#include "Boites.h"

#include <QMessageBox>
#include <QPushButton>
#include <optional>

namespace boites {
namespace {
std::optional<bool> reponsePrevue;
QString dernier;

QString Titre()
{
    return QStringLiteral("Tessaline");
}
} // namespace

void Erreur(QWidget* parent, const QString& texte)
{
    dernier = texte;
    if (reponsePrevue) {
        reponsePrevue.reset();
        return;
    }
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
    QMessageBox boite(QMessageBox::Question, Titre(), texte, QMessageBox::NoButton, parent);
    QAbstractButton* oui = boite.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
    boite.addButton(QStringLiteral("Non"), QMessageBox::NoRole);
    boite.exec();
    // Closing the box without a button leaves no clicked button, which counts as "Non".
    return boite.clickedButton() == oui;
}

void ReponseSuivante(bool reponse)
{
    reponsePrevue = reponse;
}

QString DernierTexte()
{
    return dernier;
}

} // namespace boites
