#include "controls/Monimage.h"

#include <QEvent>
#include <QPainter>

Tmonimage::Tmonimage(QWidget* parent) : QWidget(parent)
{
    // The buttons of the window lie above the drawing.
    lower();
}

QPixmap& Tmonimage::Canvas()
{
    if (!m_cree) {
        // Fixed at the size the widget has now: set the size before drawing.
        m_image = QPixmap(size());
        m_image.fill(Qt::white);
        m_cree = true;
    }
    update();
    return m_image;
}

bool Tmonimage::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        lower();
    return QWidget::event(event);
}

void Tmonimage::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter peintre(this);
    peintre.drawPixmap(0, 0, m_image);
}
