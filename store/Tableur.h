#pragma once
// CSV for spreadsheets, both ways: the export that a spreadsheet program opens
// right (a header row, RFC 4180 quoting with ";", UTF-8 with a byte order
// mark, CR LF), and the reader of what spreadsheet programs write (";" "," or
// tab, quoted or not, UTF-8 or Windows-1252, with or without a header row).
// The toolbox's own CSV export (Export.h) stays as it is.

#include "store/Tstade.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline {

// The header row's column names, in the order of TousLesChamps (UTF-8).
inline constexpr std::array<const char*, 8> ColonnesTableur
    = {"Rubrique", "Intitulé", "Adresse", "Description", "Téléphone", "Fax", "E-mail", "Page web"};

// A spreadsheet takes a cell starting with "=", "+", "-" or "@" for a formula,
// and a cell that reads as a number, a date or a time for a value it then
// shows its own way ("0561000000" loses its zero). The export puts this
// character, a zero-width space, before such a value: the cell is text and
// shows as typed, since spreadsheet programs do not take it for a blank (a
// no-break space, for one, is skipped before a number). The reader takes one
// away from the start of a cell, so the value comes back exact; a value that
// starts with it gets one more on export.
//
// Windows-1252 has no place for it: a spreadsheet program that saves the file
// there writes "?" instead. So in a file that is not UTF-8 the reader takes a
// "?" before a value that needs the guard for the guard's trace, and a value
// that starts with "?" before such a value needs a guard of its own.
inline constexpr char32_t Garde = 0x200B;
bool DemandeGarde(std::u32string_view valeur);

// Text as a person compares names: lower case, without accents or spaces
// ("Télé phone" and "TELEPHONE" give "telephone").
std::u32string Replie(std::u32string_view texte);

// The UTF-8 byte order mark a spreadsheet export starts with.
inline constexpr std::string_view MarqueUtf8 = "\xEF\xBB\xBF";
// One cell of such an export: control characters as references, the guard
// where it is needed, quoted when it holds ";", a quote or a line end.
void AjouteCelluleTableur(std::string& sortie, std::u32string valeur);

// The file's bytes: the byte order mark, the header row, one row per card.
std::string ContenuCSVTableur(const Tstade& stade);
// Replaces the file whole; false when it cannot be written.
bool EcritFichierCSVTableur(const Tstade& stade, const std::string& chemin);

// What the reader makes of a file.
struct ProblemeCSV {
    int Ligne = 0; // from 1, as a text editor counts the file's lines
    std::string Raison; // French, UTF-8
};

struct LigneCSV {
    int Ligne = 0; // where the row begins
    std::array<std::u32string, 8> Champs; // in the order of TousLesChamps
};

// A value read without the "?" a spreadsheet program wrote for the guard.
struct ValeurRetablie {
    int Ligne = 0; // where its row begins
    Champ Colonne = Champ::Rubrique;
    std::u32string Valeur; // as read, the "?" left out
};

struct LectureCSV {
    // False when the file as a whole cannot be read (Erreur says where and why):
    // empty, binary, bytes of no encoding, an unbalanced quote.
    bool Lisible = false;
    ProblemeCSV Erreur;
    const char* Codage = ""; // "UTF-8" or "Windows-1252"
    char32_t Separateur = ';';
    bool Entete = false; // the first row named the columns
    std::vector<std::string> ColonnesIgnorees; // header names that are none of ours (UTF-8)
    std::vector<LigneCSV> Lignes; // every row holding a value (not only blanks)
    std::vector<ProblemeCSV> Illisibles; // rows that cannot be read: then nothing is imported
    std::vector<ValeurRetablie> Retablies; // in the file's order
};

LectureCSV LitCSV(std::string_view octets);

} // namespace tessaline
