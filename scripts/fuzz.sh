#!/usr/bin/env bash
# Runs every libFuzzer target built in BUILD_DIR/fuzz (fuzz_<name>) on its seed corpus
# fuzz/corpus/<name>/ for SECONDS each, all targets at once. What a run finds is saved in
# BUILD_DIR/fuzz-artifacts/; new inputs go to a scratch folder, never into the repository.
# Exits non-zero when any target fails. Usage: scripts/fuzz.sh BUILD_DIR [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "$1" && pwd)"
seconds="${2:-20}"
artifacts="$build/fuzz-artifacts"
if [ -z "${ASAN_OPTIONS:-}" ]; then
  source "$root/scripts/sanitizer-env.sh"
fi
# The targets free many small blocks; ASan's default quarantine for them would take more
# than a gigabyte in a long run.
export ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=64"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$artifacts"

shopt -s nullglob
targets=()
for candidate in "$build"/fuzz/fuzz_*; do
  if [ -f "$candidate" ] && [ -x "$candidate" ]; then
    targets+=("$candidate")
  fi
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets in $build/fuzz" >&2
  exit 1
fi

declare -A pids
for target in "${targets[@]}"; do
  name="${target##*/fuzz_}"
  corpora=("$scratch/$name")
  if [ -d "$root/fuzz/corpus/$name" ]; then
    corpora+=("$root/fuzz/corpus/$name")
  fi
  mkdir -p "$scratch/$name"
  (
    cd "$scratch"
    exec "$target" "${corpora[@]}" \
      -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$artifacts/$name-"
  ) >"$scratch/$name.log" 2>&1 &
  pids[$name]=$!
done

failed=0
passed=0
for name in $(printf '%s\n' "${!pids[@]}" | sort); do
  if wait "${pids[$name]}"; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$name.log")"
    seeds=0
    if [ -d "$root/fuzz/corpus/$name" ]; then
      seeds="$(find "$root/fuzz/corpus/$name" -type f | wc -l)"
    fi
    found="$(find "$scratch/$name" -type f | wc -l)"
    echo "fuzz $name: passed, ${runs:-?} executions in ${seconds} s, $seeds seed inputs, $found new inputs"
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "fuzz $name: FAILED (inputs saved as $artifacts/$name-*)"
    tail -n 40 "$scratch/$name.log"
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
