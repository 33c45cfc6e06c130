/*
 * Builds the toolbox window: a fixed-size, always-on-top dialog whose square buttons and edit
 * boxes each call one slot. The slots pass the work on. File commands go to TDocument (Ouvre,
 * SauveSous), and card edits go to TDocument::Change with their GenreChangement and a lambda over
 * the store's operation. Printing and export go to the impression functions. The edit boxes write
 * their text into the shared Tstade on every keystroke (SiteVille, ChaineCherchee), so the
 * document's search and the web launch read current values. Closing by any path clears
 * Tstade::BoiteOutilsOuverte, and the dialog deletes itself once closed.
 */
#include "toolbox/Outils.h"

#include "controls/Controles.h"
#include "controls/Dialogues.h"
#include "controls/Habillage.h"
#include "controls/LanceFichier.h"
#include "controls/Pixigne.h"
#include "controls/Texte.h"
#include "document/Document.h"
#include "document/Questions.h"
#include "menu/Commandes.h"
#include "store/Operations.h"
#include "toolbox/Impression.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// The filter shared by the open and save dialogs: page files only.
const QString FiltrePages = QStringLiteral("htm,html (*.htm*)");

} // namespace

// With CustomizeWindowHint, only the title hint is listed, so the frame gets a title bar but no
// system buttons. m_stade is a reference to the document's stade, bound once here.
TOKBottomDlgParam::TOKBottomDlgParam(TDocument& document, TCommandes& commandes, QWidget* editeur)
    : QDialog(editeur,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint
                  | Qt::MSWindowsFixedSizeDialogHint)
    , m_document(document)
    , m_stade(document.Stade())
    , m_commandes(commandes)
{
    setObjectName(QStringLiteral("BoiteAOutils"));
    // The dialog is deleted once closed, so each toolbox opened is a new object. Anything that
    // must outlive it is kept in m_stade.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("          Boîte à outils"));
    // Every child below sits at an absolute position inside this 152×282 frame. E.g. the quit
    // button at {110, 240, 36, 36} ends at 146×276.
    setFixedSize(152, 282);
    move(114, 140);
    setFont(habillage::Police(habillage::SansSerif, 8));
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Qt::yellow);
    // The yellow Window colour is painted only because autoFillBackground is turned on on the next
    // line.
    setPalette(fond);
    setAutoFillBackground(true);

    // A heading is named and underlined; the text beside a button is neither.
    using controles::Bouton;
    using controles::Etiquette;
    using controles::EtiquetteSoulignee;
    using controles::Saisie;
    const QString carre = QStringLiteral("carre");

    // Each Bouton takes an object name, a rectangle {x, y, w, h}, an image name and the slot it
    // triggers. The same names are looked up again for the tab order and the accessible names
    // below, so a rename must be made in all three places.
    Bouton(this, "PixigneAccesTessaline", {16, 8, 15, 15}, carre, &TOKBottomDlgParam::AccesTessaline);
    Etiquette(this, {}, {33, 8}, QStringLiteral("Mode d'emploi détaillé"));
    Bouton(this, "Pixigne4", {16, 32, 15, 15}, carre, &TOKBottomDlgParam::TesterFichier);
    Etiquette(this, {}, {33, 32}, QStringLiteral("Tester cette page"));

    EtiquetteSoulignee(this, "Label4", {8, 64}, QStringLiteral("Fichier :"));
    Bouton(this, "Pixigne6", {8, 80, 17, 17}, carre, &TOKBottomDlgParam::Nouveau);
    Etiquette(this, {}, {24, 80}, QStringLiteral("Nouveau"));
    Bouton(this, "Pixigne1", {8, 96, 15, 15}, carre, &TOKBottomDlgParam::LanceOpenDialog);
    Etiquette(this, {}, {25, 96}, QStringLiteral("Ouvrir"));
    Bouton(this, "Pixigne2", {8, 112, 15, 15}, carre, &TOKBottomDlgParam::LanceSaveDialog);
    // Ends before the card column's "Coller" button.
    habillage::Resserre(Etiquette(this, {}, {25, 112}, QStringLiteral("Enreg.sous")), 78);
    Bouton(this, "Pixigne5", {8, 128, 15, 15}, carre, &TOKBottomDlgParam::ImprimerFichier);
    Etiquette(this, {}, {25, 128}, QStringLiteral("Imprimer"));
    Bouton(this, "Pixigne9", {8, 144, 15, 15}, carre, &TOKBottomDlgParam::ExporterFichier);
    Etiquette(this, {}, {25, 144}, QStringLiteral("Exporter"));

    EtiquetteSoulignee(this, "Label5", {80, 64}, QStringLiteral("Fiche :"));
    Bouton(this, "Pixigne10", {80, 80, 15, 15}, carre, &TOKBottomDlgParam::CreeNouvelleFiche);
    Etiquette(this, {}, {97, 80}, QStringLiteral("Nouvelle"));
    Bouton(this, "Pixigne11", {80, 96, 15, 15}, carre, &TOKBottomDlgParam::CopierLaFiche);
    Etiquette(this, {}, {97, 96}, QStringLiteral("Copier"));
    Bouton(this, "Pixigne12", {80, 112, 15, 15}, carre, &TOKBottomDlgParam::CollerLafiche);
    Etiquette(this, {}, {97, 112}, QStringLiteral("Coller"));
    Bouton(this, "Pixigne13", {80, 128, 15, 15}, carre, &TOKBottomDlgParam::SupprimeLaFiche);
    Etiquette(this, {}, {97, 128}, QStringLiteral("Supprimer"));
    Bouton(this, "Pixigne14", {80, 144, 15, 15}, carre, &TOKBottomDlgParam::ImprimerFiche);
    Etiquette(this, {}, {97, 144}, QStringLiteral("Imprimer"));
    Bouton(this, "Pixigne16", {80, 160, 15, 15}, QStringLiteral("fleche_gauche"), &TOKBottomDlgParam::DecalerAGauche);
    Etiquette(this, {}, {97, 160}, QStringLiteral("Reculer"));
    Bouton(this, "Pixigne18", {80, 176, 15, 15}, QStringLiteral("fleche_droite"), &TOKBottomDlgParam::DecalerADroite);
    Etiquette(this, {}, {96, 176}, QStringLiteral("Avancer"));

    EtiquetteSoulignee(this, "Label10", {8, 160}, QStringLiteral("Chercher :"));
    // The edit boxes are kept as members because the connections and the initial texts below need
    // them.
    EditChaineAChercher = Saisie(this, "EditChaineAChercher", {24, 176, 49, 21});
    Bouton(this, "Pixigne3", {8, 176, 15, 15}, carre, &TOKBottomDlgParam::RechercheChaine);

    EtiquetteSoulignee(this, "Label20", {8, 200}, QStringLiteral("Nouvelle Rubrique :"));
    EditNouvelleRubrique = Saisie(this, "EditNouvelleRubrique", {26, 216, 119, 21});
    Bouton(this, "Pixigne15", {8, 218, 15, 15}, carre, &TOKBottomDlgParam::NouvelleRubrique);

    EtiquetteSoulignee(this, "Label13", {8, 240}, QStringLiteral("Web :"));
    // Its first text is not a change: SiteVille keeps its value until the editor fills the box.
    SiteDeLaVille = Saisie(this, "SiteDeLaVille", {26, 256, 79, 21}, QStringLiteral("http://"));
    Bouton(this, "PixigneAccesSiteDeLaVille", {8, 258, 15, 15}, carre, &TOKBottomDlgParam::Lancebrowser);

    // The quit button is kept for its hint, set later, and for its place at the end of the tab
    // order.
    PixigneQuitteBoiteAOutils = Bouton(this, "PixigneQuitteBoiteAOutils", {110, 240, 36, 36}, QStringLiteral("quitter"),
                                       &TOKBottomDlgParam::QuitteBoiteAOutils, Qt::PointingHandCursor,
                                       QStringLiteral("Fermer la boîte à outils"));

    // The reading order: the groups from the top, each square before its field.
    const auto bouton = [this](const char* nom) { return findChild<TPixigne*>(QLatin1StringView(nom)); };
    // The list gives the order only; each name must match one given to a Bouton above.
    controles::OrdreTab({bouton("PixigneAccesTessaline"),
                         bouton("Pixigne4"),
                         bouton("Pixigne6"),
                         bouton("Pixigne1"),
                         bouton("Pixigne2"),
                         bouton("Pixigne5"),
                         bouton("Pixigne9"),
                         bouton("Pixigne10"),
                         bouton("Pixigne11"),
                         bouton("Pixigne12"),
                         bouton("Pixigne13"),
                         bouton("Pixigne14"),
                         bouton("Pixigne16"),
                         bouton("Pixigne18"),
                         bouton("Pixigne3"),
                         EditChaineAChercher,
                         bouton("Pixigne15"),
                         EditNouvelleRubrique,
                         bouton("PixigneAccesSiteDeLaVille"),
                         SiteDeLaVille,
                         PixigneQuitteBoiteAOutils});
    // Each entry begins with an object name from above. The three-part entries also say that the
    // button acts on the box to its right.
    controles::Nomme(this,
                     {
                         {"PixigneAccesTessaline", "Mode d'emploi détaillé"},
                         {"Pixigne4", "Tester cette page"},
                         {"Pixigne6", "Nouveau fichier"},
                         {"Pixigne1", "Ouvrir un fichier"},
                         {"Pixigne2", "Enregistrer sous"},
                         {"Pixigne5", "Imprimer le fichier"},
                         {"Pixigne9", "Exporter le fichier"},
                         {"Pixigne10", "Nouvelle fiche"},
                         {"Pixigne11", "Copier la fiche"},
                         {"Pixigne12", "Coller la fiche"},
                         {"Pixigne13", "Supprimer la fiche"},
                         {"Pixigne14", "Imprimer la fiche"},
                         {"Pixigne16", "Reculer la fiche"},
                         {"Pixigne18", "Avancer la fiche"},
                         {"Pixigne3", "Chercher", "Cherche le texte tapé à droite"},
                         {"EditChaineAChercher", "Texte à chercher"},
                         {"Pixigne15", "Ajouter la rubrique", "Ajoute la rubrique tapée à droite"},
                         {"EditNouvelleRubrique", "Nouvelle rubrique"},
                         {"PixigneAccesSiteDeLaVille", "Visiter le site", "Ouvre le site tapé à droite"},
                         {"SiteDeLaVille", "Web : le site de la ville"},
                     });
    // The toolbox opens ready for a search text.
    EditChaineAChercher->setFocus();

    // Return in each box does the same as that box's button; the textChanged links mirror the
    // boxes into m_stade.
    connect(EditChaineAChercher, &QLineEdit::textChanged, this, &TOKBottomDlgParam::ChangeChaine);
    connect(EditChaineAChercher, &QLineEdit::returnPressed, this, &TOKBottomDlgParam::RechercheChaine);
    connect(EditNouvelleRubrique, &QLineEdit::returnPressed, this, &TOKBottomDlgParam::NouvelleRubrique);
    connect(SiteDeLaVille, &QLineEdit::textChanged, this, &TOKBottomDlgParam::SiteDeLaVilleChange);
    connect(SiteDeLaVille, &QLineEdit::returnPressed, this, &TOKBottomDlgParam::Lancebrowser);

    // The toolbox acts on the editor's document: the editor's menu and shortcuts work here too.
    commandes.Partage(this);
    PixigneQuitteBoiteAOutils->SetShowHint(true);
    // The town's site and the search text as the document holds them.
    SiteDeLaVille->setText(texte::DepuisLocal(m_stade.SiteVille));
    EditChaineAChercher->setText(texte::DepuisLocal(m_stade.ChaineCherchee));
}

