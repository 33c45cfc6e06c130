/*
 * Holds the command-line help texts as string constants: the version line, the general usage, and
 * one text per command. Each is a raw string literal, so quotes and backslashes stay exactly as
 * typed. Each text ends with a newline just before its closing delimiter. Being inline constexpr
 * in a header, each constant can be used from any file that includes it. The texts also record the
 * behaviour each command promises, so a change to a command should change its text too.
 */
#pragma once
// The --help texts (UTF-8).

namespace repert::aides {

// The whole reply to the version option, with its trailing newline included.
inline constexpr const char* Version = "repert 1.0\n";

// Lists every command with its arguments and explains how to get one command's help. It gives the
// exit codes the commands share: 0 when all is well, 1 for page problems or a failed script, and 2
// for a file that cannot be read or written or a malformed command. Its examples show a script
// being fed to edit through standard input with printf. Dump and csv write to standard output, and
// dump's output can be redirected to a file.
inline constexpr const char* Generale
    = R"(repert : le compagnon en ligne de commande des pages de répertoire de Tessaline.

Usage : repert COMMANDE [OPTIONS] PAGE [...]

Commandes :
  check PAGE           vérifie le format de la page et dit où il est rompu
  dump PAGE            écrit les fiches en JSON
  csv PAGE [SORTIE]    exporte les fiches en CSV, comme la boîte à outils
                       (--tableur : pour un tableur, avec en-tête, en UTF-8)
  edit PAGE [SCRIPT]   applique un script d'opérations, comme l'éditeur
  import PAGE FICHIER  ajoute à la page les fiches d'un fichier CSV
  liens DOSSIER        vérifie les liens du site et les adresses du répertoire
  publie DOSSIER ADRESSE
                       publie le site chez son hébergeur (SFTP, FTPS), en
                       n'envoyant que ce qui a changé

  repert COMMANDE --help   l'aide d'une commande
  repert --version         la version

Codes de sortie : 0 tout va bien ; 1 la page a des problèmes, ou le script a
échoué ; 2 un fichier ne peut être lu ou écrit, ou la commande est mal formée.

Exemples :
  repert check html/repert.htm
  repert dump html/repert.htm > fiches.json
  repert csv html/repert.htm
  repert csv --tableur html/repert.htm
  repert import --essai html/repert.htm adresses.csv
  repert liens html
  printf 'fiche 2\nchamp telephone 01 99 00 10 06\nsauve\n' | repert edit html/repert.htm
)";

// Sorts problems into two kinds: data loss, where the editor cannot read or keep part of the page,
// and layout, where a rewritten line drops whatever else it carried. Every check is listed,
// including the 1000-card limit. Duplicate remarks are described as not changing the exit code.
// The encoding report names its reason: a byte order mark, a charset declaration, valid UTF-8, or
// nothing, which means Windows-1252. A page that declares any other encoding is read as
// Windows-1252.
inline constexpr const char* Check = R"(Usage : repert check PAGE

Lit la page comme l'éditeur la lit et signale, ligne par ligne
(PAGE:LIGNE: GENRE : problème), ce qui rompt le format d'une page de
répertoire. Le GENRE dit ce que l'on risque :
  « perte de données » : l'éditeur ne lit pas, ou ne garde pas, une partie de
    la page (un repère dans le haut ou le bas de page, un second <!z>, un champ
    donné deux fois, plus de 1000 fiches, des octets nuls) ;
  « mise en page » : rien n'est perdu, mais quand une valeur change, sa ligne
    est réécrite dans la forme de l'éditeur et perd ce qu'elle portait d'autre.
Les problèmes cherchés :
  - un repère dans le haut de page (avant le premier <!r>) ou dans le bas de
    page (après <!z>) ;
  - un <!z> manquant, ou un second <!z> ;
  - une tête ou une valeur sans son <!.> ;
  - un champ (<!i>, <!a>, ...) avant le premier <!r> ;
  - un champ donné deux fois dans une fiche ;
  - une ligne qui rendrait dangereuse la réécriture en place d'une fiche :
    chaque champ commence sa ligne ; les lignes <!e> et <!s> ne portent que
    le champ et son lien ; une tête avec texte a pour seul début de ligne
    <FONT SIZE=5><B><CENTER> et est suivie d'une seule ligne de séparation ;
    une tête sans texte commence sa ligne par <!r> ;
  - plus de 1000 fiches (l'éditeur ne charge que les 1000 premières).
Puis, en remarques qui ne changent pas le code de sortie, les doublons
possibles : une fiche de même intitulé qu'une fiche précédente (sans compter
majuscules, accents et espaces) ou de même numéro de téléphone (chiffres
seuls). Puis le nombre de problèmes de chaque genre, de fiches et de rubriques,
et l'encodage de la page (UTF-8 ou Windows-1252) avec ce qui l'a fait choisir :
une marque d'ordre des octets, une déclaration dans l'en-tête
(<meta charset=...>), un texte en UTF-8 valide, ou rien (Windows-1252 par
défaut). Une page qui déclare un autre encodage est lue en Windows-1252 :
ses accents peuvent s'afficher mal.

