#include "store/Lecteur.h"

#include "store/Fichiers.h"
#include "store/Repere.h"

#include <set>
#include <string_view>

namespace tessaline {
namespace {

class Lecture {
public:
    Lecture(Tstade& stade, InterfaceEditeur& editeur, std::string_view page)
        : m_stade(stade)
        , m_editeur(editeur)
        , m_page(page)
    {
    }

    void Lit()
    {
        if (!m_page.empty())
            LitRepere(); // the page head
        while (m_lettre != 0 && m_lettre != 'z') {
            if (m_lettre == '.')
                LitRepere();
            else if (m_lettre == 'r')
                NouvelleFiche();
            else
                LitChamp();
        }
    }

    std::int32_t NombreLu() const { return m_i; }
    std::int32_t NonCharges() const { return m_nonCharges; }

private:
    // Reads on to the next marker; the value is what came before it. Without a
    // marker up to the end of the page the value keeps every byte and there is
    // no letter left to act on.
    std::string_view LitRepere()
    {
        const std::size_t repere = ProchainRepere(m_page, m_pos);
        if (repere == std::string_view::npos) {
            const auto valeur = m_page.substr(m_pos);
            m_pos = m_page.size();
            m_lettre = 0;
            return valeur;
        }
        const auto valeur = m_page.substr(m_pos, repere - m_pos);
        m_lettre = m_page[repere + 2];
        m_pos = repere + 4;
        return valeur;
    }

    void NouvelleFiche()
    {
        if (m_i == CapaciteFiches) {
            CompteNonCharges();
            return;
        }
        ++m_i;
        m_stade.FicheLue[static_cast<std::size_t>(m_i)] = true;
        Tfiches& fiche = m_stade.Fiches[static_cast<std::size_t>(m_i)];
        fiche.Numero = m_i;
        fiche.TeteRubrique = false;
        fiche.Rubrique.clear();
        fiche.Intitule = "Aucun";
        for (Champ c : {Champ::Adresse, Champ::Description, Champ::Telephone, Champ::Fax, Champ::Email, Champ::SiteWeb})
            Texte(fiche, c).clear();
        const auto tete = LitRepere();
        if (!tete.empty()) {
            fiche.Rubrique = tete;
            fiche.TeteRubrique = true;
            m_editeur.AjouteRubrique(fiche.Rubrique);
        } else if (m_i == 1) {
            fiche.Rubrique = "VIDE";
            fiche.TeteRubrique = true;
            m_editeur.AjouteRubrique(fiche.Rubrique);
        } else {
            fiche.Rubrique = m_stade.Fiches[static_cast<std::size_t>(m_i - 1)].Rubrique;
        }
    }

    void LitChamp()
    {
        const Champ champ = ChampDuRepere(m_lettre);
        const auto valeur = LitRepere();
        // A field before the first card belongs to no card: it stays in the page
        // and never reaches the clipboard in slot 0.
        if (m_i > 0)
            Texte(m_stade.Fiches[static_cast<std::size_t>(m_i)], champ) = valeur;
    }

    // The store is full: the remaining cards stay on the page, only counted.
    void CompteNonCharges()
    {
        m_nonCharges = 1;
        for (std::size_t r = ProchainRepere(m_page, m_pos); r != std::string_view::npos;
             r = ProchainRepere(m_page, r + 4)) {
            if (m_page[r + 2] == 'z')
                break;
            if (m_page[r + 2] == 'r')
                ++m_nonCharges;
        }
        m_lettre = 0;
        m_pos = m_page.size();
    }

