/*
 * The home window lays out a fixed-size menu of picture buttons, a bottom row of five buttons and
 * two right-click actions, then in FormCreate records the application directory, reads the
 * settings and hands the quit box its check. Each click either launches an outside file through
 * LanceFichier, with paths taken from the shared Tstade settings, or calls a Fenetres function for
 * a window and shows or runs it; when that function is empty, the click does nothing. Quitting and
 * closing both ask about the editor's unsaved page first, but only if the editor has been made.
 * m_questionOuverte marks a close that arrives while the quit box is open.
 */
#include "launcher/Accueil.h"

#include "boxes/Apropos.h"
#include "boxes/Quitter.h"
#include "controls/Controles.h"
#include "controls/Habillage.h"
#include "controls/Images.h"
#include "controls/Infobulles.h"
#include "controls/LanceFichier.h"
#include "controls/Pixigne.h"
#include "document/Questions.h"
#include "editor/Publier.h"
#include "launcher/Aide1.h"
#include "launcher/Out_Pres.h"
#include "launcher/Pasa.h"
#include "launcher/Pedago.h"
#include "launcher/Present.h"
#include "liens/FenetreLiens.h"
#include "store/Chemins.h"
#include "store/Messages.h"
#include "store/Parametres.h"
#include "store/Tstade.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>

using namespace tessaline;

