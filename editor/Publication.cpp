/*
 * Publishes the site folder to a server over SFTP, FTPS or FTP, in a dialog whose connection
 * fields are kept in an INI file in the program's folder and whose password goes through the
 * desktop keyring or a replacement set with RemplaceTrousseau. Verifie connects and builds the
 * plan on a worker thread and MontrePlan lists it. Publie then sends it on a second worker, and
 * Termine reports. A CopieServeur worker can fetch the server's copy of a conflicting file. Each
 * worker is held in m_travail, one at a time, and uses the m_connexion and m_preparation that
 * Verifie last filled, so Verifie must succeed before Publie or CopieServeur. m_annule is the flag
 * that asks a running transfer to stop.
 */
#include "editor/Publication.h"

#include "boxes/Boites.h"
#include "controls/Habillage.h"
#include "controls/Texte.h"
#include "store/Chemins.h"
#include "store/Fichiers.h"
#include "store/Messages.h"
#include "store/Publication.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QThread>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <qt6keychain/keychain.h>

using namespace tessaline;

namespace publier {

namespace {

// The desktop's keyring, through QtKeychain; each call waits for its answer.
class TrousseauBureau : public Trousseau {
public:
    // Any keychain error, including a key never stored, gives nullopt. Otherwise the stored text
    // comes back.
    std::optional<QString> Lit(const QString& cle) override
    {
        // Every entry lives under the one service name. The key is the address key that Verifie
        // passes.
        QKeychain::ReadPasswordJob travail(QStringLiteral("Tessaline"));
        // The job lives on the stack, so QtKeychain's default auto-delete after finishing must be
        // off, or the job would be deleted twice.
        travail.setAutoDelete(false);
        travail.setKey(cle);
        Attend(travail);
        if (travail.error() != QKeychain::NoError)
            return std::nullopt;
        return travail.textData();
    }
    // A failed write is not reported. The password is then simply not found on the next Lit.
    void Garde(const QString& cle, const QString& mot) override
    {
        QKeychain::WritePasswordJob travail(QStringLiteral("Tessaline"));
        travail.setAutoDelete(false);
        travail.setKey(cle);
        travail.setTextData(mot);
        Attend(travail);
    }

private:
    // A local event loop blocks this call until the job finishes, but the application keeps
    // handling events meanwhile. That is why Verifie guards against its window closing during the
    // wait.
    static void Attend(QKeychain::Job& travail)
    {
        QEventLoop boucle;
        QObject::connect(&travail, &QKeychain::Job::finished, &boucle, &QEventLoop::quit);
        travail.start();
        boucle.exec();
    }
};

// When set, TrousseauCourant returns it instead of the desktop keyring. Passing nullptr goes back
// to the keyring. The caller keeps ownership.
Trousseau* remplacant = nullptr;

} // namespace

Trousseau& TrousseauCourant()
{
    static TrousseauBureau bureau;
    return remplacant ? *remplacant : bureau;
}

void RemplaceTrousseau(Trousseau* trousseau)
{
    remplacant = trousseau;
}

// The dialog is a child of parent, so it is found among the children of parent's top-level window.
// With WA_DeleteOnClose, closing it deletes it, and the destructor waits for any worker.
void Montre(Tstade& stade, QWidget* parent)
{
    // One window at a time: a second call shows the one open.
    if (parent)
        if (auto* ouverte = parent->window()->findChild<TPublication*>())
            return ouverte->raise();
    auto* fenetre = new TPublication(stade, parent);
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    fenetre->show();
}

} // namespace publier

namespace {

QString U8(const char* texte)
{
    return QString::fromUtf8(texte);
}

// The std::string overload also reads UTF-8, as QString::fromStdString does.
QString U8(const std::string& texte)
{
    return QString::fromStdString(texte);
}

} // namespace

