#!/usr/bin/env bash
# Installs the Debian packages Corvale needs to build, test and run; only what is missing.
# poppler-utils gives pdftotext, with which the printing tests read their PDF back;
# clang-format checks the layout of the sources in CI.
set -euo pipefail
packages=(cmake g++ make pkg-config qt6-base-dev libsqlitecpp-dev libsqlite3-dev
          libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core xvfb xauth
          poppler-utils clang-format)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
