#!/usr/bin/env bash
# Installs what is missing, builds the program and its tests, and runs every test; then
# builds and runs them a second time with AddressSanitizer and UndefinedBehaviorSanitizer
# (in build-asan/; each test program whole), where any report fails the run, and runs
# each fuzz target for a short time on its corpus. Exits non-zero on any failure.
# Everything is built with clang, as scripts/run.sh builds the program, and any compiler
# warning fails the build. The first build goes without precompiled headers, so every
# file is compiled once with only the headers it includes itself, and one that uses a
# class it does not include fails there, before any test runs (the fuzz targets, built
# only in the checked pass, never use them). The checked build keeps them.
# RZ7_SKIP_SANITIZERS=1 runs the first pass only; RZ7_FUZZ_SECONDS sets the fuzzing time.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# One line per step with the seconds it took, to tell where a slow run spends its time.
step_start=$SECONDS
step_done() {
  echo "test.sh: $1 took $((SECONDS - step_start)) s"
  step_start=$SECONDS
}

"$root/scripts/deps.sh"
step_done "installing what is missing"
export QT_QPA_PLATFORM=offscreen

build="$root/build-tests"
# Without precompiled headers (see above): on two cores that adds three to four minutes
# to this build, and would add no less to the checked one. The folder keeps the setting
# until configured with -DRZ7_PRECOMPILED_HEADERS=ON.
"$root/scripts/configure.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DRZ7_PRECOMPILED_HEADERS=OFF -DRZ7_WARNINGS_AS_ERRORS=ON
cmake --build "$build"
step_done "the build"
(cd "$build" && ctest --output-on-failure --timeout 300 -j "$(nproc)" "$@")
step_done "the tests"

if [ "${RZ7_SKIP_SANITIZERS:-0}" = 1 ]; then
  exit 0
fi

# The checked pass. The options hold for the build too: it runs each test program to
# list its tests.
source "$root/scripts/sanitizer-env.sh"
asan="$root/build-asan"
"$root/scripts/configure.sh" "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DRZ7_SANITIZE=ON -DRZ7_FUZZ=ON -DRZ7_PRECOMPILED_HEADERS=ON -DRZ7_WARNINGS_AS_ERRORS=ON
cmake --build "$asan"
step_done "the checked build"
"$root/scripts/run-test-programs.sh" "$asan"
step_done "the checked tests"
"$root/scripts/fuzz.sh" "$asan" "${RZ7_FUZZ_SECONDS:-20}"
step_done "fuzzing"
