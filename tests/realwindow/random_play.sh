#!/usr/bin/env bash
# Random play in a real window under Xvfb with xdotool: clicks all over the
# client area, the game's keys, the menus from the keyboard (sizes with
# Super Size! and back by a right click, weapons, options, the about screen),
# the focus taken away and given back. Samples the program's resident memory
# every SAMPLE_S seconds (default 30) and prints the samples; fails if the
# game ends by itself, if SIGTERM does not end it normally, or if the floor
# of its own (anonymous) resident memory rises by more than the allowance (default 8 MB) from
# the first third of the run to the last. Memory follows what is shown, so
# every sample is taken on the same screen: a game just started on the
# pasture in a Large window, the pasture reached afresh through the about
# screen.
# tests/realwindow/random_play.sh build/woolblast [minutes] [seed]
# (FOCUS=0 leaves out taking the focus away, ALLOWANCE_KB sets the growth
# allowed). ./test.sh runs a short one.
set -uo pipefail
program=$(realpath "$1")
minutes=${2:-10}
RANDOM=${3:-15}
allowance_kb=${ALLOWANCE_KB:-8192}
interval=${SAMPLE_S:-30}
source "$(dirname "$0")/xserver.sh"

"$program" 2>"$work/game.log" &
game=$!
timeout 10 xdotool search --sync --name '^Woolblast$' >/dev/null || fail "no window titled Woolblast"

window() { xdotool search --name '^Woolblast$' 2>/dev/null | head -n 1; }
root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
# Resident memory: all of it, and the program's own (anonymous: what a
# leak grows; the rest is mapped files, libraries and fonts, which follow
# the code that has run).
resident() { awk '/^VmRSS:/ { all = $2 } /^RssAnon:/ { own = $2 } END { print all, own }' "/proc/$game/status"; }
# Takes a sample: its own part in $samples, both printed.
sample() {
  local all own
  read -r all own < <(resident)
  samples+=("$own")
  echo "$1: resident $all kB, $own kB of it its own, $actions actions"
}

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

xdo() { xdotool "$@" 2>>"$work/xdotool.log"; }

width_of() { geometry_of "$1" | cut -d' ' -f3; }

# A Large window: a right click leaves Super Size!, the Options menu
# chooses Large from the other sizes. Keys can go astray while a size change
# replaces the window, so it asks again until the window is Large.
to_large() {
  local id tries
  for tries in $(seq 10); do
    id=$(window)
    [[ -n $id ]] || fail "no window to take a sample in"
    xdo windowfocus --sync "$id"
    case $(width_of "$id") in
      640) settled_window 640; return ;;
      1280) xdo mousemove --window "$id" 640 500 click 3 ;;
      *) xdo key --delay 60 alt+o Down Down Down Return ;;
    esac
    sleep 1
  done
  fail "could not bring the window back to Large for a sample"
}

# The screen every sample is taken on: a game started on the pasture in a
# Large window, the pasture loaded afresh through the about screen and the
# curtain after it, whatever was showing before.
settle() {
  to_large
  xdo key --window "$window" F9
  sleep 1
  xdo mousemove --window "$window" 320 260 click 1
  sleep 4
  xdo key --window "$window" F2
  sleep 2
}

# Its own resident memory once it has stopped changing (a tune is made
# ready on a thread of its own), at most ten seconds on.
steady_sample() {
  local last="" now tries
  for tries in $(seq 10); do
    now=$(resident | cut -d' ' -f2)
    [[ $now == "$last" ]] && break
    last=$now
    sleep 1
  done
  sample "$1"
}

samples=()
actions=0
start=$(date +%s)
end=$(( start + minutes * 60 ))
next_sample=$(date +%s)
while (( $(date +%s) < end )); do
  kill -0 "$game" 2>/dev/null || fail "the game ended by itself after $actions actions"
  if (( $(date +%s) >= next_sample )); then
    settle
    steady_sample "$(( $(date +%s) - start )) s"
    next_sample=$(( $(date +%s) + interval ))
  fi
  # xdotool's own complaints (a key sent to a window that a size change has
  # just replaced: "BadWindow ... X_SendEvent") are not the game's; the
  # game's standard error is its log.
  act 2>>"$work/xdotool.log"
  actions=$(( actions + 1 ))
  sleep 0.1
done
settle
steady_sample end

# SIGTERM takes the normal quit path.
kill -TERM "$game"
for _ in $(seq 200); do kill -0 "$game" 2>/dev/null || break; sleep 0.05; done
kill -0 "$game" 2>/dev/null && fail "the game did not end on SIGTERM"
code=0
wait "$game" || code=$?
game=""
(( code == 0 )) || fail "exit code $code after SIGTERM"

# Flat: a leak raises the floor of the program's own memory, so floors are compared:
# the lowest of the first third (start-up's own sample left out) against
# the lowest of the last third.
lowest() { printf '%s\n' "$@" | sort -n | head -n 1; }
(( ${#samples[@]} >= 4 )) || fail "only ${#samples[@]} samples: too short a run to judge"
third=$(( (${#samples[@]} + 1) / 3 ))
warm=$(lowest "${samples[@]:1:third}")
late=$(lowest "${samples[@]: -third}")
growth=$(( late - warm ))
echo "lowest of its own resident memory in the first third ${warm} kB, in the last third ${late} kB: grew ${growth} kB"
(( growth <= allowance_kb )) || fail "its own resident memory grew by ${growth} kB"
