#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments around its store writes and checks what each kill
# left. Usage: scripts/crash-safety.sh BUILD_DIR (the game is BUILD_DIR/bin/quillmoor, or
# $QUILLMOOR_PROGRAM when set).
#
# Several chains run side by side, each in a data folder of its own; a chain starts the game
# (headless, --autoplay, --fast) again and again over its folder and kills each run:
#   start   at a random moment of the first 0.8 s (the first run of a chain writes its refill and
#           the agreement then; later runs read the store),
#   settle  a few milliseconds after the end of the first deal shows (its settlement is written
#           then),
#   any     at a random moment of the first 16 s (mostly in the middle of a deal).
# After every kill: the store parses as the game writes it (header, typed entries, an end line
# that counts them, a last line end), it is mode 0600, and its balance is one the printed lines
# allow: the last balance the run printed, or, when a deal was being settled, that deal's new
# balance (then the next run must start from it). The next start must remove every temporary file
# the kill left, and start from the stored balance. Exit status 0 when every kill passes, 1 when
# one fails, 2 for bad usage. QUILLMOOR_CRASH_KILLS (default 100), QUILLMOOR_CRASH_CHAINS
# (default 20) and QUILLMOOR_CRASH_SEED (printed) shape the run.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: scripts/crash-safety.sh BUILD_DIR" >&2
  exit 2
fi
game=${QUILLMOOR_PROGRAM:-$1/bin/quillmoor}
if [ ! -x "$game" ]; then
  echo "crash-safety: no game at $game; build first" >&2
  exit 2
fi
kills=${QUILLMOOR_CRASH_KILLS:-100}
chains=${QUILLMOOR_CRASH_CHAINS:-20}
seed=${QUILLMOOR_CRASH_SEED:-$(date +%s)}
refill=10000

work=$(mktemp -d "${TMPDIR:-/tmp}/quillmoor-crash-XXXXXX")
if [ -z "${QUILLMOOR_CRASH_KEEP:-}" ]; then trap 'rm -rf "$work"' EXIT; else echo "crash-safety: keeping $work"; fi
echo "crash-safety: $kills kills in $chains chains, seed $seed"

# Prints the stored balance of a store file ("none" without the key), or fails when the file is
# not exactly what the game writes.
store_balance() {
  local file=$1
  [ -z "$(tail -c 1 "$file")" ] || return 1
  awk '
    NR == 1 { if ($0 != "quillmoor-store 1") bad = 1; next }
    ended { bad = 1; next }
    /^end [0-9]+$/ { if ($2 != entries) bad = 1; ended = 1; next }
    /^(bool|int|float|double) [^ =]+ = [^ ]+$/ { entries++; if ($1 == "int" && $2 == "TotalScore") balance = $4; next }
    { bad = 1 }
    END { if (bad || !ended) exit 1; print (balance == "" ? "none" : balance) }
  ' "$file"
}

# The balance a run starts from when the store holds `stored`: the home screen refills 0 (or none).
start_balance() {
  if [ "$1" = none ] || [ "$1" = 0 ]; then echo "$refill"; else echo "$1"; fi
}

now_ms() {
  local t=${EPOCHREALTIME/./}
  echo $((t / 1000))
}

