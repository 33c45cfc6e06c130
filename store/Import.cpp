/*
 * Turns the rows of a CSV reading into cards of the directory. PrepareImport settles each row's
 * bytes in the page's encoding, its category and whether it repeats a card or an earlier row;
 * Repartition and the Decrit functions describe that plan, and Importe puts the kept rows into the
 * store. Rows match on a folded title, else on the digits of a phone number, the first card or row
 * seen with a key being the one reported. A `garder` vector picks rows by index, an empty one
 * keeping all.
 */
#include "store/Import.h"

#include "store/Encodage.h"
#include "store/Messages.h"

#include <algorithm>
#include <map>

namespace tessaline {
namespace {

std::u32string Decode(const Tstade& stade, std::string_view octets)
{
    return DecodeValeur(octets, stade.EncodagePage.Choisi);
}

// A cell's text to the page's bytes, as if typed: a line break of the file
// (CR LF or LF) is one line break of the value.
std::string Encode(const Tstade& stade, std::u32string_view texte)
{
    // Only a CR right before a LF is dropped: "a\r\nb" becomes "a\nb", while a lone CR or LF
    // stays.
    std::u32string t;
    t.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i)
        if (!(texte[i] == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n'))
            t += texte[i];
    return EncodeValeur(t, stade.EncodagePage.Choisi);
}

std::u32string SansBlancsAutour(std::u32string_view t)
{
    // Blanks are space, tab and no-break space; line breaks are kept.
    const auto blanc = [](char32_t u) { return u == ' ' || u == '\t' || u == 0xA0; };
    while (!t.empty() && blanc(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && blanc(t.back()))
        t.remove_suffix(1);
    return std::u32string(t);
}

const Tfiches& Fiche(const Tstade& stade, int i)
{
    return stade.Fiches[static_cast<std::size_t>(i)];
}

// The store's only card, untied and empty: the directory has no card.
bool RepertoireVide(const Tstade& stade)
{
    // A lone untied card with every field empty counts as no card, so the counts and loops here
    // see 0.
    return stade.NbFiches == 1 && Fiche(stade, 1).Numero == 0
        && std::all_of(TousLesChamps.begin(), TousLesChamps.end(),
                       [&](Champ c) { return Texte(Fiche(stade, 1), c).empty(); });
}

int NombreDeFiches(const Tstade& stade)
{
    return RepertoireVide(stade) ? 0 : stade.NbFiches;
}

// The first card (or row) seen with each key.
struct Cles {
    std::map<std::u32string, int> Intitules, Telephones;

    // The title is tried before the phone, so a row whose title and phone match different cards
    // reports the title's card with ParTelephone false. An empty key never matches; `fiches` picks
    // whether the index found goes to Fiche or Ligne.
    Ressemblance Cherche(const std::u32string& intitule, const std::u32string& telephone, bool fiches) const
    {
        Ressemblance r;
        int* cible = fiches ? &r.Fiche : &r.Ligne;
        if (const auto t = Intitules.find(intitule); !intitule.empty() && t != Intitules.end()) {
            *cible = t->second;
        } else if (const auto p = Telephones.find(telephone); !telephone.empty() && p != Telephones.end()) {
            *cible = p->second;
            r.ParTelephone = true;
        }
        return r;
    }
    void Ajoute(const std::u32string& intitule, const std::u32string& telephone, int ou)
    {
        // emplace leaves an existing key alone, so each key keeps the first index added.
        if (!intitule.empty())
            Intitules.emplace(intitule, ou);
        if (!telephone.empty())
            Telephones.emplace(telephone, ou);
    }
};

} // namespace

std::string DecritDoublon(const Tstade& stade, const Ressemblance& r)
{
    const char* meme = r.ParTelephone ? messages::MemeTelephone : messages::MemeIntitule;
    // A card match names the card and its title as the page shows it; a row match names only the
    // file line.
    if (r.Fiche > 0)
        return messages::Complete(
            messages::DoublonFiche,
            {std::to_string(r.Fiche), EnUtf8(Decode(stade, Fiche(stade, r.Fiche).Intitule)), meme});
    return messages::Complete(messages::DoublonLigne, {std::to_string(r.Ligne), meme});
}

std::u32string CleIntitule(std::u32string_view intitule)
{
    // "Aucun" is what the reader gives a card without a title: no title to compare.
    std::u32string cle = Replie(intitule);
    return cle == U"aucun" ? std::u32string() : cle;
}

std::u32string CleTelephone(std::u32string_view telephone)
{
    // Example: "01 23-45.67" gives "01234567"; a value without digits gives an empty key, which
    // matches nothing.
    std::u32string chiffres;
    for (char32_t u : telephone)
        if (u >= '0' && u <= '9')
            chiffres += u;
    return chiffres;
}

PlanImport PrepareImport(const Tstade& stade, const LectureCSV& lecture)
{
    PlanImport plan;
    const int n = NombreDeFiches(stade);
    if (stade.FicheCourante >= 1 && stade.FicheCourante <= stade.NbFiches)
        plan.RubriqueCourante = EnUtf8(Decode(stade, stade.Courante().Rubrique));

    // The directory's categories as they read, each with the bytes its cards hold.
    std::map<std::u32string, std::string> rubriques, nouvelles;
    Cles fiches, lignes;
    for (int i = 1; i <= n; ++i) {
        const Tfiches& f = Fiche(stade, i);
        // Each trimmed category keeps the bytes of the first card showing it, even when later
        // cards spell it with other bytes.
        rubriques.emplace(SansBlancsAutour(Decode(stade, f.Rubrique)), f.Rubrique);
        fiches.Ajoute(CleIntitule(Decode(stade, f.Intitule)), CleTelephone(Decode(stade, f.Telephone)), i);
    }

    for (const LigneCSV& ligne : lecture.Lignes) {
        CarteImportee carte;
        carte.Ligne = ligne.Ligne;
        for (std::size_t k = 0; k < TousLesChamps.size(); ++k) {
            // Texte is the cell as UTF-8 for display; Octets holds the bytes the card will hold.
            carte.Texte[k] = EnUtf8(ligne.Champs[k]);
            carte.Octets[k] = Encode(stade, ligne.Champs[k]);
        }
        // The category as the page will read it, blanks around it left out,
        // those written as references ("&nbsp;", "&#9;") too: it is then
        // the same category however the file spells it.
        const std::string ecrite = Encode(stade, SansBlancsAutour(ligne.Champs[0]));
        // Decoding the encoded cell turns blank references into characters, so the second trim
        // removes blanks the first could not see.
        const std::u32string lue = Decode(stade, ecrite);
        const std::u32string rubrique = SansBlancsAutour(lue);
        carte.Rubrique = EnUtf8(rubrique);
        if (rubrique.empty()) {
            carte.SansRubrique = true;
        } else if (const auto r = rubriques.find(rubrique); r != rubriques.end()) {
            carte.Octets[0] = r->second;
        } else if (const auto v = nouvelles.find(rubrique); v != nouvelles.end()) {
            carte.RubriqueNouvelle = true;
            carte.Octets[0] = v->second;
        } else {
            carte.RubriqueNouvelle = true;
            // Written as typed, unless a blank reference was left out.
            carte.Octets[0] = lue == rubrique ? ecrite : Encode(stade, rubrique);
            nouvelles.emplace(rubrique, carte.Octets[0]);
        }
        const std::u32string intitule = CleIntitule(ligne.Champs[static_cast<std::size_t>(Champ::Intitule)]);
        const std::u32string telephone = CleTelephone(ligne.Champs[static_cast<std::size_t>(Champ::Telephone)]);
        // The directory is searched before earlier rows, and the row's keys are added only after
        // its own search, so a row never matches itself.
        carte.Doublon = fiches.Cherche(intitule, telephone, true);
        if (!carte.Doublon.Existe())
            carte.Doublon = lignes.Cherche(intitule, telephone, false);
        lignes.Ajoute(intitule, telephone, ligne.Ligne);
        plan.Cartes.push_back(std::move(carte));
    }
    return plan;
}

namespace {

bool Gardee(const std::vector<bool>& garder, std::size_t i)
{
    return garder.empty() || (i < garder.size() && garder[i]);
}

} // namespace

std::vector<PartImport> Repartition(const PlanImport& plan, const std::vector<bool>& garder)
{
    std::vector<PartImport> parts;
    for (std::size_t i = 0; i < plan.Cartes.size(); ++i) {
        if (!Gardee(garder, i))
            continue;
        const CarteImportee& c = plan.Cartes[i];
        // All rows without a category share one part named after the current card's category; the
        // others form one part per category, in the order of their first kept row, which also sets
        // Nouvelle.
        const std::string nom = c.SansRubrique ? plan.RubriqueCourante : c.Rubrique;
        auto p = std::find_if(parts.begin(), parts.end(), [&](const PartImport& q) {
            return q.SansRubrique == c.SansRubrique && (c.SansRubrique || q.Rubrique == nom);
        });
        if (p == parts.end())
            p = parts.insert(parts.end(), PartImport{nom, c.RubriqueNouvelle, c.SansRubrique, 0});
        ++p->Nombre;
    }
    return parts;
}

std::string DecritLecture(const std::string& nom, const LectureCSV& lecture)
{
    const char* separateur = lecture.Separateur == ';' ? "« ; »" : lecture.Separateur == ',' ? "« , »" : "tabulation";
    return messages::Complete(
        messages::ApercuFichier,
        {nom, lecture.Codage, separateur, lecture.Entete ? messages::ApercuAvecEntete : messages::ApercuSansEntete});
}

std::string DecritPart(const PartImport& part)
{
    const char* modele = part.SansRubrique ? messages::PartSansRubrique
        : part.Nouvelle                    ? messages::PartNouvelle
                                           : messages::PartExistante;
    return messages::Complete(modele, {part.Rubrique, messages::NombreDeFiches(part.Nombre)});
}

std::string DecritRetablies(const LectureCSV& lecture)
{
    return messages::Complete(messages::ApercuRetablies,
                              {messages::NombreDeRetablies(static_cast<int>(lecture.Retablies.size()))});
}

std::string DecritRetablie(const ValeurRetablie& v)
{
    std::string valeur;
    for (std::size_t i = 0; i < v.Valeur.size(); ++i) {
        // A CR LF pair and each lone CR or LF become one " / ": "a\r\nb\nc" reads "a / b / c".
        if (v.Valeur[i] == '\r' && i + 1 < v.Valeur.size() && v.Valeur[i + 1] == '\n')
            continue;
        if (v.Valeur[i] == '\r' || v.Valeur[i] == '\n')
            valeur += " / ";
        else
            AjouteUtf8(valeur, v.Valeur[i]);
    }
    return messages::Complete(messages::ApercuRetablie,
                              {ColonnesTableur[static_cast<std::size_t>(v.Colonne)], valeur, valeur});
}

std::string RefusImport(const Tstade& stade, int ajoutees)
{
    // An empty result allows the import. Example of a refusal: 3 cards and 5 kept rows give the
    // counts 5, 3 and 8 when 8 exceeds CapaciteFiches.
    const int n = NombreDeFiches(stade);
    if (ajoutees == 0)
        return messages::ImportRien;
    if (n + ajoutees > CapaciteFiches)
        return messages::Complete(messages::ImportTropDeFiches,
                                  {std::to_string(ajoutees), std::to_string(n), std::to_string(n + ajoutees)});
    return {};
}

ResultatImport Importe(Tstade& stade, const PlanImport& plan, const std::vector<bool>& garder)
{
    ResultatImport resultat;
    std::vector<const CarteImportee*> cartes;
    for (std::size_t i = 0; i < plan.Cartes.size(); ++i)
        if (Gardee(garder, i))
            cartes.push_back(&plan.Cartes[i]);
    const int n = NombreDeFiches(stade);
    const int ajoutees = static_cast<int>(cartes.size());
    resultat.Message = RefusImport(stade, ajoutees);
    if (!resultat.Message.empty())
        return resultat;

    // The new cards, grouped where they go: after the current card, after the
    // last card of a category, or in a new category at the end.
    const int courante = n == 0 ? 0 : stade.FicheCourante;
    std::map<std::string, int> derniere; // a category's bytes, its last card
    // Later cards overwrite earlier entries, so each category's bytes lead to its last card.
    for (int i = 1; i <= n; ++i)
        derniere[Fiche(stade, i).Rubrique] = i;
    std::vector<Tfiches> apresCourante;
    std::map<int, std::vector<Tfiches>> apres;
    std::vector<std::pair<std::string, std::vector<Tfiches>>> nouvelles;
    for (const CarteImportee* c : cartes) {
        Tfiches f;
        for (std::size_t k = 0; k < TousLesChamps.size(); ++k)
            Texte(f, TousLesChamps[k]) = c->Octets[k];
        if (c->SansRubrique) {
            f.Rubrique = courante > 0 ? Fiche(stade, courante).Rubrique : std::string();
            apresCourante.push_back(std::move(f));
        } else if (const auto d = derniere.find(f.Rubrique); d != derniere.end()) {
            apres[d->second].push_back(std::move(f));
        } else {
            // New categories keep the order of their first row, each gathering all its rows, and
            // go after every old card.
            auto g = std::find_if(nouvelles.begin(), nouvelles.end(),
                                  [&](const auto& p) { return p.first == f.Rubrique; });
            if (g == nouvelles.end())
                g = nouvelles.insert(nouvelles.end(), {f.Rubrique, {}});
            g->second.push_back(std::move(f));
        }
    }

    std::vector<Tfiches> toutes;
    toutes.reserve(static_cast<std::size_t>(n + ajoutees));
    // premiere is the index in `toutes` of the first card poured; RefusImport ensured at least one
    // card, so it is set. Example: 3 cards, current card 2, one row without a category and one for
    // card 3's category: toutes is card 1, card 2, row, card 3, row, premiere 2, FicheCourante 3.
    std::size_t premiere = SIZE_MAX;
    const auto verse = [&](std::vector<Tfiches>& groupe) {
        if (!groupe.empty())
            premiere = std::min(premiere, toutes.size());
        for (Tfiches& f : groupe)
            toutes.push_back(std::move(f));
    };
    if (courante == 0)
        verse(apresCourante);
    for (int i = 1; i <= n; ++i) {
        // Old cards keep their order, each followed by the groups that go after it.
        toutes.push_back(std::move(stade.Fiches[static_cast<std::size_t>(i)]));
        if (i == courante)
            verse(apresCourante);
        if (const auto a = apres.find(i); a != apres.end())
            verse(a->second);
    }
    for (auto& [rubrique, groupe] : nouvelles)
        verse(groupe);

    // The count only grows, so every old slot is rewritten; an empty directory's lone card is not
    // among the n copied and is overwritten by the first new card.
    for (std::size_t i = 0; i < toutes.size(); ++i)
        stade.Fiches[i + 1] = std::move(toutes[i]);
    stade.NbFiches = static_cast<std::int32_t>(toutes.size());
    stade.FicheCourante = static_cast<std::int32_t>(premiere + 1);
    resultat.Fait = true;
    resultat.Ajoutees = ajoutees;
    return resultat;
}

std::vector<DoublonRepertoire> DoublonsDuRepertoire(const Tstade& stade)
{
    std::vector<DoublonRepertoire> doublons;
    Cles cles;
    // Each card is compared only with earlier ones, so a pair is reported once: the later card
    // with the first earlier card sharing its title or, failing that, its phone.
    for (int i = 1; i <= NombreDeFiches(stade); ++i) {
        const Tfiches& f = Fiche(stade, i);
        const std::u32string intitule = CleIntitule(Decode(stade, f.Intitule));
        const std::u32string telephone = CleTelephone(Decode(stade, f.Telephone));
        const Ressemblance r = cles.Cherche(intitule, telephone, true);
        if (r.Existe())
            doublons.push_back({i, r.Fiche, r.ParTelephone});
        cles.Ajoute(intitule, telephone, i);
    }
    return doublons;
}

} // namespace tessaline
