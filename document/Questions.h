#pragma once
// What the document asks and tells, answered and shown in the program's boxes
// over a window: its alerts, the beep of a page that could not be read, the
// question of a page changed on disk, and the unsaved changes before a
// command drops them.

#include <QWidget>

#include <functional>

class TDocument;

namespace questions {

// The document's alerts, beep and question go to the boxes over the window
// `fenetre` gives at the time (none: the screen).
void Relie(TDocument& document, std::function<QWidget*()> fenetre);

// Before a command drops the unsaved changes: asks whether to save them, drop
// them or stay. True when the command may go on (no changes, saved, or
// dropped by the user's choice).
bool ConfirmeAbandon(TDocument& document, QWidget* parent);

} // namespace questions
