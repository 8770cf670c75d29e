#!/usr/bin/env bash
# Installs what is missing, builds the program (Release, in build/) and starts it with
# the arguments given.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"
# clang, as scripts/test.sh builds and checks everything. A warning does not stop it:
# another compiler version may warn about code this one accepts, and the program is
# still sound.
"$root/scripts/configure.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DRZ7_WARNINGS_AS_ERRORS=OFF
cmake --build "$root/build" --target rz7utility
exec "$root/build/src/rz7utility" "$@"
