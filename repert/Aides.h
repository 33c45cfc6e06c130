#pragma once
// The --help texts (UTF-8).

namespace repert::aides {

inline constexpr const char* Version = "repert 1.0\n";

inline constexpr const char* Generale = R"(repert : le compagnon en ligne de commande des pages de répertoire de Tessaline.

Usage : repert COMMANDE [OPTIONS] PAGE [...]

Commandes :
  check PAGE           vérifie le format de la page et dit où il est rompu
  dump PAGE            écrit les fiches en JSON
  csv PAGE [SORTIE]    exporte les fiches en CSV, comme la boîte à outils
  edit PAGE [SCRIPT]   applique un script d'opérations, comme l'éditeur

  repert COMMANDE --help   l'aide d'une commande
  repert --version         la version

Codes de sortie : 0 tout va bien ; 1 la page a des problèmes, ou le script a
échoué ; 2 un fichier ne peut être lu ou écrit, ou la commande est mal formée.

Exemples :
  repert check html/repert.htm
  repert dump html/repert.htm > fiches.json
  repert csv html/repert.htm
  printf 'fiche 2\nchamp telephone 01 99 00 10 06\nsauve\n' | repert edit html/repert.htm
)";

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
Puis le nombre de problèmes de chaque genre, de fiches et de rubriques.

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
Les valeurs sont celles de la page, balises HTML comprises ; un retour à la
ligne dans une valeur s'écrit "\r\n". Comme dans l'éditeur, une page sans
fiche donne une fiche vide. Une page dont le format est rompu est lue comme
l'éditeur la lit ; ses problèmes (voir repert check) sont écrits sur la sortie
d'erreur.

Options :
  --octets   garde les octets de la page au lieu de décoder le Windows-1252 :
             chaque octet devient le caractère de même code (U+0000 à U+00FF),
             écrit "\u00XX" à partir de 0x80 ; l'octet 0xE9 donne "\u00e9",
             l'octet 0x80 donne "\u0080" (et non "€").
  --force    sans effet, gardée pour les scripts qui la donnent.

Exemples :
  repert dump html/repert.htm
  repert dump --octets html/repert.htm > fiches-octets.json
)";

inline constexpr const char* Csv = R"(Usage : repert csv [--force] PAGE [SORTIE]

Exporte les fiches comme le bouton « Exporter » de la boîte à outils, octet
pour octet : une ligne par fiche, les huit champs (rubrique, intitulé,
adresse, description, téléphone, fax, e-mail, site web) chacun suivi de « ; »,
les « ; » et retours à la ligne des valeurs changés en espaces, fins de ligne
CR LF, texte en Windows-1252.

SORTIE vaut par défaut le nom que propose la boîte à outils : le nom de la
page avec « .csv » pour extension, dans le dossier de la page
(html/repert.htm donne html/repert.csv). Un fichier existant est remplacé.
« - » écrit sur la sortie standard. Une page dont le format est rompu est
exportée comme l'éditeur la lit ; ses problèmes (voir repert check) sont
écrits sur la sortie d'erreur.

Options :
  --force    sans effet, gardée pour les scripts qui la donnent.

Exemples :
  repert csv html/repert.htm
  repert csv html/repert.htm annuaire.csv
  repert csv html/repert.htm - | iconv -f WINDOWS-1252 -t UTF-8
)";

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
  sauve                 enregistre la page
  sauve-sous CHEMIN     enregistre sous un autre nom, qui devient la page

Les lignes vides et celles qui commencent par « # » sont ignorées. Une valeur
commence après le blanc qui suit le nom du champ et va jusqu'au bout de la
ligne ; elle est en UTF-8 ; « \n » y fait un retour à la ligne, « \t » une
tabulation, « \\ » une barre oblique inverse. Comme dans l'éditeur, un
caractère absent du Windows-1252 s'écrit &#N; et un repère tapé (<!z>, ...)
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

} // namespace repert::aides
