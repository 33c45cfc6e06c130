#include "Present.h"

#include "Habillage.h"
#include "controls/Pixigne.h"

#include <QPlainTextEdit>

namespace {

const QString Texte = QString::fromUtf8(R"texte(Présentation

Tessaline est un ensemble d'outils et de services qui vous permettent de réaliser facilement un site web consacré à un lieu particulier : une ville, un village, un quartier, ou encore un secteur d'intérêt touristique, économique ou culturel, puis de faire référencer ce site.

Tessaline est ouvert à tous. Votre site peut être personnel, associatif, professionnel, institutionnel ou pédagogique. Vous pouvez le construire bénévolement, pour le plaisir ou pour rendre service, ou bien en tirer un revenu grâce aux outils de l'ensemble : modèle de page d'accueil, répertoire d'adresses et son éditeur, documents types.

Pour mener votre projet à bien, suivez le guide « Tessaline pas à pas » : il vous accompagne de la préparation de votre site jusqu'à son référencement et à sa maintenance.

Bonne route avec Tessaline !
)texte");

} // namespace

TPresentation::TPresentation(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Presentation"));
    setWindowTitle(QStringLiteral("Présentation"));
    setFixedSize(habillage::ClientDeFenetre(413, 294));
    habillage::Fond(this, Qt::red);
    move(4, 47);

    Memo = habillage::ZoneDeTexte(this, QStringLiteral("Memo"), QRect(0, 0, 353, 265), Texte,
                                  habillage::Police(habillage::SansSerif, 12), true);
    habillage::Image(this, QRect(360, 8, 34, 35), QStringLiteral("logo"));

    PixigneQuitter = new TPixigne(this, QRect(362, 222, 36, 36), QStringLiteral("quitter"),
                                  Qt::PointingHandCursor, QStringLiteral("Quitter"));
    PixigneQuitter->setObjectName(QStringLiteral("PixigneQuitter"));
    PixigneQuitter->SetShowHint(true);
    connect(PixigneQuitter, &TPixigne::OnClick, this, &TPresentation::PixigneQuitterClick);
}

void TPresentation::Montre()
{
    show();
    raise();
    activateWindow();
}

void TPresentation::PixigneQuitterClick()
{
    close();
}
