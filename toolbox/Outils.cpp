#include "Outils.h"

#include "Habillage.h"
#include "Impression.h"
#include "Messages.h"
#include "controls/Dialogues.h"
#include "controls/LanceFichier.h"
#include "controls/Pixigne.h"
#include "controls/Texte.h"
#include "editor/General.h"
#include "store/Chemins.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString FiltrePages = QStringLiteral("htm,html (*.htm*)");

// A heading has a name and is underlined; the text beside a button has neither.
QLabel* Etiquette(QWidget* parent, int x, int y, const QString& texte, const QString& titre = QString())
{
    auto* etiquette = new QLabel(texte, parent);
    if (!titre.isEmpty()) {
        etiquette->setObjectName(titre);
        QFont police = etiquette->font();
        police.setUnderline(true);
        etiquette->setFont(police);
    }
    etiquette->move(x, y);
    etiquette->adjustSize();
    return etiquette;
}

QLineEdit* Saisie(QWidget* parent, const QString& nom, const QRect& place, const QString& texte = QString())
{
    auto* saisie = new QLineEdit(texte, parent);
    saisie->setObjectName(nom);
    saisie->setGeometry(place);
    return saisie;
}

} // namespace

TOKBottomDlgParam::TOKBottomDlgParam(tessaline::Tstade& stade, TCadreGeneral& editeur)
    : QDialog(&editeur, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_stade(stade)
    , m_editeur(editeur)
{
    setObjectName(QStringLiteral("BoiteAOutils"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("          Boîte à outils"));
    setFixedSize(152, 282);
    move(114, 140);
    setFont(habillage::Police(habillage::SansSerif, 8));
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Qt::yellow);
    setPalette(fond);
    setAutoFillBackground(true);

    const QString carre = QStringLiteral("carre");
    auto bouton = [this](const QString& nom, const QRect& place, const QString& image, auto handler) {
        auto* pixigne = new TPixigne(this, place, image);
        pixigne->setObjectName(nom);
        connect(pixigne, &TPixigne::OnClick, this, handler);
        return pixigne;
    };

    bouton(QStringLiteral("PixigneAccesTessaline"), {16, 8, 15, 15}, carre, &TOKBottomDlgParam::AccesTessaline);
    Etiquette(this, 33, 8, QStringLiteral("Mode d'emploi détaillé"));
    bouton(QStringLiteral("Pixigne4"), {16, 32, 15, 15}, carre, &TOKBottomDlgParam::TesterFichier);
    Etiquette(this, 33, 32, QStringLiteral("Tester cette page"));

    Etiquette(this, 8, 64, QStringLiteral("Fichier :"), QStringLiteral("Label4"));
    bouton(QStringLiteral("Pixigne6"), {8, 80, 17, 17}, carre, &TOKBottomDlgParam::Nouveau);
    Etiquette(this, 24, 80, QStringLiteral("Nouveau"));
    bouton(QStringLiteral("Pixigne1"), {8, 96, 15, 15}, carre, &TOKBottomDlgParam::LanceOpenDialog);
    Etiquette(this, 25, 96, QStringLiteral("Ouvrir"));
    bouton(QStringLiteral("Pixigne2"), {8, 112, 15, 15}, carre, &TOKBottomDlgParam::LanceSaveDialog);
    // Ends before the card column's "Coller" button.
    habillage::Resserre(Etiquette(this, 25, 112, QStringLiteral("Enreg.sous")), 78);
    bouton(QStringLiteral("Pixigne5"), {8, 128, 15, 15}, carre, &TOKBottomDlgParam::ImprimerFichier);
    Etiquette(this, 25, 128, QStringLiteral("Imprimer"));
    bouton(QStringLiteral("Pixigne9"), {8, 144, 15, 15}, carre, &TOKBottomDlgParam::ExporterFichier);
    Etiquette(this, 25, 144, QStringLiteral("Exporter"));

    Etiquette(this, 80, 64, QStringLiteral("Fiche :"), QStringLiteral("Label5"));
    bouton(QStringLiteral("Pixigne10"), {80, 80, 15, 15}, carre, &TOKBottomDlgParam::CreeNouvelleFiche);
    Etiquette(this, 97, 80, QStringLiteral("Nouvelle"));
    bouton(QStringLiteral("Pixigne11"), {80, 96, 15, 15}, carre, &TOKBottomDlgParam::CopierLaFiche);
    Etiquette(this, 97, 96, QStringLiteral("Copier"));
    bouton(QStringLiteral("Pixigne12"), {80, 112, 15, 15}, carre, &TOKBottomDlgParam::CollerLafiche);
    Etiquette(this, 97, 112, QStringLiteral("Coller"));
    bouton(QStringLiteral("Pixigne13"), {80, 128, 15, 15}, carre, &TOKBottomDlgParam::SupprimeLaFiche);
    Etiquette(this, 97, 128, QStringLiteral("Supprimer"));
    bouton(QStringLiteral("Pixigne14"), {80, 144, 15, 15}, carre, &TOKBottomDlgParam::ImprimerFiche);
    Etiquette(this, 97, 144, QStringLiteral("Imprimer"));
    bouton(QStringLiteral("Pixigne16"), {80, 160, 15, 15}, QStringLiteral("fleche_gauche"),
           &TOKBottomDlgParam::DecalerAGauche);
    Etiquette(this, 97, 160, QStringLiteral("Reculer"));
    bouton(QStringLiteral("Pixigne18"), {80, 176, 15, 15}, QStringLiteral("fleche_droite"),
           &TOKBottomDlgParam::DecalerADroite);
    Etiquette(this, 96, 176, QStringLiteral("Avancer"));

    Etiquette(this, 8, 160, QStringLiteral("Chercher :"), QStringLiteral("Label10"));
    EditChaineAChercher = Saisie(this, QStringLiteral("EditChaineAChercher"), {24, 176, 49, 21});
    bouton(QStringLiteral("Pixigne3"), {8, 176, 15, 15}, carre, &TOKBottomDlgParam::RechercheChaine);

    Etiquette(this, 8, 200, QStringLiteral("Nouvelle Rubrique :"), QStringLiteral("Label20"));
    EditNouvelleRubrique = Saisie(this, QStringLiteral("EditNouvelleRubrique"), {26, 216, 119, 21});
    bouton(QStringLiteral("Pixigne15"), {8, 218, 15, 15}, carre, &TOKBottomDlgParam::NouvelleRubrique);

    Etiquette(this, 8, 240, QStringLiteral("Web :"), QStringLiteral("Label13"));
    // Its first text is not a change: SiteVille keeps its value until the editor fills the box.
    SiteDeLaVille = Saisie(this, QStringLiteral("SiteDeLaVille"), {26, 256, 79, 21}, QStringLiteral("http://"));
    bouton(QStringLiteral("PixigneAccesSiteDeLaVille"), {8, 258, 15, 15}, carre, &TOKBottomDlgParam::Lancebrowser);

    PixigneQuitteBoiteAOutils = new TPixigne(this, QRect(110, 240, 36, 36), QStringLiteral("quitter"),
                                             Qt::PointingHandCursor, QStringLiteral("Fermer la boîte à outils"));
    PixigneQuitteBoiteAOutils->setObjectName(QStringLiteral("PixigneQuitteBoiteAOutils"));
    connect(PixigneQuitteBoiteAOutils, &TPixigne::OnClick, this, &TOKBottomDlgParam::QuitteBoiteAOutils);

    setTabOrder(EditChaineAChercher, EditNouvelleRubrique);
    setTabOrder(EditNouvelleRubrique, SiteDeLaVille);
    EditChaineAChercher->setFocus();

    connect(EditChaineAChercher, &QLineEdit::textChanged, this, &TOKBottomDlgParam::ChangeChaine);
    connect(EditChaineAChercher, &QLineEdit::returnPressed, this, &TOKBottomDlgParam::RechercheChaine);
    connect(EditNouvelleRubrique, &QLineEdit::returnPressed, this, &TOKBottomDlgParam::NouvelleRubrique);
    connect(SiteDeLaVille, &QLineEdit::textChanged, this, &TOKBottomDlgParam::SiteDeLaVilleChange);
    connect(SiteDeLaVille, &QLineEdit::returnPressed, this, &TOKBottomDlgParam::Lancebrowser);

    // The toolbox acts on the editor's store: the editor's menu and shortcuts work here too.
    editeur.PartageCommandes(this);
}

void TOKBottomDlgParam::contextMenuEvent(QContextMenuEvent* event)
{
    m_editeur.MenuContextuel(event->globalPos());
}

void TOKBottomDlgParam::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TOKBottomDlgParam::closeEvent(QCloseEvent* event)
{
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
    if (!m_editeur.ConfirmeAbandon())
        return;
    m_stade.FichierSource = m_stade.RepertoireAppli + "\\html\\repert.htm";
    m_stade.SauveSous = false; // later saves write into the page opened
    m_editeur.LitFichier(true);
    m_editeur.FormateSource();
}

void TOKBottomDlgParam::LanceOpenDialog()
{
    const std::optional<QString> nom = dialogues::Ouvrir(this, FiltrePages, m_dernierOuvert);
    if (!nom || nom->isEmpty())
        return;
    m_dernierOuvert = *nom;
    if (!m_editeur.ConfirmeAbandon())
        return;
    m_stade.FichierSource = texte::VersLocal(*nom);
    m_stade.SauveSous = false;
    m_editeur.LitFichier(true);
    m_editeur.FormateSource();
}

void TOKBottomDlgParam::LanceSaveDialog()
{
    const std::optional<QString> nom = dialogues::Enregistrer(
        this, FiltrePages, texte::CheminEcran(m_stade.FichierSource));
    // A cancelled dialog gives back its preset name: the page is saved where it is.
    m_stade.FichierSauveSous = nom ? texte::VersLocal(*nom) : m_stade.FichierSource;
    m_stade.SauveSous = true;
    m_editeur.SauveFichier();
}

void TOKBottomDlgParam::TesterFichier()
{
    LanceFichier(m_stade.FichierSource, "", "", SW_SHOWNORMAL_);
}

void TOKBottomDlgParam::AccesTessaline()
{
    LanceFichier(".\\doc\\modempl.htm", "", "", SW_SHOWNORMAL_);
}

void TOKBottomDlgParam::SiteDeLaVilleChange(const QString& texte)
{
    m_stade.SiteVille = texte::VersLocal(texte);
}

void TOKBottomDlgParam::Lancebrowser()
{
    LanceFichier(texte::VersLocal(SiteDeLaVille->text()), "", "", SW_SHOWNORMAL_);
}

void TOKBottomDlgParam::ChangeChaine(const QString& texte)
{
    // The user's text, whatever the page's encoding: the search decodes the cards.
    m_stade.ChaineCherchee = texte::VersLocal(texte);
}

void TOKBottomDlgParam::RechercheChaine()
{
    m_editeur.ToutNoir();
    const tessaline::Recherche resultat = tessaline::ChercheFiche(m_stade);
    if (!resultat.Trouvee) {
        m_editeur.Assistance(QString::fromUtf8(tessaline::messages::ChaineInexistante));
        return;
    }
    m_editeur.Surligne(resultat.Champs);
    m_editeur.AfficheFiche();
}

void TOKBottomDlgParam::NouvelleRubrique()
{
    const std::string nom = texte::VersPage(EditNouvelleRubrique->text(), m_stade.EncodagePage.Choisi);
    m_editeur.Change(tessaline::GenreChangement::NouvelleRubrique, [this, &nom] {
        const tessaline::Effet effet = tessaline::NouvelleRubrique(m_stade, nom);
        // A full directory refuses: then the list gains no entry either.
        if (effet.Modifie)
            m_editeur.AjouteRubrique(nom);
        return effet;
    });
}

void TOKBottomDlgParam::CreeNouvelleFiche()
{
    m_editeur.Change(tessaline::GenreChangement::Insertion, [this] { return tessaline::InsereFiche(m_stade); });
}

void TOKBottomDlgParam::CopierLaFiche()
{
    // Copying changes nothing of the page: not a step of the history.
    m_editeur.Applique(tessaline::CopierLaFiche(m_stade));
}

void TOKBottomDlgParam::CollerLafiche()
{
    m_editeur.Change(tessaline::GenreChangement::Collage, [this] { return tessaline::CollerLafiche(m_stade); });
}

void TOKBottomDlgParam::SupprimeLaFiche()
{
    m_editeur.Change(tessaline::GenreChangement::Suppression, [this] { return tessaline::SupprimeLaFiche(m_stade); });
}

void TOKBottomDlgParam::DecalerAGauche()
{
    m_editeur.Change(tessaline::GenreChangement::Recul, [this] { return tessaline::DecalerAGauche(m_stade); });
}

void TOKBottomDlgParam::DecalerADroite()
{
    m_editeur.Change(tessaline::GenreChangement::Avance, [this] { return tessaline::DecalerADroite(m_stade); });
}

void TOKBottomDlgParam::ImprimerFichier()
{
    impression::ImprimerFichier(this, m_stade);
}

void TOKBottomDlgParam::ImprimerFiche()
{
    impression::ImprimerFiche(this, m_stade, texte::VersLocal(m_editeur.TexteCompteur()));
}

void TOKBottomDlgParam::ExporterFichier()
{
    impression::ExporterFichier(this, m_stade);
}
