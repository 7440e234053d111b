#!/usr/bin/env bash
# The layer's tests of Windows behaviour, built against the real API
# (conformance.exe), run under Wine in a private Xvfb with the prefix the
# other Wine tests use. The same tests run against the layer in the unit
# tests. Every test that fails here must be in known_differences.txt with
# the reason the two differ, and every test there must still fail here: a
# difference that went away is struck off.
# usage: conformance_test.sh WINDOWS_BUILD_FOLDER
set -uo pipefail
windows=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../realwindow/xserver.sh"
source "$here/wine.sh"

[[ -x $windows/conformance.exe ]] || fail "no conformance.exe in $windows"
use_wine_prefix "$windows"
# A window manager, as a desktop has: without one Wine waits seconds for each
# window it shows or moves.
start_openbox
# Beside the program, where the tests find the game's resource modules.
cd "$windows"
# A sound device for DirectSound: ALSA's null device, which takes any sound.
printf 'pcm.!default { type null }\nctl.!default { type null }\n' >"$work/asound.conf"
export ALSA_CONFIG_PATH=$work/asound.conf
# A test that crashes ends the run rather than waiting in Wine's debugger.
WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winedbg.exe=d" timeout 900 "$wine" conformance.exe 2>&1 | tr -d '\r' |
  grep -v '^ALSA lib' >"$work/conformance.log"
ran=$(sed -n 's/^\[==========\] \([0-9]*\) tests\? from .* ran\..*/\1/p' "$work/conformance.log")
[[ -n $ran ]] || fail "conformance.exe did not finish: $(tail -n 20 "$work/conformance.log")"

# A parameterised test's instance goes by its index, not its parameter's value.
sed -n 's/^\[  FAILED  \] \([A-Za-z0-9_/]*\.[A-Za-z0-9_/]*\).*/\1/p' "$work/conformance.log" | sort -u >"$work/failed"
sed -n 's/^\([^# ][^ ]*\) .*/\1/p' "$here/known_differences.txt" | sort -u >"$work/known"
unexplained=$(comm -23 "$work/failed" "$work/known")
gone=$(comm -13 "$work/failed" "$work/known")
if [[ -n $unexplained ]]; then
  for name in $unexplained; do
    awk -v name="$name" '$0 ~ "^\\[ RUN      \\] " name "$" {on = 1; next}
      on && /^\[  FAILED  \]/ {exit} on' "$work/conformance.log" | head -n 40 >&2
  done
  fail "differences from Windows (under Wine) that known_differences.txt does not account for:" $unexplained
fi
[[ -z $gone ]] || fail "listed in known_differences.txt but now the same under Wine (strike them off):" $gone
echo "conformance: $ran tests run against the layer and against Windows (Wine); $(wc -l <"$work/failed") differ," \
  "each accounted for in known_differences.txt"