# One chain: `count` runs over its own folder; writes "ok N" or "FAIL ..." lines to its report.
run_chain() {
  local chain=$1 count=$2 report=$3
  local data=$work/data-$chain fifo=$work/fifo-$chain
  local stored=none run mode log line deadline left pid balance pending started tmps="" path
  RANDOM=$((seed + chain * 7919))
  mkfifo "$fifo"
  for ((run = 1; run <= count; run++)); do
    case $((RANDOM % 10)) in
      0 | 1 | 2) mode=start ;;
      3 | 4 | 5 | 6) mode=settle ;;
      *) mode=any ;;
    esac
    log=$work/log-$chain-$run
    : >"$log"
    "$game" --headless --autoplay --fast --seed $((chain * 1000 + run)) --data-dir "$data" \
      >"$fifo" 2>"$log.err" </dev/null &
    pid=$!
    exec 3<"$fifo"
    case $mode in
      start) deadline=$(($(now_ms) + RANDOM % 800)) ;;
      any) deadline=$(($(now_ms) + RANDOM % 16000)) ;;
      settle) deadline=$(($(now_ms) + 60000)) ;;
    esac
    started=no
    local hit=no
    while true; do
      left=$((deadline - $(now_ms)))
      [ "$left" -gt 0 ] || break
      if IFS= read -r -t "$((left / 1000)).$(printf '%03d' $((left % 1000)))" -u 3 line; then
        echo "$line" >>"$log"
        if [ "$started" = no ] && [[ $line == autoplay:* ]]; then
          started=yes
          # The stale temporary files of the previous kill are gone once the store is open.
          for name in ${tmps:-}; do
            [ ! -e "$data/$name" ] && [ ! -L "$data/$name" ] ||
              echo "FAIL chain $chain run $run: $name left by the previous kill is still there after the start" >>"$report"
          done
          [ "${line##*TotalScore }" = "$(start_balance "$stored")" ] ||
            echo "FAIL chain $chain run $run: started from '${line##*TotalScore }', the store held $stored" >>"$report"
        fi
        if [ "$mode" = settle ] && [[ $line == s_game_num* || $line == *" settled: "* ]]; then
          sleep "0.0$(printf '%02d' $((RANDOM % 15)))"
          hit=yes
          break
        fi
      elif [ $? -le 128 ]; then
        break # the game ended by itself
      fi
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    # What the game printed before it died is still in the pipe.
    while IFS= read -r -u 3 line; do echo "$line" >>"$log"; done
    exec 3<&-

    # The store's temporary names are letters and digits: safe to keep in a word list.
    tmps=""
    for path in "$data"/store.txt.tmp-*; do
      if [ -e "$path" ] || [ -L "$path" ]; then tmps+=" ${path##*/}"; fi
    done
    if [ ! -e "$data/store.txt" ]; then
      balance=none
    elif ! balance=$(store_balance "$data/store.txt"); then
      echo "FAIL chain $chain run $run ($mode): the store does not parse:" >>"$report"
      { sed 's/^/    /' "$data/store.txt"; echo; } >>"$report"
      stored=none
      continue
    elif [ "$(stat -c %a "$data/store.txt")" != 600 ]; then
      echo "FAIL chain $chain run $run: store.txt has mode $(stat -c %a "$data/store.txt")" >>"$report"
    fi
    # The balances the printed lines allow: the last one printed (before the first line, the one
    # the run starts from, or none yet), or a settlement in progress: a deal ended after it.
    local printed allowed
    printed=$(sed -n 's/^autoplay: .*TotalScore \([0-9]*\)$/\1/p; s/^deal [0-9]* settled: .*TotalScore \([0-9]*\) (.*/\1/p' "$log" | tail -n 1)
    pending=$(awk '/ settled: /{p = 0} /^s_game_num|^deal [0-9]+ started/{p = 1} END {print p ? "yes" : "no"}' "$log")
    allowed=no
    if [ -z "$printed" ]; then
      { [ "$balance" = "$stored" ] || [ "$balance" = "$(start_balance "$stored")" ]; } && allowed=yes
    elif [ "$balance" = "$printed" ]; then
      allowed=yes
    elif [ "$pending" = yes ] && [ "$balance" != none ]; then
      allowed=yes # settled, killed before the line; the next run must start from it
    fi
    if [ "$allowed" = yes ]; then
      echo "ok $mode started=$started hit=$hit left=$(echo "$tmps" | wc -w)" >>"$report"
    else
      echo "FAIL chain $chain run $run ($mode): stored balance $balance, last printed ${printed:-none}, store held $stored before" >>"$report"
      sed 's/^/    /' "$log" >>"$report"
    fi
    stored=$balance
  done
  # One more start: it must clear what the last kill left.
  "$game" --headless --quit-after 0.2 --data-dir "$data" >/dev/null 2>&1 </dev/null || true
  for name in ${tmps:-}; do
    [ ! -e "$data/$name" ] && [ ! -L "$data/$name" ] ||
      echo "FAIL chain $chain: $name left by the last kill is still there after the next start" >>"$report"
  done
  rm -f "$fifo"
}

pids=()
for ((chain = 0; chain < chains; chain++)); do
  count=$((kills / chains + (chain < kills % chains ? 1 : 0)))
  run_chain "$chain" "$count" "$work/report-$chain" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done

cat "$work"/report-* >"$work/all"
passed=$(grep -c '^ok ' "$work/all" || true)
for mode in start settle any; do
  echo "  $mode: $(grep -c "^ok $mode " "$work/all" || true) kills passed"
done
echo "  kills that left a temporary file (removed by the next start): $(grep -c '^ok .*left=[1-9]' "$work/all" || true)"
# A game that never started would pass every check above: make sure the kills met a running game
# and that settlements were among the moments hit.
if ! grep -q '^ok .*started=yes' "$work/all"; then
  echo "FAIL no run printed its start line: the game does not run" >>"$work/all"
fi
if [ "$kills" -ge 20 ] && ! grep -q '^ok settle .*hit=yes' "$work/all"; then
  echo "FAIL no kill came at a settlement: no deal ended" >>"$work/all"
fi
if grep -q '^FAIL' "$work/all"; then
  grep -v '^ok ' "$work/all" >&2
  echo "crash-safety: $((kills - passed)) of $kills kills failed (seed $seed)" >&2
  exit 1
fi
if [ "$passed" -ne "$kills" ]; then
  echo "crash-safety: only $passed of $kills kills were checked (seed $seed)" >&2
  exit 1
fi
echo "crash-safety: all $kills kills left a sound store"
