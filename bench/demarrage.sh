#!/usr/bin/env bash
# Start-up benchmark: the real program's start-up (banc_demarrage, the windows
# of main.cpp made the same way) until the launcher is shown, and until the
# editor is shown on a page of 1000 cards, against a minimal Qt Widgets program
# with one plain window of the same size (fenetre_minimale), on the offscreen
# platform. Each program runs ESSAIS times, in turn, under /usr/bin/time -v;
# medians of the wall time and of the peak memory are printed.
#   bench/demarrage.sh [dossier de construction] [essais]
# The build must have -DTESSALINE_BENCH=ON -DTESSALINE_FENETRES=ON.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
construction=$(cd "${1:-$racine/build-bench}" && pwd)
essais=${2:-11}
programmes=$construction/bench

if [ ! -x /usr/bin/time ]; then
  echo "/usr/bin/time est absent (paquet time)." >&2
  exit 1
fi
for p in banc_demarrage fenetre_minimale genere_page; do
  if [ ! -x "$programmes/$p" ]; then
    echo "$programmes/$p manque : cmake --build $construction --target banc_demarrage fenetre_minimale genere_page" >&2
    exit 1
  fi
done

export QT_QPA_PLATFORM=offscreen
appli=$(mktemp -d)
mesures=$(mktemp -d)
trap 'rm -rf "$appli" "$mesures"' EXIT

# An application directory: the package, its directory page replaced by 1000
# generated cards, named by the settings file.
cp -r "$racine/package/." "$appli/"
"$programmes/genere_page" 1000 > "$appli/html/repert.htm"
printf '.\\html\\repert.htm\r\nhttp://\r\nnotepad.exe\r\n.\\html\\present.htm\r\nNON\r\n' > "$appli/TLDAT.TXT"

# One run: wall time in ms (date, finer than time's centiseconds) and peak
# resident memory in kB (time -v), appended to the measure's file.
mesure() {
  local nom=$1
  shift
  local debut fin
  debut=$(date +%s%N)
  (cd "$appli" && /usr/bin/time -v -o "$mesures/$nom.time" "$@" >/dev/null 2>&1)
  fin=$(date +%s%N)
  local memoire
  memoire=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$mesures/$nom.time")
  echo "$(( (fin - debut) / 1000000 )) $memoire" >> "$mesures/$nom"
}

# Sizes of the launcher and of the editor windows.
for ((k = 0; k < essais; ++k)); do
  mesure minimale_lanceur "$programmes/fenetre_minimale" 331 346
  mesure lanceur "$programmes/banc_demarrage" lanceur
  mesure minimale_editeur "$programmes/fenetre_minimale" 403 354
  mesure editeur "$programmes/banc_demarrage" editeur
done

mediane() { # column of a measure's file
  cut -d' ' -f"$2" "$mesures/$1" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "Démarrage, $essais essais, médianes ($(nproc) cœurs, plate-forme offscreen)"
printf '%-34s %10s %12s %8s\n' "mesure" "temps (ms)" "mémoire (Mo)" "rapport"
for paire in "lanceur minimale_lanceur" "editeur minimale_editeur"; do
  set -- $paire
  t=$(mediane "$1" 1)
  tm=$(mediane "$2" 1)
  m=$(mediane "$1" 2)
  mm=$(mediane "$2" 2)
  case $1 in
    lanceur) libelle="jusqu'au lanceur affiché" ;;
    editeur) libelle="jusqu'à l'éditeur affiché (1000 fiches)" ;;
  esac
  printf '%-34s %10s %12s %8s\n' "$libelle" "$t" "$(awk -v k="$m" 'BEGIN { printf "%.1f", k / 1024 }')" \
    "$(awk -v a="$t" -v b="$tm" 'BEGIN { printf "%.2f", a / b }')"
  printf '%-34s %10s %12s\n' "  programme minimal, même taille" "$tm" "$(awk -v k="$mm" 'BEGIN { printf "%.1f", k / 1024 }')"
done
