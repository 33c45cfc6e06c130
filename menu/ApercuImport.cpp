/*
 * Builds the import preview dialog from a CSV read and an import plan. It shows how the file was
 * read, the ignored columns, the split by rubric, the first five cards as they will read, any
 * restored values, checkable possible duplicates and any unreadable lines. Gardees maps the
 * duplicate check boxes back to indexes in the plan. MetAJour runs again on every check change to
 * recount the cards, rebuild the rubric list and recompute the refusal, and Import is enabled only
 * when the file was readable and no refusal is given.
 */
#include "menu/ApercuImport.h"

#include "controls/Habillage.h"
#include "store/Messages.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace tessaline;

namespace {

QString Texte(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// The object name is set only when one is given, which makes the labels that change or get tested
// findable by name.
QLabel* Etiquette(QWidget* parent, const QString& texte, const char* nom = nullptr)
{
    auto* etiquette = new QLabel(texte, parent);
    etiquette->setWordWrap(true);
    if (nom)
        etiquette->setObjectName(QString::fromLatin1(nom));
    return etiquette;
}

// The list takes no selection and its height is capped at `lignes` text lines plus 8 pixels, so
// with a 16-pixel font and 6 lines the cap is 104.
QListWidget* Liste(QWidget* parent, const char* nom, int lignes)
{
    auto* liste = new QListWidget(parent);
    liste->setObjectName(QString::fromLatin1(nom));
    liste->setSelectionMode(QAbstractItemView::NoSelection);
    liste->setMaximumHeight(liste->fontMetrics().height() * lignes + 8);
    return liste;
}

// A cell's text on one line.
QString SurUneLigne(const std::string& utf8)
{
    // CRLF is replaced first; done the other way round, "a\r\nb" would keep a stray "\r" and not
    // come out as "a / b".
    return Texte(utf8)
        .replace(QStringLiteral("\r\n"), QStringLiteral(" / "))
        .replace(QLatin1Char('\n'), QStringLiteral(" / "));
}

} // namespace

// The file counts as readable only when the read reported no unreadable lines; this decides the
// list of bad lines and whether importing is allowed at all.
TApercuImport::TApercuImport(const Tstade& stade, const LectureCSV& lecture, const PlanImport& plan,
                             const QString& fichier, QWidget* parent)
    : QDialog(parent)
    , m_stade(stade)
    , m_plan(plan)
    , m_lisible(lecture.Illisibles.empty())
{
    setObjectName(QStringLiteral("ApercuImport"));
    setWindowTitle(QString::fromUtf8(messages::ApercuTitre));
    setFont(habillage::Police(habillage::SansSerif, 8));
    auto* colonne = new QVBoxLayout(this);

    colonne->addWidget(Etiquette(this, Texte(DecritLecture(fichier.toStdString(), lecture)), "LabelFichier"));
    // Ignored columns are quoted in guillemets and joined with commas into one message.
    if (!lecture.ColonnesIgnorees.empty()) {
        QStringList noms;
        for (const std::string& nom : lecture.ColonnesIgnorees)
            noms << QStringLiteral("« %1 »").arg(Texte(nom));
        colonne->addWidget(Etiquette(this,
                                     Texte(messages::Complete(messages::ApercuColonnesIgnorees,
                                                              {noms.join(QStringLiteral(", ")).toStdString()})),
                                     "LabelColonnes"));
    }

    LabelAjout = Etiquette(this, QString(), "LabelAjout");
    colonne->addWidget(LabelAjout);
    ListeRubriques = Liste(this, "ListeRubriques", 6);
    ListeRubriques->setAccessibleName(QStringLiteral("Rubriques"));
    colonne->addWidget(ListeRubriques);

    // The first cards, as they will read.
    colonne->addWidget(Etiquette(this, QString::fromUtf8(messages::ApercuPremieres)));
    // At most five rows, fewer for a short plan, and none for an empty one.
    const int premieres = std::min<int>(5, static_cast<int>(plan.Cartes.size()));
    const Champ champs[] = {Champ::Rubrique, Champ::Intitule, Champ::Adresse, Champ::Telephone, Champ::Email};
    // A "Ligne" column plus the five fields makes six columns.
    auto* table = new QTableWidget(premieres, 1 + static_cast<int>(std::size(champs)), this);
    table->setObjectName(QStringLiteral("TableFiches"));
    // The accessible name is the label's text with its last two characters dropped.
    table->setAccessibleName(QString::fromUtf8(messages::ApercuPremieres).chopped(2));
    QStringList entetes{QStringLiteral("Ligne")};
    for (Champ c : champs)
        entetes << QString::fromUtf8(ColonnesTableur[static_cast<std::size_t>(c)]);
    table->setHorizontalHeaderLabels(entetes);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int i = 0; i < premieres; ++i) {
        const CarteImportee& carte = plan.Cartes[static_cast<std::size_t>(i)];
        table->setItem(i, 0, new QTableWidgetItem(QString::number(carte.Ligne)));
        for (std::size_t k = 0; k < std::size(champs); ++k) {
            const auto c = static_cast<std::size_t>(champs[k]);
            // A card without a rubric shows the current rubric, the one it will be given.
            const std::string& valeur
                = champs[k] == Champ::Rubrique && carte.SansRubrique ? plan.RubriqueCourante : carte.Texte[c];
            table->setItem(i, static_cast<int>(k) + 1, new QTableWidgetItem(SurUneLigne(valeur)));
        }
    }
    table->resizeColumnsToContents();
    table->setMaximumHeight(table->horizontalHeader()->height() + table->rowHeight(0) * premieres + 6);
    colonne->addWidget(table);

