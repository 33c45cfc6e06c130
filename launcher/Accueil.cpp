#include "Accueil.h"

#include "Aide1.h"
#include "Apropos.h"
#include "Habillage.h"
#include "Out_Pres.h"
#include "Pasa.h"
#include "Pedago.h"
#include "Present.h"
#include "Quitter.h"
#include "controls/Images.h"
#include "controls/Infobulles.h"
#include "controls/LanceFichier.h"
#include "controls/Pixigne.h"
#include "editor/General.h"
#include "store/Chemins.h"
#include "store/Parametres.h"
#include "store/Tstade.h"

#include <QCloseEvent>
#include <QLabel>

using namespace tessaline;

TBienvenue::TBienvenue(Tstade& stade, TQuitterBox& quitter, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
    , m_stade(stade)
    , m_quitter(quitter)
{
    setObjectName(QStringLiteral("Bienvenue"));
    setWindowTitle(QStringLiteral("Tessaline v. 1.0"));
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
    const auto h = Qt::PointingHandCursor;
    PixignePresentation = Bouton("PixignePresentation", {40, 72, 250, 20}, QStringLiteral("menu_presentation"), h,
                                 {}, &TBienvenue::PixignePresentationClick);
    PixignePasapas = Bouton("PixignePasapas", {40, 104, 250, 20}, QStringLiteral("menu_pasapas"), h, {},
                            &TBienvenue::PixignePasapasClick);
    PixigneDocumentation = Bouton("PixigneDocumentation", {40, 136, 250, 20}, QStringLiteral("menu_documentation"),
                                  h, {}, &TBienvenue::PixigneDocumentationClick);
    PixigneProjet = Bouton("PixigneProjet", {42, 168, 250, 20}, QStringLiteral("menu_projet"), h, {},
                           &TBienvenue::PixigneProjetClick);
    PixigneRepertoire = Bouton("PixigneRepertoire", {40, 200, 250, 20}, QStringLiteral("menu_repertoire"), h, {},
                               &TBienvenue::PixigneRepertoireClick);
    PixigneTessaline = Bouton("PixigneTessaline", {40, 232, 250, 20}, QStringLiteral("menu_tessaline"), h, {},
                              &TBienvenue::PixigneTessalineClick);
    PixignePedagogique = Bouton("PixignePedagogique", {40, 264, 250, 20}, QStringLiteral("menu_pedagogique"), h,
                                {}, &TBienvenue::PixignePedagogiqueClick);

    // The bottom row fills the window's width.
    PixigneSorbane = Bouton("PixigneSorbane", {0, 310, 98, 36}, QStringLiteral("sorbane"), h,
                            QStringLiteral("A propos de Sorbane"), &TBienvenue::PixigneSorbaneClick);
    PixigneQuitter = Bouton("PixigneQuitter", {98, 310, 36, 36}, QStringLiteral("quitter"), h,
                            QStringLiteral("Quitter"), &TBienvenue::PixigneQuitterClick);
    PixigneOutils = Bouton("PixigneOutils", {134, 310, 63, 36}, QStringLiteral("outils"), h,
                           QStringLiteral("La boîte à outils"), &TBienvenue::PixigneOutilsClick);
    PixigneAide = Bouton("PixigneAide", {197, 310, 36, 36}, QStringLiteral("aide"), Qt::WhatsThisCursor,
                         QStringLiteral("L'aide"), &TBienvenue::PixigneAideClick);
    PixigneLogo = Bouton("PixigneLogo", {233, 310, 98, 36}, QStringLiteral("tessaline"), h,
                         QStringLiteral("A propos de Tessaline"), &TBienvenue::PixigneLogoClick);

    FormCreate();
}

TPixigne* TBienvenue::Bouton(const char* nom, const QRect& place, const QString& image, Qt::CursorShape curseur,
                             const QString& hint, void (TBienvenue::*clic)())
{
    auto* bouton = new TPixigne(this, place, image, curseur, hint);
    bouton->setObjectName(QString::fromLatin1(nom));
    connect(bouton, &TPixigne::OnClick, this, clic);
    return bouton;
}

void TBienvenue::FormCreate()
{
    m_stade.RepertoireAppli = RepertoireCourant();
    infobulles::FixeDelai(infobulles::DelaiNormal);
    for (TPixigne* b : {PixigneSorbane, PixigneQuitter, PixigneOutils, PixigneAide, PixigneLogo})
        b->SetShowHint(true);
    // The editor, made next, reads the page these settings name.
    LitParametres(m_stade);
    m_quitter.PeutTerminer = [this] { return EditeurLibere(); };
}

bool TBienvenue::EditeurLibere()
{
    TCadreGeneral* editeur = Fenetres.editeurFait ? Fenetres.editeurFait() : nullptr;
    return !editeur || editeur->ConfirmeAbandon();
}

namespace {
template <typename Fenetre>
void Montre(const std::function<Fenetre*()>& fenetre)
{
    if (!fenetre)
        return;
    Fenetre* f = fenetre();
    f->show();
    f->raise();
    f->activateWindow();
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
    LanceFichier("general.htm", "", m_stade.RepertoireAppli + "\\doc", SW_SHOW_);
}

void TBienvenue::PixigneProjetClick()
{
    std::string dossier;
    std::string nom;
    DecoupeChemin(m_stade.Projet, dossier, nom);
    LanceFichier(m_stade.Editeur, nom, dossier, SW_SHOWNORMAL_);
}

void TBienvenue::PixigneRepertoireClick()
{
    std::string dossier;
    std::string nom;
    DecoupeChemin(m_stade.FichierSource, dossier, nom);
    if (m_stade.UtiliseEditeur == "OUI")
        LanceFichier(m_stade.Editeur, nom, dossier, SW_SHOWNORMAL_);
    else
        Montre(Fenetres.editeur); // as it was left: nothing is read again
}

void TBienvenue::PixigneTessalineClick()
{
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
    m_questionOuverte = true;
    m_quitter.exec();
    m_questionOuverte = false;
}

void TBienvenue::PixigneOutilsClick()
{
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
    if (!m_questionOuverte && !EditeurLibere()) {
        event->ignore();
        return;
    }
    event->accept();
    if (!m_questionOuverte && m_quitter.TermineApplication)
        m_quitter.TermineApplication();
}
