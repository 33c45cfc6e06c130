/*
 * Ties the store Tstade to a QUndoStack and turns the operations on it into signals for the
 * windows. Reads go through Lit, which runs LitPage and then Montre; a Generation changed by the
 * read clears the history. Edits go through Change or Saisit: an Enregistrement opened on the
 * store before the edit gives, through Termine, the Changement of a TChangement pushed on the
 * stack, and undo and redo come back through ApresHistorique. The modified state is the stack's
 * clean state, which a successful Sauve sets and ModifieChange reports.
 */
#include "document/Document.h"

#include "boxes/Boites.h"
#include "document/Changement.h"
#include "store/Chemins.h"
#include "store/Lecteur.h"
#include "store/Messages.h"

#include <QUndoStack>

using namespace tessaline;

TDocument::TDocument(Tstade& stade, QObject* parent) : QObject(parent), m_stade(stade)
{
    m_historique = new QUndoStack(this);
    // The stack reports whether it is clean, and the modified state is the opposite.
    connect(m_historique, &QUndoStack::cleanChanged, this, [this](bool propre) { emit ModifieChange(!propre); });
}

TDocument::~TDocument()
{
    // The history goes first, while the document it speaks to is whole.
    m_historique->disconnect(this);
    // The connection is cut first, so no signal from the stack reaches this object while the stack
    // is deleted.
    delete m_historique;
}

bool TDocument::Modifie() const
{
    return !m_historique->isClean();
}

const std::string& TDocument::Fichier() const
{
    // A Save as stays in force, even after it failed, until Ouvre clears SauveSous, so this keeps
    // naming the new file.
    return m_stade.SauveSous ? m_stade.FichierSauveSous : m_stade.FichierSource;
}

std::string TDocument::Compteur() const
{
    // For example, card 3 of 12 reads "3/12".
    return std::to_string(m_stade.FicheCourante) + "/" + std::to_string(m_stade.NbFiches);
}

void TDocument::LitAuDemarrage()
{
    m_stade.RepertoireAppli = RepertoireCourant();
    m_stade.BoiteOutilsOuverte = false;
    m_stade.SauveSous = false;
    m_stade.ChaineCherchee.clear();
    for (Champ c : TousLesChamps) {
        // Both slot 0, the clipboard, and slot 1, the first card, start empty.
        Texte(m_stade.Fiches[0], c).clear();
        Texte(m_stade.Fiches[1], c).clear();
    }
    Lit(true);
    emit FichierChange();
}

void TDocument::Lit(bool reset)
{
    // A Generation changed by the read tells Montre that a new page was read, and its history
    // starts over.
    const auto generation = m_stade.Generation;
    const Lecture lecture = LitPage(m_stade, reset);
    Montre(lecture, reset, m_stade.Generation != generation);
}

void TDocument::Ouvre(const std::string& chemin)
{
    m_stade.FichierSource = chemin;
    m_stade.SauveSous = false; // later saves write into the page opened
    Lit(true);
    emit FichierChange();
}

void TDocument::Montre(const Lecture& lecture, bool reset, bool nouvelle)
{
    if (nouvelle)
        m_historique->clear();
    MetAJourRubriques();
    emit RubriquesChangees();
    if (!lecture.Lue)
        emit Illisible();
    emit FicheChangee();
    // When lecture.Garde is set, PageOuverte is not sent and the read's alerts are not told.
    if (lecture.Garde)
        return;
    if (reset)
        emit PageOuverte();
    for (const Signalement& s : lecture.Alertes)
        Signale(s);
}

void TDocument::Signale(const Signalement& signalement)
{
    if (signalement.Alerte == InterfaceEditeur::Alerte::VersionNonGardee) {
        // Told once: every later save would say the same.
        if (m_versionSignalee)
            return;
        m_versionSignalee = true;
    }
    emit Alerte(signalement.Alerte, signalement.Chemin);
}

