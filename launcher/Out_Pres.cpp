#include "Out_Pres.h"

#include "Habillage.h"
#include "controls/Dialogues.h"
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

QLabel* Etiquette(QWidget* parent, const char* nom, const QPoint& place, const QString& texte, bool souligne)
{
    QLabel* etiquette = habillage::Etiquette(parent, place, texte);
    etiquette->setObjectName(QString::fromLatin1(nom));
    if (souligne) {
        QFont police = etiquette->font();
        police.setUnderline(true);
        etiquette->setFont(police);
        etiquette->adjustSize();
    }
    return etiquette;
}

QLineEdit* Saisie(QWidget* parent, const char* nom, const QRect& place)
{
    auto* saisie = new QLineEdit(parent);
    saisie->setObjectName(QString::fromLatin1(nom));
    saisie->setGeometry(place);
    return saisie;
}

TPixigne* Bouton(QWidget* parent, const char* nom, const QRect& place, const QString& image, Qt::CursorShape curseur)
{
    auto* bouton = new TPixigne(parent, place, image, curseur);
    bouton->setObjectName(QString::fromLatin1(nom));
    return bouton;
}

// Stores a text box's text into its setting, unless the setting already shows
// as that text: filling the box from the setting keeps the setting's bytes.
void Reprend(std::string& reglage, const QString& texte)
{
    if (texte::DepuisLocal(reglage) != texte)
        reglage = texte::VersLocal(texte);
}

// The file chosen in an open dialog, with the platform's separators; nothing
// when cancelled or empty.
std::optional<QString> Cherche(QWidget* parent)
{
    const std::optional<QString> nom = dialogues::Ouvrir(parent, QString(), QString());
    if (!nom || nom->isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(*nom);
}

} // namespace

TBoite_present::TBoite_present(Tstade& stade, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_stade(stade)
{
    setObjectName(QStringLiteral("Boite_present"));
    setWindowTitle(QString(24, QLatin1Char(' ')) + QStringLiteral("Boîte à outils"));
    resize(habillage::ClientDeFenetre(281, 175));
    habillage::Fond(this, Qt::yellow);
    setFont(habillage::Police(habillage::SansSerif, 8));
    move(295, 203);

    Label1 = Etiquette(this, "Label1", {8, 8}, QStringLiteral("Editeur de pages"), true);
    PixigneCherche1 = Bouton(this, "PixigneCherche1", {184, 5, 15, 16}, QStringLiteral("carre"), Qt::ArrowCursor);
    Label3 = Etiquette(this, "Label3", {208, 8}, QStringLiteral("Rechercher"), true);
    Editeur = Saisie(this, "Editeur", {8, 24, 257, 21});

    // The box alone: its label beside it is a plain label, and a click on it does nothing.
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(8, 54, 17, 17);
    Label6 = Etiquette(this, "Label6", {24, 56}, QStringLiteral("Utiliser cet éditeur pour le répertoire d'adresses"),
                       false);

    Label2 = Etiquette(this, "Label2", {8, 80}, QStringLiteral("Nom de la page"), true);
    PixigneCherche2 = Bouton(this, "PixigneCherche2", {136, 77, 15, 16}, QStringLiteral("carre"), Qt::ArrowCursor);
    Label4 = Etiquette(this, "Label4", {160, 80}, QStringLiteral("Rechercher"), true);
    Present = Saisie(this, "Present", {8, 96, 209, 21});

    PixigneTest = Bouton(this, "PixigneTest", {64, 125, 15, 16}, QStringLiteral("carre"), Qt::ArrowCursor);
    Label5 = Etiquette(this, "Label5", {96, 128}, QStringLiteral("Tester le projet"), true);
    PixigneQuitteBoiteAOutil = Bouton(this, "PixigneQuitteBoiteAOutil", {230, 101, 36, 36},
                                      QStringLiteral("quitter"), Qt::PointingHandCursor);

    connect(Editeur, &QLineEdit::textChanged, this, &TBoite_present::EditeurChange);
    connect(Present, &QLineEdit::textChanged, this, &TBoite_present::PresentChange);
    // A click only (mouse or keyboard): setting the box from the settings changes nothing.
    connect(CheckBox1, &QCheckBox::clicked, this, &TBoite_present::CheckBox1Click);
    connect(PixigneCherche1, &TPixigne::OnClick, this, &TBoite_present::ChercheEXEClick);
    connect(PixigneCherche2, &TPixigne::OnClick, this, &TBoite_present::ChercheHTMClick);
    connect(PixigneTest, &TPixigne::OnClick, this, &TBoite_present::PixigneTestClick);
    connect(PixigneQuitteBoiteAOutil, &TPixigne::OnClick, this, &TBoite_present::PixigneQuitteBoiteAOutilClick);

    FormCreate();
}

void TBoite_present::FormCreate()
{
    Present->setText(texte::DepuisLocal(m_stade.Projet));
    Editeur->setText(texte::DepuisLocal(m_stade.Editeur));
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
    m_stade.UtiliseEditeur = coche ? "OUI" : "NON";
}

void TBoite_present::ChercheEXEClick()
{
    if (const auto nom = Cherche(this)) {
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
    close();
}
