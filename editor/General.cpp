#include "editor/General.h"
#include "editor/Publication.h"

#include "boxes/Apropos.h"
#include "boxes/Boites.h"
#include "boxes/Quitter.h"
#include "boxes/Sauver.h"
#include "boxes/info.h"
#include "controls/Controles.h"
#include "controls/Habillage.h"
#include "controls/Images.h"
#include "controls/Infobulles.h"
#include "controls/LanceFichier.h"
#include "controls/Monimage.h"
#include "controls/Pixigne.h"
#include "controls/Texte.h"
#include "editor/Aide.h"
#include "editor/Changement.h"
#include "editor/VersionsPrecedentes.h"
#include "liens/FenetreLiens.h"
#include "store/Chemins.h"
#include "store/Ecrivain.h"
#include "store/Lecteur.h"
#include "store/Messages.h"
#include "toolbox/EchangeTableur.h"
#include "toolbox/Outils.h"

#include <QAction>
#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QUndoStack>

#include <memory>
#include <set>

using namespace tessaline;

namespace {

constexpr int LargeurClient = 403;
constexpr int HauteurClient = 354;
constexpr int LargeurSourceMax = 250;

// The category list keeps itself sorted as French speakers sort ("École"
// before "Zoo") and takes names that differ only in case as two entries; each
// entry keeps the page's bytes so that a card's category matches exactly.
int PlaceTriee(const QComboBox* liste, const QString& texte)
{
    static const QCollator francais(QLocale(QLocale::French, QLocale::France));
    int place = 0;
    while (place < liste->count() && francais.compare(liste->itemText(place), texte) <= 0)
        ++place;
    return place;
}

// The category list draws its text in the text colour, which a search hit
// turns red, and its frame and drop-down arrow as every list does.
class ListeRubriques : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter peintre(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.palette.setBrush(QPalette::ButtonText, QApplication::palette(this).buttonText());
        peintre.drawComplexControl(QStyle::CC_ComboBox, option);
        option.palette.setBrush(QPalette::ButtonText, palette().text());
        peintre.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

// A field of several lines: they wrap at the field's width and the text
// scrolls with the cursor; Tab goes to the next field.
QPlainTextEdit* Memo(QWidget* parent, const char* nom, const QRect& place)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1StringView(nom));
    memo->setGeometry(place);
    memo->setTabChangesFocus(true);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The editor's history undoes typing; the field keeps none of its own.
    memo->setUndoRedoEnabled(false);
    return memo;
}

} // namespace

