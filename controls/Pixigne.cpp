#include "controls/Pixigne.h"

#include "controls/Images.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QtMath>

TPixigne::TPixigne(QWidget* parent) : QWidget(parent)
{
    // Moves over the button are reported with no button held, as the pointer
    // crosses it; moves outside only while the left button captures the mouse.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

TPixigne::TPixigne(QWidget* parent, const QRect& geometrie, const QString& image, Qt::CursorShape curseur,
                   const QString& hint)
    : TPixigne(parent)
{
    setGeometry(geometrie);
    // The picture set's own pictures, shared and not copied: they lie in the
    // program's data, and a pressed picture is read only when first shown.
    m_bitmapUp = images::Image(image);
    m_bitmapDown = images::ImageEnfoncee(image);
    setCursor(curseur);
    SetHint(hint);
}

void TPixigne::SetBitmapUp(const QPixmap& image)
{
    update();
    // A real copy: the caller may go on drawing into its own bitmap.
    m_bitmapUp = image.copy();
}

void TPixigne::SetBitmapDown(const QPixmap& image)
{
    update();
    m_bitmapDown = image.copy();
}

void TPixigne::SetHint(const QString& hint)
{
    m_hint = hint;
    setToolTip(m_showHint ? m_hint : QString());
}

void TPixigne::SetShowHint(bool montre)
{
    m_showHint = montre;
    setToolTip(m_showHint ? m_hint : QString());
}

QSize TPixigne::sizeHint() const
{
    return m_bitmapUp.isNull() ? QWidget::sizeHint() : m_bitmapUp.size();
}

void TPixigne::paintEvent(QPaintEvent*)
{
    const QPixmap& image = (m_pressed && m_pointerInside) ? m_bitmapDown : m_bitmapUp;
    if (image.isNull())
        return;
    // Unscaled at the top-left corner; what the picture leaves uncovered shows
    // the window behind.
    QPainter peintre(this);
    peintre.drawPixmap(0, 0, image);
}

namespace {
// The three buttons of a mouse press the button; others are not ours.
bool BoutonSuivi(Qt::MouseButton bouton)
{
    return bouton == Qt::LeftButton || bouton == Qt::RightButton || bouton == Qt::MiddleButton;
}
} // namespace

QPoint TPixigne::PositionClient(const QMouseEvent* event)
{
    // The pixel the pointer is on, so that y == height is the row below.
    return {qFloor(event->position().x()), qFloor(event->position().y())};
}

bool TPixigne::Dedans(const QPoint& position) const
{
    return position.x() >= 0 && position.x() < width() && position.y() >= 0 && position.y() < height();
}

void TPixigne::Enfonce(Qt::MouseButton bouton, const QPoint& position)
{
    emit OnMouseDown(bouton, position);
    if (!m_pressed) {
        m_pressed = true;
        update();
    }
}

void TPixigne::mousePressEvent(QMouseEvent* event)
{
    const Qt::MouseButton bouton = event->button();
    if (!BoutonSuivi(bouton)) {
        event->ignore();
        return;
    }
    if (bouton == Qt::LeftButton) {
        m_capture = true;
        m_clique = true;
    }
    Enfonce(bouton, PositionClient(event));
}

void TPixigne::mouseDoubleClickEvent(QMouseEvent* event)
{
    const Qt::MouseButton bouton = event->button();
    if (!BoutonSuivi(bouton)) {
        event->ignore();
        return;
    }
    // The second press of a double click: the double-click event, then the
    // press itself, and no click at its release.
    if (bouton == Qt::LeftButton) {
        m_capture = true;
        m_clique = false;
        QPointer<TPixigne> garde(this);
        emit OnDblClick();
        if (!garde)
            return;
    }
    Enfonce(bouton, PositionClient(event));
}

void TPixigne::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = PositionClient(event);
    const bool dedans = Dedans(position);
    // Qt keeps sending moves to the widget a button went down on, whichever
    // button; only the left button captures the pointer here, so other moves
    // outside are not ours to see.
    if (!dedans && !m_capture)
        return;
    emit OnMouseMove(position);
    if (dedans != m_pointerInside) {
        m_pointerInside = dedans;
        update();
    }
}

void TPixigne::mouseReleaseEvent(QMouseEvent* event)
{
    const Qt::MouseButton bouton = event->button();
    if (!BoutonSuivi(bouton)) {
        event->ignore();
        return;
    }
    const QPoint position = PositionClient(event);
    if (bouton == Qt::LeftButton) {
        const bool clic = m_clique && Dedans(position);
        m_capture = false;
        m_clique = false;
        // The click comes first: its work runs with the button still drawn
        // pressed (a modal box opened from it keeps the button down).
        if (clic) {
            QPointer<TPixigne> garde(this);
            emit OnClick();
            if (!garde)
                return;
        }
    }
    emit OnMouseUp(bouton, position);
    if (m_pressed) {
        m_pressed = false;
        update();
    }
}
