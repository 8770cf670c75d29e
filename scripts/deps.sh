#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running the program need.
# Only missing packages are installed, so a second run is quick.
set -euo pipefail

packages=(
  build-essential
  clang
  libclang-rt-dev
  llvm
  cmake
  ninja-build
  pkg-config
  qt6-base-dev
  qt6-base-dev-tools
  qt6-serialport-dev
  libqt6printsupport6
  qt6-qpa-plugins
  libgl1-mesa-dev
  libcurl4-openssl-dev
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  python3
  python3-pyftpdlib
  xvfb
  xauth
  poppler-utils
  fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
