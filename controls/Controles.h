#pragma once
// The one way every window makes its named controls: a picture button, a text
// field, a label, each with its object name and fixed place; and the one way
// a window that was hidden comes back in front.

#include "controls/Pixigne.h"

#include <QAnyStringView>
#include <QPoint>
#include <QRect>
#include <QString>
#include <initializer_list>

class QLabel;
class QLineEdit;

namespace controles {

// A picture button of the picture set named `nom` (the object name) at `place`.
TPixigne* Bouton(QWidget* parent, QAnyStringView nom, const QRect& place, const QString& image,
                 Qt::CursorShape curseur = Qt::ArrowCursor, const QString& bulle = QString());

// The same, its click calling `clic` on the window.
template <typename Fenetre>
TPixigne* Bouton(Fenetre* fenetre, QAnyStringView nom, const QRect& place, const QString& image,
                 void (Fenetre::*clic)(), Qt::CursorShape curseur = Qt::ArrowCursor, const QString& bulle = QString())
{
    TPixigne* bouton = Bouton(static_cast<QWidget*>(fenetre), nom, place, image, curseur, bulle);
    QObject::connect(bouton, &TPixigne::OnClick, fenetre, clic);
    return bouton;
}

// A one-line text field.
QLineEdit* Saisie(QWidget* parent, QAnyStringView nom, const QRect& place, const QString& texte = QString());

// A label whose size follows its text; an empty name leaves it unnamed.
QLabel* Etiquette(QWidget* parent, QAnyStringView nom, const QPoint& place, const QString& texte);
// The same, underlined: the heading over a group of controls.
QLabel* EtiquetteSoulignee(QWidget* parent, QAnyStringView nom, const QPoint& place, const QString& texte);

// What a screen reader says of the control `objet` of a window: its name (the
// words of its label or tooltip) and, where its picture says more, a description.
struct NomAccessible {
    const char* objet;
    const char* nom; // UTF-8, like every text below
    const char* description = nullptr;
};
void Nomme(QWidget* fenetre, std::initializer_list<NomAccessible> noms);

// Tab goes through the controls in the order given, the reading order of the window.
void OrdreTab(std::initializer_list<QWidget*> controles);

// Shows a window again in front of the others, with the keyboard; nothing for none.
void Montre(QWidget* fenetre);

} // namespace controles
