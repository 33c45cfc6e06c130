#pragma once
// The program's one place for error boxes and yes/no questions, with a seam
// through which tests answer the next box instead of a person.

#include <QString>

class QWidget;

namespace boites {

void Erreur(QWidget* parent, const QString& texte);
// True for "Oui".
bool Question(QWidget* parent, const QString& texte);

// Tests: the next box is not shown; a question gets `reponse`.
void ReponseSuivante(bool reponse);
// Tests: the text of the last box asked for, shown or answered.
QString DernierTexte();

} // namespace boites
