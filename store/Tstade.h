#pragma once
// The card store: the in-memory copy of the address directory, the bookkeeping
// that ties each card to its place in the page, and the settings the windows share.
// Plain data; the reader fills it, the editor and the card operations change it,
// the writer, printing and export read it.

#include "store/Encodage.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tessaline {

inline constexpr int CapaciteFiches = 1000;

// One card. Strings are bytes as the page holds them (in the page's encoding).
struct Tfiches {
    std::int32_t Numero = 0; // position in the page as last read; 0: written whole
    std::string Rubrique;
    bool ModifRubrique = false;
    bool TeteRubrique = false; // the page shows a heading with text for this card
    std::string Intitule;
    bool ModifIntitule = false;
    std::string Adresse;
    bool ModifAdresse = false;
    std::string Description;
    bool ModifDescription = false;
    std::string Telephone;
    bool ModifTelephone = false;
    std::string Fax;
    bool ModifFax = false;
    std::string Email;
    bool ModifEmail = false;
    std::string SiteWeb;
    bool ModifSiteWeb = false;
    // The next save gives the separators of this card's page card their empty
    // alternative (the card's bytes between its values).
    bool ModifSeparation = false;
};

// The eight text fields of a card, in the order the program walks them
// (search, CSV export, copy and paste).
enum class Champ { Rubrique, Intitule, Adresse, Description, Telephone, Fax, Email, SiteWeb };
inline constexpr std::array<Champ, 8> TousLesChamps
    = {Champ::Rubrique,  Champ::Intitule, Champ::Adresse, Champ::Description,
       Champ::Telephone, Champ::Fax,      Champ::Email,   Champ::SiteWeb};

// Inline: the reader and the search call them for every field of every card.
inline std::string& Texte(Tfiches& f, Champ c)
{
    switch (c) {
    case Champ::Rubrique: return f.Rubrique;
    case Champ::Intitule: return f.Intitule;
    case Champ::Adresse: return f.Adresse;
    case Champ::Description: return f.Description;
    case Champ::Telephone: return f.Telephone;
    case Champ::Fax: return f.Fax;
    case Champ::Email: return f.Email;
    case Champ::SiteWeb: return f.SiteWeb;
    }
    return f.Rubrique;
}

inline const std::string& Texte(const Tfiches& f, Champ c)
{
    return Texte(const_cast<Tfiches&>(f), c);
}

inline bool& Modif(Tfiches& f, Champ c)
{
    switch (c) {
    case Champ::Rubrique: return f.ModifRubrique;
    case Champ::Intitule: return f.ModifIntitule;
    case Champ::Adresse: return f.ModifAdresse;
    case Champ::Description: return f.ModifDescription;
    case Champ::Telephone: return f.ModifTelephone;
    case Champ::Fax: return f.ModifFax;
    case Champ::Email: return f.ModifEmail;
    case Champ::SiteWeb: return f.ModifSiteWeb;
    }
    return f.ModifRubrique;
}

inline bool Modif(const Tfiches& f, Champ c)
{
    return Modif(const_cast<Tfiches&>(f), c);
}

struct Tstade {
    // Settings (settings file lines 1 to 5), as UTF-8 text like every path
    // and the search text: the program's own strings, apart from the page.
    std::string FichierSource;
    std::string SiteVille;
    std::string UtiliseEditeur;
    std::string Editeur;
    std::string Projet;

    std::string FichierSauveSous;
    // Slot 0 is the card clipboard; slots 1..NbFiches hold the cards in page order.
    std::array<Tfiches, CapaciteFiches + 1> Fiches{};
    // Indexed by page position 1..1000 (entry 0 is unused).
    std::array<bool, CapaciteFiches + 1> FicheLue{};
    std::int32_t NbFiches = 0;
    std::int32_t FicheCourante = 0;
    bool BoiteOutilsOuverte = false;
    bool SauveSous = false;
    std::string ChaineCherchee;
    bool QuitteEditeur = false;
    std::string RepertoireAppli;

    // The search's folded text of each field, kept with the bytes it was made
    // from: a search decodes again only the fields changed since the last one.
    struct TextePlie {
        std::string Octets;
        Encodage Selon = Encodage::Windows1252;
        std::u32string Plie;
    };
    std::vector<std::array<TextePlie, 8>> PlisRecherche;

    // The page exactly as last read, so that a save can tell whether another
    // program changed it since: the bookkeeping above describes these bytes.
    std::string PageLue;
    // The encoding of the page last read: how its values are shown and how
    // text typed into them is written.
    EncodageLu EncodagePage;
    // Cards of the page past the capacity, left on the page and not loaded.
    std::int32_t FichesNonChargees = 0;
    // Changes with each page read, which ties the cards anew to the page: an
    // undo knows from it whether the ties it recorded still hold.
    std::uint64_t Generation = 0;

    Tfiches& Courante() { return Fiches[static_cast<std::size_t>(FicheCourante)]; }
    const Tfiches& Courante() const { return Fiches[static_cast<std::size_t>(FicheCourante)]; }
};

// The twins' horizontal positions: at home they cover their button, away they uncover it.
inline constexpr int DebutCouvre = 233;
inline constexpr int FinCouvre = 269;
inline constexpr int EnregistreCouvre = 356;
inline constexpr int JumeauAbsent = 500;

// What the reader and the writer need of the editor window.
class InterfaceEditeur {
public:
    virtual ~InterfaceEditeur() = default;
    virtual void VideRubriques() = 0;
    virtual void AjouteRubrique(const std::string& rubrique) = 0;
    virtual void AfficheFiche() = 0;
    virtual void PlaceDebut(int x) = 0;
    virtual void PlaceFin(int x) = 0;
    virtual void PlaceEnregistre(int x) = 0;
    // The page could not be opened for reading.
    virtual void Bip() = 0;
    // An error box (failures of a save, cards left out of a read), text built by the window.
    enum class Alerte { NePeutCreer, NePeutOuvrir, FichesNonChargees, EncodageInconnu, VersionNonGardee };
    virtual void Signale(Alerte alerte, const std::string& chemin) = 0;
    // The page changed on disk since it was read: true to replace it with the editor's version.
    virtual bool ConfirmeRemplacement(const std::string& chemin) = 0;
};

// One alert a read or a save reports, with the path it names.
struct Signalement {
    InterfaceEditeur::Alerte Alerte;
    std::string Chemin;
};

} // namespace tessaline
