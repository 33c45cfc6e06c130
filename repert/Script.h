#pragma once
// Edit scripts: one operation a line, run on the store through the same card
// operations and writer as the editor. Saves are prepared, not written: the
// caller writes them once the whole script has run without an error.

#include "store/Tstade.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace repert {

enum class Genre {
    Fiche, // fiche N
    Champ, // champ NOM VALEUR
    Nouvelle, // nouvelle
    Rubrique, // rubrique NOM
    Supprime, // supprime
    Recule, // recule
    Avance, // avance
    Copie, // copie
    Colle, // colle
    Cherche, // cherche TEXTE
    Accessible, // accessible
    Sauve, // sauve
    SauveSous, // sauve-sous CHEMIN
};

struct Operation {
    int Ligne = 0;
    repert::Genre Genre = repert::Genre::Fiche;
    int Numero = 0; // fiche
    tessaline::Champ Champ = tessaline::Champ::Intitule; // champ
    std::string Texte; // value, category or search text as typed (UTF-8, escapes done); path
};

struct ErreurScript {
    int Ligne = 0;
    std::string Message;
};

// Reads the whole script; on the first bad line, false and that line's error.
bool LitScript(std::string_view texte, std::vector<Operation>& operations, ErreurScript& erreur);

// A save the script asked for: the bytes the editor would write there.
struct Ecriture {
    std::string Chemin;
    std::string Octets;
};

class Edition {
public:
    // The page `octets` read from `chemin`, as the editor holds it just opened.
    Edition(const std::string& chemin, std::string octets);

    // Runs one operation. False with a message when it fails or the editor
    // would refuse it; true with a non-empty `message` for a remark.
    bool Execute(const Operation& operation, std::string& message);

    const std::vector<Ecriture>& Ecritures() const { return m_ecritures; }
    tessaline::Tstade& Stade() { return *m_stade; }

private:
    bool Sauve(const std::string& cible, std::string& message);

    std::unique_ptr<tessaline::Tstade> m_stade;
    std::vector<Ecriture> m_ecritures;
};

} // namespace repert
