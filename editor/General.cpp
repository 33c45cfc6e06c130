/*
 * The editor's main window. It builds the card fields, the category list and the picture buttons
 * at fixed places and wires them both ways to the TDocument. Typing in a field reaches
 * ChampChange, which hands the text, converted to the page's encoding, to TDocument::Saisit; the
 * document's signals come back to AfficheFiche, MontreRubriques, FormateSource and the highlight
 * slots. Twin buttons with an inactive picture are moved over the previous, next and save buttons
 * to close them and moved away to open them. While the window fills the fields itself,
 * m_remplissage keeps ChampChange out, and m_saisie numbers the typing runs, one for each card
 * shown.
 */
#include "editor/General.h"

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
#include "document/Document.h"
#include "document/Questions.h"
#include "editor/Aide.h"
#include "editor/Publier.h"
#include "liens/FenetreLiens.h"
#include "menu/Commandes.h"
#include "store/Messages.h"
#include "toolbox/Outils.h"

#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QUndoStack>

using namespace tessaline;

namespace {

constexpr int LargeurClient = 403;
constexpr int HauteurClient = 354;
// Widest the file label may grow, in pixels, before FormateSource shortens it.
constexpr int LargeurSourceMax = 250;

// The category list keeps itself sorted as French speakers sort ("École"
// before "Zoo") and takes names that differ only in case as two entries; each
// entry keeps the page's bytes so that a card's category matches exactly.
int PlaceTriee(const QComboBox* liste, const QString& texte)
{
    // The collator is built once. Since <= 0 moves past equal entries, a new name goes after those
    // it equals. With "Agences" and "Zoo" in the list, "École" gets place 1.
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
        // The frame and arrow are painted with the application palette's button text; the label is
        // painted with the widget's Text colour, which Colore turns red for a search hit.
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
    // Tab moves the focus instead of typing a tab character into the field.
    memo->setTabChangesFocus(true);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The editor's history undoes typing; the field keeps none of its own.
    memo->setUndoRedoEnabled(false);
    return memo;
}

} // namespace

TCadreGeneral::TCadreGeneral(TDocument& document, TInfobox& infobox, TQuitterBox& quitter, QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                  | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::CustomizeWindowHint)
    , m_document(document)
    , m_stade(document.Stade())
    , m_infobox(infobox)
    , m_quitter(quitter)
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

    // Each label is given a name, a top-left position and a caption, and is then drawn in a bold,
    // italic, underlined copy of the window's font, sized to its text.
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
    // The pixel size overrides the point size, so the file name shows 13 pixels high.
    policeSource.setPixelSize(13);
    LabelSource->setFont(policeSource);
    // "0/0" only until AfficheFiche runs, in FormCreate, and shows the real counter.
    Compteur = controles::Etiquette(this, "Compteur", {312, 20}, QStringLiteral("0/0"));

    ComboBoxRubriques = new ListeRubriques(this);
    ComboBoxRubriques->setObjectName(QStringLiteral("ComboBoxRubriques"));
    ComboBoxRubriques->setGeometry(88, 56, 305, 21);

    // The reading order, the fields first as always: the bottom row left to
    // right, the save button at the top, then the category above the fields.
    controles::OrdreTab({EditIntitule, MemoAdresse, MemoDescription, EditTelephone, EditFax, EditEmail, EditSiteWeb,
                         PixigneSorbane, PixigneQuitter, PixigneAide, PixigneOutils, PixignePrecedent, PixigneSuivant,
                         PixigneLogo, PixigneSauve, ComboBoxRubriques});
    // The accessible names come from the same NomsChamps table, indexed by Champ, that names the
    // typing steps in the history.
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
    // A twin's click does nothing; it only covers the button beneath it. With no focus, a twin is
    // never reached by Tab either.
    for (TPixigne* jumeau : {PixigneDebut, PixigneFin, PixigneEnregistre}) {
        connect(jumeau, &TPixigne::OnClick, this, &TCadreGeneral::PixigneVideClick);
        jumeau->setFocusPolicy(Qt::NoFocus); // Tab reaches the button under it
    }

    // Each field reports its whole text with its Champ. A memo's textChanged carries no text, so
    // the memo is read at the time of the signal.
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

    // What the document tells, shown here.
    connect(&m_document, &TDocument::FicheChangee, this, &TCadreGeneral::AfficheFiche);
    connect(&m_document, &TDocument::RubriquesChangees, this, &TCadreGeneral::MontreRubriques);
    connect(&m_document, &TDocument::ModifieChange, this,
            [this](bool modifie) { Place(PixigneEnregistre, modifie ? JumeauAbsent : EnregistreCouvre); });
    connect(&m_document, &TDocument::Message, this, &TCadreGeneral::Assistance);
    connect(&m_document, &TDocument::FichierChange, this, &TCadreGeneral::FormateSource);
    connect(&m_document, &TDocument::Surligne, this, [this](unsigned champs) {
        ToutNoir();
        Surligne(champs);
    });
    // A page just opened has card 1 current, so the previous button is covered; the next button is
    // covered only when there is at most one card.
    connect(&m_document, &TDocument::PageOuverte, this, [this] {
        Place(PixigneDebut, DebutCouvre);
        Place(PixigneFin, m_stade.NbFiches > 1 ? JumeauAbsent : FinCouvre);
    });

    m_commandes = new TCommandes(m_document, this);
    // The windows' own commands, beside the document's.
    m_commandes->Ajoute(messages::MenuLiens, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L)}, "ActionLiens",
                        [this] { verification::Ouvre(this, m_document, [this] { return this; }); });
    m_commandes->Ajoute(messages::MenuPublier, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)}, "ActionPublier",
                        [this] { publier::Montre(m_document.Stade(), this); });
    m_commandes->Partage(this);

    // FormCreate comes after every connection, so the first display goes through the same slots as
    // the later ones.
    FormCreate();
}

