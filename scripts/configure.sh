#!/usr/bin/env bash
# Configures BUILD_DIR from the project's root with clang++ and the cmake options given.
# CMake takes the compiler only when a build folder is first configured, so a folder made
# earlier with another compiler is configured afresh: otherwise it would silently keep
# that compiler and build without the precompiled headers clang gets.
# Usage: scripts/configure.sh BUILD_DIR [cmake options...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$1"
shift

cxx="$(command -v clang++)"
fresh=()
cache="$build/CMakeCache.txt"
if [ -f "$cache" ]; then
  cached_cxx="$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$cache")"
  if [ "$(realpath -q "$cached_cxx" || true)" != "$(realpath "$cxx")" ]; then
    echo "configure: $build was made with ${cached_cxx:-another compiler}; configuring it afresh with clang"
    fresh=(--fresh)
  fi
fi
cmake "${fresh[@]}" -S "$root" -B "$build" -G Ninja \
  -DCMAKE_CXX_COMPILER="$cxx" "$@" >/dev/null
