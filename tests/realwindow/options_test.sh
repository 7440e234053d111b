#!/usr/bin/env bash
# The command line as a table: each line's exit code and what it prints.
# The refused ones run without a display, so they are shown to end before
# any window could open. Then the options that start the game: a size for
# this run only, and a --data folder looked in first (one holding damaged
# modules: each fatal path ends with its message and exit code 1).
set -uo pipefail
program=$1
rc=$2
probe=$3
source "$(dirname "$0")/xserver.sh"

version=$(sed -n 's/^ *VALUE "ProductVersion", "\(.*\)"/\1/p' "$rc")
[[ -n $version ]] || fail "no ProductVersion in $rc"
mkdir -p "$work/damaged"
head -c 300 /dev/urandom >"$work/damaged/Diradedi.dll"
mkdir -p "$work/late"
cp "$(dirname "$program")/Diradedi.dll" "$work/late/"
head -c 300 /dev/urandom >"$work/late/Radido.dll"

# arguments | exit code | stream | the one line it must print (a pattern)
table=(
  "--help|0|stdout|^Usage: woolblast \[OPTION\]\.\.\.$"
  "--version|0|stdout|^woolblast ${version//./\\.}$"
  "--bogus|2|stderr|^woolblast: unknown option '--bogus' \(see woolblast --help\)$"
  "-x|2|stderr|^woolblast: unknown option '-x' \(see woolblast --help\)$"
  "--data|2|stderr|^woolblast: missing argument to option '--data' \(see woolblast --help\)$"
  "--version=1|2|stderr|^woolblast: option takes no argument '--version=1' \(see woolblast --help\)$"
  "--window stray|2|stderr|^woolblast: unexpected argument 'stray' \(see woolblast --help\)$"
  "--data $work/missing|2|stderr|^woolblast: no data folder '$work/missing': No such file or directory$"
  "--data $rc|2|stderr|^woolblast: no data folder '$rc': Not a directory$"
  "--backend|2|stderr|^woolblast: missing argument to option '--backend' \(see woolblast --help\)$"
  "--backend nope|2|stderr|^woolblast: unknown backend 'nope' \(sdl, headless\)$"
)
for row in "${table[@]}"; do
  IFS='|' read -r arguments expected stream pattern <<<"$row"
  code=0
  # shellcheck disable=SC2086 # the arguments are words
  env -u DISPLAY -u WAYLAND_DISPLAY "$program" $arguments >"$work/out" 2>"$work/err" || code=$?
  ((code == expected)) || fail "'$arguments': exit code $code, not $expected ($(cat "$work/err"))"
  other=$([[ $stream == stdout ]] && echo err || echo out)
  [[ ! -s $work/$other ]] || fail "'$arguments' wrote to the other stream: $(cat "$work/$other")"
  first=$(head -n 1 "$work/$([[ $stream == stdout ]] && echo out || echo err)")
  [[ $first =~ $pattern ]] || fail "'$arguments' printed '$first'"
  [[ $stream == stdout || $(wc -l <"$work/err") == 1 ]] || fail "'$arguments' printed more than one line"
done
for option in --fullscreen --window '--data DIR' '--backend NAME' --help --version; do
  env -u DISPLAY "$program" --help | grep -qE -- "^ *$option( |$)" || fail "--help does not list $option"
done
[[ ! -e $XDG_CONFIG_HOME && ! -e Woolblast.cfg ]] || fail "a refused command line wrote the settings"

# A stored size (byte 0 of the settings) and the run's own.
stored() {
  mkdir -p "$XDG_CONFIG_HOME/woolblast"
  printf "\\x$1\\x00\\x01\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x40\\x01\\x00\\x00\\xf0\\x00\\x00\\x00\\x01\\x00\\x00\\x00" \
    >"$XDG_CONFIG_HOME/woolblast/Woolblast.cfg"
}
size_byte() { od -An -t u1 -N 1 "$XDG_CONFIG_HOME/woolblast/Woolblast.cfg" | tr -d ' '; }

# options | stored size | window width | size saved
for row in "--fullscreen|02|1280|2" "--window|01|640|1"; do
  IFS='|' read -r option size width saved <<<"$row"
  stored "$size"
  "$program" "$option" 2>"$work/game.log" &
  game=$!
  [[ -n $(window_titled Woolblast) ]] || fail "$option: no window"
  settled_window "$width"
  "$probe" close "$window" || fail "$option: could not close"
  wait_for_game
  ((code == 0)) || fail "$option: exit code $code"
  [[ $(size_byte) == "$saved" ]] || fail "$option changed the stored size to $(size_byte)"
done

# Without a sound device: one line says so, once, and nothing of ALSA's own.
: >"$work/no-devices.conf"
rm -rf "$XDG_CONFIG_HOME"
SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=$work/no-devices.conf "$program" 2>"$work/game.log" &
game=$!
[[ -n $(window_titled Woolblast) ]] || fail "no window without a sound device"
settled_window 640
# Each size change looks for the device again, and says nothing more.
xdotool windowfocus --sync "$window" key F11
settled_window 1280
xdotool windowfocus --sync "$window" key F11
settled_window 640
"$probe" close "$window" || fail "could not close the silent game"
wait_for_game
((code == 0)) || fail "exit code $code without a sound device"
[[ $(wc -l <"$work/game.log") == 1 ]] && grep -q '^woolblast: sound is off (' "$work/game.log" ||
  fail "not one line saying that sound is off: $(cat "$work/game.log")"

# A fatal message shows in its box; closing it ends the program with code 1.
# (Its title is UTF-8 only, which xdotool does not match.)
fatal() {
  local what=$1 message=$2 box="" end=$((SECONDS + patience))
  while ((SECONDS < end)); do
    box=$(xwininfo -root -tree | awk '/"Woolblast Error"/ {print $1; exit}')
    [[ -n $box ]] && break
    sleep 0.1
  done
  [[ -n $box ]] || fail "$what: no error box"
  grep -q "$message" "$work/game.log" || fail "$what: not '$message' on standard error"
  "$probe" close "$box" || fail "$what: could not close the box"
  wait_for_game
  ((code == 1)) || fail "$what: exit code $code after a fatal message"
}
"$program" --data "$work/damaged" 2>"$work/game.log" &
game=$!
fatal "a damaged Diradedi.dll in the --data folder" "Could not load Diradedi.dll"
"$program" --data "$work/late" 2>"$work/game.log" &
game=$!
[[ -n $(window_titled Woolblast) ]] || fail "no window with the late module"
settled_window 640
xdotool key --window "$window" Escape
fatal "a damaged Radido.dll after the intro" "Could not load Radido.dll"
echo "${#table[@]} refused or informative command lines, two sizes for one run, no sound device in one line, two fatal paths with exit code 1"
