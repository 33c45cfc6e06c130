/*
 * Supplies the educational-projects text and hands it to the shared text-window base, together
 * with this window's name, title and settings.
 */
#include "launcher/Pedago.h"

namespace {

// Built once at load; it is the window's only content.
const QString Texte = QString::fromUtf8(R"texte(Spécial Projet Pédagogique

Tessaline est ouvert à tous les projets. Des conditions particulières sont prévues pour les sites qui existent déjà et pour les projets pédagogiques menés par les écoles, les collèges, les lycées et les centres de formation : vous les trouverez dans la documentation générale.
)texte");

} // namespace

TProjetPedago::TProjetPedago(QWidget* parent)
    // This one's close button has no tooltip.
    : TFenetreTexte(
        {"ProjetPedago", QStringLiteral("Spécial Projet Pédagogique"), {415, 295}, {232, 209}, Texte, 12, true, false},
        parent)
{
}