// The eight field widgets pair with messages::PublicationChamps by index, so both must keep the
// same order.
TPublication::TPublication(Tstade& stade, QWidget* parent) : QDialog(parent), m_stade(stade)
{
    setObjectName(QStringLiteral("Publication"));
    setWindowTitle(U8(messages::PublicationTitre));
    setFont(habillage::Police(habillage::SansSerif, 8));
    auto* colonne = new QVBoxLayout(this);
    auto* formulaire = new QFormLayout;
    colonne->addLayout(formulaire);
    const auto nomme = [](QWidget* w, const char* nom) {
        w->setObjectName(QString::fromLatin1(nom));
        return w;
    };
    ComboProtocole = new QComboBox(this);
    for (const char* p : messages::PublicationProtocoles)
        ComboProtocole->addItem(U8(p));
    EditHote = new QLineEdit(this);
    EditPort = new QSpinBox(this);
    // A port must be between 1 and 65535.
    EditPort->setRange(1, 65535);
    EditUtilisateur = new QLineEdit(this);
    EditDossier = new QLineEdit(this);
    EditCle = new QLineEdit(this);
    EditExclusions = new QLineEdit(this);
    EditMotDePasse = new QLineEdit(this);
    EditMotDePasse->setEchoMode(QLineEdit::Password);
    QWidget* champs[] = {nomme(ComboProtocole, "ComboProtocole"),
                         nomme(EditHote, "EditHote"),
                         nomme(EditPort, "EditPort"),
                         nomme(EditUtilisateur, "EditUtilisateur"),
                         nomme(EditDossier, "EditDossier"),
                         nomme(EditCle, "EditCle"),
                         nomme(EditExclusions, "EditExclusions"),
                         nomme(EditMotDePasse, "EditMotDePasse")};
    for (std::size_t i = 0; i < std::size(champs); ++i)
        formulaire->addRow(U8(messages::PublicationChamps[i]), champs[i]);
    CaseGarderMot = new QCheckBox(U8(messages::PublicationGarderMot), this);
    nomme(CaseGarderMot, "CaseGarderMot");
    formulaire->addRow(QString(), CaseGarderMot);
    // Choosing index 0 sets port 22, any other index sets 21. LitReglages sets the protocol before
    // the port, so a stored port wins. For example, stored protocol 1 and port 990 give 21 from
    // this handler, then 990.
    connect(ComboProtocole, &QComboBox::currentIndexChanged, this,
            [this](int p) { EditPort->setValue(p == 0 ? 22 : 21); });

    ListeFichiers = new QTreeWidget(this);
    nomme(ListeFichiers, "ListeFichiers");
    ListeFichiers->setRootIsDecorated(false);
    QStringList entetes;
    for (const char* e : messages::PublicationColonnes)
        entetes << U8(e);
    ListeFichiers->setHeaderLabels(entetes);
    colonne->addWidget(ListeFichiers);
    LabelEtat = new QLabel(this);
    LabelEtat->setWordWrap(true);
    colonne->addWidget(nomme(LabelEtat, "LabelEtat"));
    LabelFichier = new QLabel(this);
    colonne->addWidget(nomme(LabelFichier, "LabelFichier"));
    Progression = new QProgressBar(this);
    // The bar counts in thousandths of the bytes to send.
    Progression->setRange(0, 1000);
    Progression->setValue(0);
    colonne->addWidget(nomme(Progression, "Progression"));

    auto* boutons = new QHBoxLayout;
    // The server's version of a conflicting file, to look at before choosing.
    BoutonCopie = new QPushButton(U8(messages::PublicationVoirCopie), this);
    nomme(BoutonCopie, "BoutonCopie");
    BoutonCopie->setAutoDefault(false);
    BoutonCopie->setEnabled(false);
    boutons->addWidget(BoutonCopie);
    connect(BoutonCopie, &QPushButton::clicked, this, &TPublication::CopieServeur);
    connect(ListeFichiers, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Only a conflict row, marked "c" by MontrePlan, while no worker runs, allows fetching the
        // server copy.
        BoutonCopie->setEnabled(!m_travail && item && item->data(0, Qt::UserRole).toString() == QLatin1String("c"));
    });
    BoutonVerifier = new QPushButton(U8(messages::PublicationVerifier), this);
    BoutonPublier = new QPushButton(U8(messages::PublicationPublier), this);
    BoutonAnnuler = new QPushButton(U8(messages::PublicationAnnuler), this);
    for (auto [bouton, nom] : {std::pair{BoutonVerifier, "BoutonVerifier"}, std::pair{BoutonPublier, "BoutonPublier"},
                               std::pair{BoutonAnnuler, "BoutonAnnuler"}}) {
        nomme(bouton, nom);
        // With auto-default off, Enter in a field does not press any of these buttons.
        bouton->setAutoDefault(false);
        boutons->addWidget(bouton);
    }
    colonne->addLayout(boutons);
    // Publish stays off until MontrePlan has shown a plan.
    BoutonPublier->setEnabled(false);
    connect(BoutonVerifier, &QPushButton::clicked, this, &TPublication::Verifie);
    connect(BoutonPublier, &QPushButton::clicked, this, &TPublication::Publie);
    connect(BoutonAnnuler, &QPushButton::clicked, this, &TPublication::Annule);
    resize(560, 520);
    LitReglages();
}

