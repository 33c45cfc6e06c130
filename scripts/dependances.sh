#!/usr/bin/env bash
# Installs, with apt-get, whatever the build, the program and the tests need and
# this machine lacks. Does nothing when everything is there.
set -euo pipefail

paquets=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev qt6-translations-l10n
  libgtest-dev googletest libbenchmark-dev
  time xvfb xauth x11-apps xdotool imagemagick poppler-utils fonts-liberation fontconfig
  clang libclang-rt-14-dev clang-format
  dpkg-dev desktop-file-utils appstream
  g++-mingw-w64-x86-64-posix wine64
  chromium
  python3 libreoffice-calc-nogui
)

manquants=()
for p in "${paquets[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    manquants+=("$p")
  fi
done
# Node.js runs the checks of the bundled site; any node and npm will do, from
# Debian or elsewhere.
command -v node >/dev/null && command -v npm >/dev/null || manquants+=(nodejs npm)

if [ ${#manquants[@]} -gt 0 ]; then
  echo "Installation de : ${manquants[*]}"
  sudo_=""
  [ "$(id -u)" -ne 0 ] && sudo_="sudo"
  $sudo_ apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y -qq --no-install-recommends "${manquants[@]}" >/dev/null
fi

# The site checks' npm packages, pinned in tools/package-lock.json; installed
# again only when the lock file changed.
outils="$(cd "$(dirname "$0")/../tools" && pwd)"
if ! cmp -s "$outils/package-lock.json" "$outils/node_modules/.lock-installe" 2>/dev/null; then
  (cd "$outils" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$outils/package-lock.json" "$outils/node_modules/.lock-installe"
fi
