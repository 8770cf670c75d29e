#!/usr/bin/env bash
# Installs what is missing, builds the program and its tests, and runs every test; then
# builds and runs them all a second time with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang, in build-asan/; each test program whole), where any report fails the run, and runs each fuzz target for a
# short time on its corpus. Exits non-zero on any failure.
# RZ7_SKIP_SANITIZERS=1 runs the first pass only; RZ7_FUZZ_SECONDS sets the fuzzing time.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"
export QT_QPA_PLATFORM=offscreen

build="$root/build-tests"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build "$build"
(cd "$build" && ctest --output-on-failure --timeout 300 -j "$(nproc)" "$@")

if [ "${RZ7_SKIP_SANITIZERS:-0}" = 1 ]; then
  exit 0
fi

# The checked pass. The options hold for the build too: it runs each test program to
# list its tests.
source "$root/scripts/sanitizer-env.sh"
asan="$root/build-asan"
CC=clang CXX=clang++ cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=ON -DRZ7_SANITIZE=ON -DRZ7_FUZZ=ON >/dev/null
cmake --build "$asan"
"$root/scripts/run-test-programs.sh" "$asan"
"$root/scripts/fuzz.sh" "$asan" "${RZ7_FUZZ_SECONDS:-20}"
