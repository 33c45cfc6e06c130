#include "Pedago.h"

#include "Habillage.h"
#include "controls/Pixigne.h"

#include <QPlainTextEdit>

namespace {

const QString Texte = QString::fromUtf8(R"texte(Spécial Projet Pédagogique

Tessaline est ouvert à tous les projets. Des conditions particulières sont prévues pour les sites qui existent déjà et pour les projets pédagogiques menés par les écoles, les collèges, les lycées et les centres de formation : vous les trouverez dans la documentation générale.
)texte");

} // namespace

TProjetPedago::TProjetPedago(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("ProjetPedago"));
    setWindowTitle(QStringLiteral("Spécial Projet Pédagogique"));
    setFixedSize(habillage::ClientDeFenetre(415, 295));
    habillage::Fond(this, Qt::red);
    move(232, 209);

    Memo = habillage::ZoneDeTexte(this, QStringLiteral("Memo"), QRect(0, 0, 353, 265), Texte,
                                  habillage::Police(habillage::SansSerif, 12), true);
    habillage::Image(this, QRect(360, 8, 34, 35), QStringLiteral("logo"));

    // This one has no tooltip.
    PixigneQuitter = new TPixigne(this, QRect(362, 222, 36, 36), QStringLiteral("quitter"),
                                  Qt::PointingHandCursor);
    PixigneQuitter->setObjectName(QStringLiteral("PixigneQuitter"));
    connect(PixigneQuitter, &TPixigne::OnClick, this, &TProjetPedago::PixigneQuitterClick);
}

void TProjetPedago::Montre()
{
    show();
    raise();
    activateWindow();
}

void TProjetPedago::PixigneQuitterClick()
{
    close();
}