void TOKBottomDlgParam::contextMenuEvent(QContextMenuEvent* event)
{
    // The editor's command menu, opened at the click's screen position.
    m_commandes.Menu(event->globalPos());
}

void TOKBottomDlgParam::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    // The focused line edit has already emitted returnPressed when the key reaches here. Accepting
    // the key stops QDialog from closing on Escape or pressing a default button on Enter.
    case Qt::Key_Enter: event->accept(); return;
    default: QDialog::keyPressEvent(event);
    }
}

void TOKBottomDlgParam::closeEvent(QCloseEvent* event)
{
    // Covers every way of closing, not only the quit button.
    m_stade.BoiteOutilsOuverte = false;
    QDialog::closeEvent(event);
}

void TOKBottomDlgParam::QuitteBoiteAOutils()
{
    m_stade.BoiteOutilsOuverte = false;
    close();
}

void TOKBottomDlgParam::Nouveau()
{
    // If the user declines to drop the current page, nothing opens.
    if (!questions::ConfirmeAbandon(m_document, parentWidget()))
        return;
    // A new file starts from the repert.htm page in the application folder's html subfolder.
    m_document.Ouvre(m_stade.RepertoireAppli + "\\html\\repert.htm");
}

void TOKBottomDlgParam::LanceOpenDialog()
{
    const std::optional<QString> nom = dialogues::Ouvrir(this, FiltrePages, m_dernierOuvert);
    if (!nom || nom->isEmpty())
        return;
    // The folder is remembered even if the user then declines to drop the current page, so the
    // next open dialog starts there.
    m_dernierOuvert = *nom;
    if (!questions::ConfirmeAbandon(m_document, parentWidget()))
        return;
    m_document.Ouvre(texte::VersLocal(*nom));
}

