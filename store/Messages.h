#pragma once
// The program's fixed one-line messages (UTF-8 here; the windows show them as they stand).

namespace tessaline::messages {

inline constexpr const char* PremiereFiche = "C'est la première fiche !";
inline constexpr const char* DerniereFiche = "C'est la dernière fiche !";
inline constexpr const char* PlusDeFiche = "Il n'y a plus de fiche !";
inline constexpr const char* ChaineInexistante = "Chaine inexistante";
inline constexpr const char* NonSauvegarde = "Votre fichier n'est pas sauvegardé !";
inline constexpr const char* RepertoirePlein = "Le répertoire est plein : 1000 fiches au plus !";
// %s stands for a path.
inline constexpr const char* NePeutCreer = "Ne peut créer le fichier %s";
inline constexpr const char* NePeutOuvrir = "Ne peut ouvrir le fichier %s";
inline constexpr const char* FichesNonChargees =
    "La page %s compte plus de 1000 fiches : seules les 1000 premières sont chargées. "
    "Les suivantes restent dans la page telles quelles.";
inline constexpr const char* PageModifiee =
    "La page %s a été modifiée par un autre programme depuis sa lecture.\n"
    "Remplacer la page sur le disque par la version de l'éditeur ?\n"
    "(Non : la page sur le disque reste telle qu'elle est.)";
// The same, when Save as writes another file than the page read.
inline constexpr const char* PageModifieeSauveSous =
    "La page ouverte a été modifiée par un autre programme depuis sa lecture.\n"
    "Enregistrer quand même la version de l'éditeur dans %s ?\n"
    "(Non : rien n'est écrit.)";

} // namespace tessaline::messages
