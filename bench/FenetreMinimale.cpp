// The floors of the start-up benchmark: a Qt Widgets program with one plain
// window of the given size, or the same window holding one label (which pays,
// as every real window does, for setting up the fonts), started and ended the
// way banc_demarrage is.
//   fenetre_minimale LARGEUR HAUTEUR [etiquette]

#include "bench/Chrono.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class Fenetre : public QWidget {
public:
    bool Dessinee = false;
    double Temps = -1;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!Dessinee)
            Temps = MillisecondesDepuisExec();
        Dessinee = true;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    const int largeur = argc > 2 ? std::atoi(argv[1]) : 331;
    const int hauteur = argc > 2 ? std::atoi(argv[2]) : 346;
    const bool etiquette = argc > 3 && std::strcmp(argv[3], "etiquette") == 0;
    QApplication application(argc, argv);
    Fenetre fenetre;
    fenetre.setFixedSize(largeur, hauteur);
    if (etiquette) {
        auto* label = new QLabel(QStringLiteral("Tessaline"), &fenetre);
        label->move(88, 16);
        label->adjustSize();
    }
    fenetre.show();
    while (!fenetre.Dessinee)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    std::printf("%.2f ms\n", fenetre.Temps);
    std::fflush(stdout);
    std::_Exit(0);
}
