#include "store/Lecteur.h"

#include "store/Fichiers.h"
#include "store/Operations.h"
#include "store/Repere.h"

#include <string_view>

namespace tessaline {
namespace {

class Lecteur {
public:
    Lecteur(Tstade& stade, std::string_view page) : m_stade(stade), m_page(page) { }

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
        } else if (m_i == 1) {
            fiche.Rubrique = "VIDE";
            fiche.TeteRubrique = true;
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
    std::string_view m_page;
    std::size_t m_pos = 0;
    char m_lettre = 0;
    std::int32_t m_i = 0;
    std::int32_t m_nonCharges = 0;
};

// Reads the page when there is one (`page` null: the file could not be read),
// then does what every read ends with.
Lecture Lit(Tstade& stade, std::string* page, bool reset)
{
    Lecture lue;
    lue.Lue = page != nullptr;
    lue.Garde = !page && stade.NbFiches > 0;
    stade.FichesNonChargees = 0;
    if (page) {
        ++stade.Generation;
        stade.EncodagePage = EncodageDeLaPage(*page);
        Lecteur lecteur(stade, *page);
        lecteur.Lit();
        stade.NbFiches = lecteur.NombreLu();
        stade.FichesNonChargees = lecteur.NonCharges();
        stade.PageLue = std::move(*page);
        if (reset)
            stade.FicheCourante = 1;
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

    if (lue.Garde)
        return lue;
    for (std::int32_t k = 1; k <= stade.NbFiches; ++k) {
        Tfiches& fiche = stade.Fiches[static_cast<std::size_t>(k)];
        for (Champ c : TousLesChamps)
            Modif(fiche, c) = false;
        fiche.ModifSeparation = false;
    }
    if (stade.FichesNonChargees > 0)
        lue.Alertes.push_back({InterfaceEditeur::Alerte::FichesNonChargees, stade.FichierSource});
    // Told when the page is opened, not again when a save reads it back.
    if (page && reset && stade.EncodagePage.Pourquoi == EncodageLu::Raison::Inconnu)
        lue.Alertes.push_back({InterfaceEditeur::Alerte::EncodageInconnu, stade.FichierSource});
    return lue;
}

} // namespace

Lecture LitPage(Tstade& stade, bool reset)
{
    return LitPage(stade, reset, std::string());
}

Lecture LitPage(Tstade& stade, bool reset, std::string tampon)
{
    return Lit(stade, LitTout(stade.FichierSource, tampon) ? &tampon : nullptr, reset);
}

Lecture LitOctetsPage(Tstade& stade, std::string page, bool reset)
{
    return Lit(stade, &page, reset);
}

void Raconte(const Tstade& stade, const Lecture& lecture, InterfaceEditeur& editeur, bool reset)
{
    editeur.VideRubriques();
    for (const std::string& rubrique : RubriquesDe(stade))
        editeur.AjouteRubrique(rubrique);
    if (!lecture.Lue)
        editeur.Bip();
    editeur.AfficheFiche();
    if (lecture.Garde)
        return;
    if (reset) {
        editeur.PlaceDebut(DebutCouvre);
        editeur.PlaceFin(stade.NbFiches > 1 ? JumeauAbsent : FinCouvre);
    }
    editeur.PlaceEnregistre(EnregistreCouvre);
    for (const Signalement& s : lecture.Alertes)
        editeur.Signale(s.Alerte, s.Chemin);
}

void LitFichier(Tstade& stade, InterfaceEditeur& editeur, bool reset)
{
    Raconte(stade, LitPage(stade, reset), editeur, reset);
}

void LitFichier(Tstade& stade, InterfaceEditeur& editeur, bool reset, std::string tampon)
{
    Raconte(stade, LitPage(stade, reset, std::move(tampon)), editeur, reset);
}

void LitOctets(Tstade& stade, InterfaceEditeur& editeur, std::string page, bool reset)
{
    Raconte(stade, LitOctetsPage(stade, std::move(page), reset), editeur, reset);
}

} // namespace tessaline
