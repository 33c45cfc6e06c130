/*
 * A settings dialog edits three fields of the shared Tstade directly: the page editor, the project
 * page and whether the editor also handles the address directory. Each edit is written into the
 * settings as it happens; there is no OK or Cancel step to hold it back. FormCreate fills the
 * boxes from the settings only once, when the dialog is made, after the change signals are already
 * connected.
 */
#include "launcher/Out_Pres.h"

#include "controls/Controles.h"
#include "controls/Dialogues.h"
#include "controls/Habillage.h"
#include "controls/LanceFichier.h"
#include "controls/Pixigne.h"
#include "controls/Texte.h"
#include "store/Tstade.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

using namespace tessaline;

namespace {

// Stores a text box's text into its setting, unless the setting already shows
// as that text: filling the box from the setting keeps the setting's bytes.
void Reprend(std::string& reglage, const QString& texte)
{
    // setText in FormCreate fires textChanged and so reaches this function. Because the setting
    // already converts to that same text, it is left untouched, so bytes that would not survive
    // VersLocal are kept.
    if (texte::DepuisLocal(reglage) != texte)
        reglage = texte::VersLocal(texte);
}

// The file chosen in an open dialog, with the platform's separators; nothing
// when cancelled or empty.
std::optional<QString> Cherche(QWidget* parent)
{
    // Opened with no caption and no filter, so any file can be chosen.
    const std::optional<QString> nom = dialogues::Ouvrir(parent, QString(), QString());
    if (!nom || nom->isEmpty())
        return std::nullopt;
    // On the platform the launcher targets, "C:/x/e.exe" becomes "C:\x\e.exe".
    return QDir::toNativeSeparators(*nom);
}

} // namespace

TBoite_present::TBoite_present(Tstade& stade, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_stade(stade)
{
    setObjectName(QStringLiteral("Boite_present"));
    // The 24 leading spaces push the title to the right.
    setWindowTitle(QString(24, QLatin1Char(' ')) + QStringLiteral("Boîte à outils"));
    resize(habillage::ClientDeFenetre(281, 175));
    habillage::Fond(this, Qt::yellow);
    setFont(habillage::Police(habillage::SansSerif, 8));
    move(295, 203);

    using controles::Bouton;
    using controles::EtiquetteSoulignee;
    using controles::Saisie;
    const QString carre = QStringLiteral("carre");
    Label1 = EtiquetteSoulignee(this, "Label1", {8, 8}, QStringLiteral("Editeur de pages"));
    PixigneCherche1 = Bouton(this, "PixigneCherche1", {184, 5, 15, 16}, carre, &TBoite_present::ChercheEXEClick);
    Label3 = EtiquetteSoulignee(this, "Label3", {208, 8}, QStringLiteral("Rechercher"));
    Editeur = Saisie(this, "Editeur", {8, 24, 257, 21});

    // The box alone: its label beside it is a plain label, and a click on it does nothing.
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    // The box is 17 pixels square with no text of its own, so only the box itself takes a click.
    CheckBox1->setGeometry(8, 54, 17, 17);
    Label6 = controles::Etiquette(this, "Label6", {24, 56},
                                  QStringLiteral("Utiliser cet éditeur pour le répertoire d'adresses"));

    Label2 = EtiquetteSoulignee(this, "Label2", {8, 80}, QStringLiteral("Nom de la page"));
    PixigneCherche2 = Bouton(this, "PixigneCherche2", {136, 77, 15, 16}, carre, &TBoite_present::ChercheHTMClick);
    Label4 = EtiquetteSoulignee(this, "Label4", {160, 80}, QStringLiteral("Rechercher"));
    Present = Saisie(this, "Present", {8, 96, 209, 21});

    PixigneTest = Bouton(this, "PixigneTest", {64, 125, 15, 16}, carre, &TBoite_present::PixigneTestClick);
    Label5 = EtiquetteSoulignee(this, "Label5", {96, 128}, QStringLiteral("Tester le projet"));
    PixigneQuitteBoiteAOutil = Bouton(this, "PixigneQuitteBoiteAOutil", {230, 101, 36, 36}, QStringLiteral("quitter"),
                                      &TBoite_present::PixigneQuitteBoiteAOutilClick, Qt::PointingHandCursor);
    controles::Nomme(this,
                     {
                         {"PixigneCherche1", "Rechercher l'éditeur de pages"},
                         {"Editeur", "Editeur de pages"},
                         {"CheckBox1", "Utiliser cet éditeur pour le répertoire d'adresses"},
                         {"PixigneCherche2", "Rechercher la page"},
                         {"Present", "Nom de la page"},
                         {"PixigneTest", "Tester le projet"},
                         {"PixigneQuitteBoiteAOutil", "Fermer la boîte à outils"},
                     });

    // textChanged fires for setText as well as for typing, which is why Reprend compares before
    // writing.
    connect(Editeur, &QLineEdit::textChanged, this, &TBoite_present::EditeurChange);
    connect(Present, &QLineEdit::textChanged, this, &TBoite_present::PresentChange);
    // A click only (mouse or keyboard): setting the box from the settings changes nothing.
    connect(CheckBox1, &QCheckBox::clicked, this, &TBoite_present::CheckBox1Click);

    // Called after the connections, so its setText calls pass through EditeurChange and
    // PresentChange.
    FormCreate();
}

void TBoite_present::FormCreate()
{
    Present->setText(texte::DepuisLocal(m_stade.Projet));
    Editeur->setText(texte::DepuisLocal(m_stade.Editeur));
    // Only the exact text "OUI" checks the box.
    CheckBox1->setChecked(m_stade.UtiliseEditeur == "OUI");
}

void TBoite_present::EditeurChange(const QString& texte)
{
    Reprend(m_stade.Editeur, texte);
}

void TBoite_present::PresentChange(const QString& texte)
{
    Reprend(m_stade.Projet, texte);
}

void TBoite_present::CheckBox1Click(bool coche)
{
    // Always writes one of the two values that the launcher compares against.
    m_stade.UtiliseEditeur = coche ? "OUI" : "NON";
}

void TBoite_present::ChercheEXEClick()
{
    if (const auto nom = Cherche(this)) {
        // setText already stores the name through EditeurChange; the next line then assigns the
        // same converted value again.
        Editeur->setText(*nom);
        m_stade.Editeur = texte::VersLocal(*nom);
    }
}

void TBoite_present::ChercheHTMClick()
{
    if (const auto nom = Cherche(this)) {
        Present->setText(*nom);
        m_stade.Projet = texte::VersLocal(*nom);
    }
}

void TBoite_present::PixigneTestClick()
{
    // The box's text, with the bytes its setting holds.
    LanceFichier(m_stade.Projet, "", "", SW_SHOWNORMAL_);
}

void TBoite_present::PixigneQuitteBoiteAOutilClick()
{
    // close() ends the exec started by the launcher's tools button.
    close();
}