void TOKBottomDlgParam::LanceSaveDialog()
{
    const std::optional<QString> nom
        = dialogues::Enregistrer(this, FiltrePages, texte::CheminEcran(m_stade.FichierSource));
    // A cancelled dialog gives back its preset name: the page is saved where it is.
    m_document.SauveSous(nom ? texte::VersLocal(*nom) : m_stade.FichierSource);
}

void TOKBottomDlgParam::TesterFichier()
{
    // Hands the page's source file to LanceFichier so it can be viewed as it stands on disk.
    LanceFichier(m_stade.FichierSource, "", "", SW_SHOWNORMAL_);
}

void TOKBottomDlgParam::AccesTessaline()
{
    // The manual is given by a relative path.
    LanceFichier(".\\doc\\modempl.htm", "", "", SW_SHOWNORMAL_);
}

void TOKBottomDlgParam::SiteDeLaVilleChange(const QString& texte)
{
    m_stade.SiteVille = texte::VersLocal(texte);
}

void TOKBottomDlgParam::Lancebrowser()
{
    // Launches the box's current text, which SiteDeLaVilleChange keeps equal to SiteVille after
    // conversion.
    LanceFichier(texte::VersLocal(SiteDeLaVille->text()), "", "", SW_SHOWNORMAL_);
}

