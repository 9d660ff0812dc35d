#!/usr/bin/env bash
# Plays each run of tools/quillmoor-sim/expected-signatures.txt with the simulator of a build and
# compares its signature with the expected one. Usage: scripts/check-signatures.sh BUILD_DIR
# (the simulator is BUILD_DIR/bin/quillmoor-sim, or $QUILLMOOR_SIM when set). The runs play side
# by side, so the check takes about as long as its longest run. Exit status 0 when every
# signature matches, 1 when one differs or a run fails, 2 for bad usage.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
expected=${QUILLMOOR_EXPECTED_SIGNATURES:-$root/tools/quillmoor-sim/expected-signatures.txt}
if [ $# -ne 1 ]; then
  echo "usage: scripts/check-signatures.sh BUILD_DIR" >&2
  exit 2
fi
sim=${QUILLMOOR_SIM:-$1/bin/quillmoor-sim}
if [ ! -x "$sim" ]; then
  echo "check-signatures: no simulator at $sim; build first" >&2
  exit 2
fi
if [ ! -r "$expected" ]; then
  echo "check-signatures: cannot read $expected" >&2
  exit 2
fi

modes=() seeds=() counts=() signatures=()
while read -r mode seed deals signature extra; do
  case "$mode" in '' | '#'*) continue ;; esac
  if [ -z "$signature" ] || [ -n "$extra" ]; then
    echo "check-signatures: bad line in $expected: $mode $seed $deals $signature $extra" >&2
    exit 2
  fi
  modes+=("$mode") seeds+=("$seed") counts+=("$deals") signatures+=("$signature")
done <"$expected"
runs=${#modes[@]}
if [ "$runs" -eq 0 ]; then
  echo "check-signatures: $expected lists no run" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quillmoor-signatures-XXXXXX")
trap 'rm -rf "$work"' EXIT
pids=()
for i in "${!modes[@]}"; do
  "$sim" --mode "${modes[i]}" --seed "${seeds[i]}" --deals "${counts[i]}" --json \
    </dev/null >"$work/$i.out" 2>"$work/$i.err" &
  pids+=($!)
done

failures=0
for i in "${!modes[@]}"; do
  room="${modes[i]} (seed ${seeds[i]}, ${counts[i]} deals)"
  if ! wait "${pids[i]}"; then
    echo "FAIL $room: quillmoor-sim failed" >&2
    tail -n 5 "$work/$i.err" >&2
    failures=$((failures + 1))
    continue
  fi
  actual=$(sed -n 's/.*"signature": *"\([0-9a-f]*\)".*/\1/p' "$work/$i.out")
  if [ "$actual" = "${signatures[i]}" ]; then
    echo "ok   $room: $actual"
  else
    echo "FAIL $room: expected ${signatures[i]}, got ${actual:-no signature}" >&2
    failures=$((failures + 1))
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "check-signatures: $failures of $runs signature(s) changed: play changed. If that is intended," >&2
  echo "update $expected and give the new values in the commit message (Signature: ...)." >&2
  exit 1
fi
echo "check-signatures: all $runs signature(s) as expected"