    // Values given back their guard, there to be checked.
    if (!lecture.Retablies.empty()) {
        colonne->addWidget(Etiquette(this, Texte(DecritRetablies(lecture)), "LabelRetablies"));
        auto* retablies = Liste(this, "ListeRetablies", 4);
        for (const ValeurRetablie& v : lecture.Retablies)
            retablies->addItem(
                Texte(messages::Complete(messages::LigneIllisible, {std::to_string(v.Ligne), DecritRetablie(v)})));
        colonne->addWidget(retablies);
    }

    // Possible duplicates, each kept unless the user unchecks it.
    for (std::size_t i = 0; i < plan.Cartes.size(); ++i)
        if (plan.Cartes[i].Doublon.Existe())
            m_doublons.push_back(static_cast<int>(i));
    // The list is always created, even when hidden, because Gardees and the connection below rely
    // on it.
    ListeDoublons = Liste(this, "ListeDoublons", 6);
    ListeDoublons->setAccessibleName(QStringLiteral("Doublons possibles"));
    if (!m_doublons.empty()) {
        colonne->addWidget(Etiquette(this, QString::fromUtf8(messages::ApercuDoublons)));
        for (int i : m_doublons) {
            const CarteImportee& carte = plan.Cartes[static_cast<std::size_t>(i)];
            const std::string intitule
                = SurUneLigne(carte.Texte[static_cast<std::size_t>(Champ::Intitule)]).toStdString();
            auto* element = new QListWidgetItem(
                Texte(messages::Complete(messages::ApercuDoublon,
                                         {std::to_string(carte.Ligne), intitule, DecritDoublon(stade, carte.Doublon)})),
                ListeDoublons);
            // Items are checkable but not selectable, and start checked; item k of the list stands
            // for m_doublons[k].
            element->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            element->setCheckState(Qt::Checked);
        }
        colonne->addWidget(ListeDoublons);
    } else {
        ListeDoublons->hide();
    }
    // Connected only after the items are added and checked, so filling the list does not call
    // MetAJour before LabelRefus and BoutonImporter exist.
    connect(ListeDoublons, &QListWidget::itemChanged, this, &TApercuImport::MetAJour);

    // With unreadable lines, those lines are listed with their reasons and MetAJour keeps Import
    // disabled.
    if (!m_lisible) {
        colonne->addWidget(Etiquette(this, QString::fromUtf8(messages::ApercuIllisibles)));
        auto* illisibles = Liste(this, "ListeIllisibles", 6);
        for (const ProblemeCSV& p : lecture.Illisibles)
            illisibles->addItem(
                Texte(messages::Complete(messages::LigneIllisible, {std::to_string(p.Ligne), p.Raison})));
        colonne->addWidget(illisibles);
    }

    LabelRefus = Etiquette(this, QString(), "LabelRefus");
    LabelRefus->setStyleSheet(QStringLiteral("color: red"));
    colonne->addWidget(LabelRefus);

    auto* boutons = new QDialogButtonBox(this);
    BoutonImporter = boutons->addButton(QString::fromUtf8(messages::ApercuImporter), QDialogButtonBox::AcceptRole);
    BoutonImporter->setObjectName(QStringLiteral("BoutonImporter"));
    QPushButton* annuler = boutons->addButton(QString::fromUtf8(messages::ApercuAnnuler), QDialogButtonBox::RejectRole);
    annuler->setObjectName(QStringLiteral("BoutonAnnuler"));
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    colonne->addWidget(boutons);

    // The first count and refusal are computed once every widget exists.
    MetAJour();
    // The dialog is at least 640 wide, and wider if its contents need it.
    resize(std::max(640, sizeHint().width()), sizeHint().height());
}

std::vector<bool> TApercuImport::Gardees() const
{
    // Cards that are not duplicates are always kept; for example, with duplicates at 3 and 7,
    // unchecking the second item sets gardees[7] to false.
    std::vector<bool> gardees(m_plan.Cartes.size(), true);
    for (std::size_t k = 0; k < m_doublons.size(); ++k)
        gardees[static_cast<std::size_t>(m_doublons[k])]
            = ListeDoublons->item(static_cast<int>(k))->checkState() == Qt::Checked;
    return gardees;
}

void TApercuImport::MetAJour()
{
    // With 10 cards and one duplicate unchecked, the count is 9, and the message and rubric split
    // show 9.
    const std::vector<bool> gardees = Gardees();
    int nombre = 0;
    for (bool g : gardees)
        nombre += g ? 1 : 0;
    LabelAjout->setText(Texte(messages::Complete(messages::ApercuAjout, {messages::NombreDeFiches(nombre)})));
    ListeRubriques->clear();
    for (const PartImport& part : Repartition(m_plan, gardees))
        ListeRubriques->addItem(Texte(DecritPart(part)));

    // A refusal is computed only for a readable file; for an unreadable one it stays empty, and
    // m_lisible alone disables the button.
    const QString refus = m_lisible ? Texte(RefusImport(m_stade, nombre)) : QString();
    LabelRefus->setText(refus);
    LabelRefus->setVisible(!refus.isEmpty());
    BoutonImporter->setEnabled(m_lisible && refus.isEmpty());
}