TCadreGeneral::TCadreGeneral(Tstade& stade, TInfobox& infobox, TQuitterBox& quitter, QWidget* parent,
                             const LectureDeDemarrage* lue)
    : QWidget(parent,
              Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                  | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::CustomizeWindowHint)
    , m_stade(stade)
    , m_infobox(infobox)
    , m_quitter(quitter)
    , m_lue(lue)
{
    setObjectName(QStringLiteral("CadreGeneral"));
    setWindowTitle(QStringLiteral("Répertoire d'adresses"));
    setWindowIcon(QIcon(images::Image(QStringLiteral("logo"))));
    setFixedSize(LargeurClient, HauteurClient);
    move(311, 147);
    habillage::Fond(this, Qt::red);
    setFont(habillage::Police(habillage::SansSerif, 8));

    LogoTessaline = habillage::Image(this, QRect(8, 8, 34, 35), QStringLiteral("logo"));
    LogoTessaline->setObjectName(QStringLiteral("LogoTessaline"));

    using controles::Bouton;
    PixigneLogo = Bouton(this, "PixigneLogo", {305, 318, 98, 36}, QStringLiteral("tessaline"), Qt::PointingHandCursor,
                         QStringLiteral("A propos de Tessaline"));
    PixigneAide = Bouton(this, "PixigneAide", {134, 318, 36, 36}, QStringLiteral("aide"), Qt::WhatsThisCursor,
                         QStringLiteral("L'aide"));
    PixigneQuitter = Bouton(this, "PixigneQuitter", {98, 318, 36, 36}, QStringLiteral("quitter"),
                            Qt::PointingHandCursor, QStringLiteral("Quitter"));
    PixigneOutils = Bouton(this, "PixigneOutils", {170, 318, 63, 36}, QStringLiteral("outils"), Qt::PointingHandCursor,
                           QStringLiteral("La boîte à outils"));
    PixigneSorbane = Bouton(this, "PixigneSorbane", {0, 318, 98, 36}, QStringLiteral("sorbane"), Qt::PointingHandCursor,
                            QStringLiteral("A propos de Sorbane"));
    PixigneSuivant
        = Bouton(this, "PixigneSuivant", {269, 318, 36, 36}, QStringLiteral("droite"), Qt::PointingHandCursor);
    PixignePrecedent
        = Bouton(this, "PixignePrecedent", {233, 318, 36, 36}, QStringLiteral("gauche"), Qt::PointingHandCursor);
    PixigneSauve = Bouton(this, "PixigneSauve", {356, 8, 36, 36}, QStringLiteral("disquette"), Qt::PointingHandCursor);
    // The twins come later, so they lie above the buttons they cover.
    PixigneDebut = Bouton(this, "PixigneDebut", {233, 318, 36, 36}, QStringLiteral("inactif"), Qt::ForbiddenCursor);
    PixigneFin = Bouton(this, "PixigneFin", {269, 318, 36, 36}, QStringLiteral("inactif"), Qt::ForbiddenCursor);
    PixigneEnregistre
        = Bouton(this, "PixigneEnregistre", {356, 8, 36, 36}, QStringLiteral("inactif"), Qt::ForbiddenCursor);

    const struct {
        const char* nom;
        QPoint place;
        const char* texte;
    } etiquettes[] = {
        {"LabelIntitule", {35, 83}, "Intitulé"}, {"LabelRubrique", {24, 59}, "Rubrique"},
        {"LabelAdresse", {29, 107}, "Adresse"},  {"LabelTelephone", {14, 215}, "Téléphone"},
        {"LabelFax", {54, 237}, "Fax"},          {"LabelEmail", {40, 263}, "E-mail"},
        {"LabelSiteWeb", {18, 287}, "Page web"}, {"LabelDescription", {11, 151}, "Description"},
    };
    QFont policeEtiquette = font();
    policeEtiquette.setBold(true);
    policeEtiquette.setItalic(true);
    policeEtiquette.setUnderline(true);
    for (const auto& e : etiquettes) {
        QLabel* label = controles::Etiquette(this, e.nom, e.place, QString::fromUtf8(e.texte));
        label->setFont(policeEtiquette);
        label->adjustSize();
    }

    using controles::Saisie;
    EditIntitule = Saisie(this, "EditIntitule", {88, 80, 305, 21});
    MemoAdresse = Memo(this, "MemoAdresse", {88, 104, 305, 41});
    MemoDescription = Memo(this, "MemoDescription", {88, 148, 305, 61});
    EditTelephone = Saisie(this, "EditTelephone", {88, 212, 305, 21});
    EditFax = Saisie(this, "EditFax", {88, 236, 305, 21});
    EditEmail = Saisie(this, "EditEmail", {88, 260, 305, 21});
    EditSiteWeb = Saisie(this, "EditSiteWeb", {88, 284, 305, 21});

    LabelSource = controles::Etiquette(this, "LabelSource", {48, 18}, QStringLiteral("Aucun fichier ouvert"));
    QFont policeSource = habillage::Police(habillage::SansSerif, 8);
    policeSource.setPixelSize(13);
    LabelSource->setFont(policeSource);
    Compteur = controles::Etiquette(this, "Compteur", {312, 20}, QStringLiteral("0/0"));

    ComboBoxRubriques = new ListeRubriques(this);
    ComboBoxRubriques->setObjectName(QStringLiteral("ComboBoxRubriques"));
    ComboBoxRubriques->setGeometry(88, 56, 305, 21);

    // The reading order, the fields first as always: the bottom row left to
    // right, the save button at the top, then the category above the fields.
    controles::OrdreTab({EditIntitule, MemoAdresse, MemoDescription, EditTelephone, EditFax, EditEmail, EditSiteWeb,
                         PixigneSorbane, PixigneQuitter, PixigneAide, PixigneOutils, PixignePrecedent, PixigneSuivant,
                         PixigneLogo, PixigneSauve, ComboBoxRubriques});
    for (Champ c : TousLesChamps)
        Controle(c)->setAccessibleName(QString::fromUtf8(messages::NomsChamps[static_cast<int>(c)]));
    controles::Nomme(this,
                     {
                         {"PixigneSauve", "Enregistrer", "Enregistre les modifications dans la page"},
                         {"PixignePrecedent", "Fiche précédente"},
                         {"PixigneSuivant", "Fiche suivante"},
                         {"PixigneDebut", "Bouton inactif", "C'est la première fiche"},
                         {"PixigneFin", "Bouton inactif", "C'est la dernière fiche"},
                         {"PixigneEnregistre", "Bouton inactif", "Rien à enregistrer"},
                     });

    connect(PixigneLogo, &TPixigne::OnClick, this, &TCadreGeneral::AproposdeTessaline);
    connect(PixigneAide, &TPixigne::OnClick, this, &TCadreGeneral::AfficheAide);
    connect(PixigneQuitter, &TPixigne::OnClick, this, &TCadreGeneral::QuitterTessaline);
    connect(PixigneOutils, &TPixigne::OnClick, this, &TCadreGeneral::param);
    connect(PixigneSorbane, &TPixigne::OnClick, this, &TCadreGeneral::AproposSB);
    connect(PixigneSuivant, &TPixigne::OnClick, this, &TCadreGeneral::PixigneSuivantClick);
    connect(PixignePrecedent, &TPixigne::OnClick, this, &TCadreGeneral::PixignePrecedentClick);
    connect(PixigneSauve, &TPixigne::OnClick, this, &TCadreGeneral::PixigneSauveClick);
    for (TPixigne* jumeau : {PixigneDebut, PixigneFin, PixigneEnregistre}) {
        connect(jumeau, &TPixigne::OnClick, this, &TCadreGeneral::PixigneVideClick);
        jumeau->setFocusPolicy(Qt::NoFocus); // Tab reaches the button under it
    }

    const auto surChangement = [this](QLineEdit* edit, Champ champ) {
        connect(edit, &QLineEdit::textChanged, this, [this, champ](const QString& t) { ChampChange(champ, t); });
    };
    const auto surChangementMemo = [this](QPlainTextEdit* memo, Champ champ) {
        connect(memo, &QPlainTextEdit::textChanged, this,
                [this, memo, champ] { ChampChange(champ, memo->toPlainText()); });
    };
    surChangement(EditIntitule, Champ::Intitule);
    surChangementMemo(MemoAdresse, Champ::Adresse);
    surChangementMemo(MemoDescription, Champ::Description);
    surChangement(EditTelephone, Champ::Telephone);
    surChangement(EditFax, Champ::Fax);
    surChangement(EditEmail, Champ::Email);
    surChangement(EditSiteWeb, Champ::SiteWeb);
    // Only a choice of the user jumps; filling the list from the store does not.
    connect(ComboBoxRubriques, &QComboBox::activated, this, &TCadreGeneral::ComboBoxRubriquesChange);

    m_historique = new QUndoStack(this);
    connect(m_historique, &QUndoStack::indexChanged, this, &TCadreGeneral::MontreEnregistre);
    connect(m_historique, &QUndoStack::cleanChanged, this, &TCadreGeneral::MontreEnregistre);
    QAction* annuler = m_historique->createUndoAction(this, QString::fromUtf8(messages::MenuAnnuler));
    annuler->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    QAction* retablir = m_historique->createRedoAction(this, QString::fromUtf8(messages::MenuRetablir));
    retablir->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* action : {annuler, retablir}) {
        action->setShortcutContext(Qt::WindowShortcut);
        m_commandes.append(action);
    }
    PartageCommandes(this);
    versions::AjouteCommande(*this);
    echange::AjouteCommandes(*this);
    verification::AjouteCommande(*this);
    connect(AjouteCommande(QString::fromUtf8(messages::MenuAccessible)), &QAction::triggered, this, [this] {
        Change(messages::ChangementAccessible, ToutesLesFiches(m_stade), [this] { return RendAccessible(m_stade); });
    });
    publier::AjouteCommande(*this);

    FormCreate();
}

