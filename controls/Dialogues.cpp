/*
 * Puts the platform's file dialogs and the printer's choice behind test seams. ProchainFichier and
 * ProchaineImpression each queue one answer, which the next dialog of that kind uses up without
 * showing itself. Oublie drops whatever is waiting.
 */
#include "controls/Dialogues.h"

#include "controls/Imprimante.h"

#include <QFileDialog>

namespace dialogues {
namespace {
bool fichierPrevu = false;
std::optional<QString> fichierReponse;
bool impressionPrevue = false;
bool impressionReponse = false;
QString impressionPdf;

std::optional<QString> Prevu()
{
    // Clearing the flag makes the answer serve once; the stored path is simply replaced by the
    // next ProchainFichier.
    fichierPrevu = false;
    return fichierReponse;
}

// No question before overwriting: the commands that use these dialogs say
// themselves what happens to an existing file.
QFileDialog::Options Options()
{
    return QFileDialog::DontConfirmOverwrite;
}
} // namespace

std::optional<QString> Ouvrir(QWidget* parent, const QString& filtre, const QString& nomInitial)
{
    if (fichierPrevu)
        return Prevu();
    const QString nom = QFileDialog::getOpenFileName(parent, QString(), nomInitial, filtre, nullptr, Options());
    // A cancelled dialog gives an empty name, which is turned here into nothing.
    if (nom.isEmpty())
        return std::nullopt;
    return nom;
}

std::optional<QString> Enregistrer(QWidget* parent, const QString& filtre, const QString& nomInitial)
{
    if (fichierPrevu)
        return Prevu();
    const QString nom = QFileDialog::getSaveFileName(parent, QString(), nomInitial, filtre, nullptr, Options());
    if (nom.isEmpty())
        return std::nullopt;
    return nom;
}

bool Imprimer(QWidget* parent, imprimantes::Imprimante& imprimante)
{
    if (impressionPrevue) {
        impressionPrevue = false;
        // Only a confirmed print is sent to the PDF file given to ProchaineImpression.
        if (impressionReponse)
            imprimante.VersPdf(impressionPdf);
        return impressionReponse;
    }
    return imprimante.Choisit(parent);
}

void ProchainFichier(std::optional<QString> reponse)
{
    fichierPrevu = true;
    fichierReponse = std::move(reponse);
}

void ProchaineImpression(bool reponse, const QString& pdf)
{
    impressionPrevue = true;
    impressionReponse = reponse;
    impressionPdf = pdf;
}

void Oublie()
{
    fichierPrevu = false;
    fichierReponse.reset();
    // impressionReponse is left as is: it is read only while impressionPrevue is set.
    impressionPrevue = false;
    impressionPdf.clear();
}

} // namespace dialogues
