#!/usr/bin/env bash
# The Windows leg of the test command: the whole program, windows included,
# built for 64-bit Windows against Qt for MinGW-w64 (scripts/qt-mingw.sh,
# built once per machine), its window tests run under Wine, then the
# installer made, installed silently under Wine, the installed program
# started on a virtual screen to the launcher and the directory editor
# (screenshots in build-windows/captures), and uninstalled: the user's site
# stays, the program's files go.
set -euo pipefail
cd "$(dirname "$0")/.."
# Run with no standard input at all (as CI runs it), a program's first file
# would take its place: Wine's connection to its server does, and a Wine
# program then loses that connection ("recvmsg: Socket operation on
# non-socket"). Every command here reads nothing, so it reads from nowhere.
exec </dev/null
racine=$(pwd)
coeurs=$(nproc 2>/dev/null || echo 2)
construction="$racine/build-windows"
debut=$(date +%s)

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
if [ ! -x "$wine" ]; then
  echo "Wine (wine64) n'est pas installé : la partie Windows n'est pas testée." >&2
  exit 1
fi
wineserver="$(dirname "$(readlink -f "$wine")")/wineserver"

qt=$(COEURS=$coeurs bash scripts/qt-mingw.sh | tail -n1)
echo "Qt pour Windows : $qt"

cmake -S . -B "$construction" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-qt.cmake \
  -DTESSALINE_QT_MINGW="$qt" -DTESSALINE_WERROR=ON -DTESSALINE_GOOGLETEST=/usr/src/googletest >/dev/null
cmake --build "$construction" -j"$coeurs"

# A Wine folder of this leg's own. Its user folders are plain folders, not
# links to this machine's home: what the program copies for the user stays
# in the build folder.
export WINEPREFIX="$construction/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  if ! "$wine" wineboot --init >"$construction/wineboot.log" 2>&1 || ! "$wineserver" -w; then
    cat "$construction/wineboot.log" >&2
    echo "Le dossier Wine n'a pu être préparé." >&2
    exit 1
  fi
  for lien in "$WINEPREFIX"/drive_c/users/*/*; do
    if [ -L "$lien" ]; then
      rm "$lien"
      mkdir "$lien"
    fi
  done
  # Qt writes its messages and the tests' report to the debugger when the
  # program has no console, as under Wine: to stderr instead. Wine does not
  # hand the QT_ variables to the program, but gives it those of the registry.
  if ! "$wine" reg add 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING /d 1 /f >"$construction/wineboot.log" 2>&1; then
    cat "$construction/wineboot.log" >&2
    exit 1
  fi
fi
trap '"$wineserver" -k 2>/dev/null || true' EXIT
# A Windows path of this machine's file, and the other way.
windows() { "$wine" winepath -w "$1" 2>/dev/null | tr -d '\r'; }
unix() { "$wine" winepath -u "$1" 2>/dev/null | tr -d '\r'; }
variable() { "$wine" cmd /c "echo %$1%" </dev/null 2>/dev/null | tr -d '\r'; }

# The compiler's runtime DLLs, which Qt's DLLs and the programs share.
runtime=()
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  chemin=$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")
  [ -f "$chemin" ] || chemin=/usr/x86_64-w64-mingw32/lib/$dll
  if [ ! -f "$chemin" ]; then
    echo "$dll introuvable" >&2
    exit 1
  fi
  runtime+=("$chemin")
done

# The window tests, on the offscreen platform, with Qt's and the runtime's
# DLLs found through WINEPATH.
chemins="$(windows "$qt/bin")"
for dll in "${runtime[@]}"; do chemins="$chemins;$(windows "$(dirname "$dll")")"; done
(cd "$construction" && WINEPATH="$chemins" ctest --output-on-failure -j"$coeurs" -R '^test_|^tests_repert_texte$')

# What the installer carries: the install tree, then Qt's DLLs and plugins,
# the runtime and Qt's French texts (what windeployqt would gather, by list).
etage="$construction/installation"
rm -rf "$etage"
cmake --install "$construction" --prefix "$etage" --strip >/dev/null
qt_dlls=(Qt6Core Qt6Gui Qt6Widgets Qt6PrintSupport Qt6Network)
qt_plugins=(platforms/qwindows styles/qwindowsvistastyle imageformats/qgif imageformats/qico imageformats/qjpeg)
for nom in "${qt_dlls[@]}"; do cp "$qt/bin/$nom.dll" "$etage/bin/"; done
for nom in "${qt_plugins[@]}"; do
  mkdir -p "$etage/plugins/$(dirname "$nom")"
  cp "$qt/plugins/$nom.dll" "$etage/plugins/$nom.dll"
done
cp "${runtime[@]}" "$etage/bin/"
x86_64-w64-mingw32-strip --strip-unneeded "$etage"/bin/*.dll "$etage"/plugins/*/*.dll
mkdir -p "$etage/translations"
cp /usr/share/qt6/translations/qtbase_fr.qm "$etage/translations/"
printf '[Paths]\r\nPrefix=..\r\n' >"$etage/bin/qt.conf"
# Every DLL a program or a DLL of the set loads is in the set or is Windows' own
# (in Wine's system folder).
systeme="$WINEPREFIX/drive_c/windows/system32"
manque=0
while IFS= read -r -d '' binaire; do
  while read -r dll; do
    # api-ms-win-*: Windows' API sets, which its loader resolves by name.
    if [[ "${dll,,}" != api-ms-win-* ]] && [ -z "$(find "$etage/bin" "$systeme" -maxdepth 1 -iname "$dll" -print -quit)" ]; then
      echo "${binaire#"$etage"/} charge $dll, absent de l'installation" >&2
      manque=1
    fi
  done < <(x86_64-w64-mingw32-objdump -p "$binaire" | sed -n 's/^\s*DLL Name: //p')