Codes de sortie : 0 la page est saine ; 1 elle a des problèmes ; 2 elle ne
peut être lue.

Exemples :
  repert check html/repert.htm
  repert check html/repert.htm || echo "à corriger avant de l'ouvrir dans l'éditeur"
)";

inline constexpr const char* Dump = R"(Usage : repert dump [--octets] [--force] PAGE

Écrit les fiches de la page en JSON sur la sortie standard : un tableau d'un
objet par fiche, dans l'ordre de la page, avec son numéro (celui que prend
« fiche N » dans un script d'édition), sa rubrique et ses sept champs :
  {"fiche": 1, "rubrique": "...", "intitule": "...", "adresse": "...",
   "description": "...", "telephone": "...", "fax": "...", "email": "...",
   "siteweb": "..."}
Les valeurs sont celles que montre l'éditeur : décodées selon l'encodage de
la page (voir repert check), les références de caractères (&eacute;, &#233;)
remplacées par leur caractère, sauf &lt; &gt; &amp; &quot; qui restent
écrites ainsi ; balises HTML comprises ; un retour à la ligne dans une valeur
s'écrit "\r\n". Comme dans l'éditeur, une page sans
fiche donne une fiche vide. Une page dont le format est rompu est lue comme
l'éditeur la lit ; ses problèmes (voir repert check) sont écrits sur la sortie
d'erreur.

Options :
  --octets   garde les octets de la page au lieu de les décoder :
             chaque octet devient le caractère de même code (U+0000 à U+00FF),
             écrit "\u00XX" à partir de 0x80 ; l'octet 0xE9 donne "\u00e9",
             l'octet 0x80 donne "\u0080" (et non "€").
  --force    sans effet, gardée pour les scripts qui la donnent.

Exemples :
  repert dump html/repert.htm
  repert dump --octets html/repert.htm > fiches-octets.json
)";

inline constexpr const char* Csv = R"(Usage : repert csv [--force] [--tableur] PAGE [SORTIE]

Exporte les fiches comme le bouton « Exporter » de la boîte à outils, octet
pour octet : une ligne par fiche, les huit champs (rubrique, intitulé,
adresse, description, téléphone, fax, e-mail, site web) chacun suivi de « ; »,
les « ; » et retours à la ligne des valeurs changés en espaces, fins de ligne
CR LF, texte dans l'encodage de la page (Windows-1252 ou UTF-8), les
références de caractères remplacées par leur caractère comme dans l'éditeur.

SORTIE vaut par défaut le nom que propose la boîte à outils : le nom de la
page avec « .csv » pour extension, dans le dossier de la page
(html/repert.htm donne html/repert.csv). Un fichier existant est remplacé.
« - » écrit sur la sortie standard. Une page dont le format est rompu est
exportée comme l'éditeur la lit ; ses problèmes (voir repert check) sont
écrits sur la sortie d'erreur.

Avec --tableur, un export fait pour les tableurs : une ligne d'en-tête
(Rubrique;Intitulé;Adresse;Description;Téléphone;Fax;E-mail;Page web), les
valeurs entières (une valeur qui contient « ; », un guillemet ou un retour à
la ligne est entre guillemets, ses guillemets doublés), texte en UTF-8 avec
marque d'ordre des octets, références de caractères décodées, fins de ligne
CR LF. Une valeur qu'un tableur prendrait pour une formule ou pour un nombre
(« =... », « +33 1 23 45 67 89 », « 0561000000 », une date) commence par une
espace sans largeur (U+200B) : le tableur la montre telle quelle, et
« repert import » la retire. Un tableur qui enregistre le fichier en
Windows-1252 écrit « ? » à sa place : voir repert import.

Options :
  --force    sans effet, gardée pour les scripts qui la donnent.
  --tableur  l'export pour les tableurs décrit ci-dessus.

Exemples :
  repert csv html/repert.htm
  repert csv --tableur html/repert.htm
  repert csv html/repert.htm annuaire.csv
  repert csv html/repert.htm - | iconv -f WINDOWS-1252 -t UTF-8
)";

