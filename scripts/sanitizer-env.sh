# Sourced by scripts/test.sh (and by hand before running a checked build's programs):
# every sanitizer report ends the program with a failure. Suppressions cover only what
# is shown to lie in Qt or system libraries; see scripts/sanitizer-suppressions/.
supp="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/sanitizer-suppressions"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$supp/ubsan.supp"
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && command -v llvm-symbolizer >/dev/null; then
  export ASAN_SYMBOLIZER_PATH="$(command -v llvm-symbolizer)"
fi
