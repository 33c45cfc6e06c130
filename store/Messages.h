/*
 * Fixed UTF-8 text for the store's operations, the CSV import and export, the previous versions,
 * the link check and site publishing, kept apart from the code that shows it. Most entries are
 * plain constants. The others are templates whose "%s" slots Complete fills in order, each from a
 * value the caller passes. NombreDeFiches and NombreDeRetablies build counts with a French
 * singular or plural ending. The arrays of labels are read by position, so their order must match
 * the order of the columns, fields or states they name.
 */
#pragma once
// The program's fixed one-line messages (UTF-8 here; the windows show them as they stand).

#include <initializer_list>
#include <string>

namespace tessaline::messages {

// DecalerAGauche returns this when the current slot is 0 or 1, so there is no card before it to
// swap with.
inline constexpr const char* PremiereFiche = "C'est la première fiche !";
// DecalerADroite returns this when the current slot is at or past NbFiches.
inline constexpr const char* DerniereFiche = "C'est la dernière fiche !";
// SupprimeLaFiche returns this when the store held one card or none; that card is then emptied and
// untied rather than removed, and the store keeps NbFiches at 1.
inline constexpr const char* PlusDeFiche = "Il n'y a plus de fiche !";
inline constexpr const char* ChaineInexistante = "Chaine inexistante";
inline constexpr const char* NonSauvegarde = "Votre fichier n'est pas sauvegardé !";
// InsereFiche and NouvelleRubrique return this and leave the store untouched once NbFiches reaches
// CapaciteFiches; the figure in the text is written out, not taken from that constant.
inline constexpr const char* RepertoirePlein = "Le répertoire est plein : 1000 fiches au plus !";
// %s stands for a path.
inline constexpr const char* NePeutCreer = "Ne peut créer le fichier %s";
inline constexpr const char* NePeutOuvrir = "Ne peut ouvrir le fichier %s";
// One value, the page's path; the text is split over two literals that the compiler joins.
inline constexpr const char* FichesNonChargees
    = "La page %s compte plus de 1000 fiches : seules les 1000 premières sont chargées. "
      "Les suivantes restent dans la page telles quelles.";
// One value, the path; the "\n" breaks lay the question out on three lines of the dialog.
inline constexpr const char* PageModifiee = "La page %s a été modifiée par un autre programme depuis sa lecture.\n"
                                            "Remplacer la page sur le disque par la version de l'éditeur ?\n"
                                            "(Non : la page sur le disque reste telle qu'elle est.)";
// The same, when Save as writes another file than the page read.
inline constexpr const char* PageModifieeSauveSous
    = "La page ouverte a été modifiée par un autre programme depuis sa lecture.\n"
      "Enregistrer quand même la version de l'éditeur dans %s ?\n"
      "(Non : rien n'est écrit.)";
// The page's encoding and why; %s stands for the name the page declares.
inline constexpr const char* EncodageParDefaut = "non déclaré : l'encodage par défaut des pages";
inline constexpr const char* EncodageBom = "marque d'ordre des octets UTF-8 en tête de page";
inline constexpr const char* EncodageDeclare = "déclaré dans l'en-tête de la page : « %s »";
inline constexpr const char* EncodageUtf8NonDeclare
    = "non déclaré, mais le texte est de l'UTF-8 valide avec des caractères accentués";
// One value, the encoding name as the page declares it.
inline constexpr const char* EncodageInconnu
    = "l'en-tête de la page déclare « %s », un encodage inconnu : les accents peuvent s'afficher mal";
// Told once when such a page is opened; %s stands for the path.
inline constexpr const char* PageEncodageInconnu
    = "La page %s déclare un encodage que Tessaline ne connaît pas : elle est lue en Windows-1252 "
      "et ses accents peuvent s'afficher mal.";

// One value, the folder where the previous versions are kept.
inline constexpr const char* VersionNonGardee
    = "La version précédente de la page n'a pu être gardée dans le dossier %s.\n"
      "La page est tout de même enregistrée.";

// Round trip with spreadsheets. What the CSV reader says of a file it cannot
// read, after "ligne N : ".
inline constexpr const char* CsvVide = "le fichier est vide";
inline constexpr const char* CsvSansFiche = "le fichier ne contient que la ligne des noms de colonnes, aucune fiche";
inline constexpr const char* CsvBinaire
    = "ce n'est pas un fichier texte (un classeur enregistré dans le format de son tableur ?)";
inline constexpr const char* CsvUtf16
    = "le fichier est en Unicode UTF-16 : enregistrez-le au format CSV (UTF-8 ou Windows)";
inline constexpr const char* CsvCodage = "caractères mal codés : ce texte n'est ni de l'UTF-8 ni du Windows-1252";
inline constexpr const char* CsvGuillemetOuvert = "le guillemet ouvert ici n'est jamais fermé";
inline constexpr const char* CsvApresGuillemet
    = "du texte suit le guillemet qui ferme une valeur (un guillemet dans une valeur s'écrit \"\")";
// One value, the repeated column name.
inline constexpr const char* CsvColonneDouble = "la colonne « %s » figure deux fois";
// Two values: the number of columns found, then the most allowed.
inline constexpr const char* CsvTropDeColonnes = "%s colonnes, %s au plus";
// The import.
inline constexpr const char* DoublonFiche = "doublon possible de la fiche %s « %s » (même %s)";
// Two values: the line number, then MemeIntitule or MemeTelephone.
inline constexpr const char* DoublonLigne = "doublon possible de la ligne %s (même %s)";
// MemeIntitule and MemeTelephone fill the last slot of DoublonFiche or DoublonLigne to say which
// field the two entries share.
inline constexpr const char* MemeIntitule = "intitulé";
inline constexpr const char* MemeTelephone = "téléphone";
inline constexpr const char* ImportRien = "Aucune fiche à importer.";
// Three values in order: the cards the import would add, the cards already in the directory, and
// their sum.
inline constexpr const char* ImportTropDeFiches
    = "L'import ajouterait %s fiches aux %s du répertoire, soit %s fiches : le répertoire en compte 1000 au plus. "
      "Rien n'est ajouté.";

// The import's preview (and repert import's report).
inline constexpr const char* ApercuTitre = "Importer un fichier CSV";
// Four values in order; the fourth can be ApercuAvecEntete or ApercuSansEntete.
inline constexpr const char* ApercuFichier = "Fichier : %s (%s, séparateur %s, %s)";
inline constexpr const char* ApercuAvecEntete = "ligne d'en-tête";
inline constexpr const char* ApercuSansEntete = "sans en-tête : colonnes dans l'ordre de l'export";
inline constexpr const char* ApercuColonnesIgnorees = "Colonnes ignorées : %s";
inline constexpr const char* ApercuAjout = "À ajouter : %s";
inline constexpr const char* PartExistante = "« %s » (rubrique existante) : %s";
inline constexpr const char* PartNouvelle = "« %s » (nouvelle rubrique) : %s";
// Two values: the current card's title, then a count such as NombreDeFiches gives.
inline constexpr const char* PartSansRubrique = "Sans rubrique, après la fiche courante (« %s ») : %s";
inline constexpr const char* ApercuPremieres = "Premières fiches :";
inline constexpr const char* ApercuDoublons = "Doublons possibles (décochez ceux à laisser de côté) :";
inline constexpr const char* ApercuDoublon = "ligne %s « %s » : %s";
inline constexpr const char* ApercuIllisibles = "Lignes illisibles : corrigez le fichier, rien ne sera ajouté.";
inline constexpr const char* LigneIllisible = "ligne %s : %s";
// Values read without the "?" a spreadsheet program wrote for the export's guard.
inline constexpr const char* ApercuRetablies
    = "%s : le tableur avait écrit « ? » à la place du caractère invisible que l'export met devant les numéros, "
      "les dates et les formules.";
// The "?" is part of the template, so the second value is passed without it.
// Complete(ApercuRetablie, {"ligne 4", "0612", "0612"}) gives "ligne 4 : « ?0612 » lu « 0612 »".
inline constexpr const char* ApercuRetablie = "%s : « ?%s » lu « %s »";
inline constexpr const char* ApercuImporter = "Importer";
inline constexpr const char* ApercuAnnuler = "Annuler";
// Three values: the file's path, the line number, and one of the Csv messages above.
inline constexpr const char* ImportImpossible
    = "Le fichier %s ne peut être importé : ligne %s : %s. Rien n'est ajouté.";
// The context menu's entries.
inline constexpr const char* MenuImporterCsv = "Importer un fichier CSV…";
inline constexpr const char* MenuExporterTableur = "Exporter pour un tableur…";
// The change the import makes, as the undo history names it.
inline constexpr const char* ChangementImport = "l'import du fichier CSV";

// "1 fiche", "3 fiches".
inline std::string NombreDeFiches(int n)
{
    // Only n above 1 takes the plural, so 0 gives "0 fiche" and 2 gives "2 fiches".
    return std::to_string(n) + (n > 1 ? " fiches" : " fiche");
}

// "1 valeur rétablie", "26 valeurs rétablies".
inline std::string NombreDeRetablies(int n)
{
    // Same rule as NombreDeFiches: 1 gives "1 valeur rétablie", 26 gives "26 valeurs rétablies".
    return std::to_string(n) + (n > 1 ? " valeurs rétablies" : " valeur rétablie");
}

// A message with each "%s" replaced in turn by the next value.
inline std::string Complete(const char* modele, std::initializer_list<std::string> valeurs)
{
    // The result starts as a copy of the template, so the constant itself is never changed.
    std::string texte = modele;
    std::size_t depuis = 0;
    for (const std::string& v : valeurs) {
        // The search starts past the last value put in, so a value that itself holds "%s" is not
        // replaced again.
        const auto place = texte.find("%s", depuis);
        // With fewer "%s" than values, the extra values are dropped; with more "%s" than values,
        // the rest stay as they are written.
        if (place == std::string::npos)
            break;
        texte.replace(place, 2, v);
        // For Complete(NePeutOuvrir, {"a.htm"}), place is 26 and depuis becomes 31, just past
        // "a.htm".
        depuis = place + v.size();
    }
    return texte;
}

// The right-click menu of the editor and the toolbox.
inline constexpr const char* MenuAnnuler = "Annuler";
inline constexpr const char* MenuRetablir = "Rétablir";
inline constexpr const char* MenuVersions = "Versions précédentes…";
// The entry's action, RendAccessible, answers with DejaAccessible when no card read from the page
// still lacked its separator flag.
inline constexpr const char* MenuAccessible = "Rendre le répertoire accessible";
// Every separator of the page already has its empty alternative.
inline constexpr const char* DejaAccessible = "Le répertoire est déjà accessible.";
inline constexpr const char* MenuApercu = "Aperçu en direct";
inline constexpr const char* ApercuImpossible = "L'aperçu en direct ne peut démarrer.";

// The list of previous versions.
inline constexpr const char* VersionsTitre = "Versions précédentes de la page";
inline constexpr const char* VersionsPage = "Versions gardées de %s, la plus récente en premier :";
inline constexpr const char* VersionsAucune
    = "Aucune version de cette page n'a encore été gardée : Tessaline en garde une avant chaque enregistrement.";
// Headings of the versions list, in the order of its columns.
inline constexpr const char* VersionsColonnes[] = {"Date et heure", "Fiches", "Taille"};
// One value, the byte count as already formatted text.
inline constexpr const char* VersionsTaille = "%s octets";
inline constexpr const char* VersionsFiches = "Les fiches de la version du %s :";
inline constexpr const char* VersionsRestaurer = "Restaurer";
inline constexpr const char* VersionsFermer = "Fermer";
// One value, the version's date and time.
inline constexpr const char* VersionIllisible = "La version %s ne peut être lue.";
inline constexpr const char* VersionRestauree
    = "Version du %s restaurée : enregistrez pour la garder, Ctrl+Z pour revenir en arrière.";

// The changes as the menu names them after "Annuler" or "Rétablir".
inline constexpr const char* ChangementSaisie = "la saisie dans %s"; // %s: the field's label
inline constexpr const char* ChangementInsertion = "l'insertion de la fiche";
inline constexpr const char* ChangementNouvelleRubrique = "la nouvelle rubrique";
inline constexpr const char* ChangementCollage = "le collage de la fiche";
inline constexpr const char* ChangementSuppression = "la suppression de la fiche";
inline constexpr const char* ChangementRecul = "le déplacement de la fiche en arrière";
inline constexpr const char* ChangementAvance = "le déplacement de la fiche en avant";
// Names the change that RestaureVersion makes, which returns with Affiche and Modifie set.
inline constexpr const char* ChangementRestauration = "la restauration d'une version";
inline constexpr const char* ChangementAccessible = "le répertoire rendu accessible";

// The fields' labels in the editor, in the order of Champ.
inline constexpr const char* NomsChamps[]
    = {"Rubrique", "Intitulé", "Adresse", "Description", "Téléphone", "Fax", "E-mail", "Page web"};

// The link check: what a result says when there is no HTTP status to say.
inline constexpr const char* LienFichierAbsent = "fichier absent";
// One value, the file's name as it is written on the disk.
inline constexpr const char* LienCasse = "fichier absent : sur le disque, « %s » (la casse diffère)";
// The "#" is part of the template, so the value is the anchor name alone.
inline constexpr const char* LienAncreAbsente = "ancre « #%s » absente de la page";
inline constexpr const char* LienHorsDuSite = "le lien sort du dossier du site";
inline constexpr const char* LienCheminLocal
    = "chemin d'un fichier de l'ordinateur : la page publiée ne le trouvera pas";
inline constexpr const char* LienMalForme = "adresse mal formée";
inline constexpr const char* LienDelai = "délai dépassé";
inline constexpr const char* LienRefus = "connexion refusée";
inline constexpr const char* LienSansReponse = "connexion fermée sans réponse";
inline constexpr const char* LienDns = "nom de domaine introuvable (réseau ou DNS)";
// The limit of 10 is written into the text.
inline constexpr const char* LienBoucle = "plus de 10 redirections (une boucle ?)";
inline constexpr const char* LienCertificat = "connexion sécurisée refusée : %s";
inline constexpr const char* LienReseau = "erreur réseau : %s";
inline constexpr const char* LienSansCourrier = "ce domaine n'existe pas ou ne reçoit pas de courrier";
inline constexpr const char* LienDnsInjoignable = "le serveur DNS ne répond pas";
// Said instead of an online result, when only the site's own files can be checked.
inline constexpr const char* LienSansReseau
    = "la vérification en ligne n'est pas disponible ici : seuls les fichiers du site sont vérifiés";
// The states as the window and the spreadsheet report name them, in the order of liens::Etat.
inline constexpr const char* LienEtats[] = {"Morts", "À vérifier", "Injoignables", "Redirigés", "Bons"};

// The link check's window.
inline constexpr const char* MenuLiens = "Vérifier les liens…";
inline constexpr const char* LiensTitre = "Vérification des liens";
inline constexpr const char* LiensDossier = "Les liens du site dans %s, et les adresses de son répertoire :";
inline constexpr const char* LiensRecherche = "Recherche des liens…";
// Complete replaces only "%s", so it leaves "%v" and "%m" as they stand.
inline constexpr const char* LiensProgression = "%v liens vérifiés sur %m";
// One value, the summary of the results.
inline constexpr const char* LiensFini = "Vérification terminée : %s.";
// Two values: the links checked, then the links found.
inline constexpr const char* LiensAnnule = "Vérification annulée : %s liens vérifiés sur %s.";
// Headings of the results table, in the order of its columns.
inline constexpr const char* LiensColonnes[] = {"Lien", "Où", "Détail"};
// Four values in order, the card's number and title first.
inline constexpr const char* LiensFiche = "fiche %s « %s » (%s), %s";
inline constexpr const char* LiensAnnuler = "Annuler";
inline constexpr const char* LiensExporter = "Exporter…";
inline constexpr const char* LiensRecommencer = "Tout revérifier";
inline constexpr const char* LiensFermer = "Fermer";

// Publishing the site. %s stands for the server's name, or a file's path.
inline constexpr const char* PublicationHoteInconnu
    = "Le serveur %s est introuvable : vérifiez son nom et la connexion à Internet.";
inline constexpr const char* PublicationInjoignable
    = "Le serveur %s ne répond pas : vérifiez son nom, son port et la connexion à Internet.";
// Two values: the server's name, then its fingerprint; PublicationAccepter can be appended to turn
// it into a question.
inline constexpr const char* PublicationIdentiteInconnue
    = "Le serveur %s présente une identité que Tessaline ne connaît pas encore, d'empreinte %s. "
      "Vérifiez-la auprès de votre hébergeur avant de l'accepter. Rien n'est envoyé.";
// Two values, as in PublicationIdentiteInconnue: the server, then the fingerprint it now shows.
inline constexpr const char* PublicationIdentiteChangee
    = "L'identité du serveur %s a changé : il présente maintenant l'empreinte %s. Ce n'est peut-être plus "
      "votre hébergeur : rien n'est envoyé, pas même le mot de passe.";
inline constexpr const char* PublicationIdentifiantsRefuses
    = "Le serveur %s refuse l'identifiant, le mot de passe ou la clé.";
inline constexpr const char* PublicationPermission = "Le serveur refuse l'accès à %s : permission refusée.";
inline constexpr const char* PublicationDisquePlein = "Le disque du serveur est plein : %s n'a pu être envoyé.";
// One value, the reason the connection ended.
inline constexpr const char* PublicationCoupure
    = "La connexion avec le serveur a été perdue (%s). Chaque fichier en ligne est entier, dans sa version "
      "précédente ou la nouvelle : publiez de nouveau pour envoyer le reste.";
inline constexpr const char* PublicationFichierIllisible
    = "Le fichier %s du site ne peut être lu : il n'est pas envoyé.";
inline constexpr const char* PublicationAnnulee
    = "Publication annulée. Chaque fichier en ligne est entier, dans sa version précédente ou la nouvelle.";
inline constexpr const char* PublicationAutre = "Le serveur ou le réseau a répondu par une erreur : %s.";
// One value, the reason the record of what was published could not be written.
inline constexpr const char* PublicationReleveNonEcrit
    = "Les fichiers sont en ligne, mais cet ordinateur n'a pu noter ce qu'il a publié (%s) : "
      "la prochaine publication pourra signaler des conflits qui n'en sont pas.";
inline constexpr const char* PublicationEnClair
    = "ftp:// fait passer le mot de passe en clair sur le réseau : préférez sftp:// ou ftps://. "
      "Pour publier tout de même sans chiffrement, choisissez-le explicitement (--non-chiffre).";
// The window.
inline constexpr const char* MenuPublier = "Publier le site…";
inline constexpr const char* PublicationTitre = "Publier le site";
inline constexpr const char* PublicationSansReseau
    = "La publication n'est pas disponible dans cette version de Tessaline : envoyez le dossier du site à "
      "votre hébergeur avec votre logiciel de transfert habituel.";
// Labels of the publishing form, in the order of its fields; the password comes last.
inline constexpr const char* PublicationChamps[] = {"Protocole :",
                                                    "Serveur :",
                                                    "Port :",
                                                    "Utilisateur :",
                                                    "Dossier sur le serveur :",
                                                    "Clé SSH (facultative) :",
                                                    "Ne pas publier (motifs séparés par « ; ») :",
                                                    "Mot de passe :"};
// The protocol choices, in the order SFTP, FTPS, then plain FTP.
inline constexpr const char* PublicationProtocoles[]
    = {"SFTP", "FTPS (FTP chiffré)", "FTP sans chiffrement (déconseillé)"};
inline constexpr const char* PublicationGarderMot = "Garder le mot de passe dans le trousseau";
inline constexpr const char* PublicationVerifier = "Vérifier";
inline constexpr const char* PublicationPublier = "Publier";
inline constexpr const char* PublicationAnnuler = "Annuler";
inline constexpr const char* PublicationFermer = "Fermer";
inline constexpr const char* PublicationColonnes[] = {"Fichier", "Action", "Taille"};
inline constexpr const char* PublicationNouveau = "nouveau : à envoyer";
inline constexpr const char* PublicationModifie = "modifié : à envoyer";
inline constexpr const char* PublicationASupprimer = "plus dans le site : cocher pour le supprimer";
inline constexpr const char* PublicationConflit = "changé sur le serveur depuis : cocher pour l'écraser";
// Three values: the files to send, their total bytes, and the files left unchanged.
inline constexpr const char* PublicationApercu
    = "%s à envoyer (%s octets), %s inchangés. Rien n'est envoyé avant « Publier ».";
inline constexpr const char* PublicationConnexion = "Connexion au serveur et comparaison…";
inline constexpr const char* PublicationEnvoi = "Envoi de %s";
// Two values: the files sent, then the files deleted.
inline constexpr const char* PublicationFaite = "Publication terminée : %s envoyés, %s supprimés.";
// Starts with two line breaks so that it stands apart when appended after
// PublicationIdentiteInconnue.
inline constexpr const char* PublicationAccepter = "\n\nAccepter cette identité et la retenir ?";
inline constexpr const char* PublicationFtpEnClair
    = "Avec FTP sans chiffrement, le mot de passe et les pages passent en clair sur le réseau. "
      "Publier tout de même ?";
inline constexpr const char* PublicationVoirCopie = "Copie du serveur";
// Two values: the file on the server, then where its copy was written.
inline constexpr const char* PublicationCopie = "La version du serveur de %s est copiée dans %s.";
inline constexpr const char* PublicationMotManquant = "Le mot de passe manque.";
// One value, the address as the user typed it; the text shows the form the address must take.
inline constexpr const char* PublicationAdresse
    = "adresse %s incomprise : elle s'écrit sftp://utilisateur@hote[:port]/chemin/ (ou ftps://, ftp://)";

} // namespace tessaline::messages