// The edit text describes an all-or-nothing run. The whole script is read first and then executed,
// and nothing is written to disk unless every line succeeded. The first error reports its line and
// leaves all files untouched. A page changed by another program during the run is not replaced. A
// value starts after the blank that follows the field name and accepts the escapes \n, \t and \\.
// It is written in the page's encoding, and in Windows-1252 a character outside that code becomes
// &#N;.
inline constexpr const char* Edit = R"(Usage : repert edit [--essai] [--force] PAGE [SCRIPT]

Applique à la page les opérations du script (le fichier SCRIPT, ou l'entrée
standard sans SCRIPT ou avec « - »), une par ligne, par les mêmes opérations et
le même enregistrement que l'éditeur : la page écrite est, octet pour octet,
celle qu'aurait écrite l'éditeur après les mêmes gestes.

Opérations :
  fiche N               va à la fiche N (la fiche 1 est courante au départ)
  champ NOM VALEUR      tape VALEUR dans le champ NOM de la fiche courante :
                        intitule, adresse, description, telephone, fax, email,
                        siteweb ; une VALEUR vide vide le champ
  nouvelle              insère une fiche vide après la fiche courante
  rubrique NOM          ajoute une rubrique : une fiche vide à la fin
  supprime              supprime la fiche courante
  recule / avance       échange la fiche courante avec la précédente / suivante
  copie / colle         copie la fiche courante / la colle sur la fiche courante
  cherche TEXTE         va à la prochaine fiche qui contient TEXTE
  accessible            rend le répertoire accessible : l'image de séparation
                        des fiches déjà sur la page reçoit ALT="" (texte de
                        remplacement vide d'une image décorative) ; les fiches
                        écrites par l'éditeur l'ont déjà
  sauve                 enregistre la page
  sauve-sous CHEMIN     enregistre sous un autre nom, qui devient la page

Les lignes vides et celles qui commencent par « # » sont ignorées. Une valeur
commence après le blanc qui suit le nom du champ et va jusqu'au bout de la
ligne ; elle est en UTF-8 ; « \n » y fait un retour à la ligne, « \t » une
tabulation, « \\ » une barre oblique inverse. Comme dans l'éditeur, la valeur
est écrite dans l'encodage de la page ; dans une page en Windows-1252 un
caractère absent de ce code s'écrit &#N; ; un repère tapé (<!z>, ...)
s'écrit &lt;!z>. Un CHEMIN est pris tel quel.

Rien n'est écrit avant la fin : le script est d'abord lu en entier, puis
exécuté ; les enregistrements ne sont faits sur le disque que si tout le script
a réussi. La moindre erreur (opération inconnue, argument invalide, fiche hors
de la page, refus de l'éditeur comme « C'est la première fiche ! » ou
« Chaine inexistante ») donne sa ligne et laisse tous les fichiers intacts.
Une page modifiée par un autre programme pendant l'exécution n'est pas
remplacée. Un script sans « sauve » n'écrit rien.

Options :
  --essai    exécute le script et dit ce qui serait écrit, sans rien écrire.
  --force    édite aussi une page dont le format est rompu (voir repert check).

Exemples :
  repert edit html/repert.htm modifs.txt
  printf 'cherche Boulangerie\nchamp telephone 01 99 00 30 01\nsauve\n' | repert edit html/repert.htm

  Un script (modifs.txt) :
    # une nouvelle rubrique et sa première fiche
    rubrique Associations
    champ intitule Club de l'Arnelle
    champ adresse 3 rue Haute\nBâtiment B
    champ siteweb https://club.example.fr
    sauve
    # une copie sous un autre nom
    sauve-sous html/repert-copie.htm
)";

// Promises that the separator is detected and that a header row maps columns by name, ignoring
// case and accents. Without a header, columns follow the export order. A card goes to the end of
// its category, an unknown category is added at the end, and a card with no category goes after
// card 1. An import that would pass 1000 cards adds nothing. In a file that is not UTF-8, a "?"
// where the export put U+200B is removed and reported. A malformed file is reported with its line,
// and nothing is added.
inline constexpr const char* Import = R"(Usage : repert import [--essai] [--sans-doublons] [--force] PAGE FICHIER

Ajoute à la page les fiches du fichier CSV FICHIER, comme « Importer un
fichier CSV… » dans l'éditeur, puis enregistre la page.

