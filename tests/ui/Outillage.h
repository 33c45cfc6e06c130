#pragma once
// Helpers shared by the window tests.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace outillage {

// Runs `action` on the next modal widget that opens (a box shown with exec()),
// then leaves; a test never waits for a person.
inline void surProchainModal(std::function<void(QWidget*)> action, int essais = 200)
{
    QTimer::singleShot(10, [action, essais]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal)
            action(modal);
        else if (essais > 0)
            surProchainModal(action, essais - 1);
    });
}

} // namespace outillage
