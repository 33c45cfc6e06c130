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
// The page's encoding and why; %s stands for the name the page declares.
inline constexpr const char* EncodageParDefaut = "non déclaré : l'encodage par défaut des pages";
inline constexpr const char* EncodageBom = "marque d'ordre des octets UTF-8 en tête de page";
inline constexpr const char* EncodageDeclare = "déclaré dans l'en-tête de la page : « %s »";
inline constexpr const char* EncodageUtf8NonDeclare =
    "non déclaré, mais le texte est de l'UTF-8 valide avec des caractères accentués";
inline constexpr const char* EncodageInconnu =
    "l'en-tête de la page déclare « %s », un encodage inconnu : les accents peuvent s'afficher mal";
// Told once when such a page is opened; %s stands for the path.
inline constexpr const char* PageEncodageInconnu =
    "La page %s déclare un encodage que Tessaline ne connaît pas : elle est lue en Windows-1252 "
    "et ses accents peuvent s'afficher mal.";


// The right-click menu of the editor and the toolbox.
inline constexpr const char* MenuAnnuler = "Annuler";
inline constexpr const char* MenuRetablir = "Rétablir";
inline constexpr const char* MenuVersions = "Versions précédentes…";

// The changes as the menu names them after "Annuler" or "Rétablir".
inline constexpr const char* ChangementSaisie = "la saisie dans %s"; // %s: the field's label
inline constexpr const char* ChangementInsertion = "l'insertion de la fiche";
inline constexpr const char* ChangementNouvelleRubrique = "la nouvelle rubrique";
inline constexpr const char* ChangementCollage = "le collage de la fiche";
inline constexpr const char* ChangementSuppression = "la suppression de la fiche";
inline constexpr const char* ChangementRecul = "le déplacement de la fiche en arrière";
inline constexpr const char* ChangementAvance = "le déplacement de la fiche en avant";
inline constexpr const char* ChangementRestauration = "la restauration d'une version";

// The fields' labels in the editor, in the order of Champ.
inline constexpr const char* NomsChamps[] = {"Rubrique", "Intitulé", "Adresse", "Description",
                                             "Téléphone", "Fax", "E-mail", "Page web"};

} // namespace tessaline::messages
