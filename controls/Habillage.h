#pragma once
// What the information windows share: fonts asked for by name, plain
// backgrounds, fixed text areas and the picture legends of the help windows.
// Every control has a fixed place and size; nothing is laid out.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <initializer_list>

class QLabel;
class QPlainTextEdit;
class QWidget;

namespace habillage {

inline const QString SansSerif = QStringLiteral("MS Sans Serif");

// A font asked for by name; the system puts the nearest font it has in its place.
QFont Police(const QString& nom, int points, QFont::StyleHint genre = QFont::SansSerif, bool gras = false,
             bool souligne = false);

// A window's size given frame included, as a sizeable window of the platform
// has it: the client area is what remains inside the frame and the caption.
QSize ClientDeFenetre(int largeur, int hauteur);

void Fond(QWidget* fenetre, const QColor& couleur);
// The colour of an active window's title bar, and a text colour readable on it.
QColor CouleurTitre();
QColor CouleurTexteSurTitre();
void CentreSurEcran(QWidget* fenetre);

// A text area with its vertical scroll bar always shown, words wrapped.
QPlainTextEdit* ZoneDeTexte(QWidget* parent, const QString& nom, const QRect& place, const QString& texte,
                            const QFont& police, bool lectureSeule);

// A legend's caption, drawn a little tighter where the system's font would run
// past the window's edge.
QLabel* Legende(QWidget* parent, const QPoint& place, const QString& texte);
// Draws a label's letters a little closer until it ends at x `droite` at most:
// the type keeps its size, so the text looks as the texts beside it.
void Resserre(QLabel* etiquette, int droite);
// A picture of the picture set, as it is shown at rest, for a legend.
QLabel* Image(QWidget* parent, const QRect& place, const QString& nom);
// The word "Légende" over a help window's legend.
QLabel* TitreLegende(QWidget* parent, const QPoint& place);

// One entry of a help window's picture legend: a picture of the picture set
// (none: the caption stands under a real button) and a caption of one or two lines.
struct EntreeLegende {
    const char* image;
    QRect place;
    const char* legende;
    QPoint placeLegende;
    const char* suite = nullptr; // the caption's second line, or nothing
    QPoint placeSuite = {};
};
// The entries, then the word "Légende" at `titre`.
void Legendes(QWidget* parent, std::initializer_list<EntreeLegende> entrees, const QPoint& titre);

} // namespace habillage
