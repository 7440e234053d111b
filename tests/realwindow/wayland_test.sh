#!/usr/bin/env bash
# Native Wayland: under weston (its X11 back end inside Xvfb, which gives
# it a seat) with SDL_VIDEODRIVER=wayland, the game shows its window, goes
# into Super Size! and back by Alt+Enter and F11, and ends normally on
# SIGTERM with the settings saved.
set -uo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xserver.sh"

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=x11-backend.so --socket=wayland-game --width=1280 --height=1024 --no-config --idle-time=0 \
  >"$work/weston.log" 2>&1 &
manager=$!
eventually test -S "$XDG_RUNTIME_DIR/wayland-game" || fail "weston did not start: $(cat "$work/weston.log")"

WAYLAND_DISPLAY=wayland-game SDL_VIDEODRIVER=wayland env -u DISPLAY "$program" 2>"$work/game.log" &
game=$!
# Weston gives a new window the keyboard; the intro is skipped once it shows.
sleep 3
game_ended && fail "the game ended at start-up under Wayland"
for key in F7 Escape alt+Return alt+Return F11 F11 alt+Return; do
  xdotool key "$key"
  sleep 1.5
  game_ended && fail "the game ended after $key under Wayland"
done
kill -TERM "$game"
wait_for_game
(( code == 0 )) || fail "exit code $code after SIGTERM under Wayland"
[[ $(od -An -tu4 -j14 -N4 "$(settings_file)" 2>/dev/null | tr -d ' ') == 1 ]] ||
  fail "F7 was not read or the settings not saved under Wayland"
[[ $(od -An -tu1 -N1 "$(settings_file)" | tr -d ' ') == 1 ]] || fail "the last size, Super Size!, was not saved"
echo "under weston: Super Size! and back three times by Alt+Enter and F11, ended normally"
