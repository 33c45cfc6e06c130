// The program's start-up, measured from outside (bench/demarrage.sh): the real
// start-up of main.cpp, in the current directory, until the launcher has painted
// itself; with "editeur", then the launcher's directory button, until the
// editor has painted itself. The process then ends at once, so that only the
// way to the window is measured. The program itself has no such hook.

#include "bench/Chrono.h"
#include "startup/Demarrage.h"
#include "store/Tstade.h"

#include <QApplication>
#include <QEvent>
#include <QObject>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Waits for the first paint of one window.
class PremierDessin : public QObject {
public:
    explicit PremierDessin(QWidget& fenetre) { fenetre.installEventFilter(this); }
    bool Fait() const { return m_fait; }
    double Temps() const { return m_temps; }

protected:
    bool eventFilter(QObject*, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Paint && !m_fait) {
            m_temps = MillisecondesDepuisExec();
            m_fait = true;
        }
        return false;
    }

private:
    bool m_fait = false;
    double m_temps = -1;
};

void AttendsDessin(const PremierDessin& dessin)
{
    while (!dessin.Fait())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents(); // the paint itself ends
}

} // namespace

int main(int argc, char* argv[])
{
    const bool editeur = argc > 1 && std::strcmp(argv[1], "editeur") == 0;

    QApplication application(argc, argv);
    Demarrage::PrepareApplication(application);
    const auto stade = std::make_unique<tessaline::Tstade>();
    Demarrage fenetres(*stade);
    const PremierDessin lanceur(fenetres.Lanceur);
    fenetres.Montre();
    AttendsDessin(lanceur);
    double temps = lanceur.Temps();
    if (editeur) {
        // The button makes the editor and shows it; its paint comes from the loop.
        fenetres.Lanceur.PixigneRepertoireClick();
        const PremierDessin editeurDessine(fenetres.Editeur());
        AttendsDessin(editeurDessine);
        temps = editeurDessine.Temps();
    }
    std::printf("%.2f ms, %d fiches\n", temps, stade->NbFiches);
    std::fflush(stdout);
    std::_Exit(0);
}
