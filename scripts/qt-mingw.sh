#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (MinGW-w64, posix threads) from Debian's own
# source package of qt6-base, with Debian's patches applied, and installs it
# into a cache folder outside the tree, named by Qt's version and a hash of the
# build options: a second run on the same machine finds it and builds nothing.
# The Qt installed on this machine gives the host tools (moc, rcc, uic).
#   qt-mingw.sh          builds it when it is missing, then prints its folder
#   qt-mingw.sh --dossier   prints the folder it is (or would be) in
# A marker written last tells a finished build from an interrupted one.
set -euo pipefail

racine="$(cd "$(dirname "$0")/.." && pwd)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/tessaline"
coeurs=${COEURS:-2}

# The modules the program and its window tests need: Core, Gui, Widgets,
# PrintSupport, Network (the live preview's server), Test, and the Windows and
# offscreen platform plugins. Qt Svg is not among them: the pictures are drawn
# from SVG at build time, on this machine.
options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DQT_BUILD_BENCHMARKS=OFF
  # Turning only the opengl feature off leaves dynamic OpenGL on, which does
  # not compile.
  -DINPUT_opengl=no
  # Direct2D stays (PrintSupport and the platform plugin link with it), but
  # not its 1.1 interface.
  -DFEATURE_direct2d1_1=OFF
  # Debian's source removes the third-party tablet headers.
  -DFEATURE_tabletevent=OFF
  -DINPUT_openssl=no
  -DFEATURE_dbus=OFF
  -DFEATURE_icu=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_vulkan=OFF
  -DFEATURE_network=ON
  -DFEATURE_testlib=ON
)

hote=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null) || {
  echo "qt6-base-dev-tools n'est pas installé (scripts/dependances.sh tests)" >&2
  exit 1
}
version=${hote%%+*}
version=${version#*:}
compilateur=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
empreinte=$( (printf '%s\n' "${options[@]}" "$compilateur" "$hote"; cat "$racine/cmake/mingw-w64-x86_64.cmake") | sha256sum | cut -c1-12)
dossier="$cache/qt-mingw-$version-$empreinte"
marque="$dossier/.tessaline-complet"

if [ "${1:-}" = --dossier ]; then
  echo "$dossier"
  exit 0
fi
if [ -f "$marque" ]; then
  echo "$dossier"
  exit 0
fi

sudo_=""
[ "$(id -u)" -ne 0 ] && sudo_="sudo"

# The source packages come from the machine's own Debian sources: a deb-src
# entry made from them, in a file of its own, when there is none.
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  entree=/etc/apt/sources.list.d/tessaline-sources.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -E 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo_ tee "$entree" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    entree=/etc/apt/sources.list.d/tessaline-sources.list
    sed -nE 's/^deb (.*)/deb-src \1/p' /etc/apt/sources.list | $sudo_ tee "$entree" >/dev/null
  else
    echo "Aucune source Debian trouvée dans /etc/apt" >&2
    exit 1
  fi
  # Another apt may hold the lists for a while.
  for essai in 1 2 3 4 5 6 7 8 9 10; do
    if $sudo_ apt-get update -qq -o DPkg::Lock::Timeout=300; then break; fi
    [ "$essai" = 10 ] && exit 1
    sleep 30
  done
fi

travail="$cache/qt-mingw-$version-$empreinte.travail"
rm -rf "$travail"
mkdir -p "$travail"
cd "$travail"
# The same Debian revision as the host tools when the archive still has it.
if ! apt-get source -qq "qt6-base=$hote" >source.log 2>&1; then
  apt-get source -qq qt6-base >>source.log 2>&1 || {
    cat source.log >&2
    exit 1
  }
fi
sources=$(find . -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
if [ -z "$sources" ] || [ ! -f "$sources/debian/patches/series" ]; then
  cat source.log >&2
  echo "Les sources de qt6-base n'ont pas été dépaquetées avec leurs correctifs" >&2
  exit 1
fi
if ! grep -q "set(QT_REPO_MODULE_VERSION \"$version\"" "$sources/.cmake.conf"; then
  echo "Les sources ne sont pas celles de Qt $version (celle des outils de cette machine)" >&2
  exit 1
fi

debut=$(date +%s)
echo "Construction de Qt $version pour Windows dans $dossier (journal : $travail/construction.log)" >&2
if ! {
  cmake -G Ninja -S "$sources" -B construction \
    -DCMAKE_TOOLCHAIN_FILE="$racine/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_EXE_LINKER_FLAGS= \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$dossier" "${options[@]}" &&
    cmake --build construction -j"$coeurs" &&
    rm -rf "$dossier" &&
    cmake --install construction --strip
} >construction.log 2>&1; then
  tail -n 60 construction.log >&2
  echo "La construction de Qt a échoué : $travail/construction.log" >&2
  exit 1
fi
echo "Qt $version pour Windows construit en $((($(date +%s) - debut) / 60)) min" >"$dossier/.tessaline-duree"
date -u >"$marque"
cd "$cache"
rm -rf "$travail"
cat "$dossier/.tessaline-duree" >&2
echo "$dossier"
