#!/usr/bin/env bash
# The link check against its floor and against Debian's linkchecker, on the
# same site: 1000 cards, each address on a host of its own, answered by a
# local server after 50 ms.
#   bench/liens.sh [BUILD] [CARTES]    (BUILD configured with -DTESSALINE_BENCH=ON)
set -euo pipefail
build=${1:-build}
cartes=${2:-1000}
banc="$build/bench/banc_liens"

echo "== Tessaline, un hôte par adresse (plancher : 8 demandes à la fois)"
"$banc" "$cartes"
echo "== Tessaline, toutes les adresses sur 127.0.0.1 (plancher : 2 demandes à la fois)"
"$banc" "$cartes" - un-hote

if ! command -v linkchecker >/dev/null; then
  echo "== linkchecker absent (apt-get install linkchecker)"
  exit 0
fi
# linkchecker resolves names through the system, which does not take
# "fN.localhost" to the loopback: it checks the site whose addresses are all on 127.0.0.1.
echo "== linkchecker, toutes les adresses sur 127.0.0.1"
site=$(mktemp -d)
chmod 755 "$site" # linkchecker run as root reads as nobody
tube=$(mktemp -u)
mkfifo "$tube"
# The server stays up while the pipe is held open.
"$banc" "$cartes" "$site" un-hote <"$tube" &
serveur=$!
exec 3>"$tube"
until [ -f "$site/repert.htm" ]; do sleep 0.1; done
debut=$(date +%s.%N)
linkchecker --check-extern --no-status --no-warnings -o none "file://$site/repert.htm" || true
fin=$(date +%s.%N)
exec 3>&-
wait "$serveur"
rm -rf "$site" "$tube"
echo "linkchecker : $(echo "$fin - $debut" | bc) s"