done < <(find "$etage" \( -iname '*.exe' -o -iname '*.dll' \) -print0)
[ "$manque" = 0 ]
echo "Installation : $(du -sh "$etage" | cut -f1) ($(find "$etage" -type f | wc -l) fichiers)"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$construction/CMakeCache.txt")
installeur="$construction/Tessaline-$version-installation.exe"
makensis -WX -V2 -DSOURCE="$etage" -DICONE="$construction/resources/tessaline.ico" -DVERSION="$version" \
  -DSORTIE="$installeur" installation/windows/tessaline.nsi
echo "Installeur : $installeur ($(du -h "$installeur" | cut -f1))"

# Installed silently, as the user, into the user's programs folder.
appli=$(unix "$(variable LOCALAPPDATA)")/Programs/Tessaline
menu=$(unix "$(variable APPDATA)")/Microsoft/Windows/Start\ Menu/Programs/Tessaline.lnk
documents=$(unix "$(variable USERPROFILE)")/Documents
site="$documents/Tessaline"
rm -rf "$appli" "$site"
timeout 120 "$wine" "$installeur" /S
# Wine's server and desktop end with the installer: the program below starts
# them anew on the virtual screen (a desktop started without a screen cannot
# make windows, so no Wine command runs in between).
timeout 60 "$wineserver" -w
for f in bin/tessaline.exe bin/repert.exe bin/tessaline_impression.dll bin/Qt6Widgets.dll plugins/platforms/qwindows.dll \
  translations/qtbase_fr.qm share/tessaline/html/repert.htm desinstaller.exe; do
  if [ ! -s "$appli/$f" ]; then
    echo "L'installation n'a pas mis $f" >&2
    exit 1
  fi
done
[ -s "$menu" ] || {
  echo "L'installation n'a pas mis Tessaline au menu Démarrer" >&2
  exit 1
}
diff -r package "$appli/share/tessaline"

# The installed program on a virtual screen with Windows' own platform: the
# launcher, then the directory editor opened from it as a user would. Not
# aware of the screen's resolution: Qt then asks Wine for no per-monitor
# scaling of window frames, which Wine does not have (the windows would not
# be made).
captures="$construction/captures"
mkdir -p "$captures"
rm -f "$captures/lanceur.png" "$captures/editeur.png"
timeout 180 xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  wine=$1 programme=$2 captures=$3
  "$wine" "$programme" -platform windows:dpiawareness=0 &
  pid=$!
  lanceur=$(timeout 60 xdotool search --sync --onlyvisible --name "^Tessaline v\. 1\.0$" 2>/dev/null | head -n1 || true)
  if [ -z "$lanceur" ]; then
    kill $pid 2>/dev/null || true
    echo "La fenêtre du lanceur n est pas apparue." >&2
    exit 1
  fi
  sleep 2
  import -window root "$captures/lanceur.png"
  # "Editer le répertoire d adresses": the menu button at 40, 200 (250 x 20).
  xdotool mousemove --window "$lanceur" 165 210 click 1
  if ! timeout 30 xdotool search --sync --onlyvisible --name "^Répertoire d.adresses$" >/dev/null 2>&1; then
    kill $pid 2>/dev/null || true
    echo "L éditeur ne s est pas ouvert." >&2
    exit 1
  fi
  sleep 2
  import -window root "$captures/editeur.png"
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
' bash "$wine" "$appli/bin/tessaline.exe" "$captures"
"$wineserver" -k 2>/dev/null || true
echo "Captures : $captures/lanceur.png $captures/editeur.png"
# The first run copied the site package into the user's documents.
diff -r package "$site"

# Uninstalled silently: the uninstaller runs from a copy of itself, so its
# end is seen when the program's folder is gone.
timeout 60 "$wine" "$appli/desinstaller.exe" /S
for _ in $(seq 60); do
  [ -e "$appli" ] || break
  sleep 1
done
if [ -e "$appli" ]; then
  find "$appli" >&2
  echo "La désinstallation a laissé des fichiers du programme" >&2
  exit 1
fi
if [ -e "$menu" ] || "$wine" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessaline' >/dev/null 2>&1; then
  echo "La désinstallation a laissé l'entrée du menu Démarrer ou celle des programmes installés" >&2
  exit 1
fi
diff -r package "$site"
echo "Partie Windows terminée en $((($(date +%s) - debut) / 60)) min."
