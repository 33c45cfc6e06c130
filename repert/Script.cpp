/*
 * Reads a script of editing lines into Operation values and runs them on a store loaded from a
 * page, as the editor's toolbox would. LitScript splits the text into lines and LitLigne parses
 * each one, resolving escapes and checking UTF-8. Edition::Execute then applies one operation at a
 * time to its store, converting values to the page's encoding only at that point. Saving builds
 * the page's bytes and records them in m_ecritures instead of writing the file, then reads them
 * back so later operations and saves start from the saved page.
 */
#include "repert/Script.h"

#include "repert/Conversion.h"
#include "repert/Lecture.h"
#include "store/Chemins.h"
#include "store/Ecrivain.h"
#include "store/Lecteur.h"
#include "store/Messages.h"
#include "store/Operations.h"

#include <charconv>
#include <filesystem>

namespace repert {
namespace {

using tessaline::Champ;

struct NomDeChamp {
    std::string_view Nom;
    tessaline::Champ Champ;
};
// Accepted field names for "champ", the accented ones with and without accents; "rubrique" is
// absent, and LitLigne refuses it with its own message.
constexpr NomDeChamp NomsDeChamps[] = {
    {"intitule", Champ::Intitule},
    {"intitulé", Champ::Intitule},
    {"adresse", Champ::Adresse},
    {"description", Champ::Description},
    {"telephone", Champ::Telephone},
    {"téléphone", Champ::Telephone},
    {"fax", Champ::Fax},
    {"email", Champ::Email},
    {"siteweb", Champ::SiteWeb},
};

struct NomDOperation {
    std::string_view Nom;
    repert::Genre Genre;
    bool Argument;
};
// Every operation word; Argument tells whether something must follow the word, and the words
// without one refuse any non-blank rest.
constexpr NomDOperation NomsDOperations[] = {
    {"fiche", Genre::Fiche, true},
    {"champ", Genre::Champ, true},
    {"nouvelle", Genre::Nouvelle, false},
    {"rubrique", Genre::Rubrique, true},
    {"supprime", Genre::Supprime, false},
    {"recule", Genre::Recule, false},
    {"avance", Genre::Avance, false},
    {"copie", Genre::Copie, false},
    {"colle", Genre::Colle, false},
    {"cherche", Genre::Cherche, true},
    {"sauve", Genre::Sauve, false},
    {"sauve-sous", Genre::SauveSous, true},
    {"accessible", Genre::Accessible, false},
};

bool EstBlanc(char c)
{
    return c == ' ' || c == '\t';
}

// The first word of `ligne` and what follows the one blank after it.
void Coupe(std::string_view ligne, std::string_view& mot, std::string_view& reste)
{
    // Only one blank is consumed after the word, so any further blanks belong to the rest. For
    // example, "champ fax  01" gives "champ" and "fax  01", then "fax" and " 01", which keeps the
    // value's leading space. A line that is all word gives an empty rest.
    std::size_t debut = 0;
    while (debut < ligne.size() && EstBlanc(ligne[debut]))
        ++debut;
    std::size_t fin = debut;
    while (fin < ligne.size() && !EstBlanc(ligne[fin]))
        ++fin;
    mot = ligne.substr(debut, fin - debut);
    reste = fin < ligne.size() ? ligne.substr(fin + 1) : std::string_view();
}

bool EstVide(std::string_view texte)
{
    for (char c : texte)
        if (!EstBlanc(c))
            return false;
    return true;
}

// A value as typed: "\n" is a line break, "\t" a tab, "\\" a backslash;
// then converted the way the editor's fields convert what is typed.
bool LitValeur(std::string_view brut, Operation& operation, std::string& erreur)
{
    std::string texte;
    for (std::size_t i = 0; i < brut.size(); ++i) {
        const char c = brut[i];
        // Raw control bytes are refused, tab excepted, so a line break can come only from the "\n"
        // escape.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
            erreur = "caractère de contrôle dans la valeur";
            return false;
        }
        if (c != '\\') {
            texte += c;
            continue;
        }
        if (i + 1 == brut.size()) {
            erreur = "« \\ » seul en fin de ligne : écrivez « \\\\ » pour une barre oblique inverse";
            return false;
        }
        switch (brut[++i]) {
        case 'n': texte += '\n'; break;
        case 't': texte += '\t'; break;
        case '\\': texte += '\\'; break;
        default:
            erreur = std::string("séquence « \\") + brut[i]
                + " » inconnue : seules « \\n », « \\t » et « \\\\ » sont reconnues";
            return false;
        }
    }
    // UTF-8 is only checked here; the text is stored as UTF-8 and converted to the page's encoding
    // when the operation runs.
    std::u32string caracteres;
    if (!tessaline::DepuisUtf8(texte, caracteres)) {
        erreur = "la valeur n'est pas en UTF-8";
        return false;
    }
    operation.Texte = std::move(texte);
    return true;
}

bool LitLigne(std::string_view ligne, Operation& operation, std::string& erreur)
{
    std::string_view mot, reste;
    Coupe(ligne, mot, reste);
    // Names are compared whole and are all distinct, so at most one entry matches; "sauve" never
    // matches "sauve-sous".
    const NomDOperation* trouve = nullptr;
    for (const auto& nom : NomsDOperations)
        if (nom.Nom == mot)
            trouve = &nom;
    if (!trouve) {
        erreur = "opération inconnue « " + std::string(mot) + " »";
        return false;
    }
    operation.Genre = trouve->Genre;
    const std::string nom(mot);
    if (!trouve->Argument) {
        if (!EstVide(reste)) {
            erreur = "« " + nom + " » ne prend pas d'argument";
            return false;
        }
        return true;
    }

    switch (operation.Genre) {
    case Genre::Fiche: {
        std::size_t debut = 0, fin = reste.size();
        while (debut < fin && EstBlanc(reste[debut]))
            ++debut;
        while (fin > debut && EstBlanc(reste[fin - 1]))
            --fin;
        const std::string_view nombre = reste.substr(debut, fin - debut);
        // The number must fill the trimmed text and be at least 1: "2x", a blank rest, "0" and
        // "-3" are all refused. Whether the card exists is checked by Execute.
        const auto [p, ec] = std::from_chars(nombre.data(), nombre.data() + nombre.size(), operation.Numero);
        if (nombre.empty() || ec != std::errc() || p != nombre.data() + nombre.size() || operation.Numero < 1) {
            erreur = "« fiche » attend un numéro de fiche (1, 2, ...), pas « " + std::string(nombre) + " »";
            return false;
        }
        return true;
    }
    case Genre::Champ: {
        std::string_view champ, valeur;
        Coupe(reste, champ, valeur);
        // The category is refused before the field lookup, with advice on the operations that set
        // it.
        if (champ == "rubrique") {
            erreur = "la rubrique d'une fiche ne se tape pas : « rubrique NOM » ajoute une rubrique, "
                     "« colle » donne à la fiche celle de la fiche copiée";
            return false;
        }
        bool connu = false;
        for (const auto& n : NomsDeChamps)
            if (n.Nom == champ) {
                operation.Champ = n.Champ;
                connu = true;
            }
        if (!connu) {
            erreur = champ.empty() ? std::string("« champ » attend un nom de champ et une valeur")
                                   : "champ inconnu « " + std::string(champ)
                    + " » (intitule, adresse, description, telephone, fax, email, siteweb)";
            return false;
        }
        return LitValeur(valeur, operation, erreur);
    }
    case Genre::Rubrique:
    case Genre::Cherche:
        // Only an empty rest is refused; a rest of blanks becomes the value as it stands.
        if (reste.empty()) {
            erreur = operation.Genre == Genre::Rubrique ? "« rubrique » attend le nom de la nouvelle rubrique"
                                                        : "« cherche » attend le texte à chercher";
            return false;
        }
        return LitValeur(reste, operation, erreur);
    case Genre::SauveSous:
        if (reste.empty()) {
            erreur = "« sauve-sous » attend un chemin";
            return false;
        }
        if (reste.find('\0') != std::string_view::npos) {
            erreur = "caractère nul dans le chemin";
            return false;
        }
        operation.Texte = reste; // a path: its "\" are separators, not escapes
        return true;
    default: return true;
    }
}

} // namespace

