#!/usr/bin/env bash
# Started with standard error closed (`2>&-`, as some launchers and
# scripts do), the game still shows its window, writes its own lines
# nowhere harmful (here "sound is off": no sound device), so not into the
# display's connection, which would take the number, and ends normally on
# SIGTERM with the settings saved.
set -uo pipefail
program=$1
source "$(dirname "$0")/xserver.sh"

: >"$work/no-devices.conf"
rm -rf "$XDG_CONFIG_HOME"
SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=$work/no-devices.conf "$program" 2>&- &
game=$!
window=$(game_window)
[[ -n $window ]] || fail "no window with standard error closed"
settled_window 640
before=$(user_time)
xdotool windowfocus --sync "$window" key F7 2>/dev/null
key_read() { [[ $(user_time) != "$before" ]]; }
eventually key_read || fail "the game did not read F7"
kill -TERM "$game"
wait_for_game
(( code == 0 )) || fail "exit code $code after SIGTERM with standard error closed"
[[ $(od -An -tu4 -j14 -N4 "$(settings_file)" 2>/dev/null | tr -d ' ') == 1 ]] ||
  fail "the settings were not saved with standard error closed"
echo "the window showed with standard error closed, and SIGTERM ended it normally"
