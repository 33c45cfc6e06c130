#pragma once
// Importing the rows of a spreadsheet's CSV file into the store: what would be
// added where (shown before anything changes), the possible duplicates, and
// the import itself. Each card goes at the end of its category, a new category
// at the end of the directory, a card without a category after the current
// card; the store never passes its capacity.

#include "store/Tableur.h"
#include "store/Tstade.h"

#include <array>
#include <string>
#include <vector>

namespace tessaline {

// What a card may be a second copy of: the same title (case, accents and
// spacing ignored) or the same telephone number (its digits).
struct Ressemblance {
    int Fiche = 0; // a card of the directory (its slot), or 0
    int Ligne = 0; // an earlier row of the file (its line), or 0
    bool ParTelephone = false;
    bool Existe() const { return Fiche > 0 || Ligne > 0; }
};

// "doublon possible de la fiche 12 « Boulangerie » (même intitulé)", UTF-8.
std::string DecritDoublon(const Tstade& stade, const Ressemblance& ressemblance);

// Empty when there is nothing to compare.
std::u32string CleIntitule(std::u32string_view intitule);
std::u32string CleTelephone(std::u32string_view telephone);

struct CarteImportee {
    int Ligne = 0;
    std::array<std::string, 8> Texte; // UTF-8, as the file gives it, in the order of TousLesChamps
    std::array<std::string, 8> Octets; // in the page's encoding, as the card will hold it
    bool SansRubrique = false; // goes after the current card, in its category
    std::string Rubrique; // UTF-8: the category as the page will read it, blanks around it left out
    bool RubriqueNouvelle = false;
    Ressemblance Doublon;
};

struct PlanImport {
    std::vector<CarteImportee> Cartes;
    std::string RubriqueCourante; // UTF-8: the category of the card that cards without one join
};

PlanImport PrepareImport(const Tstade& stade, const LectureCSV& lecture);

// Where the cards kept go, category by category, in the order the file first names them.
struct PartImport {
    std::string Rubrique; // UTF-8
    bool Nouvelle = false;
    bool SansRubrique = false;
    int Nombre = 0;
};
// `garder`: one entry a card of the plan, false to leave it out (empty: all).
std::vector<PartImport> Repartition(const PlanImport& plan, const std::vector<bool>& garder);

// What the preview says of a file and of each part (UTF-8): "Fichier : a.csv
// (UTF-8, séparateur « ; », ligne d'en-tête)", "« Commerces » (rubrique
// existante) : 3 fiches".
std::string DecritLecture(const std::string& nom, const LectureCSV& lecture);
std::string DecritPart(const PartImport& part);
// "26 valeurs rétablies : le tableur avait écrit « ? »...", and each value:
// "Téléphone : « ?01 99 00 10 00 » lu « 01 99 00 10 00 »", on one line.
std::string DecritRetablies(const LectureCSV& lecture);
std::string DecritRetablie(const ValeurRetablie& valeur);

struct ResultatImport {
    bool Fait = false;
    int Ajoutees = 0;
    std::string Message; // why nothing was added (UTF-8)
};
// Why `ajoutees` cards cannot be added (UTF-8), or nothing when they can.
std::string RefusImport(const Tstade& stade, int ajoutees);
// Adds the cards kept; the first card added becomes current. Nothing changes
// when the store would pass its capacity.
ResultatImport Importe(Tstade& stade, const PlanImport& plan, const std::vector<bool>& garder);

// Cards of the directory that resemble an earlier card.
struct DoublonRepertoire {
    int Fiche = 0;
    int Autre = 0; // the earlier card
    bool ParTelephone = false;
};
std::vector<DoublonRepertoire> DoublonsDuRepertoire(const Tstade& stade);

} // namespace tessaline
