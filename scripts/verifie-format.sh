#!/usr/bin/env bash
# The code keeps the style .clang-format describes. With --applique, the
# style is applied instead of checked. The version is Debian 12's (14): the
# output of clang-format changes from one version to the next.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
  echo "clang-format n'est pas installé : la mise en forme du code N'EST PAS VÉRIFIÉE."
  exit 0
fi
# Our sources; the generated table of HTML entities is left as its script writes it.
mapfile -t fichiers < <(find store controls boxes document menu editor toolbox launcher startup repert resources bench fuzz tests \
  \( -name '*.cpp' -o -name '*.h' \) ! -path 'store/EntitesHtml.cpp' | sort)
if [ "${1:-}" = "--applique" ]; then
  clang-format -i "${fichiers[@]}"
else
  clang-format --dry-run --Werror "${fichiers[@]}"
  echo "Mise en forme du code : conforme à .clang-format (${#fichiers[@]} fichiers)."
fi
