#pragma once
// The toolbox's ways out of the program: the page printed as its text, the
// current card printed as a sheet of labelled entries, and the cards exported
// as a semicolon-separated file. They read the store and change nothing in it.

#include "store/Tstade.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <string>

class QWidget;

namespace impression {

// The page file FichierSource as it is on disk, byte for byte, in Times New Roman 10.
void ImprimerFichier(QWidget* parent, const tessaline::Tstade& stade);
// The current card as a sheet, in Courier 12, with the editor's card counter as it reads.
void ImprimerFiche(QWidget* parent, const tessaline::Tstade& stade, const std::string& compteur);
// Every card as one line of the CSV file, under the name the save dialog gives back.
void ExporterFichier(QWidget* parent, const tessaline::Tstade& stade);

// Tests: every print job, once laid out, goes to `observateur` with its pages
// (the lines of each); an empty function puts back no observer.
void ObserveTravaux(std::function<void(const QList<QStringList>&)> observateur);

} // namespace impression
