#pragma once
// The educational-projects text, opened from the launcher's menu and left open beside it.

#include <QWidget>

class QPlainTextEdit;
class TPixigne;

class TProjetPedago : public QWidget {
    Q_OBJECT
public:
    explicit TProjetPedago(QWidget* parent = nullptr);

    // Shows the window, or brings it forward when it is already open.
    void Montre();

public slots:
    void PixigneQuitterClick();

private:
    QPlainTextEdit* Memo;
    TPixigne* PixigneQuitter;
};
