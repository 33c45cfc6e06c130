#include "controls/Pixigne.h"

#include "controls/Images.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QtMath>

namespace {

// What a screen reader is told of a picture button: a button, its name, and
// unavailable while another control covers it.
class PixigneAccessible : public QAccessibleWidget {
public:
    explicit PixigneAccessible(TPixigne* bouton) : QAccessibleWidget(bouton, QAccessible::Button) { }

    QString text(QAccessible::Text genre) const override
    {
        if (genre == QAccessible::Name)
            return Bouton()->NomAccessible();
        return QAccessibleWidget::text(genre);
    }

    QAccessible::State state() const override
    {
        QAccessible::State etat = QAccessibleWidget::state();
        etat.disabled = etat.disabled || Bouton()->Couvert();
        return etat;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override
    {
        if (action == pressAction() && !Bouton()->Couvert())
            emit Bouton()->OnClick();
    }

private:
    TPixigne* Bouton() const { return static_cast<TPixigne*>(widget()); }
};

QAccessibleInterface* FabriqueAccessible(const QString& classe, QObject* objet)
{
    if (classe == QLatin1String("TPixigne") && objet && objet->isWidgetType())
        return new PixigneAccessible(static_cast<TPixigne*>(objet));
    return nullptr;
}

} // namespace

TPixigne::TPixigne(QWidget* parent) : QWidget(parent)
{
    static const bool fabrique = (QAccessible::installFactory(FabriqueAccessible), true);
    Q_UNUSED(fabrique);
    // Moves over the button are reported with no button held, as the pointer
    // crosses it; moves outside only while the left button captures the mouse.
    setMouseTracking(true);
    // Tab only: a click leaves the focus in the field being typed in.
    setFocusPolicy(Qt::TabFocus);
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
    m_texteImage = images::Texte(image);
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

QString TPixigne::NomAccessible() const
{
    if (!accessibleName().isEmpty())
        return accessibleName();
    return m_hint.isEmpty() ? m_texteImage : m_hint;
}

bool TPixigne::Couvert() const
{
    const QWidget* parent = parentWidget();
    return parent && parent->childAt(geometry().center()) != this;
}

void TPixigne::paintEvent(QPaintEvent*)
{
    const QPixmap& image = (m_pressed && m_pointerInside) ? m_bitmapDown : m_bitmapUp;
    // Unscaled at the top-left corner; what the picture leaves uncovered shows
    // the window behind.
    QStylePainter peintre(this);
    if (!image.isNull())
        peintre.drawPixmap(0, 0, image);
    if (m_cadre && hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(2, 2, -2, -2);
        peintre.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }
}

void TPixigne::keyPressEvent(QKeyEvent* event)
{
    const int touche = event->key();
    const bool clic
        = touche == Qt::Key_Space || touche == Qt::Key_Return || touche == Qt::Key_Enter || touche == Qt::Key_Select;
    if (clic && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // One click a press: a key held down does not repeat it.
        if (!event->isAutoRepeat() && !Couvert())
            emit OnClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The frame shows only where Tab brought the focus: a window opened, or a
// click, draws the button as it always was.
void TPixigne::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason raison = event->reason();
    m_cadre = raison == Qt::TabFocusReason || raison == Qt::BacktabFocusReason;
    update();
    QWidget::focusInEvent(event);
}

void TPixigne::focusOutEvent(QFocusEvent* event)
{
    m_cadre = false;
    update();
    QWidget::focusOutEvent(event);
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
