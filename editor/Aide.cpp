/*
 * Builds the editor's help dialog: a fixed-size box centred on the screen, with the help text at
 * the top, a legend of button pictures and their captions below it, and a quit button that closes
 * it. With CustomizeWindowHint and only the title hint, the title bar shows no system buttons, so
 * the dialog is left through its own button.
 */
#include "editor/Aide.h"

#include "controls/Controles.h"
#include "controls/Habillage.h"
#include "controls/Pixigne.h"

#include <QPlainTextEdit>

namespace {

// The help text is decoded from UTF-8 once, when the program loads. The raw literal keeps its line
// breaks as written.
const QString Texte = QString::fromUtf8(
    R"texte(L'éditeur de Tessaline vous aide à réaliser puis à tenir à jour le répertoire d'adresses de votre site, ses « pages jaunes ».

Un manuel détaillé est accessible depuis la boîte à outils de la fenêtre du répertoire.

La légende ci-dessous vous explique le rôle des boutons.

Un clic droit sur cette fenêtre ou sur la boîte à outils ouvre le menu des commandes suivantes, que leurs raccourcis lancent aussi :
- Ctrl+Z annule la dernière modification, Ctrl+Y (ou Ctrl+Maj+Z) la rétablit, jusqu'à l'ouverture de la page ;
- Ctrl+Maj+V montre les versions précédentes de la page, gardées avant chaque enregistrement dans le dossier « sauvegardes » de Tessaline (les 20 dernières), et en restaure une ;
- Ctrl+Maj+I importe un fichier CSV, Ctrl+Maj+E exporte pour un tableur ;
- Ctrl+Maj+L vérifie les liens du site et la page web et l'e-mail de chaque fiche, sans rien modifier ;
- « Rendre le répertoire accessible » donne à l'image de séparation des fiches déjà sur la page un texte de remplacement vide (ALT=""), pour que les lecteurs d'écran la passent ; les fiches que l'éditeur écrit l'ont déjà. Enregistrez pour l'appliquer ;
- Ctrl+Maj+P publie le site chez votre hébergeur, en n'envoyant que ce qui a changé ;
- Ctrl+Maj+A ouvre l'aperçu en direct : votre navigateur montre la page telle que le prochain enregistrement l'écrira, et suit chaque modification et la fiche affichée, sans rien écrire sur le disque.

Pour quitter cette aide, cliquez sur le bouton « Quitter », en bas à droite.

Tessaline vous plaît ? Soutenez Sorbane et Tessaline : faites connaître cet ensemble autour de vous et transmettez-le à vos amis !
)texte");

} // namespace

TOKBottomDlgAide::TOKBottomDlgAide(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("OKBottomDlgAide"));
    setWindowTitle(QStringLiteral("              Fonctionnalités de l'éditeur"));
    // The sizes below fit this 305 by 362 client area: the text takes the top 177 pixels and the
    // legend begins at y 184.
    setFixedSize(305, 362);
    setFont(habillage::Police(habillage::SansSerif, 8));
    habillage::Fond(this, Qt::cyan);
    habillage::CentreSurEcran(this);

    // The text zone spans the full width and is given the same 8-point sans serif as the dialog.
    Memo = habillage::ZoneDeTexte(this, QStringLiteral("Memo"), QRect(0, 0, 305, 177), Texte,
                                  habillage::Police(habillage::SansSerif, 8), true);

    // Each entry gives a picture name, the picture's rectangle, a caption and its position, and
    // for two-line captions a second line and its position. A caption sits right under its
    // picture: the picture at y 184 with height 36 puts its caption at 220, and one at 240 puts
    // its captions at 276 and 288. The small 15-pixel arrows put their captions beside them, at x
    // 192.
    habillage::Legendes(this,
                        {
                            {"sorbane", {8, 184, 98, 36}, "A propos de Sorbane", {8, 220}},
                            {"outils", {120, 184, 63, 36}, "Boite à outils", {122, 220}},
                            {"tessaline", {198, 184, 98, 36}, "A propos de Tessaline", {196, 220}},
                            {"gauche", {8, 240, 36, 36}, "Fiche", {8, 276}, "précédente", {8, 288}},
                            {"droite", {68, 240, 36, 36}, "Fiche", {68, 276}, "suivante", {68, 288}},
                            {"inactif", {128, 240, 36, 36}, "Bouton", {128, 276}, "inactif", {128, 288}},
                            {"carre", {176, 240, 15, 15}, "Exécuter", {192, 240}},
                            {"fleche_gauche", {176, 260, 15, 15}, "Déplacement en arrière", {192, 260}},
                            {"fleche_droite", {176, 280, 15, 15}, "Déplacement en avant", {192, 280}},
                            {"non", {128, 312, 36, 36}, "Annuler", {128, 348}},
                            {"oui", {192, 312, 36, 36}, "Valider", {192, 348}},
                            {nullptr, {}, "Quitter", {256, 348}}, // under the button itself
                        },
                        QPoint(16, 315));

    // The button takes the square at 256, 312 whose caption, at 256, 348, is the legend's last
    // entry.
    PixigneQuitter = controles::Bouton(this, "PixigneQuitter", {256, 312, 36, 36}, QStringLiteral("quitter"),
                                       &TOKBottomDlgAide::QuitteAide, Qt::PointingHandCursor);
    // Accessible names for the text zone and the button, which shows only a picture.
    controles::Nomme(this, {{"Memo", "Fonctionnalités de l'éditeur"}, {"PixigneQuitter", "Quitter"}});
}

void TOKBottomDlgAide::QuitteAide()
{
    // Closing the dialog ends the modal exec that the editor started.
    close();
}