TCadreGeneral::~TCadreGeneral()
{
    // The history goes first: clearing it speaks to the save indicator.
    delete m_historique;
}

void TCadreGeneral::FormCreate()
{
    infobulles::FixeDelai(infobulles::DelaiNormal);

    ImageBas = new Tmonimage(this);
    ImageBas->setObjectName(QStringLiteral("ImageBas"));
    ImageBas->setGeometry(0, 316, LargeurClient, 36);
    {
        QPainter peintre(&ImageBas->Canvas());
        peintre.setPen(Qt::blue);
        peintre.setBrush(Qt::cyan);
        // One pixel taller than the band: only its top edge shows as a line.
        peintre.drawRect(0, 0, LargeurClient - 1, 37 - 1);
    }
    ImageBas->lower();

    for (TPixigne* b : {PixigneLogo, PixigneAide, PixigneQuitter, PixigneOutils, PixigneSorbane})
        b->SetShowHint(true);
    if (m_lue) {
        m_lue->Rejoue(*this);
        FormateSource();
    } else {
        Init();
    }
}

void TCadreGeneral::Init()
{
    PrepareStade(m_stade);
    Place(PixigneDebut, DebutCouvre);
    Place(PixigneFin, FinCouvre);
    Place(PixigneEnregistre, EnregistreCouvre);
    LitFichier(true);
    FormateSource();
}

