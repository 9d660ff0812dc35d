#!/usr/bin/env bash
# The real window under Xvfb shows what the game drew: a seeded deal is played up to the
# player's first turn, changed parts only sent to the X server frame after frame; then the
# window's pixels on the server (xwd) are compared with the game's own last frame. Once as the
# game sends frames itself and once through SDL's update, which must agree with each other too.
# Usage: scripts/check-presented-frames.sh PROGRAM FRAME_COMPARE
# Exit 0: all match; 1: a window differs or a run failed; 77: no Xvfb, xdotool or xwd (skipped).
set -uo pipefail

program=${1:?program}
compare=${2:?frame-compare tool}
here=$(cd "$(dirname "$0")" && pwd)
for tool in xvfb-run xdotool xwd python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "presented-frames: $tool is not installed; skipped"
    exit 77
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/quillmoor-presented-XXXXXX")
trap 'rm -rf "$work"' EXIT
seconds=14
capture_after=12

# run NAME PRESENT-HINT: one run on its own display; the window is dumped after capture_after s.
run() {
  local name=$1 hint=$2
  QUILLMOOR_SDL_X11_PRESENT=$hint timeout 60 xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
    program=$1 data=$2 shot=$3 dump=$4 wait=$5 seconds=$6
    "$program" --autoplay --my-turns --fast --seed 7 --renderer software --window 1152x648 \
      --quit-after "$seconds" --data-dir "$data" --screenshot "$shot" &
    pid=$!
    sleep "$wait"
    window=$(xdotool search --sync --name "^Quillmoor$" | head -n 1)
    xwd -id "$window" -silent >"$dump"
    wait "$pid"
  ' run "$program" "$work/$name-data" "$work/$name-drawn.png" "$work/$name.xwd" "$capture_after" "$seconds" \
    >"$work/$name.out" 2>"$work/$name.err"
}

run ourselves 1 &
run sdl 0 &
wait

failed=0
for name in ourselves sdl; do
  if [ ! -s "$work/$name-drawn.png" ] || [ ! -s "$work/$name.xwd" ] ||
    ! python3 "$here/xwd-to-png.py" "$work/$name.xwd" "$work/$name-shown.png"; then
    echo "presented-frames: $name: a run left no screenshot or window dump" >&2
    tail -n 5 "$work/$name.err" >&2
    failed=1
    continue
  fi
  # The table waits for the player: nothing moves, so the window must show the last frame.
  if ! line=$("$compare" "$work/$name-drawn.png" "$work/$name-shown.png" 0.0005); then
    echo "presented-frames: $name: the window differs from the last frame: $line" >&2
    failed=1
    continue
  fi
  echo "presented-frames: $name: $line"
done
if [ "$failed" -eq 0 ] && ! line=$("$compare" "$work/ourselves-shown.png" "$work/sdl-shown.png" 0.0005); then
  echo "presented-frames: sent ourselves and through SDL differ: $line" >&2
  failed=1
fi
if [ -n "${QUILLMOOR_PRESENTED_FRAMES_KEEP:-}" ]; then
  mkdir -p "$QUILLMOOR_PRESENTED_FRAMES_KEEP" && cp "$work"/*.png "$QUILLMOOR_PRESENTED_FRAMES_KEEP"/
fi
exit "$failed"
