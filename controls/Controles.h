#pragma once
// The one way every window makes its named controls: a picture button, a text
// field, a label, each with its object name and fixed place; and the one way
// a window that was hidden comes back in front.

#include "controls/Pixigne.h"

#include <QAnyStringView>
#include <QPoint>
#include <QRect>
#include <QString>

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

// Shows a window again in front of the others, with the keyboard; nothing for none.
void Montre(QWidget* fenetre);

} // namespace controles