TCadreGeneral::~TCadreGeneral() = default;

void TCadreGeneral::FormCreate()
{
    infobulles::FixeDelai(infobulles::DelaiNormal);

    // A band 36 pixels high, drawn once at y 316 and lowered behind the bottom row of buttons.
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

    // Only these five buttons show their hints; the previous, next and save buttons show none.
    for (TPixigne* b : {PixigneLogo, PixigneAide, PixigneQuitter, PixigneOutils, PixigneSorbane})
        b->SetShowHint(true);
    // The document as it stands. A page that could not be read at start shows
    // the empty slot 0, with both ways to another card closed.
    MontreRubriques();
    AfficheFiche();
    // With slot 0 shown, AfficheFiche finds neither card 1 nor the last card, so both twins are
    // placed here.
    if (m_stade.FicheCourante == 0) {
        Place(PixigneDebut, DebutCouvre);
        Place(PixigneFin, FinCouvre);
    }
    // The save button starts closed unless the document already has unsaved changes.
    Place(PixigneEnregistre, m_document.Modifie() ? JumeauAbsent : EnregistreCouvre);
    FormateSource();
}

void TCadreGeneral::LitFichier(bool reset)
{
    m_document.Lit(reset);
}

void TCadreGeneral::SauveFichier()
{
    m_document.Sauve();
}

bool TCadreGeneral::Modifie() const
{
    return m_document.Modifie();
}

QUndoStack& TCadreGeneral::Historique() const
{
    return m_document.Historique();
}

void TCadreGeneral::PixigneSauveClick()
{
    SauveFichier();
}

