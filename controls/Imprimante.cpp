#include "controls/Imprimante.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace imprimantes {
namespace {

QString cheminPrevu;

// Beside the program (the build tree, Windows), then where an installation
// puts it (lib/tessaline beside bin/).
CreeImprimante* Entree()
{
    static CreeImprimante* entree = [] {
        const QString dossier = QCoreApplication::applicationDirPath();
        QStringList chemins{dossier + QStringLiteral("/tessaline_impression"),
                            dossier + QStringLiteral("/../lib/tessaline/tessaline_impression")};
        if (!cheminPrevu.isEmpty())
            chemins.prepend(cheminPrevu);
        for (const QString& chemin : chemins) {
            QLibrary module(chemin);
            // Left loaded: the printers it makes live on.
            if (auto* f = reinterpret_cast<CreeImprimante*>(module.resolve("tessaline_cree_imprimante")))
                return f;
        }
        return static_cast<CreeImprimante*>(nullptr);
    }();
    return entree;
}

} // namespace

std::unique_ptr<Imprimante> Nouvelle()
{
    CreeImprimante* cree = Entree();
    return std::unique_ptr<Imprimante>(cree ? cree() : nullptr);
}

void CheminDuModule(const QString& fichier)
{
    cheminPrevu = fichier;
}

} // namespace imprimantes