TPublication::~TPublication()
{
    // The worker's lambda uses this object, so the destructor asks it to stop and waits for it
    // before the members go.
    m_annule = true;
    if (m_travail)
        m_travail->wait();
}

QString TPublication::FichierReglages() const
{
    // With no program folder known, the current directory is used.
    const std::string dossier = m_stade.RepertoireAppli.empty() ? std::string(".") : m_stade.RepertoireAppli;
    return texte::DepuisLocal((CheminNatif(dossier) / tessaline::publication::NomReglages).string());
}

void TPublication::LitReglages()
{
    QSettings r(FichierReglages(), QSettings::IniFormat);
    // The clamp keeps the index inside the three schemes that Adresse indexes.
    ComboProtocole->setCurrentIndex(std::clamp(r.value(QStringLiteral("protocole"), 0).toInt(), 0, 2));
    EditPort->setValue(r.value(QStringLiteral("port"), ComboProtocole->currentIndex() == 0 ? 22 : 21).toInt());
    EditHote->setText(r.value(QStringLiteral("hote")).toString());
    EditUtilisateur->setText(r.value(QStringLiteral("utilisateur")).toString());
    EditDossier->setText(r.value(QStringLiteral("dossier")).toString());
    EditCle->setText(r.value(QStringLiteral("cle")).toString());
    EditExclusions->setText(r.value(QStringLiteral("exclusions")).toString());
}

// The password is never written here; only the keyring may keep it.
void TPublication::GardeReglages()
{
    QSettings r(FichierReglages(), QSettings::IniFormat);
    r.setValue(QStringLiteral("protocole"), ComboProtocole->currentIndex());
    r.setValue(QStringLiteral("hote"), EditHote->text());
    r.setValue(QStringLiteral("port"), EditPort->value());
    r.setValue(QStringLiteral("utilisateur"), EditUtilisateur->text());
    r.setValue(QStringLiteral("dossier"), EditDossier->text());
    r.setValue(QStringLiteral("cle"), EditCle->text());
    r.setValue(QStringLiteral("exclusions"), EditExclusions->text());
}

bool TPublication::Adresse(reseau::Adresse& adresse)
{
    // The order must match the protocol combo's items.
    static const char* schemas[] = {"sftp", "ftps", "ftp"};
    QString dossier = EditDossier->text().trimmed();
    while (dossier.startsWith(QLatin1Char('/')))
        dossier.remove(0, 1);
    const std::string texte = std::string(schemas[ComboProtocole->currentIndex()]) + "://"
        + QUrl::toPercentEncoding(EditUtilisateur->text()).toStdString() + "@"
        + EditHote->text().trimmed().toStdString() + ":" + std::to_string(EditPort->value()) + "/"
        + QUrl::toPercentEncoding(dossier, "/").toStdString();
    std::string erreur;
    if (reseau::LitAdresse(texte, adresse, erreur))
        return true;
    boites::Erreur(this, U8(erreur));
    return false;
}

