#!/usr/bin/env bash
# Configures BUILD_DIR from the project's root with clang++ and the cmake options given.
# CMake takes the compiler and the generator only when a build folder is first configured,
# so a folder made earlier with another compiler or generator is configured afresh:
# otherwise it would silently keep that compiler, without the precompiled headers clang
# gets, or refuse the generator.
# Warnings are errors in the folders it configures, as the developers and scripts/test.sh
# want them; an option given turns that off (scripts/run.sh does, for a user's build).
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
  cached_generator="$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$cache")"
  if [ "$(realpath -q "$cached_cxx" || true)" != "$(realpath "$cxx")" ] ||
     [ "$cached_generator" != Ninja ]; then
    echo "configure: $build was made with ${cached_cxx:-another compiler} (${cached_generator:-another generator}); configuring it afresh with clang++ and Ninja"
    fresh=(--fresh)
  fi
fi
cmake "${fresh[@]}" -S "$root" -B "$build" -G Ninja \
  -DCMAKE_CXX_COMPILER="$cxx" -DRZ7_WARNINGS_AS_ERRORS=ON "$@" >/dev/null
