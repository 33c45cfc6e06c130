#!/usr/bin/env bash
# Builds Tessaline and runs it on a working copy of the bundled site package,
# so that trying it never changes the files of the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
racine=$(pwd)
# A display that answers: Tessaline runs on it, the user in charge. Without one
# it is shown on a virtual screen, which needs a few more packages.
ecran=non
if [ -n "${WAYLAND_DISPLAY:-}" ] \
  || { [ -n "${DISPLAY:-}" ] && command -v xdotool >/dev/null 2>&1 && xdotool getdisplaygeometry >/dev/null 2>&1; }; then
  ecran=oui
fi
if [ "$ecran" = oui ]; then bash scripts/dependances.sh; else bash scripts/dependances.sh ecran; fi

# Only the program: the tests and what they need are the test command's.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALINE_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target tessaline

essai="$racine/build/essai"
if [ ! -d "$essai" ]; then
  mkdir -p "$essai"
  cp -R package/. "$essai/"
fi
cd "$essai"

if [ "$ecran" = oui ]; then
  exec "$racine/build/tessaline"
fi

# No display here: start Tessaline on a virtual one, open the directory editor
# from the launcher as a user would, and keep screenshots of both windows.
echo "Pas d'écran graphique : Tessaline démarre sur un écran virtuel (Xvfb), sans fenêtre à l'écran."
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run manque : impossible de montrer Tessaline sans écran."
  exit 0
fi
captures="$racine/build/captures"
mkdir -p "$captures"
rm -f "$captures/lanceur.png" "$captures/editeur.png"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  programme=$1 captures=$2
  "$programme" &
  pid=$!
  # The launcher is the first window shown.
  lanceur=$(timeout 20 xdotool search --sync --onlyvisible --name "^Tessaline v\. 1\.0$" 2>/dev/null | head -n1 || true)
  if [ -z "$lanceur" ]; then
    if kill -0 $pid 2>/dev/null; then kill $pid; fi
    wait $pid || echo "Tessaline s est arrêté (code $?)."
    echo "La fenêtre du lanceur n est pas apparue."
    exit 1
  fi
  sleep 1
  import -window root "$captures/lanceur.png"
  # "Editer le répertoire d adresses": the menu button at 40, 200 (250 x 20).
  xdotool mousemove --window "$lanceur" 165 210 click 1
  if timeout 10 xdotool search --sync --onlyvisible --name "^Répertoire d.adresses$" >/dev/null 2>&1; then
    sleep 1
    import -window root "$captures/editeur.png"
  fi
  if kill -0 $pid 2>/dev/null; then
    kill $pid
    echo "Tessaline tourne."
    echo "  lanceur : $captures/lanceur.png"
    if [ -f "$captures/editeur.png" ]; then
      echo "  éditeur du répertoire : $captures/editeur.png"
    else
      echo "  (l éditeur du répertoire ne s est pas ouvert)"
    fi
  else
    wait $pid || true
    echo "Tessaline s est arrêté avant la fin de la démonstration."
    exit 1
  fi
' _ "$racine/build/tessaline" "$captures"