void TPublication::Occupe(bool occupe)
{
    // Cancel is not in this list, so it stays usable while a worker runs.
    for (QWidget* w :
         std::initializer_list<QWidget*>{ComboProtocole, EditHote, EditPort, EditUtilisateur, EditDossier, EditCle,
                                         EditExclusions, EditMotDePasse, CaseGarderMot, BoutonVerifier, ListeFichiers})
        w->setEnabled(!occupe);
    // Leaving the busy state never re-enables Publish; each caller decides that.
    if (occupe)
        BoutonPublier->setEnabled(false);
}

void TPublication::Verifie()
{
    // The settings are saved first, so the entries are kept even when the check fails.
    GardeReglages();
    reseau::Adresse adresse;
    if (!Adresse(adresse))
        return;
    // Plain FTP goes ahead only after the user confirms.
    if (adresse.Type == reseau::Protocole::Ftp && !boites::Question(this, U8(messages::PublicationFtpEnClair)))
        return;
    const QString cle = QString::fromStdString(adresse.Cle());
    reseau::Identification identification;
    identification.Cle = texte::VersLocal(EditCle->text());
    QString mot = EditMotDePasse->text();
    // The keyring may ask the user to unlock it, while this window goes on
    // answering: no second check meanwhile, and a window closed meanwhile
    // is left alone.
    const QPointer<TPublication> fenetre(this);
    Occupe(true);
    // An empty field means the keyring is asked. A typed password is stored only when the box is
    // ticked.
    if (mot.isEmpty())
        mot = publier::TrousseauCourant().Lit(cle).value_or(QString());
    else if (CaseGarderMot->isChecked())
        publier::TrousseauCourant().Garde(cle, mot);
    // If the window was closed during the keyring wait, nothing of it may be touched any more.
    if (!fenetre)
        return;
    Occupe(false);
    // Connecting needs a password or a key file.
    if (mot.isEmpty() && identification.Cle.empty()) {
        boites::Erreur(this, U8(messages::PublicationMotManquant));
        return;
    }
    identification.MotDePasse = mot.toStdString();
    QSettings reglages(FichierReglages(), QSettings::IniFormat);
    // The pinned server fingerprint is stored under "empreintes/" plus the first 32 characters of
    // the address key's SHA-256.
    const QString nomEmpreinte
        = QStringLiteral("empreintes/") + U8(tessaline::publication::Sha256(adresse.Cle()).substr(0, 32));
    // This is empty when nothing is pinned yet.
    identification.Empreinte = reglages.value(nomEmpreinte).toString().toStdString();

    std::vector<std::string> exclusions;
    // Patterns are separated by semicolons, empty parts dropped and each trimmed. For example,
    // "*.bak; tmp/ ;;" gives "*.bak" and "tmp/".
    for (const QString& motif : EditExclusions->text().split(QLatin1Char(';'), Qt::SkipEmptyParts))
        exclusions.push_back(motif.trimmed().toStdString());
    // The site is the folder holding the project file.
    const std::filesystem::path site = CheminNatif(m_stade.Projet).parent_path();

    // Replacing the connection destroys the previous one. No worker can be using it, since Occupe
    // turns off the check button while one runs.
    m_connexion = std::make_unique<reseau::Connexion>(adresse, identification);
    ListeFichiers->clear();
    LabelEtat->setText(U8(messages::PublicationConnexion));
    Occupe(true);
    // The flag is shared so that it outlives the lambda. The worker writes it, and the finished
    // handler reads it after the thread has ended.
    auto pret = std::make_shared<bool>(false);
    m_travail = QThread::create([this, site, exclusions, pret]() {
        // Deletions are offered here: one of a file changed on the server since is a conflict.
        tessaline::publication::Options choix;
        choix.Supprimer = true;
        *pret = m_connexion->Ouvre() && reseau::Prepare(*m_connexion, site, exclusions, choix, m_preparation);
    });
    // This handler runs on the dialog's thread once the worker has ended. Only then may
    // m_connexion and m_preparation be read again.
    connect(m_travail, &QThread::finished, this, [this, pret, nomEmpreinte]() {
        m_travail->deleteLater();
        m_travail = nullptr;
        Occupe(false);
        if (*pret) {
            MontrePlan();
            return;
        }
        const reseau::Faute faute = m_connexion->Derniere();
        LabelEtat->setText(U8(faute.Message));
        // An identity seen for the first time is the user's to accept, then pinned.
        if (faute.Genre == reseau::Echec::IdentiteInconnue && !faute.EmpreinteOfferte.empty()) {
            if (boites::Question(this, U8(faute.Message + messages::PublicationAccepter))) {
                QSettings(FichierReglages(), QSettings::IniFormat)
                    .setValue(nomEmpreinte, QString::fromStdString(faute.EmpreinteOfferte));
                Verifie();
            }
            return;
        }
        boites::Erreur(this, U8(faute.Message));
    });
    m_travail->start();
}

