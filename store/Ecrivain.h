#pragma once
// Writes the store back into the directory page. The page on disk is walked
// from its first byte to its last and every byte there is no reason to change
// is copied: edited fields are rewritten in place, deleted cards leave with
// their lines, new cards are written whole before the next card still on the
// page or at the end of the directory.

#include "store/Lecteur.h"
#include "store/Tstade.h"

#include <string>
#include <string_view>

namespace tessaline {

// The canonical line forms.
inline constexpr std::string_view PrefixeRubrique = "<FONT SIZE=5><B><CENTER>";
inline constexpr std::string_view SuffixeRubrique = "<!.></CENTER></B></FONT>";
// The separator picture is decoration: the writer gives it the empty
// alternative, so that a screen reader passes over it instead of reading its
// file name on every card.
inline constexpr std::string_view LigneSeparation = "<IMG SRC=\"ligne.gif\" ALT=\"\" BORDER=0 WIDTH=\"100%\" HEIGHT=4>";
// The separator as pages written before have it; read, checked and kept as it
// stands until the page is made accessible.
inline constexpr std::string_view LigneSeparationSansAlt = "<IMG SRC=\"ligne.gif\" BORDER=0 WIDTH=\"100%\" HEIGHT=4>";

// Either form of the separator.
bool EstSeparation(std::string_view ligne);
// `texte` with every separator without alternative given its empty one.
std::string SeparationsAccessibles(std::string_view texte);
// Whether the page's cards hold a separator without alternative, between
// their values (the head and the tail of the page are not the directory's).
bool SeparationsSansAlt(std::string_view page);

// The new page built from `page` (the page as it was read) and the store.
std::string ConstruitPage(const Tstade& stade, std::string_view page);
// The page as the next save writes it when the page on disk is the page read.
std::string PageSuivante(const Tstade& stade);

enum class Sauvegarde { Faite, Abandonnee, Echec };

// What a save checks before it writes anything: the file it writes, and
// whether the page on disk is still the page read.
struct AvantSauvegarde {
    std::string Cible; // FichierSauveSous under Save as, else FichierSource
    bool Lisible = true; // FichierSource could be read to compare
    bool Identique = true;
    // The page changed on disk since it was read: the user says whether to replace it.
    bool Question() const { return Lisible && !Identique; }
};
AvantSauvegarde PrepareSauvegarde(const Tstade& stade);

struct Sauvee {
    Sauvegarde Etat = Sauvegarde::Echec;
    std::vector<Signalement> Alertes; // in the order they are told
    Lecture Relue; // the page read back after a save made
};
// Saves to FichierSource, or to FichierSauveSous when SauveSous is set (which
// then becomes FichierSource), then reads the page back; `avant` is what
// PrepareSauvegarde found, its question already answered "Oui". Failures are
// reported and change nothing on disk nor in the store.
Sauvee Sauve(Tstade& stade, const AvantSauvegarde& avant);

// The same, the question asked and the outcome told through an editor.
Sauvegarde SauveFichier(Tstade& stade, InterfaceEditeur& editeur);

// Where each save leaves a copy of what it wrote.
std::string CheminTemporaire(const Tstade& stade);

} // namespace tessaline