void TCadreGeneral::PrepareStade(Tstade& stade)
{
    stade.RepertoireAppli = RepertoireCourant();
    stade.BoiteOutilsOuverte = false;
    stade.SauveSous = false;
    stade.ChaineCherchee.clear();
    for (Champ c : TousLesChamps) {
        Texte(stade.Fiches[0], c).clear();
        Texte(stade.Fiches[1], c).clear();
    }
}

void TCadreGeneral::LitFichier(bool reset)
{
    // Another page, or the same one read anew, starts a new history; a page
    // that could not be read leaves the cards, and their history, as they were.
    const auto generation = m_stade.Generation;
    tessaline::LitFichier(m_stade, *this, reset);
    if (m_stade.Generation != generation)
        m_historique->clear();
}

void TCadreGeneral::SauveFichier()
{
    const boites::Sablier sablier;
    if (tessaline::SauveFichier(m_stade, *this) == Sauvegarde::Faite)
        m_historique->setClean();
    // Also after a failure: a Save as that failed is where the next save goes.
    FormateSource();
}

void TCadreGeneral::PixigneSauveClick()
{
    SauveFichier();
}

void TCadreGeneral::FormateSource()
{
    // The label names the file the next save writes.
    QString legende = texte::DepuisLocal(m_stade.SauveSous ? m_stade.FichierSauveSous : m_stade.FichierSource);
    if (legende.size() > 40)
        legende.replace(10, 3, QStringLiteral("..."));
    const QFontMetrics mesure(habillage::Police(habillage::SansSerif, 10));
    while (legende.size() > 13 && mesure.horizontalAdvance(legende) > LargeurSourceMax)
        legende.remove(13, 1);
    LabelSource->setText(legende);
    LabelSource->adjustSize();
}

