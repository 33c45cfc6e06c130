#pragma once
// Opens a document or a web address in its program, or starts a program.
// Strings are bytes in the system's 8-bit encoding, as the settings hold them.

#include <QString>
#include <QStringList>
#include <functional>
#include <string>

// Show commands, as the platform numbers them.
inline constexpr int SW_SHOWNORMAL_ = 1;
inline constexpr int SW_SHOWMAXIMIZED_ = 3;
inline constexpr int SW_SHOW_ = 5;

// Nothing is reported back: a missing document or program gives no message.
void LanceFichier(const std::string& cible, const std::string& parametres, const std::string& repertoire, int commande);

namespace lancement {

// One request, as the caller made it and as it is carried out.
struct Demande {
    std::string cible;
    std::string parametres;
    std::string repertoire;
    int commande = 0;

    // Outside Windows: what the target was taken for, and what is opened or started.
    enum class Genre { Rien, Adresse, Document, Programme };
    Genre genre = Genre::Rien;
    QString ouverture; // the address, the document's full path or the program
    QStringList arguments; // a program's arguments
    QString dossierTravail; // a program's working directory; empty: the current one
};

// Tests: every request goes to `espion` first; when it returns true nothing is
// opened or started. An empty function puts the real launching back.
void Intercepte(std::function<bool(const Demande&)> espion);

// What a request becomes, without carrying it out.
Demande Prepare(const std::string& cible, const std::string& parametres, const std::string& repertoire, int commande);

} // namespace lancement
