/*
 * Builds the step-by-step guide window on the shared text-window base and adds a print button to
 * it. The guide's text starts as Texte below and may be edited in the window. Printing reads
 * whatever the memo holds at click time, so the user's edits are what gets printed. It goes to a
 * printer object, or to a PDF file when FixePdf set one.
 */
#include "launcher/Pasa.h"

#include "boxes/Boites.h"
#include "controls/Controles.h"
#include "controls/Habillage.h"
#include "controls/Imprimante.h"
#include "controls/Pixigne.h"

#include <QPlainTextEdit>

namespace {

// Built once when the program loads, as a UTF-8 raw string, so the quotes and guillemets need no
// escapes; it is only the starting content of the editable memo.
const QString Texte = QString::fromUtf8(R"texte(Tessaline pas à pas

1] Introduction

Pour réaliser votre site avec Tessaline, il vous faut :
- un accès à internet ;
- un espace web, que votre fournisseur d'accès met en général à votre disposition avec votre abonnement ;
- un navigateur web.

Tessaline vous fournit le reste : un modèle de page d'accueil, un répertoire d'adresses prêt à remplir, son éditeur et une documentation complète.

2] Préparer votre site

Votre page d'accueil part du modèle present.htm, rangé dans le dossier html. Pour l'adapter, cliquez sur « Editer votre projet » dans la fenêtre d'accueil : la page s'ouvre dans un éditeur de texte simple (le Bloc-notes, par défaut). Suivez les commentaires placés dans la page : ils vous indiquent ce qu'il faut remplacer (le nom de votre commune, vos textes, vos liens).

Vous pouvez choisir un autre éditeur, ou une autre page de projet, dans la boîte à outils de la fenêtre d'accueil.

Quand la page vous convient, envoyez-la sur votre espace web avec les deux images qui l'accompagnent, à l'aide d'un logiciel de transfert FTP. Ouvrez ensuite son adresse dans votre navigateur pour vérifier que tout s'affiche correctement. Vous pouvez aussi la renommer index.htm : elle deviendra alors la page d'accueil de votre site.

3] Référencement sur Tessaline

Une fois votre site en ligne, faites-le référencer sur le site web de Tessaline : il figurera dans la liste des sites consacrés à votre région. La marche à suivre est décrite en détail dans la « Documentation générale ».

4] Enrichir votre site.

Pour aller plus loin, utilisez un véritable éditeur HTML : vous pourrez ajouter des pages, des photos et des rubriques à votre guise.

La partie « répertoire d'adresses » de votre site se construit avec « Editer le répertoire d'adresses » : l'éditeur de Tessaline vous présente les fiches une à une et vous permet de les ajouter, de les modifier et de les classer par rubriques. Si vous préférez travailler directement dans le code HTML, cochez la case « Utiliser cet éditeur pour le répertoire d'adresses » dans la boîte à outils : le répertoire s'ouvrira alors dans votre éditeur de pages.

5] Rentabiliser votre site

Le répertoire d'adresses peut vous rapporter de l'argent : les commerçants, les artisans, les entreprises et les associations de votre secteur ont tout intérêt à y figurer, et beaucoup accepteront de payer pour une fiche complète ou bien placée. Le dossier modeles contient des fichiers d'exemple qui vous aideront à présenter votre offre et à démarcher vos futurs clients.

6] Maintenance

Un site vit : mettez-le à jour régulièrement, ajoutez les nouvelles adresses et retirez celles qui ne sont plus valables.

Si l'adresse web de votre site change, prévenez Sorbane pour que votre référencement sur Tessaline reste exact (la marche à suivre est dans la « Documentation générale »).

Renommez present.htm et repert.htm : une nouvelle installation de Tessaline ne risquera pas ainsi d'écraser votre travail.

Vérifiez enfin de temps en temps que tous vos liens fonctionnent encore.
)texte");

} // namespace

// The base receives the window's object name, title, two coordinate pairs, the text, a size and
// two flags in one aggregate; only the text and the print button are specific to this window.
TPasapas::TPasapas(QWidget* parent)
    : TFenetreTexte({"Pasapas", QStringLiteral("Tessaline pas à pas"), {411, 294}, {5, 119}, Texte, 10, false, true},
                    parent)
{
    // The shared helper makes the button from the icon name "imprimante" and the four numbers, and
    // takes PixigneImprimeClick as its click handler and the hint as its tooltip text.
    PixigneImprime
        = controles::Bouton(this, "PixigneImprime", {362, 176, 36, 36}, QStringLiteral("imprimante"),
                            &TPasapas::PixigneImprimeClick, Qt::ArrowCursor, QStringLiteral("Imprimer le texte"));
    // The hint text given above is shown only once SetShowHint is switched on.
    PixigneImprime->SetShowHint(true);
}

void TPasapas::PixigneImprimeClick()
{
    // Nouvelle may give no printer at all; that case is sent to NonOuverte below, just like a
    // printer that cannot be opened.
    const std::unique_ptr<imprimantes::Imprimante> imprimante = imprimantes::Nouvelle();
    // The PDF target has to be set before Imprime runs; an empty m_pdf leaves the default printer
    // in place.
    if (imprimante && !m_pdf.isEmpty())
        imprimante->VersPdf(m_pdf);
    // The whole text as it stands, then one line end.
    QList<QStringList> pages;
    // The memo's text is read now, so user edits are included; `pages` receives the layout but is
    // not used afterwards.
    const imprimantes::Issue issue = imprimante
        ? imprimante->Imprime(Memo->toPlainText() + QLatin1Char('\n'), habillage::Police(habillage::SansSerif, 12),
                              pages)
        : imprimantes::Issue::NonOuverte;
    // Only NonOuverte and Echouee show a message; any other issue ends the click silently.
    if (issue == imprimantes::Issue::NonOuverte)
        boites::Erreur(this, QStringLiteral("Impression impossible : aucune imprimante n'est prête."));
    else if (issue == imprimantes::Issue::Echouee)
        boites::Erreur(this, QStringLiteral("L'impression du texte a échoué."));
}
