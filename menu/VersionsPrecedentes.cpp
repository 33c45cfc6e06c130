/*
 * Lets the user browse the page's kept versions and restore one. The box lists them, one row per
 * version, and stores each file path on its row. Whenever the current row changes, Choisit reads
 * that version's cards into m_cartes and shows them. MontreVersions opens the box modally. On
 * accept, it passes Cartes() and Quand() to the document's Restaure, so those two must describe
 * the same row.
 */
#include "menu/VersionsPrecedentes.h"

#include "controls/Habillage.h"
#include "controls/Texte.h"
#include "document/Document.h"
#include "store/Chemins.h"
#include "store/Messages.h"
#include "store/Versions.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace tessaline;

namespace {

QString Texte(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// Word wrap lets long messages, such as a path-filled heading, wrap instead of widening the box.
QLabel* Etiquette(QWidget* parent, const QString& texte, const char* nom)
{
    auto* etiquette = new QLabel(texte, parent);
    etiquette->setWordWrap(true);
    etiquette->setObjectName(QString::fromLatin1(nom));
    return etiquette;
}

} // namespace

TVersionsBox::TVersionsBox(const Tstade& stade, QWidget* parent) : QDialog(parent), m_stade(stade)
{
    setObjectName(QStringLiteral("VersionsBox"));
    setWindowTitle(QString::fromUtf8(messages::VersionsTitre));
    setFont(habillage::Police(habillage::SansSerif, 8));
    auto* colonne = new QVBoxLayout(this);

    // An empty list changes only the heading text. The tree, the card list and the buttons are
    // still built.
    const std::vector<VersionGardee> versions = DecritVersions(stade, stade.FichierSource);
    const QString page = texte::DepuisLocal(CheminNatif(stade.FichierSource).filename().string());
    colonne->addWidget(Etiquette(this,
                                 versions.empty()
                                     ? QString::fromUtf8(messages::VersionsAucune)
                                     : Texte(messages::Complete(messages::VersionsPage, {page.toStdString()})),
                                 "LabelVersions"));

    ListeVersions = new QTreeWidget(this);
    ListeVersions->setObjectName(QStringLiteral("ListeVersions"));
    ListeVersions->setAccessibleName(QString::fromUtf8(messages::VersionsTitre));
    ListeVersions->setRootIsDecorated(false);
    ListeVersions->setColumnCount(3);
    QStringList entetes;
    for (const char* entete : messages::VersionsColonnes)
        entetes << QString::fromUtf8(entete);
    ListeVersions->setHeaderLabels(entetes);
    // A fixed French locale groups the digits of the size with the French separator, whatever the
    // system locale is.
    const QLocale francais(QLocale::French, QLocale::France);
    for (const VersionGardee& v : versions) {
        auto* ligne = new QTreeWidgetItem(ListeVersions);
        ligne->setText(0, Texte(v.Quand));
        ligne->setText(1, QString::number(v.NbFiches));
        ligne->setText(2,
                       Texte(messages::Complete(messages::VersionsTaille,
                                                {francais.toString(static_cast<qulonglong>(v.Taille)).toStdString()})));
        ligne->setTextAlignment(1, Qt::AlignRight);
        ligne->setTextAlignment(2, Qt::AlignRight);
        // The version's file path is stored out of sight in UserRole on column 0, which is where
        // Choisit reads it back.
        ligne->setData(0, Qt::UserRole, texte::DepuisLocal(v.Chemin));
    }
    for (int c = 0; c < 3; ++c)
        ListeVersions->resizeColumnToContents(c);
    // The tree shows about eight rows before it scrolls. For example, a 24-pixel header and a
    // 16-pixel font give 24 + 128 + 12 = 164 pixels at most.
    ListeVersions->setMaximumHeight(ListeVersions->header()->sizeHint().height()
                                    + ListeVersions->fontMetrics().height() * 8 + 12);
    colonne->addWidget(ListeVersions);

    LabelFiches = Etiquette(this, QString(), "LabelFiches");
    colonne->addWidget(LabelFiches);
    ListeFiches = new QListWidget(this);
    ListeFiches->setObjectName(QStringLiteral("ListeFiches"));
    ListeFiches->setAccessibleName(QStringLiteral("Fiches de la version"));
    ListeFiches->setSelectionMode(QAbstractItemView::NoSelection);
    colonne->addWidget(ListeFiches);

    auto* boutons = new QDialogButtonBox(this);
    BoutonRestaurer = boutons->addButton(QString::fromUtf8(messages::VersionsRestaurer), QDialogButtonBox::AcceptRole);
    BoutonRestaurer->setObjectName(QStringLiteral("BoutonRestaurer"));
    QPushButton* fermer = boutons->addButton(QString::fromUtf8(messages::VersionsFermer), QDialogButtonBox::RejectRole);
    fermer->setObjectName(QStringLiteral("BoutonFermer"));
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    colonne->addWidget(boutons);

    // The signal is connected before the first row is selected, so that selection already runs
    // Choisit. The direct call that follows covers an empty list, where no signal fires and the
    // Restaurer button must still be disabled.
    connect(ListeVersions, &QTreeWidget::currentItemChanged, this, &TVersionsBox::Choisit);
    if (ListeVersions->topLevelItemCount() > 0)
        ListeVersions->setCurrentItem(ListeVersions->topLevelItem(0));
    Choisit();
    // The box is at least 480 pixels wide and starts 420 pixels tall.
    resize(std::max(480, sizeHint().width()), 420);
}

// Returns an empty string when no row is current, so it matches an empty Cartes().
QString TVersionsBox::Quand() const
{
    const QTreeWidgetItem* choisie = ListeVersions->currentItem();
    return choisie ? choisie->text(0) : QString();
}

// m_cartes and the list are cleared first, so a row that cannot be read never leaves the previous
// version's cards behind. On any failure, Restaurer is disabled.
void TVersionsBox::Choisit()
{
    m_cartes.clear();
    ListeFiches->clear();
    const QTreeWidgetItem* choisie = ListeVersions->currentItem();
    if (!choisie) {
        LabelFiches->clear();
        BoutonRestaurer->setEnabled(false);
        return;
    }
    const std::string chemin = texte::VersLocal(choisie->data(0, Qt::UserRole).toString());
    // The version file is read with the open page's chosen encoding, and its cards are displayed
    // with the same encoding.
    const Encodage encodage = m_stade.EncodagePage.Choisi;
    if (!CartesDeVersion(chemin, encodage, m_cartes)) {
        LabelFiches->setText(Texte(messages::Complete(messages::VersionIllisible, {choisie->text(0).toStdString()})));
        BoutonRestaurer->setEnabled(false);
        return;
    }
    LabelFiches->setText(Texte(messages::Complete(messages::VersionsFiches, {choisie->text(0).toStdString()})));
    for (const Tfiches& carte : m_cartes)
        ListeFiches->addItem(texte::VersEcran(carte.Rubrique, encodage) + QStringLiteral(" — ")
                             + texte::VersEcran(carte.Intitule, encodage));
    BoutonRestaurer->setEnabled(true);
}

namespace versions {

// Restaure is called only when the box is accepted. It receives the loaded cards and the date text
// of the current row.
void MontreVersions(TDocument& document, QWidget* parent)
{
    TVersionsBox boite(document.Stade(), parent);
    if (boite.exec() == QDialog::Accepted)
        document.Restaure(boite.Cartes(), boite.Quand().toStdString());
}

} // namespace versions
