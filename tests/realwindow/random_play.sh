#!/usr/bin/env bash
# Random play in a real window under Xvfb with xdotool: clicks all over the
# client area, the game's keys, the menus from the keyboard (sizes with
# Super Size! and back by a right click, weapons, options, the about screen),
# the focus taken away and given back. Samples the program's resident memory
# every 30 s and prints the samples; fails if the game ends by itself or if
# the floor of resident memory rises by more than the allowance (default
# 8 MB) from minutes 1-3 to the last samples. Not part of ./test.sh; run it
# by hand: tests/realwindow/random_play.sh build/woolblast [minutes] [seed]
# (FOCUS=0 leaves out taking the focus away, ALLOWANCE_KB sets the growth
# allowed).
set -uo pipefail
program=$(realpath "$1")
minutes=${2:-10}
RANDOM=${3:-15}
allowance_kb=${ALLOWANCE_KB:-8192}
source "$(dirname "$0")/xserver.sh"

"$program" 2>"$work/game.log" &
game=$!
timeout 10 xdotool search --sync --name '^Woolblast$' >/dev/null || fail "no window titled Woolblast"

window() { xdotool search --name '^Woolblast$' 2>/dev/null | head -n 1; }
root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
rss() { sed -n "s/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$game/status"; }

act() {
  local id
  id=$(window)
  [[ -n $id ]] || return 0
  case $(( RANDOM % 20 )) in
    0|1|2|3|4|5|6)
      xdotool mousemove --window "$id" $(( RANDOM % 640 )) $(( 20 + RANDOM % 480 )) click 1 ;;
    7) xdotool mousemove --window "$id" $(( RANDOM % 640 )) $(( 20 + RANDOM % 480 )) click 3 ;;
    8|9|10) xdotool key --window "$id" "$(shuf -n1 -e F2 F3 F4 F5 F6 F7 F8 F9 1 2 3 4 t)" ;;
    11|12)
      # Options: sound, music, Super Size!, Large, Medium, Small.
      xdotool key --window "$id" alt+o
      for _ in $(seq $(( RANDOM % 6 ))); do xdotool key --window "$id" Down; done
      xdotool key --window "$id" Return ;;
    13)
      xdotool key --window "$id" alt+s
      for _ in $(seq $(( RANDOM % 7 ))); do xdotool key --window "$id" Down; done
      xdotool key --window "$id" Return ;;
    14) xdotool key --window "$id" alt+h a ;;
    15)
      # FOCUS=0 leaves this out (an X error it can cause ends the game).
      if (( ${FOCUS:-1} )); then
        xdotool windowfocus "$root" 2>/dev/null
        sleep 0.$(( RANDOM % 9 + 1 ))
        xdotool windowfocus "$id" 2>/dev/null
      fi ;;
    *) xdotool mousemove --window "$id" $(( RANDOM % 640 )) $(( 20 + RANDOM % 480 )) ;;
  esac
}

samples=()
actions=0
end=$(( $(date +%s) + minutes * 60 ))
next_sample=$(date +%s)
while (( $(date +%s) < end )); do
  kill -0 "$game" 2>/dev/null || fail "the game ended by itself after $actions actions"
  if (( $(date +%s) >= next_sample )); then
    samples+=("$(rss)")
    echo "$(( ${#samples[@]} * 30 - 30 )) s: resident ${samples[-1]} kB, $actions actions"
    next_sample=$(( next_sample + 30 ))
  fi
  # xdotool's own complaints (a key sent to a window that a size change has
  # just replaced: "BadWindow ... X_SendEvent") are not the game's; the
  # game's standard error is its log.
  act 2>>"$work/xdotool.log"
  actions=$(( actions + 1 ))
  sleep 0.1
done
samples+=("$(rss)")
echo "end: resident ${samples[-1]} kB, $actions actions"

# SIGTERM takes the normal quit path.
kill -TERM "$game"
for _ in $(seq 200); do kill -0 "$game" 2>/dev/null || break; sleep 0.05; done
kill -0 "$game" 2>/dev/null && fail "the game did not end on SIGTERM"
code=0
wait "$game" || code=$?
game=""
(( code == 0 )) || fail "exit code $code after SIGTERM"

# Flat: resident memory swings with every size change, so floors are
# compared: the lowest of the last five samples against the lowest of
# minutes 1 to 3. A leak raises the floor.
lowest() { printf '%s\n' "$@" | sort -n | head -n 1; }
warm=$(lowest "${samples[@]:2:5}")
late=$(lowest "${samples[@]: -5}")
growth=$(( late - warm ))
echo "lowest resident in minutes 1-3 ${warm} kB, in the last five samples ${late} kB: grew ${growth} kB"
(( growth <= allowance_kb )) || fail "resident memory grew by ${growth} kB"
