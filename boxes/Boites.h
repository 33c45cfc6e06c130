#pragma once
// The program's one place for error boxes and yes/no questions, with a seam
// through which tests answer the next box instead of a person.

#include <QString>
#include <string>

class QWidget;

namespace boites {

void Erreur(QWidget* parent, const QString& texte);
// A message of the program with its "%s" replaced by a path.
QString AvecChemin(const char* message, const std::string& chemin);
// True for "Oui".
bool Question(QWidget* parent, const QString& texte);

// Tests: the next box is not shown; a question gets `reponse`.
void ReponseSuivante(bool reponse);
// Tests: the text of the last box asked for, shown or answered.
QString DernierTexte();
// Tests: no answer waiting, no last text; the next box is shown.
void Oublie();

// The screen-wide hourglass while a long command runs, put back however it ends.
class Sablier {
public:
    Sablier();
    ~Sablier();
    Sablier(const Sablier&) = delete;
    Sablier& operator=(const Sablier&) = delete;
};

} // namespace boites
