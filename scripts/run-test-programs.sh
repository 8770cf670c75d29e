#!/usr/bin/env bash
# Runs every test program of BUILD_DIR whole (all of its tests in one process), all the
# programs at once, then the program-life tests once more on a real X server; ends with
# an "N passed, N failed" line counting tests. The checked build's tests run this way:
# ctest's one process per test case would pay a sanitized Qt start-up for each of them.
# Exits non-zero when any test fails. Usage: scripts/run-test-programs.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
logs="$(mktemp -d)"
# No test program comes near this; one that hangs is ended and fails.
kProgramTimeout=900
trap 'rm -rf "$logs"' EXIT

declare -A pids
shopt -s nullglob
for program in "$build"/tests/test_*; do
  if [ -f "$program" ] && [ -x "$program" ]; then
    name="${program##*/}"
    timeout "$kProgramTimeout" "$program" --gtest_brief=1 >"$logs/$name.log" 2>&1 &
    pids[$name]=$!
  fi
done
if command -v xvfb-run >/dev/null && [ -x "$build/tests/test_core" ]; then
  QT_QPA_PLATFORM=xcb timeout "$kProgramTimeout" xvfb-run -a "$build/tests/test_core" --gtest_brief=1 \
    --gtest_filter='ProgramLife.*' >"$logs/test_core-on-xvfb.log" 2>&1 &
  pids[test_core-on-xvfb]=$!
fi
if [ ${#pids[@]} -eq 0 ]; then
  echo "no test programs in $build/tests" >&2
  exit 1
fi

passed=0
failed=0
broken=0
for name in $(printf '%s\n' "${!pids[@]}" | sort); do
  status=0
  wait "${pids[$name]}" || status=$?
  log="$logs/$name.log"
  ok="$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' "$log" | tail -n 1)"
  bad="$(sed -n 's/^\[  FAILED  \] \([0-9]*\) tests\?, listed below.*/\1/p' "$log" | tail -n 1)"
  passed=$((passed + ${ok:-0}))
  failed=$((failed + ${bad:-0}))
  if [ "$status" -ne 0 ]; then
    broken=$((broken + 1))
    echo "$name: FAILED (exit status $status)"
    tail -n 60 "$log"
  else
    echo "$name: ${ok:-0} tests passed"
  fi
done
# A program that died (a sanitizer report ends it at once) counts as one failure more.
if [ "$broken" -gt 0 ] && [ "$failed" -eq 0 ]; then
  failed=$broken
fi
echo "checked tests: $passed passed, $failed failed"
[ "$broken" -eq 0 ]
