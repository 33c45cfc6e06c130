#!/usr/bin/env bash
# Makes the Debian package from a build folder (default: build) and checks it:
# desktop entry and metainfo valid, every file where it belongs, installable
# with dpkg into a throw-away root, and the installed program, started there
# as a new user, copies its package into the user's folder.
set -euo pipefail
cd "$(dirname "$0")/.."
racine=$(pwd)
construction=${1:-build}

(cd "$construction" && rm -f tessaline_*.deb && cpack -G DEB >/dev/null)
deb=$(ls "$construction"/tessaline_*.deb)
echo "Paquet : $deb"
echo "Dépendances : $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6
# Printing is a module loaded on first print: its library is a dependency too.
dpkg-deb -f "$deb" Depends | grep -q libqt6printsupport6

essai=$(mktemp -d)
trap 'rm -rf "$essai"' EXIT
# An empty dpkg database: the package goes in with its files and maintainer
# steps, its dependencies being those of this machine.
mkdir -p "$essai/racine/var/lib/dpkg/info" "$essai/racine/var/lib/dpkg/updates"
touch "$essai/racine/var/lib/dpkg/status"
if ! dpkg --root="$essai/racine" --force-depends --force-script-chrootless -i "$deb" >"$essai/dpkg.txt" 2>&1; then
  cat "$essai/dpkg.txt"
  exit 1
fi
usr="$essai/racine/usr"
id=example.tessaline.Tessaline
for f in bin/tessaline bin/repert lib/tessaline/tessaline_impression.so share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/scalable/apps/$id.svg share/man/fr/man1/repert.1 \
  share/tessaline/html/repert.htm share/tessaline/html/ligne.gif share/tessaline/doc/general.htm; do
  if [ ! -s "$usr/$f" ]; then
    echo "Le paquet installé n'a pas $f"
    exit 1
  fi
done
# The site package whole, byte for byte.
diff -r package "$usr/share/tessaline"
desktop-file-validate "$usr/share/applications/$id.desktop"
appstreamcli validate --no-net --explain "$usr/share/metainfo/$id.metainfo.xml" >/dev/null
"$usr/bin/repert" --version >/dev/null
# The print module finds every library it needs.
if ldd "$usr/lib/tessaline/tessaline_impression.so" | grep -q "not found"; then
  ldd "$usr/lib/tessaline/tessaline_impression.so"
  exit 1
fi

# First run of the installed program by a new user: the package is copied
# into ~/Tessaline, where the program works.
maison="$essai/maison"
mkdir -p "$maison"
statut=0
HOME="$maison" XDG_CONFIG_HOME="$maison/.config" QT_QPA_PLATFORM=offscreen \
  timeout 10 "$usr/bin/tessaline" >/dev/null 2>&1 || statut=$?
if [ "$statut" -ne 124 ]; then
  echo "Tessaline installé s'est arrêté (code $statut) au lieu d'attendre l'utilisateur."
  exit 1
fi
diff -r package "$maison/Tessaline"
echo "Paquet Debian vérifié : installé, entrée de menu et métadonnées valides, premier lancement dans ~/Tessaline."
