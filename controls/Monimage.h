#pragma once
// A drawing surface: a widget that keeps a picture and paints it. The first
// drawing gives it a picture of its size at that moment.

#include <QPixmap>
#include <QWidget>

class QPainter;

class Tmonimage : public QWidget {
    Q_OBJECT
public:
    explicit Tmonimage(QWidget* parent = nullptr);
    // The picture to draw on; made at the widget's current size on first use.
    QPixmap& Canvas();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_image;
    bool m_cree = false;
};
