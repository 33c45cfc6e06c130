/*
 * Runs the Qt event loop with a single placeholder label as the only window; the value returned by
 * exec() becomes the process's exit code.
 */
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaline"));
    QLabel fenetre(QStringLiteral("Tessaline : les fenêtres arrivent."));
    fenetre.show();
    return application.exec();
}