Le fichier peut être l'export pour les tableurs (repert csv --tableur),
l'export de la boîte à outils, ou ce qu'écrit un tableur : séparateur « ; »,
« , » ou tabulation (trouvé dans le fichier), valeurs entre guillemets ou non,
UTF-8 (avec ou sans marque d'ordre des octets) ou Windows-1252. Une première
ligne qui nomme les colonnes (Rubrique, Intitulé, Adresse, Description,
Téléphone, Fax, E-mail, Page web ; dans n'importe quel ordre, sans compter
majuscules et accents) dit où est chaque champ ; les autres colonnes sont
ignorées. Sans elle, les colonnes sont dans l'ordre de l'export.

Chaque fiche va à la fin de sa rubrique ; une rubrique qui n'existe pas est
ajoutée à la fin du répertoire ; une fiche sans rubrique va après la fiche 1,
dans sa rubrique (la fiche courante quand l'éditeur ouvre la page). Les doublons possibles (même intitulé, sans compter
majuscules, accents et espaces, ou même téléphone qu'une fiche de la page ou
qu'une ligne précédente) sont signalés. Le répertoire compte 1000 fiches au
plus : un import qui le ferait déborder n'ajoute rien.

Dans un fichier qui n'est pas en UTF-8, un « ? » devant une valeur que
l'export pour les tableurs fait précéder d'une espace sans largeur (numéro,
date, formule...) est cette espace, que le tableur n'a pu écrire : il est
retiré, et chaque valeur ainsi rétablie est dite (FICHIER:LIGNE: colonne :
« ?valeur » lu « valeur »). Un « ? » devant un autre texte reste tel quel.

Un fichier mal formé (vide, binaire, mal codé, guillemet jamais fermé, ligne
qui a trop de colonnes) est signalé avec sa ligne (FICHIER:LIGNE: raison) et
rien n'est ajouté.

Options :
  --essai          dit ce qui serait ajouté, sans rien écrire.
  --sans-doublons  laisse de côté les doublons possibles.
  --force          importe aussi dans une page dont le format est rompu.

Codes de sortie : 0 import fait (ou essai réussi) ; 1 le fichier ou la page a
des problèmes, rien n'est ajouté ; 2 un fichier ne peut être lu ou écrit.

Exemples :
  repert import --essai html/repert.htm adresses.csv
  repert import --sans-doublons html/repert.htm adresses.csv
)";

// Covers links between site files (exact letter case, anchors, and links leaving the folder), web
// links, and e-mail domains. A web link is tried with HEAD, then GET if the server refuses HEAD,
// and follows at most 10 redirects. At most two requests run per server and eight in total.
// Unreachable is kept apart from dead, so unreachable links alone still give exit code 0. Web and
// e-mail results are cached outside the site for a week, except unreachable ones. --hors-ligne
// checks site files only.
inline constexpr const char* Liens = R"(Usage : repert liens [--json] [--hors-ligne] [--complet] DOSSIER

Vérifie les liens de toutes les pages du site (les fichiers .htm et .html du
DOSSIER et de ses sous-dossiers), et, dans une page de répertoire, la « Page
web » et l'« E-mail » de chaque fiche. Rien n'est modifié.

  - Un lien vers un fichier du site : le fichier existe, avec exactement ces
    majuscules et minuscules (l'hébergeur les distingue) ; l'ancre (#nom)
    existe dans la page visée. Un lien qui sort du DOSSIER est signalé.
  - Un lien web (http, https) : demandé au serveur (HEAD, puis GET si le
    serveur refuse HEAD) ; les redirections sont suivies (10 au plus).
    Deux demandes à la fois au plus par serveur, huit en tout.
  - Une adresse e-mail : son domaine doit avoir un serveur de courrier.

Chaque lien reçoit un état :
  bon          le lien mène où il faut ;
  redirige     le lien mène ailleurs (l'adresse finale est donnée) ;
  mort         404, 410, fichier absent, domaine inexistant, adresse mal formée ;
  injoignable  pas de réponse (délai, connexion refusée, DNS) : le réseau est
               peut-être coupé, le lien n'est pas dit mort ;
  a-verifier   401, 403, ancre absente, lien hors du site, boucle de
               redirections, autre réponse à regarder.

Sans --json : une ligne par lien qui n'est pas bon
(DOSSIER/page.htm:LIGNE: état : lien (détail), avec la fiche s'il y en a
une), puis un bilan. Avec --json : un tableau, un objet par lien trouvé
(source, ligne, fiche, champ, lien, etat, detail, vers).

Les résultats des liens web et e-mail sont gardés (hors du dossier du site,
dans le dossier de cache de l'utilisateur) : une vérification dans la
semaine les reprend, sauf les injoignables.

Options :
  --json        le rapport en JSON.
  --hors-ligne  seulement les fichiers du site : ni réseau, ni liens web ou
                e-mail dans le rapport, ni résultats gardés.
  --complet     tout vérifier de nouveau, sans les résultats gardés.

Codes de sortie : 0 aucun lien mort ni à vérifier (des liens injoignables
seuls donnent 0) ; 1 un lien est mort ou à vérifier ; 2 le dossier ou une
page ne peut être lu.

Exemples :
  repert liens html
  repert liens --hors-ligne html
  repert liens --json html > liens.json
)";

// Publishing sends only files whose SHA-256 differs from the server's list. A file changed on the
// server since the last publication is a conflict and is not sent unless --ecraser is given.
// Program files are never sent. Each file is uploaded under a temporary name and then renamed, and
// the list is written last. The password is asked for on the terminal without echo. An unknown
// server identity is refused and its fingerprint printed before anything, the password included,
// is sent. Exit code 1 means partly published, and 2 means nothing was published.
inline constexpr const char* Publie = R"(Usage : repert publie [--essai] [--supprimer] [--ecraser] [--non-chiffre]
                     [--empreinte EMPREINTE] [--cle FICHIER]
                     [--mot-de-passe-entree] DOSSIER ADRESSE

Publie le dossier du site (DOSSIER, le dossier html/ du paquet) chez son
hébergeur, comme « Publier le site… » de Tessaline. ADRESSE s'écrit
  sftp://utilisateur@hote[:port]/chemin/
  ftps://utilisateur@hote[:port]/chemin/   (FTP avec TLS explicite)
  ftp://utilisateur@hote[:port]/chemin/    (sans chiffrement : --non-chiffre)
le chemin partant du dossier où mène la connexion ; un « @ » dans le nom
d'utilisateur s'écrit %40.

Seuls partent les fichiers dont le contenu (SHA-256) diffère de ce que tient
le serveur : Tessaline garde sur le serveur la liste des fichiers publiés
(.tessaline-publication) et, dans vos dossiers, ce que cet ordinateur y a
publié. Un fichier changé sur le serveur depuis (publié d'un autre ordinateur,
remplacé par un autre programme) n'est pas écrasé : c'est un conflit.
Les fichiers propres au programme (TLDAT.TXT, temp.htm, les versions gardées,
les fichiers provisoires) ne partent jamais. Chaque fichier est envoyé sous
un nom provisoire puis renommé : un visiteur n'obtient jamais une page à
moitié envoyée ; la liste est écrite en dernier.

Le mot de passe (ou la phrase de passe de la clé) est demandé sur le
terminal, sans écho ; il n'est jamais écrit nulle part.

Options :
  --essai                dit ce qui partirait, sans rien changer sur le serveur.
  --supprimer            supprime du serveur les fichiers publiés qui ne sont
                         plus dans le dossier (jamais un autre fichier).
  --ecraser              envoie aussi les fichiers en conflit.
  --non-chiffre          accepte ftp:// : le mot de passe passe en clair.
  --empreinte EMPREINTE  l'identité attendue du serveur, pour cette fois :
                         SHA256:… (clé d'hôte SSH, comme ssh-keygen -l -E sha256)
                         ou sha256//… (clé publique TLS, comme --pinnedpubkey).
  --cle FICHIER          une clé privée SSH.
  --mot-de-passe-entree  lit le mot de passe en une ligne sur l'entrée standard.

Une identité inconnue (un certificat qu'aucune autorité ne garantit, une clé
d'hôte SSH) est refusée : son empreinte est écrite sur la sortie d'erreur,
pour la vérifier puis la donner à --empreinte. Rien n'est envoyé, pas même le
mot de passe, avant que l'identité soit acceptée.

Sortie : une ligne par fichier, « envoyé CHEMIN », « supprimé CHEMIN »,
« conflit CHEMIN » (avec --essai : « à envoyer CHEMIN », « à supprimer
CHEMIN », « conflit CHEMIN »), puis une ligne de bilan.

Codes de sortie : 0 tout est publié (ou, avec --essai, listé) ; 1 quelque
chose n'est pas publié (un conflit, un fichier refusé, la connexion perdue en
route) ; 2 aucune publication (connexion, identité ou identifiants refusés,
arguments).

Exemples :
  repert publie --essai html sftp://mairie@ftp.exemple.fr/www/
  repert publie html ftps://mairie@ftp.exemple.fr/
  repert publie --empreinte SHA256:q0Yk… html sftp://mairie@ftp.exemple.fr/www/
)";

} // namespace repert::aides
