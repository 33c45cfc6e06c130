/*
 * Runs the link check in a worker QThread and shows the outcome in a tree grouped by verdict.
 * Lance starts a fresh Releve, shared by shared_ptr with the worker, which fills it in two steps:
 * inventory, then verification. The worker posts progress back through queued calls and polls the
 * atomic m_arret to stop. Termine runs when the thread finishes and builds the tree. Each row
 * keeps its index into Constats, which MontreFiche uses to open a card and Exporte uses to write
 * the CSV report.
 */
#include "liens/FenetreLiens.h"

#include "boxes/Boites.h"
#include "controls/Controles.h"
#include "controls/Dialogues.h"
#include "controls/Texte.h"
#include "document/Document.h"
#include "document/Questions.h"
#include "store/Chemins.h"
#include "store/Fichiers.h"
#include "store/Messages.h"
#include "store/Tstade.h"
#ifdef TESSALINE_RESEAU
#include "reseau/LiensCourriel.h"
#include "reseau/LiensWeb.h"
#endif

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>

using namespace tessaline;
namespace liens = tessaline::liens;

namespace {

// QString::fromStdString reads the bytes as UTF-8.
QString Texte(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

} // namespace

// Qt::Window makes this a separate top-level window even though it has a parent, and the parent
// still owns it; m_stade is the document's own state, not a copy.
TVerificationLiens::TVerificationLiens(TDocument& document, std::function<QWidget*()> editeur, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_document(document)
    , m_stade(document.Stade())
    , m_editeur(std::move(editeur))
{
    setObjectName(QStringLiteral("VerificationLiens"));
    setWindowTitle(QString::fromUtf8(messages::LiensTitre));
    resize(720, 460);

    LabelDossier = new QLabel(this);
    LabelDossier->setObjectName(QStringLiteral("LabelDossier"));
    LabelDossier->setWordWrap(true);
    Progression = new QProgressBar(this);
    Progression->setObjectName(QStringLiteral("Progression"));
    Progression->setFormat(QString::fromUtf8(messages::LiensProgression));
    LabelEtat = new QLabel(this);
    LabelEtat->setObjectName(QStringLiteral("LabelEtat"));
    Resultats = new QTreeWidget(this);
    Resultats->setObjectName(QStringLiteral("Resultats"));
    QStringList colonnes;
    // There is one header per entry of LiensColonnes, so the column count follows that array.
    for (const char* c : messages::LiensColonnes)
        colonnes << QString::fromUtf8(c);
    Resultats->setHeaderLabels(colonnes);
    // The first two columns get a fixed width of 260; the last header section stretches by default
    // in a tree view.
    Resultats->setColumnWidth(0, 260);
    Resultats->setColumnWidth(1, 260);
    // Uniform row heights spare the view from measuring each row, which matters when there are
    // thousands of results.
    Resultats->setUniformRowHeights(true);

    auto bouton = [this](const char* nom, const char* texte) {
        auto* b = new QPushButton(QString::fromUtf8(texte), this);
        b->setObjectName(QLatin1String(nom));
        return b;
    };
    BoutonAnnuler = bouton("BoutonAnnuler", messages::LiensAnnuler);
    BoutonExporter = bouton("BoutonExporter", messages::LiensExporter);
    BoutonRecommencer = bouton("BoutonRecommencer", messages::LiensRecommencer);
    BoutonFermer = bouton("BoutonFermer", messages::LiensFermer);

    auto* boutons = new QHBoxLayout;
    boutons->addWidget(BoutonAnnuler);
    boutons->addStretch();
    boutons->addWidget(BoutonRecommencer);
    boutons->addWidget(BoutonExporter);
    boutons->addWidget(BoutonFermer);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(LabelDossier);
    colonne->addWidget(Progression);
    colonne->addWidget(LabelEtat);
    colonne->addWidget(Resultats, 1);
    colonne->addLayout(boutons);

    // Cancel only raises the flag; Verifie sees it, the thread finishes, and Termine reports the
    // partial count.
    connect(BoutonAnnuler, &QPushButton::clicked, this, [this] { m_arret = true; });
    // Starting again skips the remembered results, whereas reopening the window through
    // verification::Ouvre uses them.
    connect(BoutonRecommencer, &QPushButton::clicked, this, [this] { Lance(true); });
    connect(BoutonExporter, &QPushButton::clicked, this, &TVerificationLiens::Exporte);
    connect(BoutonFermer, &QPushButton::clicked, this, &QWidget::close);
    // Double-clicking a result may open its card; MontreFiche ignores group rows.
    connect(Resultats, &QTreeWidget::itemDoubleClicked, this, &TVerificationLiens::MontreFiche);
}

// The worker captures `this`, reads m_arret and posts calls to this window, so it must be stopped
// and awaited before the members go away.
TVerificationLiens::~TVerificationLiens()
{
    m_arret = true;
    if (m_travail)
        m_travail->wait();
}

std::string TVerificationLiens::DossierDuSite(const Tstade& stade)
{
    std::string dossier, nom;
    // The project page takes precedence; the directory page is used only when Projet is empty.
    DecoupeChemin(stade.Projet.empty() ? stade.FichierSource : stade.Projet, dossier, nom);
    // Trailing separators are trimmed but one character is always kept, so "site/" becomes "site"
    // while a root "/" stays as it is.
    while (dossier.size() > 1 && EstSeparateur(dossier.back()))
        dossier.pop_back();
    // A bare file name has no folder part, so the current directory is meant.
    if (dossier.empty())
        return ".";
    // Going through u8string gives UTF-8 bytes whatever the local code page; the char8_t bytes are
    // copied into a plain std::string.
    const std::u8string natif = CheminNatif(dossier).u8string();
    return std::string(natif.begin(), natif.end());
}

void TVerificationLiens::Lance(bool complet)
{
    // Only one run at a time: a second start while a run is going is ignored.
    if (m_travail && m_travail->isRunning())
        return;
    m_dossier = DossierDuSite(m_stade);
    LabelDossier->setText(QString::fromUtf8(messages::Complete(messages::LiensDossier, {m_dossier})));
    LabelEtat->setText(QString::fromUtf8(messages::LiensRecherche));
    Resultats->clear();
    // A 0..0 range shows a busy bar until the inventory gives the total.
    Progression->setRange(0, 0);
    BoutonAnnuler->setEnabled(true);
    BoutonExporter->setEnabled(false);
    BoutonRecommencer->setEnabled(false);
    // This is reset before the thread starts, so a cancel left over from the last run cannot stop
    // this one at once.
    m_arret = false;

    liens::Options options;
    options.Complet = complet;
#ifdef TESSALINE_RESEAU
    options.Memoire = liens::CheminMemoire(m_dossier);
#else
    options.HorsLigne = true;
#endif
    // A fresh Releve is made for each run; the worker holds its own shared_ptr, so the object
    // outlives any later reset of m_releve.
    m_releve = std::make_shared<liens::Releve>();
    // Options, Releve and folder are captured by value, so the worker does not read those members
    // while the GUI uses them; only m_arret and the queued calls go through `this`.
    m_travail.reset(QThread::create([this, options, releve = m_releve, dossier = m_dossier] {
        *releve = liens::InventorieSite(dossier, options.HorsLigne);
        const int total = static_cast<int>(releve->Constats.size());
        // Widgets are only touched on the GUI thread, so each update is queued with this window as
        // its context.
        QMetaObject::invokeMethod(this, [this, total] { Progression->setRange(0, total); }, Qt::QueuedConnection);
        // The second argument, the total, is already known and is ignored here.
        const auto progres = [this](int faits, int) {
            QMetaObject::invokeMethod(this, [this, faits] { Progression->setValue(faits); }, Qt::QueuedConnection);
        };
#ifdef TESSALINE_RESEAU
        reseau::VerificateurCurl web;
        liens::Verifie(
            *releve, dossier, options, &web,
            [](const std::string& domaine) { return reseau::VerifieDomaineCourriel(domaine); }, progres, m_arret);
#else
        // Without the network build, no web checker and no mail-domain check are passed, and the
        // options were set to offline above.
        liens::Verifie(*releve, dossier, options, nullptr, {}, progres, m_arret);
#endif
    }));
    // Connected before start() so the finish cannot be missed; `this` lives in the GUI thread, so
    // Termine runs there.
    connect(m_travail.get(), &QThread::finished, this, &TVerificationLiens::Termine);
    m_travail->start();
}

void TVerificationLiens::Termine()
{
    BoutonAnnuler->setEnabled(false);
    BoutonRecommencer->setEnabled(true);
    const liens::Releve& releve = *m_releve;
    // When the folder cannot be read, the busy bar is stopped with a 0..1 range and export stays
    // disabled.
    if (!releve.DossierLisible) {
        Progression->setRange(0, 1);
        LabelEtat->clear();
        boites::Erreur(this, boites::AvecChemin(messages::NePeutOuvrir, m_dossier));
        return;
    }
    BoutonExporter->setEnabled(true);

    // There is one group per verdict value, indexes 0 to 4, and a group is created only when its
    // first result arrives, so empty verdicts get no row.
    QTreeWidgetItem* groupes[5] = {};
    int nombres[5] = {};
    int faits = 0;
    for (std::size_t i = 0; i < releve.Constats.size(); ++i) {
        const liens::Constat& c = releve.Constats[i];
        // Links not reached before a cancel are left out, so `faits` counts only the links
        // actually checked.
        if (!c.Verifie)
            continue;
        ++faits;
        const int etat = static_cast<int>(c.Issue.Verdict);
        ++nombres[etat];
        if (!groupes[etat]) {
            groupes[etat] = new QTreeWidgetItem;
            groupes[etat]->setFlags(Qt::ItemIsEnabled);
        }
        const liens::Lien& l = c.Endroit;
        // The place reads "page.htm:12", followed by the card's number, title, rubric and field
        // when the link sits in a card.
        QString ou = Texte(l.Source + ':' + std::to_string(l.Ligne));
        if (l.Fiche > 0)
            ou += QStringLiteral(" — ")
                + Texte(messages::Complete(messages::LiensFiche,
                                           {std::to_string(l.Fiche), l.Intitule, l.Rubrique, l.Champ}));
        QString detail = Texte(liens::Detail(c.Issue));
        if (!c.Issue.Vers.empty())
            detail += QStringLiteral(" → ") + Texte(c.Issue.Vers);
        auto* element = new QTreeWidgetItem(groupes[etat], {Texte(l.Adresse), ou, detail});
        // The index into Constats is stored on the row, so MontreFiche can find the link whatever
        // the row's position in the tree.
        element->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
        element->setToolTip(0, Texte(l.Adresse));
        element->setToolTip(2, detail);
    }
    for (int etat = 0; etat < 5; ++etat)
        if (groupes[etat]) {
            groupes[etat]->setText(0, QString::fromUtf8(messages::LienEtats[etat]) + QStringLiteral(" (")
                                          + QString::number(nombres[etat]) + u')');
            Resultats->addTopLevelItem(groupes[etat]);
            // Good links start collapsed, and every other group starts expanded.
            groupes[etat]->setExpanded(etat != static_cast<int>(liens::Etat::Bon));
        }

    const int total = static_cast<int>(releve.Constats.size());
    // The max with 1 matters: with no links at all, a 0..0 range would bring the busy bar back.
    Progression->setRange(0, std::max(total, 1));
    Progression->setValue(faits);
    // Fewer checked than found means a cancel, for example "40 of 120".
    if (faits < total) {
        LabelEtat->setText(QString::fromUtf8(
            messages::Complete(messages::LiensAnnule, {std::to_string(faits), std::to_string(total)})));
    } else {
        LabelEtat->setText(QString::fromUtf8(messages::Complete(messages::LiensFini, {liens::Bilan(releve)})));
    }
}

void TVerificationLiens::MontreFiche(QTreeWidgetItem* element)
{
    // Group rows have no parent; nothing opens while a run is going, since the worker is still
    // writing m_releve.
    if (!element->parent() || !m_releve || (m_travail && m_travail->isRunning()))
        return;
    const liens::Lien& lien = m_releve->Constats[element->data(0, Qt::UserRole).toULongLong()].Endroit;
    // Only links inside a card (Fiche > 0) ask the factory, which may have to create the editor.
    QWidget* editeur = lien.Fiche > 0 && m_editeur ? m_editeur() : nullptr;
    if (!editeur)
        return;
    const std::string page = m_dossier + "/" + lien.Source;
    std::error_code erreur;
    // The error_code form of equivalent does not throw, and on an error it reports false, so the
    // page is treated as a different one and reopened after confirmation.
    if (!std::filesystem::equivalent(CheminNatif(page), CheminNatif(m_stade.FichierSource), erreur)) {
        if (!questions::ConfirmeAbandon(m_document, editeur))
            return;
        m_document.Ouvre(page);
    }
    // The card's place in the page as last read; a card moved since keeps it.
    std::int32_t carte = std::min(lien.Fiche, m_stade.NbFiches);
    for (std::int32_t k = 1; k <= m_stade.NbFiches; ++k)
        if (m_stade.Fiches[static_cast<std::size_t>(k)].Numero == lien.Fiche)
            carte = k;
    m_document.Va(carte);
    controles::Montre(editeur);
}

void TVerificationLiens::Exporte()
{
    // The suggestion uses a backslash join, which CheminNatif turns into the native form.
    const std::string propose = m_stade.RepertoireAppli.empty() ? "liens.csv" : m_stade.RepertoireAppli + "\\liens.csv";
    const std::optional<QString> reponse = dialogues::Enregistrer(this, QStringLiteral("CSV (*.csv)"),
                                                                  texte::DepuisLocal(CheminNatif(propose).string()));
    if (!reponse)
        return;
    const std::string nom = texte::VersLocal(*reponse);
    // The whole report is written in one call; on failure an error names the file.
    if (!RemplaceFichier(nom, liens::RapportTableur(m_releve->Constats)))
        boites::Erreur(this, boites::AvecChemin(messages::NePeutCreer, nom));
}

void TVerificationLiens::closeEvent(QCloseEvent* event)
{
    // The worker is told to stop but is not waited for; the destructor does the waiting.
    m_arret = true;
    QWidget::closeEvent(event);
}

namespace verification {

void Ouvre(QWidget* parent, TDocument& document, std::function<QWidget*()> editeur)
{
    // Only a direct child is looked for, so each parent has at most one such window.
    auto* fenetre = parent->findChild<TVerificationLiens*>(QString(), Qt::FindDirectChildrenOnly);
    if (!fenetre)
        fenetre = new TVerificationLiens(document, std::move(editeur), parent);
    // Opened again, it checks again: the remembered results make it quick.
    if (!fenetre->isVisible())
        fenetre->Lance(false);
    controles::Montre(fenetre);
}

} // namespace verification
