#pragma once
// File and print dialogs behind a seam, so that tests answer them.

#include <QString>
#include <optional>

class QWidget;

namespace imprimantes {
class Imprimante;
}

namespace dialogues {

// The chosen file's full path, or nothing when the user cancelled.
std::optional<QString> Ouvrir(QWidget* parent, const QString& filtre, const QString& nomInitial);
std::optional<QString> Enregistrer(QWidget* parent, const QString& filtre, const QString& nomInitial);
// True when the user confirmed; `imprimante` is then set up as chosen.
bool Imprimer(QWidget* parent, imprimantes::Imprimante& imprimante);

// Tests: the next file dialog answers this (nothing: cancelled) without showing.
void ProchainFichier(std::optional<QString> reponse);
// Tests: the next print dialog answers this; on true the printer writes a PDF to `pdf`.
void ProchaineImpression(bool reponse, const QString& pdf = QString());
// Tests: no answer waiting; the next dialogs are shown.
void Oublie();

} // namespace dialogues