void TCadreGeneral::AfficheFiche()
{
    ++m_saisie;
    const Tfiches& fiche = m_stade.Courante();
    const QScopedValueRollback<bool> remplissage(m_remplissage, true);

    int choisie = -1;
    for (int i = 0; i < ComboBoxRubriques->count(); ++i) {
        if (ComboBoxRubriques->itemData(i).toByteArray().toStdString() == fiche.Rubrique) {
            choisie = i;
            break;
        }
    }
    ComboBoxRubriques->setCurrentIndex(choisie);

    const Encodage encodage = m_stade.EncodagePage.Choisi;
    const auto remplit = [encodage](QLineEdit* edit, const std::string& valeur) {
        const QString t = texte::VersEcran(valeur, encodage);
        if (edit->text() != t)
            edit->setText(t);
    };
    const auto remplitMemo = [encodage](QPlainTextEdit* memo, const std::string& valeur) {
        const QString t = texte::VersEcran(valeur, encodage);
        if (memo->toPlainText() != t)
            memo->setPlainText(t);
    };
    remplit(EditIntitule, fiche.Intitule);
    remplitMemo(MemoAdresse, fiche.Adresse);
    remplitMemo(MemoDescription, fiche.Description);
    remplit(EditTelephone, fiche.Telephone);
    remplit(EditFax, fiche.Fax);
    remplit(EditEmail, fiche.Email);
    remplit(EditSiteWeb, fiche.SiteWeb);

    const int f = m_stade.FicheCourante;
    const int n = m_stade.NbFiches;
    Place(PixigneFin, f == n ? FinCouvre : JumeauAbsent);
    Place(PixigneDebut, f == 1 ? DebutCouvre : JumeauAbsent);
    MontreCompteur(QString::number(f) + QLatin1Char('/') + QString::number(n));
}

// The counter stands at 312, 20 and never reaches the save button beside it:
// a wider text ("1000/1000") ends just before the button.
void TCadreGeneral::MontreCompteur(const QString& texte)
{
    Compteur->setText(texte);
    Compteur->adjustSize();
    const int limite = PixigneSauve->x() - 2;
    Compteur->move(std::min(312, limite - Compteur->width()), Compteur->y());
}

void TCadreGeneral::ChampChange(Champ champ, const QString& saisi)
{
    // Filling a field is never typing, whatever the control makes of the
    // bytes it is given (a lone CR, a non-breaking space...).
    if (m_remplissage)
        return;
    const Encodage encodage = m_stade.EncodagePage.Choisi;
    std::string& valeur = Texte(m_stade.Courante(), champ);
    if (texte::VersEcran(valeur, encodage) == saisi)
        return;
    if (m_stade.FicheCourante == 0) {
        // The page could not be read at start and the empty slot 0 is shown:
        // what is typed goes into the store's one card, not the clipboard.
        m_stade.FicheCourante = 1;
        MontreCompteur(QStringLiteral("1/") + QString::number(m_stade.NbFiches));
    }
    Tfiches& fiche = m_stade.Courante();
    const std::string octets = texte::VersPage(saisi, encodage);
    if (Texte(fiche, champ) == octets)
        return;
    Enregistrement enregistrement(m_stade, PorteeDe(m_stade, GenreChangement::Saisie));
    Texte(fiche, champ) = octets;
    Modif(fiche, champ) = true;
    const QString libelle
        = QString::fromUtf8(messages::ChangementSaisie)
              .replace(QStringLiteral("%s"), QString::fromUtf8(messages::NomsChamps[static_cast<int>(champ)]));
    m_historique->push(new TChangement(*this, libelle, enregistrement.Termine(m_stade), m_saisie, champ));
    MarqueModifie();
}

QUndoStack& TCadreGeneral::Historique() const
{
    return *m_historique;
}

Effet TCadreGeneral::Change(const char* libelle, Portee portee, const std::function<Effet()>& operation)
{
    Enregistrement enregistrement(m_stade, portee);
    const Effet effet = operation();
    if (effet.Modifie)
        m_historique->push(new TChangement(*this, QString::fromUtf8(libelle), enregistrement.Termine(m_stade)));
    Applique(effet);
    return effet;
}

