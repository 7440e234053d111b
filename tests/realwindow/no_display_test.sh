#!/usr/bin/env bash
# Without any display the program says so on standard error and ends with a
# non-zero code, without crashing and without running unseen.
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
code=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work/config" timeout 20 "$program" 2>"$work/err" || code=$?
grep -q '^woolblast: cannot open a display (' "$work/err" || { echo "FAIL: no message; stderr was:"; cat "$work/err"; exit 1; }
(( code != 0 && code < 124 )) || { echo "FAIL: exit code $code"; exit 1; }
[[ -e Woolblast.cfg || -e config ]] && { echo "FAIL: the settings were written"; exit 1; }
echo "no display: exit code $code, $(cat "$work/err")"