void TPublication::MontrePlan()
{
    // Files to send are always sent and get no box. Deletions and conflicts get a box, unticked,
    // so they are skipped unless the user ticks them.
    const tessaline::publication::Plan& plan = m_preparation.Plan;
    const auto ligne = [this](const std::string& chemin, const char* action, std::uint64_t taille, bool aCocher) {
        auto* item = new QTreeWidgetItem(ListeFichiers);
        item->setText(0, U8(chemin));
        item->setText(1, U8(action));
        item->setText(2, QString::number(taille));
        item->setTextAlignment(2, Qt::AlignRight);
        // Conflict rows are recognised by pointer identity with the message constant. That holds
        // because only that constant is passed for them.
        item->setData(0, Qt::UserRole, QString::fromLatin1(action == messages::PublicationConflit ? "c" : "s"));
        if (aCocher)
            item->setCheckState(0, Qt::Unchecked);
    };
    for (const tessaline::publication::Envoi& e : plan.Envois)
        ligne(e.Local.Chemin, e.Nouveau ? messages::PublicationNouveau : messages::PublicationModifie, e.Local.Taille,
              false);
    for (const std::string& chemin : plan.Suppressions)
        ligne(chemin, messages::PublicationASupprimer, 0, true);
    for (const std::string& chemin : plan.Conflits)
        ligne(chemin, messages::PublicationConflit, 0, true);
    for (int c = 0; c < 3; ++c)
        ListeFichiers->resizeColumnToContents(c);
    // The summary is filled with the number of files to send, the plan's total and the number
    // already up to date.
    LabelEtat->setText(U8(messages::Complete(
        messages::PublicationApercu,
        {std::to_string(plan.Envois.size()), std::to_string(plan.Total), std::to_string(plan.AJour.size())})));
    BoutonPublier->setEnabled(true);
}

void TPublication::Publie()
{
    std::vector<std::string> ecraser, supprimer;
    for (int i = 0; i < ListeFichiers->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ListeFichiers->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked)
            continue;
        const std::string chemin = item->text(0).toStdString();
        // A conflict ticked goes all the same: sent, or deleted when the site no longer has it.
        if (item->data(0, Qt::UserRole).toString() == QLatin1String("c"))
            ecraser.push_back(chemin);
        supprimer.push_back(chemin);
    }
    tessaline::publication::Ecrase(m_preparation.Plan, m_preparation.Site, ecraser);
    // A cancel left over from an earlier run must not stop this one.
    m_annule = false;
    Occupe(true);
    Progression->setValue(0);
    // The callbacks run on the worker thread. invokeMethod queues their work onto the dialog's
    // thread, and the QPointer check skips it once the dialog is gone.
    QPointer<TPublication> moi(this);
    reseau::Suivi suivi;
    suivi.Annule = &m_annule;
    suivi.Fichier = [moi](const std::string& chemin) {
        QMetaObject::invokeMethod(moi, [moi, chemin]() {
            if (moi)
                moi->LabelFichier->setText(U8(messages::Complete(messages::PublicationEnvoi, {chemin})));
        });
    };
    suivi.Octets = [moi](std::uint64_t faits, std::uint64_t total) {
        // For example, 3,000,000 of 12,000,000 bytes gives 250. A total of zero counts as done,
        // 1000.
        const int valeur = total ? static_cast<int>(faits * 1000 / total) : 1000;
        QMetaObject::invokeMethod(moi, [moi, valeur]() {
            if (moi)
                moi->Progression->setValue(valeur);
        });
    };
    auto rapport = std::make_shared<reseau::Rapport>();
    // The worker reads m_annule through suivi.Annule, so Cancel and closing reach it between
    // steps.
    m_travail = QThread::create([this, supprimer, suivi, rapport]() {
        *rapport = reseau::Publie(*m_connexion, m_preparation, supprimer, suivi);
    });
    connect(m_travail, &QThread::finished, this, [this, rapport]() {
        m_travail->deleteLater();
        m_travail = nullptr;
        Termine(*rapport);
    });
    m_travail->start();
}