Effet TCadreGeneral::Change(GenreChangement genre, const std::function<Effet()>& operation)
{
    const char* libelle = messages::ChangementInsertion;
    switch (genre) {
    case GenreChangement::Saisie:
    case GenreChangement::Insertion: break;
    case GenreChangement::NouvelleRubrique: libelle = messages::ChangementNouvelleRubrique; break;
    case GenreChangement::Collage: libelle = messages::ChangementCollage; break;
    case GenreChangement::Suppression: libelle = messages::ChangementSuppression; break;
    case GenreChangement::Recul: libelle = messages::ChangementRecul; break;
    case GenreChangement::Avance: libelle = messages::ChangementAvance; break;
    }
    return Change(libelle, PorteeDe(m_stade, genre), operation);
}

void TCadreGeneral::Applique(const Effet& effet)
{
    if (effet.Message)
        Assistance(QString::fromUtf8(effet.Message));
    if (effet.Affiche)
        AfficheFiche();
    if (effet.Modifie)
        MarqueModifie();
}

void TCadreGeneral::ApresHistorique(const Changement& changement, bool exact)
{
    // A change replayed over ties made since (a save in between) leaves the
    // store unlike any page written: no state of the history is saved any more.
    if (!exact)
        m_historique->resetClean();
    // Categories the change brought back join the list; those no card holds
    // any more leave it.
    std::set<std::string> tenues;
    for (int k = 1; k <= m_stade.NbFiches; ++k)
        tenues.insert(m_stade.Fiches[static_cast<std::size_t>(k)].Rubrique);
    std::set<std::string> touchees;
    for (const auto* cartes : {&changement.Avant, &changement.Apres})
        for (const Tfiches& carte : *cartes)
            touchees.insert(carte.Rubrique);
    for (const std::string& rubrique : touchees) {
        const int place = ComboBoxRubriques->findData(QByteArray::fromStdString(rubrique));
        if (tenues.count(rubrique) && place < 0 && !rubrique.empty())
            AjouteRubrique(rubrique);
        else if (!tenues.count(rubrique) && place >= 0)
            ComboBoxRubriques->removeItem(place);
    }
    ToutNoir();
    AfficheFiche();
}

QAction* TCadreGeneral::AjouteCommande(const QString& texte, const QList<QKeySequence>& raccourcis)
{
    auto* action = new QAction(texte, this);
    action->setShortcuts(raccourcis);
    action->setShortcutContext(Qt::WindowShortcut);
    m_commandes.append(action);
    addAction(action);
    if (m_boite)
        m_boite->addAction(action);
    return action;
}

void TCadreGeneral::PartageCommandes(QWidget* fenetre)
{
    fenetre->addActions(m_commandes);
    const auto prend = [this](QWidget* champ) {
        champ->installEventFilter(this);
        champ->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(champ, &QWidget::customContextMenuRequested, this,
                [this, champ](const QPoint& ou) { MenuContextuel(champ->mapToGlobal(ou), champ); });
    };
    for (QLineEdit* champ : fenetre->findChildren<QLineEdit*>())
        prend(champ);
    for (QPlainTextEdit* champ : fenetre->findChildren<QPlainTextEdit*>())
        prend(champ);
}

void TCadreGeneral::MenuContextuel(const QPoint& ou, QWidget* champ)
{
    QMenu menu(this);
    menu.addActions(m_commandes);
    std::unique_ptr<QMenu> propre;
    if (auto* ligne = qobject_cast<QLineEdit*>(champ))
        propre.reset(ligne->createStandardContextMenu());
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(champ))
        propre.reset(memo->createStandardContextMenu());
    if (propre) {
        // The field's undo and redo are the entries that show their shortcuts.
        QStringList siens;
        for (const auto sorte : {QKeySequence::Undo, QKeySequence::Redo})
            for (const QKeySequence& raccourci : QKeySequence::keyBindings(sorte))
                siens << raccourci.toString(QKeySequence::NativeText);
        menu.addSeparator();
        for (QAction* action : propre->actions())
            if (!siens.contains(action->text().section(QLatin1Char('\t'), 1)))
                menu.addAction(action);
    }
    menu.exec(ou);
}

void TCadreGeneral::contextMenuEvent(QContextMenuEvent* event)
{
    MenuContextuel(event->globalPos());
}

