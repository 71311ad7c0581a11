#!/usr/bin/env bash
# Installs what the build, the program and the tests need (Debian packages
# only) and builds the program and "Qr.jar" into build/ ($BUILD_DIR); with
# --all, the tests and the benchmarks too (what ./run-tests needs). Safe to
# run again: it installs only what is missing and builds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

all=false
case "${1:-}" in
  "") ;;
  --all) all=true ;;
  *) echo "usage: $0 [--all]" >&2; exit 2 ;;
esac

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

# One configuration for both: ./run builds two of its targets, ./run-tests all.
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

if $all; then
  targets=()
  what="Building the label station, its tests and benchmarks (first time: about 10 minutes on 3 cores)"
else
  targets=(--target etiquetas qr_generator)
  what="Building the label station (first time: about 3 minutes on 3 cores)"
fi
# The compiler's lines go to a log; only a failure shows them. The one line
# says what is built as soon as the build starts a step (an up-to-date build
# only checks the source folders).
log=$build_dir/build.log
building() { grep -v 'Re-checking globbed directories' "$log" | grep -q '^\['; }
show_progress() {
  local shown=false line
  : >"$log"
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    if ! $shown && building; then
      printf '%s… ' "$what"
      shown=true
    fi
  done
}
set +e
cmake --build "$build_dir" "${targets[@]}" -j "$(nproc)" 2>&1 | show_progress
status=${PIPESTATUS[0]}
set -e
if ((status == 0)); then
  if building; then echo "done."; fi
else
  building || printf '%s… ' "$what"
  echo "failed:"
  grep -v '^\[[0-9]*/[0-9]*\] ' "$log" >&2 || true
  echo "The whole build output is in $log." >&2
  exit 1
fi
