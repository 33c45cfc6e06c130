// A build without the network part has no publication window: the command
// says so instead of opening it.
#include "editor/Publier.h"

#include "boxes/Boites.h"
#include "store/Messages.h"

namespace publier {

void Montre(tessaline::Tstade&, QWidget* parent)
{
    boites::Erreur(parent, QString::fromUtf8(tessaline::messages::PublicationSansReseau));
}

} // namespace publier
