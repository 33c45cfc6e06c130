/*
 * Supplies the presentation text and passes it, with this window's name, title and settings, to
 * the shared text-window base, which does all the displaying.
 */
#include "launcher/Present.h"

namespace {

// Built once at load as a UTF-8 raw string, so the guillemets and apostrophes need no escapes.
const QString Texte = QString::fromUtf8(R"texte(Présentation

Tessaline est un ensemble d'outils et de services qui vous permettent de réaliser facilement un site web consacré à un lieu particulier : une ville, un village, un quartier, ou encore un secteur d'intérêt touristique, économique ou culturel, puis de faire référencer ce site.

Tessaline est ouvert à tous. Votre site peut être personnel, associatif, professionnel, institutionnel ou pédagogique. Vous pouvez le construire bénévolement, pour le plaisir ou pour rendre service, ou bien en tirer un revenu grâce aux outils de l'ensemble : modèle de page d'accueil, répertoire d'adresses et son éditeur, documents types.

Pour mener votre projet à bien, suivez le guide « Tessaline pas à pas » : il vous accompagne de la préparation de votre site jusqu'à son référencement et à sa maintenance.

Bonne route avec Tessaline !
)texte");

} // namespace

// Apart from its text, this window differs from the other text windows only in the values of this
// aggregate.
TPresentation::TPresentation(QWidget* parent)
    : TFenetreTexte({"Presentation", QStringLiteral("Présentation"), {413, 294}, {4, 47}, Texte, 12, true, true},
                    parent)
{
}
