/*
 * A help dialog shows a fixed French text in a read-only area, a legend of the launcher's button
 * pictures with their captions, and one working button that closes it. The launcher runs it
 * modally.
 */
#include "launcher/Aide1.h"

#include "controls/Controles.h"
#include "controls/Habillage.h"
#include "controls/Pixigne.h"

#include <QPlainTextEdit>

namespace {

// Built once at static initialisation from a UTF-8 raw string. Its shortcuts, Ctrl+Maj+L and
// Ctrl+Maj+P, and its button names must match the actions and buttons the launcher actually sets
// up.
const QString Texte = QString::fromUtf8(R"texte(Fonctionnalités du menu
====================

Présentation
Une courte présentation de Tessaline et de ce qu'il vous permet de faire.

Tessaline pas à pas
Le guide qui vous accompagne étape par étape, de la préparation de votre site jusqu'à sa maintenance. Vous pouvez le compléter et l'imprimer.

Documentation générale
L'organisation de l'ensemble Tessaline (ses dossiers et ses fichiers modèles) et le manuel détaillé de l'éditeur du répertoire d'adresses.

Editer votre projet
Ouvre la page d'accueil de votre site dans votre éditeur de pages HTML.

Editer le répertoire d'adresses
Ouvre le répertoire d'adresses de votre site dans l'éditeur de Tessaline (par défaut) ou dans votre éditeur de pages HTML.

Visiter Tessaline
Vous emmène sur le site web de Tessaline, dans votre navigateur.

Spécial projet pédagogique
Les conditions particulières réservées aux projets pédagogiques.

Fonctionnalités de la barre des boutons
================================

A propos de Sorbane
Présente Sorbane, l'auteur de Tessaline.

A propos de Tessaline
Présente l'application Tessaline.

Quitter
Quitte Tessaline en enregistrant les réglages en cours.

L'aide
Affiche cette fenêtre.

Le menu du clic droit
Vérifier les liens… (Ctrl+Maj+L) vérifie les liens de toutes les pages de votre site, et la page web et l'e-mail de chaque fiche du répertoire, sans rien modifier. Les liens morts et à vérifier viennent en premier ; un double-clic sur le résultat d'une fiche l'ouvre dans l'éditeur.
Publier le site… (Ctrl+Maj+P) envoie votre site à votre hébergeur (SFTP, FTPS ou FTP), en n'envoyant que ce qui a changé : une liste montre d'abord ce qui partira, ce qui n'est plus dans le site et les conflits avec ce qu'un autre ordinateur a publié.

La boîte à outils
Vos réglages :
- Editeur de pages : le programme qui s'ouvre avec « Editer votre projet » (Notepad.exe par défaut). Tapez son nom ou cherchez-le avec « Rechercher ».
- Utiliser cet éditeur pour le répertoire d'adresses : cochée, cette case confie aussi le répertoire d'adresses à votre éditeur de pages, à la place de l'éditeur de Tessaline.
- Nom de la page : la page d'accueil de votre projet (present.htm par défaut). Tapez son nom ou cherchez-la avec « Rechercher ».
- Tester le projet : affiche cette page dans votre navigateur.
- Le bouton en bas à droite referme la boîte à outils.
)texte");

} // namespace

// Unlike the launcher, this window has minimize and maximize buttons and is resized rather than
// given a fixed size.
TForm1::TForm1(QWidget* parent)
    : QDialog(parent,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                  | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form1"));
    // The leading spaces push the caption to the right in the title bar.
    setWindowTitle(QStringLiteral("                   Utilisation de Tessaline"));
    resize(habillage::ClientDeFenetre(315, 329)); // a sizeable border
    setFont(habillage::Police(habillage::SansSerif, 8));
    habillage::Fond(this, Qt::cyan);
    move(290, 102);

    // The final true makes the area read-only, the same flag FenetreTexte passes as lectureSeule.
    Memo = habillage::ZoneDeTexte(this, QStringLiteral("Memo"), QRect(0, 0, 305, 177), Texte,
                                  habillage::Police(habillage::SansSerif, 8), true);

    // Each entry gives a picture name, the picture's rectangle, a caption and the caption's
    // position. The entry with no picture places only its caption, at y 284, just below the real
    // quit button, which spans y 246 to 282.
    habillage::Legendes(this,
                        {
                            {"sorbane", {8, 184, 98, 36}, "A propos de Sorbane", {8, 222}},
                            {"outils", {120, 184, 63, 36}, "Boite à outils", {122, 222}},
                            {"tessaline", {198, 184, 98, 36}, "A propos de Tessaline", {196, 222}},
                            {"non", {128, 246, 36, 36}, "Annuler", {128, 284}},
                            {"oui", {192, 246, 36, 36}, "Valider", {192, 284}},
                            {nullptr, {}, "Quitter", {256, 284}}, // under the button itself
                        },
                        QPoint(16, 250));

    // This is the only button that reacts; the legend pictures above are not clickable.
    PixigneQuitter = controles::Bouton(this, "PixigneQuitter", {255, 246, 36, 36}, QStringLiteral("quitter"),
                                       &TForm1::PixigneQuitterClick, Qt::PointingHandCursor);
    // Gives accessible names to the text area and the button by their object names.
    controles::Nomme(this, {{"Memo", "Utilisation de Tessaline"}, {"PixigneQuitter", "Quitter"}});
}

void TForm1::PixigneQuitterClick()
{
    // close() ends the exec started by the launcher's help button.
    close();
}
