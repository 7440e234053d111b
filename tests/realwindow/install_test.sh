#!/usr/bin/env bash
# The game installed to a prefix given only at install time starts from
# another folder, which holds a stray Diradedi.dll that must not be loaded:
# its modules come from <prefix>/share/woolblast. Its settings land in
# $XDG_CONFIG_HOME/woolblast/, not in the folder it was started from.
set -uo pipefail
build=$1
probe=$2
source "$(dirname "$0")/xserver.sh"

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || fail "install: $(cat "$work/install.log")"
installed=$work/prefix/bin/woolblast
[[ -x $installed && -f $work/prefix/share/woolblast/Diradedi.dll ]] || fail "nothing installed under the prefix"
mkdir -p "$work/elsewhere"
head -c 4096 /dev/urandom >"$work/elsewhere/Diradedi.dll"
cp "$work/elsewhere/Diradedi.dll" "$work/stray"
cd "$work/elsewhere"

"$installed" 2>"$work/game.log" &
game=$!
window=$(window_titled Woolblast)
[[ -n $window ]] || fail "no window titled Woolblast"
wait_for_picture "$window"
((client > 0)) || fail "the intro never showed"
"$probe" close "$window" || fail "could not send the close request"
wait_for_game
((code == 0)) || fail "exit code $code"
[[ ! -s $work/game.log ]] || fail "it said something"
cmp -s "$work/elsewhere/Diradedi.dll" "$work/stray" || fail "the stray module changed"
[[ ! -e $work/elsewhere/Woolblast.cfg ]] || fail "the settings went to the working folder"
[[ $(stat -c %s "$XDG_CONFIG_HOME/woolblast/Woolblast.cfg" 2>/dev/null) == 32 ]] ||
  fail "no 32-byte settings file in $XDG_CONFIG_HOME/woolblast"
echo "installed to a fresh prefix, started from a folder with a stray module, settings in \$XDG_CONFIG_HOME/woolblast"
