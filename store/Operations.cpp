#include "Operations.h"

#include "Messages.h"

#include <utility>

namespace tessaline {
namespace {

constexpr std::array<Champ, 7> ChampsDetail = {
    Champ::Intitule, Champ::Adresse, Champ::Description, Champ::Telephone,
    Champ::Fax, Champ::Email, Champ::SiteWeb};

Tfiches& Fiche(Tstade& stade, int index)
{
    return stade.Fiches[static_cast<std::size_t>(index)];
}

// A card that leaves its page position frees that position for the writer.
void Delie(Tstade& stade, Tfiches& fiche)
{
    if (fiche.Numero > 0) {
        stade.FicheLue[static_cast<std::size_t>(fiche.Numero)] = false;
        fiche.Numero = 0;
    }
}

// The current card (slot `courant`) and its neighbour (slot `voisin`) change
// places: the moved card keeps its details and TeteRubrique but loses its page
// position and takes the neighbour's category; the neighbour keeps everything.
void Echange(Tstade& stade, int courant, int voisin)
{
    Tfiches& c = Fiche(stade, courant);
    Tfiches& v = Fiche(stade, voisin);
    Delie(stade, c);
    std::swap(c.Numero, v.Numero);
    std::swap(c.TeteRubrique, v.TeteRubrique);
    c.Rubrique = v.Rubrique;
    for (Champ champ : ChampsDetail)
        std::swap(Texte(c, champ), Texte(v, champ));
    stade.FicheCourante = voisin;
    MarqueFiche(stade, voisin);
    MarqueFiche(stade, courant);
}

// ASCII letters only: accented letters keep their case, as in the page's encoding.
char Majuscule(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Majuscules(std::string texte)
{
    for (char& c : texte)
        c = Majuscule(c);
    return texte;
}

// Whether `texte` holds `cherchee` (in capitals, not empty), ASCII letters of
// either case. Read in place: a search copies nothing, and a value shorter
// than the text sought costs one comparison.
bool Contient(const std::string& texte, const std::string& cherchee)
{
    const std::size_t m = cherchee.size();
    if (texte.size() < m)
        return false;
    const char premier = cherchee[0];
    const char* p = texte.data();
    const char* const dernier = p + (texte.size() - m);
    for (; p <= dernier; ++p) {
        if (Majuscule(*p) != premier)
            continue;
        std::size_t k = 1;
        while (k < m && Majuscule(p[k]) == cherchee[k])
            ++k;
        if (k == m)
            return true;
    }
    return false;
}

} // namespace

void MarqueFiche(Tstade& stade, int index)
{
    Tfiches& fiche = Fiche(stade, index);
    for (Champ champ : TousLesChamps)
        Modif(fiche, champ) = true;
}

Effet InsereFiche(Tstade& stade)
{
    if (stade.NbFiches >= CapaciteFiches)
        return {messages::RepertoirePlein, false, false};
    const int f = stade.FicheCourante;
    const int n = stade.NbFiches;
    stade.NbFiches = n + 1;
    stade.FicheCourante = f + 1;
    for (int k = n; k >= f + 1; --k)
        Fiche(stade, k + 1) = Fiche(stade, k);
    Tfiches& nouvelle = Fiche(stade, f + 1);
    nouvelle.Numero = 0;
    nouvelle.TeteRubrique = false;
    nouvelle.Rubrique = Fiche(stade, f).Rubrique;
    for (Champ champ : ChampsDetail)
        Texte(nouvelle, champ).clear();
    return {nullptr, true, true};
}

Effet NouvelleRubrique(Tstade& stade, const std::string& nom)
{
    if (stade.NbFiches >= CapaciteFiches)
        return {messages::RepertoirePlein, false, false};
    stade.FicheCourante = stade.NbFiches;
    const Effet effet = InsereFiche(stade);
    stade.Courante().Rubrique = nom;
    return effet;
}

Effet CopierLaFiche(Tstade& stade)
{
    for (Champ champ : TousLesChamps)
        Texte(stade.Fiches[0], champ) = Texte(stade.Courante(), champ);
    return {};
}

Effet CollerLafiche(Tstade& stade)
{
    for (Champ champ : TousLesChamps)
        Texte(stade.Courante(), champ) = Texte(stade.Fiches[0], champ);
    MarqueFiche(stade, stade.FicheCourante);
    return {nullptr, true, true};
}

Effet SupprimeLaFiche(Tstade& stade)
{
    const int f = stade.FicheCourante;
    const int n = stade.NbFiches;
    if (n <= 1) {
        // The store keeps one card, emptied and untied; it becomes the current
        // card even when none was (a page that could not be read shows slot 0).
        Tfiches& seule = Fiche(stade, 1);
        Delie(stade, seule);
        for (Champ champ : TousLesChamps)
            Texte(seule, champ).clear();
        stade.NbFiches = 1;
        stade.FicheCourante = 1;
        return {messages::PlusDeFiche, true, true};
    }
    const int numero = Fiche(stade, f).Numero;
    if (numero > 0)
        stade.FicheLue[static_cast<std::size_t>(numero)] = false;
    stade.NbFiches = n - 1;
    if (f == n)
        stade.FicheCourante = n - 1;
    else
        for (int k = f; k <= n - 1; ++k)
            Fiche(stade, k) = Fiche(stade, k + 1);
    return {nullptr, true, true};
}

Effet DecalerAGauche(Tstade& stade)
{
    const int f = stade.FicheCourante;
    if (f < 2)
        return {messages::PremiereFiche, false, false};
    Echange(stade, f, f - 1);
    return {nullptr, true, true};
}

Effet DecalerADroite(Tstade& stade)
{
    const int f = stade.FicheCourante;
    if (f >= stade.NbFiches)
        return {messages::DerniereFiche, false, false};
    Echange(stade, f, f + 1);
    return {nullptr, true, true};
}

Recherche ChercheFiche(Tstade& stade)
{
    const int n = stade.NbFiches;
    if (stade.ChaineCherchee.empty() || n < 1)
        return {};
    const std::string cherchee = Majuscules(stade.ChaineCherchee);
    int p = stade.FicheCourante;
    for (int compte = 0; compte < n; ++compte) {
        p = p + 1 > n ? 1 : p + 1;
        unsigned champs = 0;
        for (Champ champ : TousLesChamps)
            if (Contient(Texte(Fiche(stade, p), champ), cherchee))
                champs |= 1u << static_cast<int>(champ);
        if (champs != 0) {
            stade.FicheCourante = p;
            return {true, champs};
        }
    }
    return {};
}

} // namespace tessaline