bool TCadreGeneral::eventFilter(QObject* objet, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeySequence touche(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* action : std::as_const(m_commandes))
            for (const QKeySequence& raccourci : action->shortcuts())
                if (raccourci == touche)
                    return true; // not accepted: the shortcut runs
    }
    return QWidget::eventFilter(objet, event);
}

void TCadreGeneral::MontreEnregistre()
{
    if (m_historique->isClean())
        Place(PixigneEnregistre, EnregistreCouvre);
    else
        MarqueModifie();
}

void TCadreGeneral::PixigneSuivantClick()
{
    if (m_stade.FicheCourante < m_stade.NbFiches) {
        ++m_stade.FicheCourante;
        AfficheFiche();
    }
}

void TCadreGeneral::PixignePrecedentClick()
{
    if (m_stade.FicheCourante > 1) {
        --m_stade.FicheCourante;
        AfficheFiche();
    }
}

void TCadreGeneral::PixigneVideClick() { }

void TCadreGeneral::ComboBoxRubriquesChange(int index)
{
    const std::string rubrique = ComboBoxRubriques->itemData(index).toByteArray().toStdString();
    for (int i = 1; i <= m_stade.NbFiches; ++i) {
        if (m_stade.Fiches[static_cast<std::size_t>(i)].Rubrique == rubrique) {
            m_stade.FicheCourante = i;
            AfficheFiche();
            return;
        }
    }
}

void TCadreGeneral::QuitterTessaline()
{
    if (m_stade.BoiteOutilsOuverte) {
        if (m_boite)
            m_boite->close();
        m_stade.BoiteOutilsOuverte = false;
    }
    m_stade.QuitteEditeur = true;
    if (Modifie()) {
        Assistance(QString::fromUtf8(messages::NonSauvegarde));
        m_quitter.exec();
        if (m_stade.QuitteEditeur)
            return;
    }
    hide();
}

void TCadreGeneral::AfficheAide()
{
    TOKBottomDlgAide aide(this);
    aide.exec();
}

void TCadreGeneral::AproposdeTessaline()
{
    TOKBottomDlgLogo apropos(this);
    apropos.exec();
}

void TCadreGeneral::AproposSB()
{
    LanceFichier("sorbane.exe", "", m_stade.RepertoireAppli, SW_SHOWNORMAL_);
}

void TCadreGeneral::param()
{
    if (m_stade.BoiteOutilsOuverte)
        return;
    m_boite = new TOKBottomDlgParam(m_stade, *this);
    m_boite->PixigneQuitteBoiteAOutils->SetShowHint(true);
    m_boite->SiteDeLaVille->setText(texte::DepuisLocal(m_stade.SiteVille));
    m_boite->show();
    m_stade.BoiteOutilsOuverte = true;
    m_boite->EditChaineAChercher->setText(texte::DepuisLocal(m_stade.ChaineCherchee));
}

void TCadreGeneral::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FontBlack();
    QWidget::changeEvent(event);
}

void TCadreGeneral::FontBlack()
{
    ToutNoir();
}

QWidget* TCadreGeneral::Controle(Champ champ) const
{
    switch (champ) {
    case Champ::Rubrique: return ComboBoxRubriques;
    case Champ::Intitule: return EditIntitule;
    case Champ::Adresse: return MemoAdresse;
    case Champ::Description: return MemoDescription;
    case Champ::Telephone: return EditTelephone;
    case Champ::Fax: return EditFax;
    case Champ::Email: return EditEmail;
    case Champ::SiteWeb: return EditSiteWeb;
    }
    return nullptr;
}

// The text colour only: the category list draws its arrow in its own.
void TCadreGeneral::Colore(QWidget* controle, const QColor& couleur)
{
    QPalette palette = controle->palette();
    palette.setColor(QPalette::Text, couleur);
    controle->setPalette(palette);
}

void TCadreGeneral::ToutNoir()
{
    for (Champ c : TousLesChamps)
        Colore(Controle(c), Qt::black);
}