void TOKBottomDlgParam::ChangeChaine(const QString& texte)
{
    // The user's text, whatever the page's encoding: the search decodes the cards.
    m_stade.ChaineCherchee = texte::VersLocal(texte);
}

void TOKBottomDlgParam::RechercheChaine()
{
    // Cherche works on ChaineCherchee, which ChangeChaine updates on every keystroke, so the
    // search always uses the box's current text.
    m_document.Cherche();
}

void TOKBottomDlgParam::NouvelleRubrique()
{
    // Unlike the search text, the category name is converted to the page's own encoding before it
    // is added.
    const std::string nom = texte::VersPage(EditNouvelleRubrique->text(), m_stade.EncodagePage.Choisi);
    m_document.Change(tessaline::GenreChangement::NouvelleRubrique,
                      [this, &nom] { return tessaline::NouvelleRubrique(m_stade, nom); });
}

void TOKBottomDlgParam::CreeNouvelleFiche()
{
    // Card edits go through Change with a GenreChangement, the path for edits that count as
    // history steps, unlike the copy below.
    m_document.Change(tessaline::GenreChangement::Insertion, [this] { return tessaline::InsereFiche(m_stade); });
}

void TOKBottomDlgParam::CopierLaFiche()
{
    // Copying changes nothing of the page: not a step of the history.
    m_document.Applique(tessaline::CopierLaFiche(m_stade));
}

void TOKBottomDlgParam::CollerLafiche()
{
    m_document.Change(tessaline::GenreChangement::Collage, [this] { return tessaline::CollerLafiche(m_stade); });
}

void TOKBottomDlgParam::SupprimeLaFiche()
{
    m_document.Change(tessaline::GenreChangement::Suppression, [this] { return tessaline::SupprimeLaFiche(m_stade); });
}

void TOKBottomDlgParam::DecalerAGauche()
{
    m_document.Change(tessaline::GenreChangement::Recul, [this] { return tessaline::DecalerAGauche(m_stade); });
}

void TOKBottomDlgParam::DecalerADroite()
{
    m_document.Change(tessaline::GenreChangement::Avance, [this] { return tessaline::DecalerADroite(m_stade); });
}

void TOKBottomDlgParam::ImprimerFichier()
{
    // The toolbox is the parent of the print dialog and of any error box.
    impression::ImprimerFichier(this, m_stade);
}

void TOKBottomDlgParam::ImprimerFiche()
{
    // The card counter is passed as the editor shows it, to be printed on the sheet.
    impression::ImprimerFiche(this, m_stade, m_document.Compteur());
}

void TOKBottomDlgParam::ExporterFichier()
{
    // A cancelled save dialog still exports, under the proposed name.
    impression::ExporterFichier(this, m_stade);
}
