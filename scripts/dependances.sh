#!/usr/bin/env bash
# Installs, with apt-get, what this machine lacks for one use, and nothing more:
#   dependances.sh             building and running the program
#   dependances.sh ecran       the same, plus a virtual screen and screenshots
#                              (a machine with no display)
#   dependances.sh tests       everything the test command needs
# Does nothing when everything is there.
set -euo pipefail

usage=${1:-programme}

# Building the program and running it.
paquets=(
  cmake g++ make pkg-config libgcrypt20-dev libcurl4-openssl-dev libssl-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev qt6-translations-l10n qtkeychain-qt6-dev
  fonts-liberation fontconfig
)
case "$usage" in
  programme) ;;
  ecran)
    paquets+=(xvfb xauth xdotool imagemagick)
    ;;
  tests)
    paquets+=(
      xvfb xauth xdotool imagemagick
      libgtest-dev googletest libbenchmark-dev time poppler-utils
      clang libclang-rt-14-dev clang-format
      dpkg-dev file desktop-file-utils appstream
      g++-mingw-w64-x86-64-posix wine64 libgcrypt-mingw-w64-dev
      ninja-build xz-utils nsis
      python3-pyftpdlib python3-openssl python3-asyncssh
      chromium
      python3 libreoffice-calc-nogui
      dnsmasq-base
    )
    ;;
  *)
    echo "usage : $0 [programme|ecran|tests]" >&2
    exit 2
    ;;
esac

manquants=()
for p in "${paquets[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    manquants+=("$p")
  fi
done
# Node.js runs the checks of the bundled site; any node and npm will do, from
# Debian or elsewhere.
if [ "$usage" = tests ]; then
  command -v node >/dev/null && command -v npm >/dev/null || manquants+=(nodejs npm)
fi

if [ ${#manquants[@]} -gt 0 ]; then
  echo "Installation de : ${manquants[*]}"
  sudo_=""
  [ "$(id -u)" -ne 0 ] && sudo_="sudo"
  $sudo_ apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y -qq --no-install-recommends "${manquants[@]}" >/dev/null
fi

if [ "$usage" = tests ]; then
  # The site checks' npm packages, pinned in tools/package-lock.json; installed
  # again only when the lock file changed.
  outils="$(cd "$(dirname "$0")/../tools" && pwd)"
  if ! cmp -s "$outils/package-lock.json" "$outils/node_modules/.lock-installe" 2>/dev/null; then
    (cd "$outils" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$outils/package-lock.json" "$outils/node_modules/.lock-installe"
  fi
fi