bool LitScript(std::string_view texte, std::vector<Operation>& operations, ErreurScript& erreur)
{
    // The list is cleared first; on an error it keeps the operations parsed before the faulty
    // line.
    operations.clear();
    int numero = 0;
    for (std::size_t debut = 0; debut < texte.size();) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string_view::npos)
            fin = texte.size();
        std::string_view ligne = texte.substr(debut, fin - debut);
        debut = fin + 1;
        // Every line counts, blank and comment lines too, so an error names the line as it stands
        // in the file.
        ++numero;
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.remove_suffix(1);
        std::size_t premier = 0;
        while (premier < ligne.size() && EstBlanc(ligne[premier]))
            ++premier;
        // Lines of blanks and lines whose first non-blank is '#' are skipped; a '#' after a word
        // stays part of that line.
        if (premier == ligne.size() || ligne[premier] == '#')
            continue;
        Operation operation;
        operation.Ligne = numero;
        if (!LitLigne(ligne, operation, erreur.Message)) {
            erreur.Ligne = numero;
            return false;
        }
        operations.push_back(std::move(operation));
    }
    return true;
}

// The store is loaded once, with card 1 current, and every Execute works on it.
Edition::Edition(const std::string& chemin, std::string octets) : m_stade(Charge(chemin, std::move(octets))) { }

