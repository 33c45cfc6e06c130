#pragma once
// The bitmap push-button every window is built from: it paints itself from two
// pictures, one at rest and one while held down with the pointer on it. Tab
// reaches it and Space or Enter clicks it; a screen reader knows it as a
// button named by its accessible name, else its tooltip's words, else the
// words its picture shows.

#include <QPixmap>
#include <QWidget>

class TPixigne : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPixmap BitmapUp READ BitmapUp WRITE SetBitmapUp)
    Q_PROPERTY(QPixmap BitmapDown READ BitmapDown WRITE SetBitmapDown)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)

public:
    explicit TPixigne(QWidget* parent = nullptr);
    // Convenience for windows built in code: place, size, the picture named `image`
    // in the picture set (its up and pressed forms), cursor and tooltip text.
    TPixigne(QWidget* parent, const QRect& geometrie, const QString& image, Qt::CursorShape curseur = Qt::ArrowCursor,
             const QString& hint = QString());

    const QPixmap& BitmapUp() const { return m_bitmapUp; }
    const QPixmap& BitmapDown() const { return m_bitmapDown; }
    void SetBitmapUp(const QPixmap& image); // copies the picture
    void SetBitmapDown(const QPixmap& image); // copies the picture

    bool PointerInside() const { return m_pointerInside; }
    bool Pressed() const { return m_pressed; }

    // The tooltip text, and the switch that shows it (off until a window turns it on).
    QString Hint() const { return m_hint; }
    void SetHint(const QString& hint);
    void SetShowHint(bool montre);

    QSize sizeHint() const override;

    // The name a screen reader gives the button.
    QString NomAccessible() const;
    // Another control stands over the button (its twin at home): a click
    // reaches that one, so the keyboard does nothing either.
    bool Couvert() const;

signals:
    void OnClick();
    void OnDblClick();
    void OnMouseDown(Qt::MouseButton bouton, const QPoint& position);
    void OnMouseMove(const QPoint& position);
    void OnMouseUp(Qt::MouseButton bouton, const QPoint& position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    static QPoint PositionClient(const QMouseEvent* event);
    bool Dedans(const QPoint& position) const;
    void Enfonce(Qt::MouseButton bouton, const QPoint& position);

    QPixmap m_bitmapUp;
    QPixmap m_bitmapDown;
    QString m_hint;
    QString m_texteImage; // the words the picture shows
    bool m_cadre = false; // the keyboard brought the focus: a frame shows it
    bool m_showHint = false;
    bool m_pointerInside = false;
    bool m_pressed = false;
    bool m_capture = false; // the left button went down here and is still held
    bool m_clique = false; // that press can end in a click
};
