#!/usr/bin/env bash
# Figures of the running program under Xvfb, not a test. Every screen and
# size is measured side by side with the plainest SDL2 program doing the
# same job (baseline.c, built here), both running at once on X servers of
# their own, sound through SDL's disk driver: processor use over windows of
# a few seconds once the screen's tune has been rendered (from
# /proc/<pid>/stat, whole process less the tune thread's one-off rendering
# should it still run, % of one core; the game's main thread and that
# rendering apart), min/median/max of the rounds, the ratio of the medians,
# and resident memory. Also the time from start to the first picture.
# Usage: measure.sh build/woolblast build/xprobe [rounds] [seconds]
# CORES=0,1 runs everything on those cores only; SCREENS="pasture about"
# measures only those ("aftersuper" is the pasture in Large after a game
# started in Super Size!).
set -uo pipefail
program=$(realpath "$1")
probe=$(realpath "$2")
rounds=${3:-5}
seconds=${4:-20}
screens=${SCREENS:-pasture firing medium small supersize aftersuper intro about}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xserver.sh"
gameDisplay=$DISPLAY
pin=()
[[ -n ${CORES:-} ]] && pin=(taskset -c "$CORES")

cc -O2 -o "$work/baseline" "$here/baseline.c" $(sdl2-config --cflags --libs) -lm || fail "cannot build the baseline"
Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp -noreset 4>"$work/display2" 2>"$work/xvfb2.log" &
server2=$!
trap 'kill "$server2" 2>/dev/null; cleanup' EXIT
for _ in $(seq 100); do
  [[ -s $work/display2 ]] && break
  sleep 0.05
done
baselineDisplay=":$(cat "$work/display2")"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null

# The settings file the game starts with: its size (0 Large, 1 Super Size!,
# 2 Medium, 3 Small), sound on, music on.
settings() {
  printf "\\x$(printf %02x "$1")\\x00\\x01\\x00\\x00\\x00" >"$work/Woolblast.cfg"
  # No targeting computer, rubber sheep or low gravity; the first weapon.
  printf '\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00' >>"$work/Woolblast.cfg"
  # The window's centre (640, 512); music on.
  printf '\x80\x02\x00\x00\x00\x02\x00\x00\x01\x00\x00\x00' >>"$work/Woolblast.cfg"
}

ticks() { awk '{ print $14 + $15 }' "$1" 2>/dev/null || echo 0; }
hertz=$(getconf CLK_TCK)
percent() { awk -v t="$1" -v hz="$hertz" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * t / hz / s }'; }
resident() { awk '/VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }

# Starts the game for a screen and brings it there.
startGame() {
  local screen=$1 size=0
  case $screen in medium) size=2 ;; small) size=3 ;; supersize | aftersuper) size=1 ;; esac
  settings "$size"
  DISPLAY=$gameDisplay "${pin[@]}" "$program" 2>"$work/game.log" &
  game=$!
  window=$(DISPLAY=$gameDisplay timeout 10 xdotool search --sync --name '^Woolblast$' | head -n 1)
  [[ -n $window ]] || fail "no game window"
  [[ $screen == intro ]] && { sleep 1; return; }
  sleep 1
  # Esc skips the intro; the curtain then takes about five seconds to rise.
  DISPLAY=$gameDisplay xdotool key --window "$window" Escape
  sleep 6
  if [[ $screen == about ]]; then
    DISPLAY=$gameDisplay xdotool key --window "$window" F9
  else
    DISPLAY=$gameDisplay xdotool key --window "$window" F2
  fi
  # The tune renders once, when it first plays, at a low priority: what
  # follows is measured (three quiet seconds; the rest is left out below).
  local rendered=-1 now quiet=0
  for _ in $(seq 60); do
    now=$(tunesTicks)
    if [[ $now == "$rendered" ]]; then
      quiet=$((quiet + 1))
      ((quiet >= 3)) && break
    else
      quiet=0
    fi
    rendered=$now
    sleep 1
  done
  # A right-click is the way back from Super Size! to Large.
  if [[ $screen == aftersuper ]]; then
    DISPLAY=$gameDisplay xdotool mousemove 320 240 click 3
    sleep 3
  fi
}

