#!/usr/bin/env bash
# Plays a whole deal with the keyboard alone, in the real window under a virtual X display, and
# goes on into the next deal: key presses only (xdotool), no click. Enter accepts the notices, 1
# enters the classic room, Enter presses ready, then H, Enter, P and Space as the turn needs (a
# lead: Space raises the lowest card and Enter plays it; a follow: H raises the hint and Enter
# plays it, or P passes), and Enter is the result dialog's OK. Passes when the result dialog came
# up, the next deal's table followed it and its cards were dealt by Enter; the last screenshot is
# kept. Also reports the idle CPU of the window waiting for the player.
#
# usage: scripts/keyboard-deal.sh [PROGRAM] [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-build/default/bin/quillmoor}
out=${2:-$(mktemp -d "${TMPDIR:-/tmp}/quillmoor-keys-XXXXXX")}
limit=${QUILLMOOR_KEYS_SECONDS:-50}
if [ ! -x "$program" ]; then
  echo "keyboard-deal: $program is missing; build the default preset first" >&2
  exit 1
fi
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "keyboard-deal: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
mkdir -p "$out"

if [ -z "${QUILLMOOR_KEYS_IN_X:-}" ]; then
  export QUILLMOOR_KEYS_IN_X=1
  exec timeout $((limit + 30)) xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$program" "$out"
fi

# ---- Inside the virtual display from here on.
data="$out/data"
log="$out/err.txt"
# Line-buffered output: the check reads the result line while the game runs.
stdbuf -oL "$program" --renderer software --fast --seed 7 --quit-after "$limit" --data-dir "$data" \
  --screenshot "$out/last.png" >"$out/out.txt" 2>"$log" &
game=$!
trap 'kill "$game" 2>/dev/null || true' EXIT

window=""
for _ in $(seq 1 100); do
  window=$(xdotool search --pid "$game" 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "keyboard-deal: no window appeared" >&2; exit 1; }
xdotool windowfocus --sync "$window"

key() { xdotool key "$1"; sleep "${2:-0.05}"; }
# How often the game has logged PATTERN: a table is built with "loadInterAd" on the error
# stream, a result dialog comes up with "s_game_num = N" on the output.
count() { cat "$log" "$out/out.txt" | grep -c "$1" || true; }
wait_for() {  # wait_for PATTERN COUNT SECONDS
  local deadline=$((SECONDS + $3))
  while [ "$(count "$1")" -lt "$2" ]; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}
cpu_seconds() { awk '{print ($14 + $15) / 100}' "/proc/$game/stat"; }

sleep 1.5
key Return 0.5   # 同意
key Return 0.5   # 知道了
key 1 0          # the classic room
wait_for "loadInterAd" 1 10 || { echo "keyboard-deal: the table did not open" >&2; exit 1; }
sleep 1.0

# Idle: the table waits for ready and nothing moves; the loop must sleep.
before=$(cpu_seconds)
sleep 3
after=$(cpu_seconds)
idle=$(awk -v a="$before" -v b="$after" 'BEGIN { printf "%.1f", (b - a) / 3 * 100 }')
echo "keyboard-deal: idle CPU at the table before ready: $idle %"

tables=$(count "loadInterAd")
key Return 0     # ready
# The turns, until the result dialog shows.
while [ "$(count "s_game_num = 1")" -lt 1 ]; do
  [ $SECONDS -lt $((limit - 10)) ] || { echo "keyboard-deal: no result within the time" >&2; exit 1; }
  for k in h Return p space Return; do key "$k"; done
done
echo "keyboard-deal: the result dialog is up"
sleep 0.5
# The result dialog's OK (unless a turn's Enter pressed it already).
[ "$(count "loadInterAd")" -gt "$tables" ] || key Return 0
wait_for "loadInterAd" $((tables + 1)) 10 || { echo "keyboard-deal: the next deal did not come" >&2; exit 1; }
echo "keyboard-deal: the next deal's table is up"
sleep 1.0
key Return 3     # ready again: the cards are dealt
kill -TERM "$game"
wait "$game" || { echo "keyboard-deal: the program ended badly" >&2; exit 1; }
trap - EXIT
[ -s "$out/last.png" ] || { echo "keyboard-deal: no screenshot" >&2; exit 1; }
grep -h "TotalScore" "$data"/store.txt 2>/dev/null | sed 's/^/keyboard-deal: stored /' || true
echo "keyboard-deal: passed; last screenshot $out/last.png"
