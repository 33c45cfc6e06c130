#pragma once
// The round trip with spreadsheets, in the right-click menu of the editor and
// the toolbox: "Exporter pour un tableur…" and "Importer un fichier CSV…" (a
// preview first, then one undoable change).

#include "store/Tstade.h"

class QWidget;
class TDocument;

namespace echange {

// The cards as a CSV file for spreadsheets, under the name the save dialog
// gives (the page's name with ".csv" proposed); nothing when it is cancelled.
void ExporterPourTableur(QWidget* parent, const tessaline::Tstade& stade);

// A CSV file chosen in the open dialog, shown in the preview, then added to
// the document when the user confirms, as one undoable change.
void ImporterFichierCsv(QWidget* parent, TDocument& document);

} // namespace echange