# What the tune thread has used so far.
tunesTicks() {
  local task sum=0
  for task in /proc/$game/task/*; do
    [[ $(cat "$task/comm" 2>/dev/null) == WoolblastTunes ]] && sum=$((sum + $(ticks "$task/stat")))
  done
  echo "$sum"
}

startBaseline() {
  local screen=$1 shape=(640 500)
  case $screen in medium) shape=(480 380) ;; small) shape=(320 260) ;; supersize) shape=(full) ;; esac
  DISPLAY=$baselineDisplay "${pin[@]}" "$work/baseline" "${shape[@]}" 2>/dev/null &
  baseline=$!
  sleep 1
}

# Clicks on the pasture every 0.3 s while the window is measured.
fire() {
  while kill -0 "$game" 2>/dev/null; do
    DISPLAY=$gameDisplay xdotool mousemove --window "$window" 320 300 click 1 2>/dev/null
    sleep 0.3
  done
}

median() { sort -g | awk '{ v[NR] = $1 } END { printf "%.2f/%.2f/%.2f", v[1], v[int((NR + 1) / 2)], v[NR] }'; }
mid() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

"$probe" first-picture Woolblast 10000 >"$work/first" &
probing=$!
settings 0
"${pin[@]}" "$program" 2>"$work/game.log" &
game=$!
wait "$probing" || fail "no picture within 10 s"
echo "start to first picture: $(cat "$work/first") ms"
kill "$game"
wait "$game" 2>/dev/null
game=""

printf '| | Woolblast (min/median/max) | main thread | rendering left out | baseline | game / baseline | resident MB game / baseline |\n'
printf '|---|---|---|---|---|---|---|\n'
for screen in $screens; do
  : >"$work/g"; : >"$work/t"; : >"$work/m"; : >"$work/b"; : >"$work/rg"; : >"$work/rb"
  for _ in $(seq "$rounds"); do
    startBaseline "$screen"
    startGame "$screen"
    firing=""
    if [[ $screen == firing ]]; then
      fire &
      firing=$!
    fi
    g0=$(ticks "/proc/$game/stat"); m0=$(ticks "/proc/$game/task/$game/stat"); b0=$(ticks "/proc/$baseline/stat")
    t0=$(tunesTicks)
    sleep "$seconds"
    g1=$(ticks "/proc/$game/stat"); m1=$(ticks "/proc/$game/task/$game/stat"); b1=$(ticks "/proc/$baseline/stat")
    t1=$(tunesTicks)
    percent $((g1 - g0 - (t1 - t0))) >>"$work/g"; echo >>"$work/g"
    percent $((t1 - t0)) >>"$work/t"; echo >>"$work/t"
    percent $((m1 - m0)) >>"$work/m"; echo >>"$work/m"
    percent $((b1 - b0)) >>"$work/b"; echo >>"$work/b"
    resident "$game" >>"$work/rg"; echo >>"$work/rg"
    resident "$baseline" >>"$work/rb"; echo >>"$work/rb"
    [[ -n $firing ]] && kill "$firing" 2>/dev/null
    kill "$game" "$baseline" 2>/dev/null
    wait "$game" "$baseline" 2>/dev/null
    [[ -n $firing ]] && wait "$firing" 2>/dev/null
    game=""
  done
  g=$(median <"$work/g"); b=$(median <"$work/b")
  ratio=$(awk -v g="$(mid <"$work/g")" -v b="$(mid <"$work/b")" 'BEGIN { printf "%.2f", (b > 0 ? g / b : 0) }')
  printf '| %s | %s | %s | %s | %s | %s | %s / %s |\n' "$screen" "$g" "$(mid <"$work/m")" "$(mid <"$work/t")" "$b" "$ratio" \
    "$(mid <"$work/rg")" "$(mid <"$work/rb")"
done
