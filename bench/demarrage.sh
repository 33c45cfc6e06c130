#!/usr/bin/env bash
# Start-up benchmark: the real program's start-up (banc_demarrage, the windows
# of main.cpp made the same way) until the launcher is shown, and until the
# editor is shown on a page of 1000 cards, against two floors of the same size
# (fenetre_minimale): a window holding one label, and a plain window. The time
# runs from the exec of the program to the first paint of the window, which on
# X follows its mapping; the program takes it itself, nothing polls. On the
# offscreen platform, and on a real X server (Xvfb) when Xvfb is installed.
# Each program runs ESSAIS times, in turn, under /usr/bin/time -v; medians and
# the spread (lowest and highest) of the time, and the median of the peak
# memory, are printed.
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

appli=$(mktemp -d)
mesures=$(mktemp -d)
serveur=
trap 'rm -rf "$appli" "$mesures"; [ -z "$serveur" ] || kill "$serveur"' EXIT

# An application directory: the package, its directory page replaced by 1000
# generated cards, named by the settings file.
cp -r "$racine/package/." "$appli/"
"$programmes/genere_page" 1000 > "$appli/html/repert.htm"
printf '.\\html\\repert.htm\r\nhttp://\r\nnotepad.exe\r\n.\\html\\present.htm\r\nNON\r\n' > "$appli/TLDAT.TXT"

# One run: the time the program printed (ms from its exec to the paint) and
# its peak resident memory in kB (time -v), appended to the measure's file.
mesure() {
  local nom=$1
  shift
  local temps memoire
  temps=$(cd "$appli" && LC_ALL=C /usr/bin/time -v -o "$mesures/$nom.time" \
    bash -c 'export TESSALINE_T0=$EPOCHREALTIME; exec "$@"' _ "$@" 2>/dev/null | cut -d' ' -f1)
  memoire=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$mesures/$nom.time")
  echo "$temps $memoire" >> "$mesures/$nom"
}

# Sizes of the launcher and of the editor windows.
serie() {
  for ((k = 0; k < essais; ++k)); do
    mesure etiquette_lanceur "$programmes/fenetre_minimale" 331 346 etiquette
    mesure lanceur "$programmes/banc_demarrage" lanceur
    mesure vide_lanceur "$programmes/fenetre_minimale" 331 346
    mesure etiquette_editeur "$programmes/fenetre_minimale" 403 354 etiquette
    mesure editeur "$programmes/banc_demarrage" editeur
    mesure vide_editeur "$programmes/fenetre_minimale" 403 354
  done
}

# Column of a measure's file: median, lowest, highest.
mediane() {
  cut -d' ' -f"$2" "$mesures/$1" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
plage() {
  cut -d' ' -f1 "$mesures/$1" | sort -g | awk 'NR == 1 { a = $1 } { b = $1 } END { printf "%s-%s", a, b }'
}

rapport() {
  echo "Démarrage, $essais essais, médianes ($(nproc) cœurs, plate-forme $QT_QPA_PLATFORM)"
  printf '%-42s %10s %14s %12s %8s %8s\n' "mesure" "temps (ms)" "écart" "mémoire (Mo)" "/ étiq." "/ vide"
  for m in lanceur etiquette_lanceur vide_lanceur editeur etiquette_editeur vide_editeur; do
    case $m in
      lanceur) libelle="jusqu'au lanceur affiché" ;;
      editeur) libelle="jusqu'à l'éditeur affiché (1000 fiches)" ;;
      etiquette_*) libelle="  fenêtre à une étiquette, même taille" ;;
      vide_*) libelle="  fenêtre vide, même taille" ;;
    esac
    local t m2 r1="" r2=""
    t=$(mediane "$m" 1)
    case $m in
      lanceur | editeur)
        r1=$(awk -v a="$t" -v b="$(mediane "etiquette_$m" 1)" 'BEGIN { printf "%.2f", a / b }')
        r2=$(awk -v a="$t" -v b="$(mediane "vide_$m" 1)" 'BEGIN { printf "%.2f", a / b }') ;;
    esac
    m2=$(mediane "$m" 2)
    printf '%-42s %10s %14s %12s %8s %8s\n' "$libelle" "$t" "$(plage "$m")" \
      "$(awk -v k="$m2" 'BEGIN { printf "%.1f", k / 1024 }')" "$r1" "$r2"
  done
  rm -f "$mesures"/*
}

export QT_QPA_PLATFORM=offscreen
serie
rapport

if command -v Xvfb >/dev/null; then
  ecran=:$((90 + RANDOM % 100))
  Xvfb "$ecran" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  serveur=$!
  for ((k = 0; k < 50; ++k)); do
    [ -e "/tmp/.X11-unix/X${ecran#:}" ] && break
    sleep 0.1
  done
  export DISPLAY=$ecran QT_QPA_PLATFORM=xcb
  echo
  serie
  rapport
fi