// The flags list no maximize button, and the fixed-size hint matches the setFixedSize below.
TBienvenue::TBienvenue(Tstade& stade, TDocument& document, TQuitterBox& quitter, QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_stade(stade)
    , m_document(document)
    , m_quitter(quitter)
{
    setObjectName(QStringLiteral("Bienvenue"));
    setWindowTitle(QStringLiteral("Tessaline v. 1.0"));
    // 331 by 346 is exactly the bottom row's extent: its last button ends at x 233 + 98 = 331 and
    // at y 310 + 36 = 346.
    setFixedSize(331, 346);
    habillage::Fond(this, Qt::red);
    move(261, 117);

    Logo = habillage::Image(this, QRect(8, 8, 34, 35), QStringLiteral("logo"));
    Logo->setObjectName(QStringLiteral("Logo"));

    Titre = new QLabel(QStringLiteral("Tessaline"), this);
    Titre->setObjectName(QStringLiteral("Titre"));
    Titre->setFont(habillage::Police(QStringLiteral("Comic Sans MS"), 24, QFont::Cursive, true));
    QPalette palette = Titre->palette();
    palette.setColor(QPalette::WindowText, Qt::yellow);
    Titre->setPalette(palette);
    Titre->move(88, 16);
    Titre->adjustSize();

    // The menu: each label lives only in the button's pictures.
    using controles::Bouton;
    const auto h = Qt::PointingHandCursor;
    // The menu buttons step 32 pixels down, from y 72 to y 264; only PixigneProjet sits at x 42
    // instead of 40.
    PixignePresentation = Bouton(this, "PixignePresentation", {40, 72, 250, 20}, QStringLiteral("menu_presentation"),
                                 &TBienvenue::PixignePresentationClick, h);
    PixignePasapas = Bouton(this, "PixignePasapas", {40, 104, 250, 20}, QStringLiteral("menu_pasapas"),
                            &TBienvenue::PixignePasapasClick, h);
    PixigneDocumentation = Bouton(this, "PixigneDocumentation", {40, 136, 250, 20},
                                  QStringLiteral("menu_documentation"), &TBienvenue::PixigneDocumentationClick, h);
    PixigneProjet = Bouton(this, "PixigneProjet", {42, 168, 250, 20}, QStringLiteral("menu_projet"),
                           &TBienvenue::PixigneProjetClick, h);
    PixigneRepertoire = Bouton(this, "PixigneRepertoire", {40, 200, 250, 20}, QStringLiteral("menu_repertoire"),
                               &TBienvenue::PixigneRepertoireClick, h);
    PixigneTessaline = Bouton(this, "PixigneTessaline", {40, 232, 250, 20}, QStringLiteral("menu_tessaline"),
                              &TBienvenue::PixigneTessalineClick, h);
    PixignePedagogique = Bouton(this, "PixignePedagogique", {40, 264, 250, 20}, QStringLiteral("menu_pedagogique"),
                                &TBienvenue::PixignePedagogiqueClick, h);

    // The bottom row fills the window's width.
    PixigneSorbane = Bouton(this, "PixigneSorbane", {0, 310, 98, 36}, QStringLiteral("sorbane"),
                            &TBienvenue::PixigneSorbaneClick, h, QStringLiteral("A propos de Sorbane"));
    // Each button starts where the one before it ends: x 0, 98, 134, 197 and 233, with widths 98,
    // 36, 63, 36 and 98.
    PixigneQuitter = Bouton(this, "PixigneQuitter", {98, 310, 36, 36}, QStringLiteral("quitter"),
                            &TBienvenue::PixigneQuitterClick, h, QStringLiteral("Quitter"));
    PixigneOutils = Bouton(this, "PixigneOutils", {134, 310, 63, 36}, QStringLiteral("outils"),
                           &TBienvenue::PixigneOutilsClick, h, QStringLiteral("La boîte à outils"));
    PixigneAide = Bouton(this, "PixigneAide", {197, 310, 36, 36}, QStringLiteral("aide"), &TBienvenue::PixigneAideClick,
                         Qt::WhatsThisCursor, QStringLiteral("L'aide"));
    PixigneLogo = Bouton(this, "PixigneLogo", {233, 310, 98, 36}, QStringLiteral("tessaline"),
                         &TBienvenue::PixigneLogoClick, h, QStringLiteral("A propos de Tessaline"));

    // The right-click menu: the link check and publishing, their shortcuts on
    // the window.
    auto* liens = new QAction(QString::fromUtf8(messages::MenuLiens), this);
    liens->setObjectName(QStringLiteral("ActionLiens"));
    liens->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    // With WindowShortcut, the shortcut works only while the launcher is the active window.
    liens->setShortcutContext(Qt::WindowShortcut);
    // The editor's maker function is passed, not a window, so this line does not call it.
    connect(liens, &QAction::triggered, this, [this] { verification::Ouvre(this, m_document, Fenetres.editeur); });
    addAction(liens);
    auto* publication = new QAction(QString::fromUtf8(messages::MenuPublier), this);
    publication->setObjectName(QStringLiteral("ActionPublier"));
    publication->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    publication->setShortcutContext(Qt::WindowShortcut);
    connect(publication, &QAction::triggered, this, [this] { publier::Montre(m_stade, this); });
    addAction(publication);
    // ActionsContextMenu builds the right-click menu from this widget's actions in the order they
    // were added: the link check, then publishing.
    setContextMenuPolicy(Qt::ActionsContextMenu);

    // Called last because it sets hints on the bottom-row buttons, which must already exist.
    FormCreate();
}

void TBienvenue::FormCreate()
{
    // Whatever the current directory is at this point becomes the base of the documentation and
    // Sorbane paths.
    m_stade.RepertoireAppli = RepertoireCourant();
    infobulles::FixeDelai(infobulles::DelaiNormal);
    // Only these five buttons carry tooltip text; the menu buttons were made without any.
    for (TPixigne* b : {PixigneSorbane, PixigneQuitter, PixigneOutils, PixigneAide, PixigneLogo})
        b->SetShowHint(true);
    // The editor, made next, reads the page these settings name.
    LitParametres(m_stade);
    // The lambda captures this, so the quit box's check runs EditeurLibere on this launcher.
    m_quitter.PeutTerminer = [this] { return EditeurLibere(); };
}

bool TBienvenue::EditeurLibere()
{
    // editeurFait is used so that asking never makes the editor. With the function empty or the
    // editor not yet made, the answer is true and no question is asked.
    QWidget* editeur = Fenetres.editeurFait ? Fenetres.editeurFait() : nullptr;
    return !editeur || questions::ConfirmeAbandon(m_document, editeur);
}

namespace {
// A window made on first use, shown in front.
template <typename Fenetre>
void Montre(const std::function<Fenetre*()>& fenetre)
{
    // An empty function does nothing. Otherwise the call makes the window on its first use, and
    // controles::Montre shows it.
    if (fenetre)
        controles::Montre(fenetre());
}
} // namespace

void TBienvenue::PixignePresentationClick()
{
    if (Fenetres.presentation)
        Fenetres.presentation()->Montre();
}

void TBienvenue::PixignePasapasClick()
{
    if (Fenetres.pasapas)
        Fenetres.pasapas()->Montre();
}

void TBienvenue::PixignePedagogiqueClick()
{
    if (Fenetres.pedago)
        Fenetres.pedago()->Montre();
}

void TBienvenue::PixigneDocumentationClick()
{
    // The folder is built with a backslash: a RepertoireAppli of "C:\T" gives "C:\T\doc".
    LanceFichier("general.htm", "", m_stade.RepertoireAppli + "\\doc", SW_SHOW_);
}

void TBienvenue::PixigneProjetClick()
{
    std::string dossier;
    std::string nom;
    // The project path is split so the editor gets the page's name as its argument and runs in the
    // page's folder.
    DecoupeChemin(m_stade.Projet, dossier, nom);
    LanceFichier(m_stade.Editeur, nom, dossier, SW_SHOWNORMAL_);
}

void TBienvenue::PixigneRepertoireClick()
{
    std::string dossier;
    std::string nom;
    DecoupeChemin(m_stade.FichierSource, dossier, nom);
    // Only the exact text "OUI" selects the outside editor; "oui", an empty value or "NON" all
    // open the internal one.
    if (m_stade.UtiliseEditeur == "OUI")
        LanceFichier(m_stade.Editeur, nom, dossier, SW_SHOWNORMAL_);
    else
        Montre(Fenetres.editeur); // as it was left: nothing is read again
}

void TBienvenue::PixigneTessalineClick()
{
    // The site's address is handed to LanceFichier as the file to open, with no folder, in a
    // maximized window.
    LanceFichier(AdresseTessaline, "", "", SW_SHOWMAXIMIZED_);
}

void TBienvenue::PixigneSorbaneClick()
{
    LanceFichier("sorbane.exe", "", m_stade.RepertoireAppli, SW_SHOWNORMAL_);
}

void TBienvenue::PixigneQuitterClick()
{
    // The settings are written before the question, and stay written on "Non".
    SauveParametres(m_stade);
    m_stade.QuitteEditeur = false;
    // The flag is raised only for the length of the modal exec, so a closeEvent during it skips
    // both the question and TermineApplication.
    m_questionOuverte = true;
    m_quitter.exec();
    m_questionOuverte = false;
}

void TBienvenue::PixigneOutilsClick()
{
    // The settings dialog and the help below are run modally with exec, unlike the menu windows,
    // which are shown.
    if (Fenetres.outils)
        Fenetres.outils()->exec();
}

void TBienvenue::PixigneAideClick()
{
    if (Fenetres.aide)
        Fenetres.aide()->exec();
}

void TBienvenue::PixigneLogoClick()
{
    if (Fenetres.apropos)
        Fenetres.apropos()->exec();
}

void TBienvenue::closeEvent(QCloseEvent* event)
{
    // Outside the quit box, the editor is asked about first; when the user stays, ignore() leaves
    // the window open.
    if (!m_questionOuverte && !EditeurLibere()) {
        event->ignore();
        return;
    }
    event->accept();
    // TermineApplication runs only for a close that does not come from the quit box, and only when
    // it has been set.
    if (!m_questionOuverte && m_quitter.TermineApplication)
        m_quitter.TermineApplication();
}
