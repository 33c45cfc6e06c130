#include "startup/Demarrage.h"
#include "store/Tstade.h"

#include <QApplication>
#include <memory>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    Demarrage::PrepareApplication(application);
    // The one store of the run, handed to every window; on the heap, for its size.
    const auto stade = std::make_unique<tessaline::Tstade>();
    Demarrage fenetres(*stade);
    fenetres.Montre();
    return application.exec();
}