void TPublication::Termine(const reseau::Rapport& rapport)
{
    Occupe(false);
    BoutonPublier->setEnabled(false);
    LabelFichier->clear();
    QStringList lignes;
    // The report lists the reason for stopping, if any, then each per-file message, then the
    // counts sent and deleted.
    if (rapport.Arret.Genre != reseau::Echec::Aucun)
        lignes << U8(rapport.Arret.Message);
    for (const std::string& message : rapport.Messages)
        lignes << U8(message);
    lignes << U8(
        messages::Complete(messages::PublicationFaite,
                           {std::to_string(rapport.Envoyes.size()), std::to_string(rapport.Supprimes.size())}));
    // The bar is filled only when nothing stopped the run and no file was refused.
    if (rapport.Arret.Genre == reseau::Echec::Aucun && rapport.Refuses.empty())
        Progression->setValue(1000);
    LabelEtat->setText(lignes.join(QLatin1Char('\n')));
    // With the list cleared and Publish off, publishing again needs a new check.
    ListeFichiers->clear();
}

void TPublication::CopieServeur()
{
    const QTreeWidgetItem* item = ListeFichiers->currentItem();
    if (!item || m_travail)
        return;
    const std::string chemin = item->text(0).toStdString();
    // Beside the program's settings, never in the site folder, where it would be published.
    const std::string appli = m_stade.RepertoireAppli.empty() ? std::string(".") : m_stade.RepertoireAppli;
    const std::filesystem::path dossier = CheminNatif(appli) / publication::DossierCopies;
    Occupe(true);
    auto resultat = std::make_shared<std::pair<bool, std::filesystem::path>>(false, std::filesystem::path());
    m_travail = QThread::create([this, chemin, dossier, resultat]() {
        std::string octets;
        bool absent = false;
        // At most 1 << 30 bytes, 1 GiB, are fetched. A failed read leaves the path empty, which
        // the finished handler takes as a connection error.
        if (!m_connexion->Lit(chemin, octets, std::size_t{1} << 30, absent))
            return;
        std::error_code erreur;
        // A failure to create the folder is not checked here; it shows up as a failed write below.
        std::filesystem::create_directories(dossier, erreur);
        resultat->second = publication::CheminCopie(dossier, chemin);
        resultat->first = EcritTout(resultat->second.string(), octets);
    });
    connect(m_travail, &QThread::finished, this, [this, chemin, resultat]() {
        m_travail->deleteLater();
        m_travail = nullptr;
        Occupe(false);
        // The plan is still in place after a copy, so Publish can go on.
        BoutonPublier->setEnabled(true);
        if (resultat->first)
            LabelEtat->setText(U8(messages::Complete(messages::PublicationCopie, {chemin, resultat->second.string()})));
        else if (!resultat->second.empty()) // fetched, but not written here
            boites::Erreur(this, boites::AvecChemin(messages::NePeutCreer, resultat->second.string()));
        else
            boites::Erreur(this, U8(m_connexion->Derniere().Message));
    });
    m_travail->start();
}

void TPublication::Annule()
{
    // While a worker runs, Cancel only raises the flag and the window stays open.
    if (m_travail) {
        m_annule = true;
        return;
    }
    close();
}

void TPublication::closeEvent(QCloseEvent* event)
{
    // A transfer under way stops at its next step; the window waits for it.
    m_annule = true;
    // The dialog's thread blocks here until the worker notices the flag and ends.
    if (m_travail)
        m_travail->wait();
    QDialog::closeEvent(event);
}
