#!/usr/bin/env bash
# Builds Tessaline and runs it on a working copy of the bundled site package,
# so that trying it never changes the files of the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
racine=$(pwd)
bash scripts/dependances.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target tessaline

essai="$racine/build/essai"
if [ ! -d "$essai" ]; then
  mkdir -p "$essai"
  cp -R package/. "$essai/"
fi
cd "$essai"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$racine/build/tessaline"
fi

# No display here: start Tessaline on a virtual one and show that it runs with
# screenshots of the launcher and the editor.
echo "Pas d'écran graphique : Tessaline démarre sur un écran virtuel (Xvfb)."
captures="$racine/build/captures"
mkdir -p "$captures"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1/build/tessaline" &
  pid=$!
  sleep 3
  import -window root "$2/lanceur.png"
  if kill -0 $pid 2>/dev/null; then
    kill $pid
    echo "Tessaline tourne ; capture du lanceur : $2/lanceur.png"
  else
    wait $pid
  fi
' _ "$racine" "$captures"
