#pragma once
// The presentation text, opened from the launcher's menu and left open beside it.

#include <QWidget>

class QPlainTextEdit;
class TPixigne;

class TPresentation : public QWidget {
    Q_OBJECT
public:
    explicit TPresentation(QWidget* parent = nullptr);

    // Shows the window, or brings it forward when it is already open.
    void Montre();

public slots:
    void PixigneQuitterClick();

private:
    QPlainTextEdit* Memo;
    TPixigne* PixigneQuitter;
};
