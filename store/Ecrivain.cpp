#include "store/Ecrivain.h"

#include "store/Chemins.h"
#include "store/Fichiers.h"
#include "store/Lecteur.h"
#include "store/Repere.h"
#include "store/Versions.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

namespace tessaline {
namespace {

constexpr std::string_view RepereFin = "<!.>";

std::size_t PositionBR(std::string_view texte)
{
    const auto it
        = std::search(texte.begin(), texte.end(), std::string_view("<BR>").begin(), std::string_view("<BR>").end(),
                      [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
    return it == texte.end() ? std::string_view::npos : static_cast<std::size_t>(it - texte.begin());
}

// The line end a text finishes with: CR LF, LF or nothing.
std::size_t LongueurFinDeLigne(std::string_view texte)
{
    if (texte.size() >= 2 && texte.substr(texte.size() - 2) == "\r\n")
        return 2;
    if (!texte.empty() && texte.back() == '\n')
        return 1;
    return 0;
}

bool EstAdresseComplete(const std::string& valeur)
{
    if (valeur.size() < 4)
        return false;
    std::string debut = valeur.substr(0, 4);
    for (char& c : debut)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return debut == "HTTP";
}

std::string LigneEmail(const std::string& email)
{
    if (email.empty())
        return "<!e><!.>";
    return "<A HREF=\"mailto:" + email + "\"><!e>" + email + "<!.></A><BR>";
}

std::string LigneSiteWeb(const std::string& site)
{
    if (site.empty())
        return "<!s><!.>";
    const std::string lien = EstAdresseComplete(site) ? site : site + ".htm";
    return "<A HREF=\"" + lien + "\"><!s>" + site + "<!.></A>";
}

class Marcheur {
public:
    Marcheur(const Tstade& stade, std::string_view page)
        : m_stade(stade)
        , m_page(page)
        , m_remplacee(static_cast<std::size_t>(CapaciteFiches) + 1, false)
    {
        const std::size_t lf = page.find('\n');
        if (lf != std::string_view::npos && (lf == 0 || page[lf - 1] != '\r'))
            m_nl = "\n";
        m_sortie.reserve(page.size() + 4096);
    }

    std::string Construit()
    {
        CopieJusquAuRepere();
        while (m_lettre != 0 && m_lettre != 'z')
            Passe();
        for (std::int32_t k = m_i + 1; k <= m_stade.NbFiches; ++k)
            if (!RepertoireVide())
                m_sortie += CarteCanonique(k);
        m_sortie += "<!z>";
        m_sortie.append(m_page.substr(m_pos));
        return std::move(m_sortie);
    }

private:
    const Tfiches& Fiche(std::int32_t k) const { return m_stade.Fiches[static_cast<std::size_t>(k)]; }

    // Page card p still has its card in the store. Cards before the first
    // heading and past the capacity were never loaded: they stay as they are.
    bool Survit(std::int32_t p) const
    {
        if (p <= 0 || p > CapaciteFiches)
            return true;
        return m_stade.FicheLue[static_cast<std::size_t>(p)] && !m_remplacee[static_cast<std::size_t>(p)];
    }

    // The store's only card, untied and empty: an empty directory stays empty.
    bool RepertoireVide() const
    {
        if (m_stade.NbFiches != 1 || Fiche(1).Numero != 0)
            return false;
        return std::all_of(TousLesChamps.begin(), TousLesChamps.end(),
                           [&](Champ c) { return Texte(Fiche(1), c).empty(); });
    }

    // The heading text a card is written with: empty when it continues the
    // category of the card before, and for "VIDE" on the first card.
    std::string Tete(std::int32_t k) const
    {
        const Tfiches& f = Fiche(k);
        if (k == 1)
            return f.Rubrique == "VIDE" ? std::string() : f.Rubrique;
        return f.Rubrique == Fiche(k - 1).Rubrique ? std::string() : f.Rubrique;
    }

    std::string CarteCanonique(std::int32_t k) const
    {
        const Tfiches& f = Fiche(k);
        const std::string tete = Tete(k);
        std::string carte;
        if (!tete.empty())
            carte.append(PrefixeRubrique)
                .append("<!r>")
                .append(tete)
                .append(SuffixeRubrique)
                .append(m_nl)
                .append(LigneSeparation)
                .append(m_nl);
        else
            carte.append("<!r><!.>").append(m_nl);
        const std::pair<const char*, const std::string*> simples[] = {{"<!i>", &f.Intitule},
                                                                      {"<!a>", &f.Adresse},
                                                                      {"<!d>", &f.Description},
                                                                      {"<!t>", &f.Telephone},
                                                                      {"<!f>", &f.Fax}};
        for (const auto& [repere, valeur] : simples) {
            carte.append(repere).append(*valeur).append(RepereFin);
            if (!valeur->empty())
                carte.append("<BR>");
            carte.append(m_nl);
        }
        carte.append(LigneEmail(f.Email)).append(m_nl);
        carte.append(LigneSiteWeb(f.SiteWeb)).append(m_nl);
        carte.append(LigneSeparation).append(m_nl).append(m_nl);
        return carte;
    }

    // --- walking the page ---------------------------------------------------

    // `accessible`: the bytes copied lie between values, where the separators
    // stand, and their card is to be made accessible.
    void Avance(bool copie, bool accessible = false)
    {
        const std::size_t repere = ProchainRepere(m_page, m_pos);
        const std::size_t fin = repere == std::string_view::npos ? m_page.size() : repere + 4;
        if (copie && accessible)
            m_sortie += SeparationsAccessibles(m_page.substr(m_pos, fin - m_pos));
        else if (copie)
            m_sortie.append(m_page.substr(m_pos, fin - m_pos));
        m_lettre = repere == std::string_view::npos ? 0 : m_page[repere + 2];
        m_pos = fin;
    }
    // Copies up to and including the next marker; a card's "<!r>" and the
    // directory's "<!z>" are taken back at once, they are written anew.
    void CopieJusquAuRepere(bool accessible = false)
    {
        Avance(true, accessible);
        if (m_lettre == 'r' || m_lettre == 'z')
            m_sortie.resize(m_sortie.size() - 4);
    }
    void SauteJusquAuRepere() { Avance(false); }
    // Drops an old heading text and its "<!.>". A heading without its "<!.>"
    // ends at the next marker: a field's marker is then kept for its field.
    void SauteTete()
    {
        Avance(false);
        if (m_lettre != 0 && m_lettre != '.' && m_lettre != 'r' && m_lettre != 'z')
            m_sortie.append(m_page.substr(m_pos - 4, 4));
    }

    // Takes back what the new page holds since its last line end, but never a
    // marker: a field or a heading that stands earlier on that line (hand-written
    // pages put several on one line) stays with its value.
    std::string ReprendLigne()
    {
        const std::size_t lf = m_sortie.rfind('\n');
        std::size_t debut = lf == std::string::npos ? 0 : lf + 1;
        for (std::size_t r = ProchainRepere(m_sortie, debut); r != std::string::npos;
             r = ProchainRepere(m_sortie, r + 4))
            debut = r + 4;
        std::string ligne = m_sortie.substr(debut);
        m_sortie.resize(debut);
        return ligne;
    }

    // Skips an old value up to its "<!.>", however many lines it spans, and
    // returns the rest of the line that holds it, line end included, or up to
    // the next marker when one stands on that line. A value without its "<!.>"
    // ends just before the next marker.
    std::string_view SauteValeur(bool& fermee)
    {
        const std::size_t repere = ProchainRepere(m_page, m_pos);
        if (repere == std::string_view::npos) {
            m_pos = m_page.size();
            fermee = true;
            return {};
        }
        if (m_page[repere + 2] != '.') {
            m_pos = repere;
            fermee = false;
            return {};
        }
        fermee = true;
        const std::size_t debut = repere + 4;
        const std::size_t lf = m_page.find('\n', debut);
        const std::size_t finLigne = lf == std::string_view::npos ? m_page.size() : lf + 1;
        m_pos = std::min(finLigne, ProchainRepere(m_page.substr(0, finLigne), debut));
        return m_page.substr(debut, m_pos - debut);
    }

    void Passe()
    {
        switch (m_lettre) {
        case '.':
            if (Survit(m_p)) {
                CopieJusquAuRepere(Accessible());
            } else {
                ReprendLigne();
                SauteJusquAuRepere();
            }
            return;
        case 'r':
            ++m_p;
            if (Survit(m_p))
                EtapeRubrique();
            else
                SauteJusquAuRepere();
            return;
        default: Champ_();
        }
    }

    void Champ_()
    {
        if (!Survit(m_p)) {
            SauteJusquAuRepere();
            return;
        }
        const Champ champ = ChampDuRepere(m_lettre);
        if (!m_lie || !Modif(Fiche(m_i), champ)) {
            CopieJusquAuRepere();
            return;
        }
        const std::string& valeur = Texte(Fiche(m_i), champ);
        bool fermee = true;
        if (champ == Champ::Email || champ == Champ::SiteWeb) {
            // These lines are replaced whole, the link around the value included,
            // and end with a line end when another marker follows.
            if (m_sortie.size() >= 4 && EstRepere(m_sortie, m_sortie.size() - 4))
                m_sortie.resize(m_sortie.size() - 4);
            ReprendLigne();
            const std::string_view reste = SauteValeur(fermee);
            const std::size_t finDeLigne = LongueurFinDeLigne(reste);
            const std::string_view fin = finDeLigne > 0 ? reste.substr(reste.size() - finDeLigne)
                : m_pos < m_page.size()                 ? std::string_view(m_nl)
                                                        : std::string_view();
            m_sortie += champ == Champ::Email ? LigneEmail(valeur) : LigneSiteWeb(valeur);
            m_sortie.append(fin);
        } else {
            std::string fin(RepereFin);
            const std::string_view reste = SauteValeur(fermee);
            fin.append(fermee ? (Accessible() ? SeparationsAccessibles(reste) : std::string(reste)) : m_nl);
            if (valeur.empty())
                RetireBR(fin);
            else
                AjouteBR(fin);
            m_sortie.append(valeur).append(fin);
        }
        m_lettre = '.';
    }

    // "<BR>" goes before the line end the page uses.
    static void AjouteBR(std::string& fin)
    {
        if (PositionBR(fin) != std::string::npos)
            return;
        fin.insert(fin.size() - LongueurFinDeLigne(fin), "<BR>");
    }

    static void RetireBR(std::string& fin)
    {
        const std::size_t br = PositionBR(fin);
        if (br != std::string::npos)
            fin.erase(br, 4);
    }

    // Whether every field edited on card k has its marker on page card p, so
    // that the edit can be made in place.
    bool ChampsPresents(const Tfiches& f) const
    {
        unsigned presents = 0;
        for (std::size_t r = ProchainRepere(m_page, m_pos); r != std::string_view::npos;
             r = ProchainRepere(m_page, r + 4)) {
            const char lettre = m_page[r + 2];
            if (lettre == 'r' || lettre == 'z')
                break;
            if (lettre != '.')
                presents |= 1u << static_cast<int>(ChampDuRepere(lettre));
        }
        for (Champ c : TousLesChamps)
            if (c != Champ::Rubrique && Modif(f, c) && !(presents & (1u << static_cast<int>(c))))
                return false;
        return true;
    }

    static bool ChampModifie(const Tfiches& f)
    {
        return std::any_of(TousLesChamps.begin() + 1, TousLesChamps.end(), [&](Champ c) { return Modif(f, c); });
    }

    void EcritInseree(std::int32_t k)
    {
        const std::string ligne = ReprendLigne();
        m_sortie += CarteCanonique(k);
        m_sortie += ligne;
    }

    void EtapeRubrique()
    {
        ++m_i;
        while (m_i <= m_stade.NbFiches && Fiche(m_i).Numero == 0) {
            EcritInseree(m_i);
            ++m_i;
        }
        m_lie = m_p >= 1 && m_p <= CapaciteFiches && m_i <= m_stade.NbFiches;
        if (!m_lie) {
            // A card the store does not hold (past the capacity): kept as it is.
            m_sortie += "<!r>";
            CopieJusquAuRepere();
            return;
        }
        const Tfiches& fiche = Fiche(m_i);
        if (ChampModifie(fiche) && !ChampsPresents(fiche)) {
            // An edited field has no place on this page card: the card is
            // written whole in its place, so that no edit is lost.
            EcritInseree(m_i);
            m_remplacee[static_cast<std::size_t>(m_p)] = true;
            SauteJusquAuRepere();
            return;
        }

        // Where neither this card's category nor its neighbours changed, the
        // heading stays exactly as the page has it.
        const bool voisinageIntact = !fiche.ModifRubrique
            && (m_i == 1
                    ? m_p == 1
                    : m_p > 1 && Fiche(m_i - 1).Numero == m_p - 1 && Survit(m_p - 1) && !Fiche(m_i - 1).ModifRubrique);
        if (voisinageIntact) {
            m_sortie += "<!r>";
            CopieJusquAuRepere();
            return;
        }

        const std::string tete = Tete(m_i);
        if (fiche.TeteRubrique && !tete.empty()) {
            if (m_p > 1 && !Survit(m_p - 1))
                m_sortie += PrefixeRubrique; // the heading's prefix went out with the card before
            m_sortie += "<!r>";
            const std::size_t repere = ProchainRepere(m_page, m_pos);
            const bool teteVide = repere == m_pos;
            if (fiche.ModifRubrique || teteVide) {
                m_sortie.append(fiche.Rubrique).append(RepereFin);
                SauteTete();
            } else {
                CopieJusquAuRepere();
            }
        } else if (!fiche.TeteRubrique && tete.empty()) {
            m_sortie += "<!r>";
            CopieJusquAuRepere();
        } else if (fiche.TeteRubrique) {
            // The card now continues the category of the card before: its
            // heading line and the separator under it give way to "<!r><!.>".
            ReprendLigne();
            m_sortie.append("<!r><!.>").append(m_nl);
            bool fermee = true;
            SauteValeur(fermee);
            if (fermee && EstLigneSeparation())
                SauteLigne();
            CopieJusquAuRepere(Accessible());
        } else {
            m_sortie.append(PrefixeRubrique).append("<!r>").append(fiche.Rubrique).append(SuffixeRubrique);
            m_sortie.append(LigneSeparation).append(m_nl);
            SauteTete();
        }
    }

    bool EstLigneSeparation() const
    {
        const std::string_view reste = m_page.substr(m_pos);
        const std::size_t lf = reste.find('\n');
        std::string_view ligne = reste.substr(0, lf);
        if (lf != std::string_view::npos && !ligne.empty() && ligne.back() == '\r')
            ligne.remove_suffix(1);
        return EstSeparation(ligne);
    }

    // The card tied to the page card walked is to have its separators made accessible.
    bool Accessible() const { return m_lie && Fiche(m_i).ModifSeparation; }

    void SauteLigne()
    {
        const std::size_t lf = m_page.find('\n', m_pos);
        m_pos = lf == std::string_view::npos ? m_page.size() : lf + 1;
    }

    const Tstade& m_stade;
    std::string_view m_page;
    std::string m_sortie;
    std::size_t m_pos = 0;
    char m_lettre = 0;
    std::int32_t m_p = 0; // page cards met so far
    std::int32_t m_i = 0; // store slot dealt with last
    bool m_lie = false; // page card p has its card in slot i
    std::vector<bool> m_remplacee;
    std::string m_nl = "\r\n";
};

} // namespace

bool EstSeparation(std::string_view ligne)
{
    return ligne == LigneSeparation || ligne == LigneSeparationSansAlt;
}

std::string SeparationsAccessibles(std::string_view texte)
{
    std::string r;
    r.reserve(texte.size());
    for (std::size_t debut = 0;;) {
        const std::size_t trouvee = texte.find(LigneSeparationSansAlt, debut);
        r.append(texte.substr(debut, trouvee - debut));
        if (trouvee == std::string_view::npos)
            return r;
        r.append(LigneSeparation);
        debut = trouvee + LigneSeparationSansAlt.size();
    }
}

bool SeparationsSansAlt(std::string_view page)
{
    bool repertoire = false;
    for (std::size_t r = ProchainRepere(page, 0); r != std::string_view::npos;) {
        const char lettre = page[r + 2];
        if (lettre == 'z')
            return false;
        repertoire = repertoire || lettre == 'r';
        const std::size_t suivant = ProchainRepere(page, r + 4);
        if (repertoire && lettre == '.') {
            const std::size_t fin = suivant == std::string_view::npos ? page.size() : suivant;
            if (page.substr(r + 4, fin - r - 4).find(LigneSeparationSansAlt) != std::string_view::npos)
                return true;
        }
        r = suivant;
    }
    return false;
}

std::string ConstruitPage(const Tstade& stade, std::string_view page)
{
    return Marcheur(stade, page).Construit();
}

std::string PageSuivante(const Tstade& stade)
{
    return ConstruitPage(stade, stade.PageLue);
}

std::string CheminTemporaire(const Tstade& stade)
{
    if (stade.RepertoireAppli.empty())
        return "temp.htm";
    return stade.RepertoireAppli + "\\temp.htm";
}

AvantSauvegarde PrepareSauvegarde(const Tstade& stade)
{
    AvantSauvegarde avant;
    avant.Cible = stade.SauveSous ? stade.FichierSauveSous : stade.FichierSource;
    avant.Lisible = MemesOctets(stade.FichierSource, stade.PageLue, avant.Identique);
    return avant;
}

Sauvee Sauve(Tstade& stade, const AvantSauvegarde& avant)
{
    Sauvee sauvee;
    const auto echec = [&sauvee](InterfaceEditeur::Alerte alerte, const std::string& chemin) {
        sauvee.Alertes.push_back({alerte, chemin});
        sauvee.Etat = Sauvegarde::Echec;
        return sauvee;
    };
    // The page walked is always the page as read: the bookkeeping describes
    // those bytes, and walking others would tie cards to the wrong places.
    // The page on disk is only checked against it.
    std::string_view page = stade.PageLue;
    const std::string& cible = avant.Cible;
    if (!avant.Lisible) {
        // Save as can still keep every edit: the cards go whole into the new file.
        if (!stade.SauveSous)
            return echec(InterfaceEditeur::Alerte::NePeutOuvrir, stade.FichierSource);
        page = {};
    }

    std::string nouvelle = ConstruitPage(stade, page);
    const std::string temporaire = CheminTemporaire(stade);
    // A copy nobody relies on after a power cut: written over the last one in
    // place, which costs next to nothing beside the durable write of the page.
    if (!RemplaceFichier(temporaire, nouvelle, Ecriture::EnPlace))
        return echec(InterfaceEditeur::Alerte::NePeutCreer, temporaire);
    // The page as it stands goes to the previous versions first; a version
    // that cannot be kept does not stop the save.
    // A file there that cannot be read cannot be kept either: the user is told.
    std::string ancienne;
    const bool lue = cible == stade.FichierSource && avant.Lisible && avant.Identique;
    bool gardee = true;
    if (lue || LitTout(cible, ancienne)) {
        gardee = GardeVersion(stade, cible, lue ? std::string_view(stade.PageLue) : std::string_view(ancienne),
                              std::chrono::system_clock::now());
    } else {
        // (A folder there stops the save itself, just below.)
        std::error_code erreur;
        const auto natif = CheminNatif(cible);
        gardee = !std::filesystem::exists(natif, erreur) || std::filesystem::is_directory(natif, erreur);
    }
    if (!gardee)
        sauvee.Alertes.push_back({InterfaceEditeur::Alerte::VersionNonGardee, CheminVersions(stade)});
    if (!RemplaceFichier(cible, nouvelle))
        return echec(InterfaceEditeur::Alerte::NePeutCreer, cible);
    stade.FichierSource = cible;
    stade.SauveSous = false;
    sauvee.Relue = LitPage(stade, false, std::move(nouvelle));
    sauvee.Etat = Sauvegarde::Faite;
    return sauvee;
}

Sauvegarde SauveFichier(Tstade& stade, InterfaceEditeur& editeur)
{
    const AvantSauvegarde avant = PrepareSauvegarde(stade);
    // The question names the file its "Oui" writes: under Save as, the new one.
    if (avant.Question() && !editeur.ConfirmeRemplacement(avant.Cible))
        return Sauvegarde::Abandonnee;
    const Sauvee sauvee = Sauve(stade, avant);
    for (const Signalement& s : sauvee.Alertes)
        editeur.Signale(s.Alerte, s.Chemin);
    if (sauvee.Etat == Sauvegarde::Faite) {
        editeur.PlaceEnregistre(EnregistreCouvre);
        Raconte(stade, sauvee.Relue, editeur, false);
    }
    return sauvee.Etat;
}

} // namespace tessaline