    Tstade& m_stade;
    InterfaceEditeur& m_editeur;
    std::string_view m_page;
    std::size_t m_pos = 0;
    char m_lettre = 0;
    std::int32_t m_i = 0;
    std::int32_t m_nonCharges = 0;
};

// After a failed read the previous cards stay: list their categories again so
// that every card's category can be shown.
void RelisteRubriques(Tstade& stade, InterfaceEditeur& editeur)
{
    std::set<std::string> vues;
    for (std::int32_t k = 1; k <= stade.NbFiches; ++k) {
        const std::string& rubrique = stade.Fiches[static_cast<std::size_t>(k)].Rubrique;
        if (!rubrique.empty() && vues.insert(rubrique).second)
            editeur.AjouteRubrique(rubrique);
    }
}

// Reads the page when there is one (`page` null: the file could not be read),
// then does what every read ends with.
void Lit(Tstade& stade, InterfaceEditeur& editeur, std::string* page, bool reset)
{
    // After a failed read the previous cards stay, with their flags and the
    // save indicator: nothing typed is dropped because another page could not
    // be read, and the twins follow the card shown.
    const bool garde = !page && stade.NbFiches > 0;
    editeur.VideRubriques();
    stade.FichesNonChargees = 0;
    if (page) {
        ++stade.Generation;
        stade.EncodagePage = EncodageDeLaPage(*page);
        Lecture lecture(stade, editeur, *page);
        lecture.Lit();
        stade.NbFiches = lecture.NombreLu();
        stade.FichesNonChargees = lecture.NonCharges();
        stade.PageLue = std::move(*page);
        if (reset)
            stade.FicheCourante = 1;
    } else {
        editeur.Bip();
        RelisteRubriques(stade, editeur);
    }

    if (stade.NbFiches == 0) {
        // One empty card, tied to no page position: an empty directory stays empty.
        stade.NbFiches = 1;
        stade.Fiches[1].Numero = 0;
        for (Champ c : TousLesChamps)
            Texte(stade.Fiches[1], c).clear();
    }

    // A page read back can hold fewer cards than the store did: the current
    // card stays within the cards held.
    if (page && (stade.FicheCourante < 1 || stade.FicheCourante > stade.NbFiches))
        stade.FicheCourante = stade.FicheCourante < 1 ? 1 : stade.NbFiches;

    editeur.AfficheFiche();
    if (garde)
        return;
    for (std::int32_t k = 1; k <= stade.NbFiches; ++k) {
        Tfiches& fiche = stade.Fiches[static_cast<std::size_t>(k)];
        for (Champ c : TousLesChamps)
            Modif(fiche, c) = false;
        fiche.ModifSeparation = false;
    }
    if (reset) {
        editeur.PlaceDebut(DebutCouvre);
        editeur.PlaceFin(stade.NbFiches > 1 ? JumeauAbsent : FinCouvre);
    }
    editeur.PlaceEnregistre(EnregistreCouvre);
    if (stade.FichesNonChargees > 0)
        editeur.Signale(InterfaceEditeur::Alerte::FichesNonChargees, stade.FichierSource);
    // Told when the page is opened, not again when a save reads it back.
    if (page && reset && stade.EncodagePage.Pourquoi == EncodageLu::Raison::Inconnu)
        editeur.Signale(InterfaceEditeur::Alerte::EncodageInconnu, stade.FichierSource);
}

} // namespace

void LitFichier(Tstade& stade, InterfaceEditeur& editeur, bool reset)
{
    LitFichier(stade, editeur, reset, std::string());
}

void LitFichier(Tstade& stade, InterfaceEditeur& editeur, bool reset, std::string tampon)
{
    Lit(stade, editeur, LitTout(stade.FichierSource, tampon) ? &tampon : nullptr, reset);
}

void LitOctets(Tstade& stade, InterfaceEditeur& editeur, std::string page, bool reset)
{
    Lit(stade, editeur, &page, reset);
}

void LectureRetenue::Rejoue(InterfaceEditeur& editeur) const
{
    editeur.VideRubriques();
    for (const std::string& rubrique : m_rubriques)
        editeur.AjouteRubrique(rubrique);
    editeur.AfficheFiche();
    editeur.PlaceDebut(m_debut);
    editeur.PlaceFin(m_fin);
    editeur.PlaceEnregistre(m_enregistre);
}

} // namespace tessaline
