// The floor of the start-up benchmark: a Qt Widgets program with one plain
// window of the given size, started and ended the way banc_demarrage is.
//   fenetre_minimale LARGEUR HAUTEUR

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

class Fenetre : public QWidget {
public:
    bool Dessinee = false;

protected:
    void paintEvent(QPaintEvent*) override { Dessinee = true; }
};

} // namespace

int main(int argc, char* argv[])
{
    const int largeur = argc > 2 ? std::atoi(argv[1]) : 331;
    const int hauteur = argc > 2 ? std::atoi(argv[2]) : 346;
    QApplication application(argc, argv);
    Fenetre fenetre;
    fenetre.setFixedSize(largeur, hauteur);
    fenetre.show();
    while (!fenetre.Dessinee)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    std::_Exit(0);
}
