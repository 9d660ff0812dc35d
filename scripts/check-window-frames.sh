#!/usr/bin/env bash
# The real window under Xvfb: a window resized to W x H while a deal is dealt looks like one
# started at W x H (1600x1200, 1900x600, 720x1280), F11 fills the screen like --fullscreen
# does, and F11 twice gives the window back. Each pair of runs plays the same seeded deal up to the player's first turn; the last
# frames are compared (small differences from animation are allowed).
# Usage: scripts/check-window-frames.sh PROGRAM FRAME_COMPARE
# Exit 0: all match; 1: a frame differs or a run failed; 77: no Xvfb or xdotool here (skipped).
set -uo pipefail

program=${1:?program}
compare=${2:?frame-compare tool}
for tool in xvfb-run xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "window-frames: $tool is not installed; skipped"
    exit 77
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/quillmoor-window-XXXXXX")
trap 'rm -rf "$work"' EXIT
screen="2000x1400"
seconds=12
# When the resize or the key comes: while the cards are still being dealt.
change_after=2.5

# run NAME WINDOW-ARGS... [-- ACTION]: one program run on its own display; ACTION (resize:WxH or
# key:KEY) is sent to the window after change_after seconds.
run() {
  local name=$1 action=$2
  shift 2
  timeout 60 xvfb-run -a -s "-screen 0 ${screen}x24" bash -c '
    program=$1 data=$2 shot=$3 action=$4 wait=$5 seconds=$6
    shift 6
    "$program" "$@" --autoplay --my-turns --fast --seed 7 --renderer software --quit-after "$seconds" \
      --data-dir "$data" --screenshot "$shot" &
    pid=$!
    if [ "$action" != none ]; then
      sleep "$wait"
      window=$(xdotool search --sync --name "^Quillmoor$" | head -n 1)
      case "$action" in
        resize:*) size=${action#resize:}; xdotool windowsize "$window" "${size%x*}" "${size#*x}" ;;
        key:*) for key in ${action#key:}; do xdotool key --window "$window" "$key"; sleep 1; done ;;
      esac
    fi
    wait "$pid"
  ' run "$program" "$work/$name-data" "$work/$name.png" "$action" "$change_after" "$seconds" "$@" \
    >"$work/$name.out" 2>"$work/$name.err"
}

pairs=("1600x1200" "1900x600" "720x1280")
for size in "${pairs[@]}"; do
  run "resized-$size" "resize:$size" --window 1280x720 &
  run "started-$size" none --window "$size" &
done
run "key-fullscreen" "key:F11" --window 1280x720 &
run "started-fullscreen" none --window 1280x720 --fullscreen &
run "key-back" "key:F11 F11" --window 1280x720 &
run "started-window" none --window 1280x720 &
wait

failed=0
check() {
  local name=$1 a=$2 b=$3
  if [ ! -s "$a" ] || [ ! -s "$b" ]; then
    echo "window-frames: $name: a run left no screenshot" >&2
    tail -n 5 "$work"/*.err >&2
    failed=1
    return
  fi
  if ! line=$("$compare" "$a" "$b"); then
    echo "window-frames: $name: $line" >&2
    failed=1
    return
  fi
  echo "window-frames: $name: $line"
}
for size in "${pairs[@]}"; do
  check "resized to $size" "$work/resized-$size.png" "$work/started-$size.png"
done
check "F11" "$work/key-fullscreen.png" "$work/started-fullscreen.png"
check "F11 twice" "$work/key-back.png" "$work/started-window.png"
if [ -n "${QUILLMOOR_WINDOW_FRAMES_KEEP:-}" ]; then
  mkdir -p "$QUILLMOOR_WINDOW_FRAMES_KEEP" && cp "$work"/*.png "$QUILLMOOR_WINDOW_FRAMES_KEEP"/
fi
exit "$failed"