void TCadreGeneral::Surligne(unsigned champs)
{
    for (Champ c : TousLesChamps)
        if (champs & (1u << static_cast<int>(c)))
            Colore(Controle(c), Qt::red);
}

void TCadreGeneral::Assistance(const QString& message)
{
    m_infobox.Affiche(message);
}

void TCadreGeneral::MarqueModifie()
{
    Place(PixigneEnregistre, JumeauAbsent);
}

TOKBottomDlgParam* TCadreGeneral::BoiteAOutils() const
{
    return m_boite;
}

QString TCadreGeneral::TexteCompteur() const
{
    return Compteur->text();
}

bool TCadreGeneral::Modifie() const
{
    return PixigneEnregistre->x() == JumeauAbsent;
}

bool TCadreGeneral::ConfirmeAbandon()
{
    if (!Modifie())
        return true;
    TSauverBox boite(this);
    switch (boite.Demande()) {
    case TSauverBox::Enregistrer:
        SauveFichier();
        return !Modifie(); // a save that failed keeps the changes, and the command waits
    case TSauverBox::Abandonner: return true;
    case TSauverBox::Annuler: break;
    }
    return false;
}

void TCadreGeneral::Place(TPixigne* jumeau, int x)
{
    jumeau->move(x, jumeau->y());
}

void TCadreGeneral::VideRubriques()
{
    ComboBoxRubriques->clear();
}

void TCadreGeneral::AjouteRubrique(const std::string& rubrique)
{
    const QString t = texte::VersEcran(rubrique, m_stade.EncodagePage.Choisi);
    ComboBoxRubriques->insertItem(PlaceTriee(ComboBoxRubriques, t), t,
                                  QByteArray(rubrique.data(), static_cast<qsizetype>(rubrique.size())));
}

void TCadreGeneral::PlaceDebut(int x)
{
    Place(PixigneDebut, x);
}

void TCadreGeneral::PlaceFin(int x)
{
    Place(PixigneFin, x);
}

void TCadreGeneral::PlaceEnregistre(int x)
{
    Place(PixigneEnregistre, x);
}

void TCadreGeneral::Bip()
{
    QApplication::beep();
}

void TCadreGeneral::Signale(Alerte alerte, const std::string& chemin)
{
    if (alerte == Alerte::VersionNonGardee) {
        // Told once: every later save would say the same.
        if (m_versionSignalee)
            return;
        m_versionSignalee = true;
    }
    MontreAlerte(this, alerte, chemin);
}

void TCadreGeneral::MontreAlerte(QWidget* parent, Alerte alerte, const std::string& chemin)
{
    const char* gabarit = messages::NePeutCreer;
    if (alerte == Alerte::NePeutOuvrir)
        gabarit = messages::NePeutOuvrir;
    else if (alerte == Alerte::FichesNonChargees)
        gabarit = messages::FichesNonChargees;
    else if (alerte == Alerte::EncodageInconnu)
        gabarit = messages::PageEncodageInconnu;
    else if (alerte == Alerte::VersionNonGardee)
        gabarit = messages::VersionNonGardee;
    boites::Erreur(parent, boites::AvecChemin(gabarit, chemin));
}

bool TCadreGeneral::ConfirmeRemplacement(const std::string& chemin)
{
    // Under Save as to another file, the page changed on disk is not the one written.
    const bool ailleurs = chemin != m_stade.FichierSource;
    return boites::Question(
        this, boites::AvecChemin(ailleurs ? messages::PageModifieeSauveSous : messages::PageModifiee, chemin));
}

void TCadreGeneral::LectureDeDemarrage::Lit(Tstade& stade)
{
    PrepareStade(stade);
    tessaline::LitFichier(stade, *this, true);
}

void TCadreGeneral::LectureDeDemarrage::Bip()
{
    QApplication::beep();
}

void TCadreGeneral::LectureDeDemarrage::Signale(Alerte alerte, const std::string& chemin)
{
    MontreAlerte(nullptr, alerte, chemin);
}

bool TCadreGeneral::LectureDeDemarrage::ConfirmeRemplacement(const std::string&)
{
    return false; // a read asks nothing
}
