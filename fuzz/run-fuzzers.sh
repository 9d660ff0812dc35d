#!/usr/bin/env bash
# Runs each fuzz target of a fuzz build (cmake --preset fuzz && cmake --build --preset fuzz) over
# its seed corpus in fuzz/corpus/<name>/, under ASan+UBSan, for a fixed number of runs each, so
# that CI takes about a minute in all. To fuzz longer, give a time per target instead:
#
#     fuzz/run-fuzzers.sh build/fuzz                         the fixed runs (CI)
#     QUILLMOOR_FUZZ_SECONDS=600 fuzz/run-fuzzers.sh build/fuzz   ten minutes per target
#     QUILLMOOR_FUZZ_TARGETS=fuzz-plist fuzz/run-fuzzers.sh build/fuzz   one target only
#
# New inputs and any crash go to a fresh folder under $TMPDIR (the seed corpus is only read). The
# folder is kept, and named, when something was found or after a timed run (its new inputs may be
# worth adding to the seed corpus); a clean fixed run removes it. Exit status 0 when every target
# ran clean, 1 when one found a crash or a failed check, 2 for bad usage.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -ne 1 ]; then
  echo "usage: fuzz/run-fuzzers.sh BUILD_DIR" >&2
  exit 2
fi
bin="$1/bin"
targets=${QUILLMOOR_FUZZ_TARGETS:-"fuzz-rules-query fuzz-plist fuzz-store-file"}
seconds=${QUILLMOOR_FUZZ_SECONDS:-}
case "$seconds" in '' | *[!0-9]*) seconds="" ;; esac

# Runs per target for CI, each about a third of a minute on two cores; the query path is slower
# per input (it plays the computer seats for analyze and decide queries).
runs_for() {
  case "$1" in
    fuzz-rules-query) echo 400000 ;;
    fuzz-plist) echo 500000 ;;
    *) echo 1000000 ;;
  esac
}

for name in $targets; do
  case "$name" in fuzz-rules-query | fuzz-plist | fuzz-store-file) ;; *)
    echo "run-fuzzers: unknown target $name" >&2
    exit 2
    ;;
  esac
  if [ ! -x "$bin/$name" ]; then
    echo "run-fuzzers: no $bin/$name; build the fuzz preset first" >&2
    exit 2
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/quillmoor-fuzz-XXXXXX")
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=0
for name in $targets; do
  program="$bin/$name"
  corpus="$root/fuzz/corpus/${name#fuzz-}"
  mkdir -p "$work/$name"
  if [ -n "$seconds" ]; then limit="-max_total_time=$seconds"; else limit="-runs=$(runs_for "$name")"; fi
  echo "== $name ($limit)"
  if ! "$program" "$limit" -seed=1 -max_len=8192 -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$work/$name-" "$work/$name" "$corpus" >"$work/$name.log" 2>&1; then
    failed=1
    echo "run-fuzzers: $name found a problem; its log and input are in $work" >&2
    tail -n 40 "$work/$name.log" >&2
  else
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb|^#[0-9]+.*DONE' "$work/$name.log" || true
  fi
done
if [ "$failed" -eq 0 ]; then
  if [ -n "$seconds" ]; then
    echo "run-fuzzers: every target ran clean; new inputs in $work"
  else
    rm -rf "$work"
    echo "run-fuzzers: every target ran clean"
  fi
fi
exit "$failed"
