#!/usr/bin/env bash
# Installs what the build, the program and the tests need (Debian packages
# only) and builds. Safe to run again: it installs only what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev
  libgtest-dev libzxing-dev zxing-cpp-tools poppler-utils
  cups-daemon cups-client libcups2-dev libfontconfig-dev procps
  cups cups-filters ghostscript
  xvfb xauth
  fonts-crosextra-carlito fonts-liberation2 fonts-roboto-unhinted
  openjdk-17-jdk-headless libzxing-core-java
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