bool Edition::Execute(const Operation& operation, std::string& message)
{
    tessaline::Tstade& stade = *m_stade;
    message.clear();
    // What the toolbox does with an operation's outcome: a message first.
    const auto effet = [&](const tessaline::Effet& e) {
        // No message means success; with a message, the operation succeeds only if it also changed
        // the store.
        if (!e.Message)
            return true;
        message = e.Message;
        // Emptying the only card is done, not refused.
        return e.Modifie;
    };
    switch (operation.Genre) {
    case Genre::Fiche:
        // The parser guarantees Numero is at least 1, so only the upper bound is checked here.
        if (operation.Numero > stade.NbFiches) {
            message = "pas de fiche " + std::to_string(operation.Numero) + " : la page en compte "
                + std::to_string(stade.NbFiches);
            return false;
        }
        stade.FicheCourante = operation.Numero;
        return true;
    case Genre::Champ: {
        // As the editor's field change: nothing happens when the text shown
        // or the bytes it gives are the same. The text is written in the
        // page's encoding.
        const tessaline::Encodage encodage = stade.EncodagePage.Choisi;
        std::string& valeur = tessaline::Texte(stade.Courante(), operation.Champ);
        std::string octets;
        // The text was checked as UTF-8 when the script was read, so this conversion cannot fail
        // and its result is not tested.
        VersPage(operation.Texte, encodage, octets);
        // Either equality leaves the field and its modified flag untouched: a stored "a\r\nb"
        // shows as "a\nb", so a typed "a\nb" matches it.
        if (VersEcran(valeur, encodage) == operation.Texte || valeur == octets)
            return true;
        valeur = octets;
        tessaline::Modif(stade.Courante(), operation.Champ) = true;
        return true;
    }
    case Genre::Nouvelle: return effet(tessaline::InsereFiche(stade));
    case Genre::Rubrique: {
        std::string nom;
        // The category name goes through the same conversion as a field value, so it is stored in
        // the page's encoding.
        VersPage(operation.Texte, stade.EncodagePage.Choisi, nom);
        return effet(tessaline::NouvelleRubrique(stade, nom));
    }
    case Genre::Supprime: return effet(tessaline::SupprimeLaFiche(stade));
    case Genre::Recule: return effet(tessaline::DecalerAGauche(stade));
    case Genre::Avance: return effet(tessaline::DecalerADroite(stade));
    case Genre::Copie: return effet(tessaline::CopierLaFiche(stade));
    case Genre::Colle: return effet(tessaline::CollerLafiche(stade));
    case Genre::Cherche:
        stade.ChaineCherchee = operation.Texte; // the user's text: the search decodes the cards
        // A search with no match is a failure, carrying the toolbox's message.
        if (!tessaline::ChercheFiche(stade).Trouvee) {
            message = tessaline::messages::ChaineInexistante;
            return false;
        }
        return true;
    case Genre::Accessible: {
        // A page already accessible is a remark, not a refusal.
        const tessaline::Effet e = tessaline::RendAccessible(stade);
        if (e.Message)
            message = e.Message;
        return true;
    }
    // Saves to the path the store was read from or last saved to, since Sauve updates
    // FichierSource.
    case Genre::Sauve: return Sauve(stade.FichierSource, message);
    case Genre::SauveSous: return Sauve(operation.Texte, message);
    }
    // Reached only for a Genre value the switch does not list.
    return true;
}

// What the editor's save does, with the file left unwritten: the page as it
// was read is walked, the result becomes the page read back.
bool Edition::Sauve(const std::string& cible, std::string& message)
{
    // A target with no folder part is checked against the current folder.
    const std::filesystem::path natif = tessaline::CheminNatif(cible);
    std::filesystem::path dossier = natif.parent_path();
    if (dossier.empty())
        dossier = ".";
    std::error_code erreur;
    std::string raison;
    // The error_code forms do not throw; a path that cannot be examined counts as not a folder.
    if (std::filesystem::is_directory(natif, erreur))
        raison = " : c'est un dossier";
    else if (!std::filesystem::is_directory(dossier, erreur))
        raison = " : son dossier n'existe pas";
    if (!raison.empty()) {
        message = tessaline::messages::Complete(tessaline::messages::NePeutCreer, {cible}) + raison;
        return false;
    }
    tessaline::Tstade& stade = *m_stade;
    std::string nouvelle = tessaline::ConstruitPage(stade, stade.PageLue);
    // The bytes are recorded with their target in m_ecritures for the caller; nothing is written
    // to disk here.
    m_ecritures.push_back({cible, nouvelle});
    stade.FichierSource = cible;
    stade.SauveSous = false;
    EditeurMuet editeur;
    // Reading the saved bytes back makes them the new PageLue, so a second save walks the saved
    // page and not the one first read.
    tessaline::LitOctets(stade, editeur, std::move(nouvelle), false);
    return true;
}

} // namespace repert