void TCadreGeneral::FormateSource()
{
    // The label names the file the next save writes.
    QString legende = texte::DepuisLocal(m_document.Fichier());
    // A 50-character path keeps its length and has characters 10 to 12 replaced by "...".
    // Characters from index 13 are then removed one at a time while the text is wider than 250
    // pixels, measured in the 10-point sans serif, so the first ten characters, the dots and the
    // end of the path remain.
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
    // Each card shown starts a new typing run, so typing on this card never merges with typing on
    // another.
    ++m_saisie;
    const Tfiches& fiche = m_stade.Courante();
    // m_remplissage stays true until the function returns, and then gets its previous value back.
    const QScopedValueRollback<bool> remplissage(m_remplissage, true);

    ChoisitRubrique();

    const Encodage encodage = m_stade.EncodagePage.Choisi;
    const auto remplit = [encodage](QLineEdit* edit, const std::string& valeur) {
        const QString t = texte::VersEcran(valeur, encodage);
        // Only a field whose text differs is set again, so unchanged fields keep their cursor.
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
    // On card 5 of 5 the next button is covered and the previous one is open; with one card both
    // are covered.
    Place(PixigneFin, f == n ? FinCouvre : JumeauAbsent);
    Place(PixigneDebut, f == 1 ? DebutCouvre : JumeauAbsent);
    MontreCompteur();
}

// The counter stands at 312, 20 and never reaches the save button beside it:
// a wider text ("1000/1000") ends just before the button.
void TCadreGeneral::MontreCompteur()
{
    Compteur->setText(QString::fromStdString(m_document.Compteur()));
    Compteur->adjustSize();
    // Example: with the save button at x 356 the limit is 354. A text 50 pixels wide moves to 304,
    // while one 30 pixels wide stays at 312.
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
    // The store's bytes, converted back for the screen, are compared with the text, so a field
    // already matching the card makes no step.
    if (texte::VersEcran(Texte(m_stade.Courante(), champ), encodage) == saisi)
        return;
    // Typing on slot 0 makes card 1 current inside Saisit, which shows nothing, so the counter is
    // redrawn here.
    const bool carteVide = m_stade.FicheCourante == 0;
    m_document.Saisit(champ, texte::VersPage(saisi, encodage), m_saisie);
    if (carteVide)
        MontreCompteur();
}

void TCadreGeneral::contextMenuEvent(QContextMenuEvent* event)
{
    m_commandes->Menu(event->globalPos());
}

void TCadreGeneral::PixigneSuivantClick()
{
    // These checks keep the current card within 1 to NbFiches whatever the twins show.
    if (m_stade.FicheCourante < m_stade.NbFiches)
        m_document.Va(m_stade.FicheCourante + 1);
}

void TCadreGeneral::PixignePrecedentClick()
{
    if (m_stade.FicheCourante > 1)
        m_document.Va(m_stade.FicheCourante - 1);
}

void TCadreGeneral::PixigneVideClick() { }

void TCadreGeneral::ComboBoxRubriquesChange(int index)
{
    // The entry's data holds the page bytes. The first card whose Rubrique equals them exactly
    // becomes current, and if none does, nothing happens.
    const std::string rubrique = ComboBoxRubriques->itemData(index).toByteArray().toStdString();
    for (int i = 1; i <= m_stade.NbFiches; ++i) {
        if (m_stade.Fiches[static_cast<std::size_t>(i)].Rubrique == rubrique) {
            m_document.Va(i);
            return;
        }
    }
}

void TCadreGeneral::QuitterTessaline()
{
    // The toolbox closes first, and the store records that it is no longer open.
    if (m_stade.BoiteOutilsOuverte) {
        if (m_boite)
            m_boite->close();
        m_stade.BoiteOutilsOuverte = false;
    }
    // The window hides when nothing is unsaved, or when QuitteEditeur is false once the quit box
    // has returned; otherwise it stays shown.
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
    // Starts a program from the application directory, shown normally.
    LanceFichier("sorbane.exe", "", m_stade.RepertoireAppli, SW_SHOWNORMAL_);
}

void TCadreGeneral::param()
{
    // Only one toolbox at a time: the flag stays set until QuitterTessaline clears it. The box is
    // a child of this window, which keeps it in m_boite.
    if (m_stade.BoiteOutilsOuverte)
        return;
    m_boite = new TOKBottomDlgParam(m_document, *m_commandes, this);
    m_boite->show();
    m_stade.BoiteOutilsOuverte = true;
}

void TCadreGeneral::changeEvent(QEvent* event)
{
    // Whenever the window becomes active again, every field is drawn in black, with no search hit
    // lit.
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
    // Reached only by a value outside the Champ list.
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
    // Bit 1 << Champ picks each field: champs 5 (binary 101) lights the fields whose Champ values
    // are 0 and 2.
    for (Champ c : TousLesChamps)
        if (champs & (1u << static_cast<int>(c)))
            Colore(Controle(c), Qt::red);
}

void TCadreGeneral::Assistance(const QString& message)
{
    m_infobox.Affiche(message);
}

TOKBottomDlgParam* TCadreGeneral::BoiteAOutils() const
{
    return m_boite;
}

QString TCadreGeneral::TexteCompteur() const
{
    return Compteur->text();
}

void TCadreGeneral::Place(TPixigne* jumeau, int x)
{
    // A twin moves only along x, to one of the places that covers a button or keeps it away.
    jumeau->move(x, jumeau->y());
}

// The category list keeps the page's bytes of each entry, so that a card's
// category matches exactly; it shows them sorted.
void TCadreGeneral::MontreRubriques()
{
    // Clearing the list also drops its choice, so ChoisitRubrique picks the card's entry again at
    // the end. Each entry goes in at its sorted place with the page bytes as its data.
    ComboBoxRubriques->clear();
    for (const std::string& rubrique : m_document.Rubriques()) {
        const QString t = texte::VersEcran(rubrique, m_stade.EncodagePage.Choisi);
        ComboBoxRubriques->insertItem(PlaceTriee(ComboBoxRubriques, t), t,
                                      QByteArray(rubrique.data(), static_cast<qsizetype>(rubrique.size())));
    }
    ChoisitRubrique();
}

// The list shows the current card's category.
void TCadreGeneral::ChoisitRubrique()
{
    const QByteArray rubrique = QByteArray::fromStdString(m_stade.Courante().Rubrique);
    // A category missing from the list leaves index -1, and the list then shows no entry.
    int choisie = -1;
    for (int i = 0; i < ComboBoxRubriques->count(); ++i) {
        if (ComboBoxRubriques->itemData(i).toByteArray() == rubrique) {
            choisie = i;
            break;
        }
    }
    ComboBoxRubriques->setCurrentIndex(choisie);
}