Sauvegarde TDocument::Sauve()
{
    // The hourglass shows for the whole save, until the function returns.
    const boites::Sablier sablier;
    Sauvegarde etat = Sauvegarde::Abandonnee;
    const AvantSauvegarde avant = PrepareSauvegarde(m_stade);
    // The question names the file its "Oui" writes: under Save as, the new one.
    if (!avant.Question() || (ConfirmeRemplacement && ConfirmeRemplacement(avant.Cible))) {
        // This is reached when no question is needed or when the question was answered yes.
        // Without a ConfirmeRemplacement nothing is written and the result stays Abandonnee.
        const Sauvee sauvee = tessaline::Sauve(m_stade, avant);
        for (const Signalement& s : sauvee.Alertes)
            Signale(s);
        etat = sauvee.Etat;
        if (etat == Sauvegarde::Faite) {
            // The page read back after a successful save is shown without a reset and without
            // clearing the history, and that point becomes the saved one.
            Montre(sauvee.Relue, false, false);
            m_historique->setClean();
        }
    }
    // Also after a failure: a Save as that failed is where the next save goes.
    emit FichierChange();
    return etat;
}

Sauvegarde TDocument::SauveSous(const std::string& chemin)
{
    m_stade.FichierSauveSous = chemin;
    m_stade.SauveSous = true;
    return Sauve();
}

void TDocument::MetAJourRubriques()
{
    m_rubriques = RubriquesDe(m_stade);
}

Effet TDocument::Change(const char* libelle, Portee portee, const std::function<Effet()>& operation)
{
    // The recording starts before the operation so that it sees the store as it was; Termine then
    // takes what the operation changed.
    Enregistrement enregistrement(m_stade, portee);
    const Effet effet = operation();
    if (effet.Modifie)
        m_historique->push(new TChangement(*this, QString::fromUtf8(libelle), enregistrement.Termine(m_stade)));
    Applique(effet);
    return effet;
}

Effet TDocument::Change(GenreChangement genre, const std::function<Effet()>& operation)
{
    // Saisie and Insertion both keep the insertion label.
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

void TDocument::Applique(const Effet& effet)
{
    if (effet.Message)
        emit Message(QString::fromUtf8(effet.Message));
    if (effet.Modifie) {
        // The cards changed: the list names the categories they hold now.
        const std::vector<std::string> avant = m_rubriques;
        MetAJourRubriques();
        // The list is sent again only when its entries really changed.
        if (m_rubriques != avant)
            emit RubriquesChangees();
    }
    if (effet.Affiche)
        emit FicheChangee();
}

void TDocument::Saisit(Champ champ, const std::string& octets, int saisie)
{
    // The page could not be read at start and the empty slot 0 is shown:
    // what is typed goes into the store's one card, not the clipboard.
    if (m_stade.FicheCourante == 0)
        m_stade.FicheCourante = 1;
    Tfiches& fiche = m_stade.Courante();
    // Text equal to the field's text makes no step.
    if (Texte(fiche, champ) == octets)
        return;
    Enregistrement enregistrement(m_stade, PorteeDe(m_stade, GenreChangement::Saisie));
    Texte(fiche, champ) = octets;
    Modif(fiche, champ) = true;
    const std::string libelle
        = messages::Complete(messages::ChangementSaisie, {messages::NomsChamps[static_cast<int>(champ)]});
    // The run number and the field go with the step, so the keystrokes of one run in one field
    // become a single undo step.
    m_historique->push(
        new TChangement(*this, QString::fromStdString(libelle), enregistrement.Termine(m_stade), saisie, champ));
}

void TDocument::Va(int fiche)
{
    m_stade.FicheCourante = fiche;
    emit FicheChangee();
}

void TDocument::Cherche()
{
    // Highlights are cleared first, so a failed search leaves no field lit.
    emit Surligne(0);
    const Recherche resultat = ChercheFiche(m_stade);
    if (!resultat.Trouvee) {
        emit Message(QString::fromUtf8(messages::ChaineInexistante));
        return;
    }
    emit Surligne(resultat.Champs);
    emit FicheChangee();
}

void TDocument::Restaure(const std::vector<Tfiches>& cartes, const std::string& quand)
{
    const std::string message = messages::Complete(messages::VersionRestauree, {quand});
    // The range covers every card, so the restore is one step. The lambda uses message by
    // reference, which works because Change runs it before returning.
    Change(messages::ChangementRestauration, ToutesLesFiches(m_stade),
           [&]() { return RestaureVersion(m_stade, cartes, message.c_str()); });
}

void TDocument::ApresHistorique(bool exact)
{
    // A change replayed over ties made since (a save in between) leaves the
    // store unlike any page written: no state of the history is saved any more.
    if (!exact)
        m_historique->resetClean();
    // After an undo or a redo the categories are sent again without comparing them, the highlights
    // are cleared and the card is shown.
    MetAJourRubriques();
    emit RubriquesChangees();
    emit Surligne(0);
    emit FicheChangee();
}
