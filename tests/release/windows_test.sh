#!/usr/bin/env bash
# The release's Windows files under Wine, in a fresh Wine prefix:
# - the portable zip, unpacked into a folder whose name has a space and a
#   letter outside ASCII, holds what it should, starts there and plays;
# - the installer, run silently (/S), puts the game into Program Files with
#   a Start-menu shortcut and an entry in Apps; the shortcut starts the game,
#   which plays; the uninstaller, run silently from that entry, takes it all
#   away but the player's settings.
# Each game: the intro, F2, rockets at sheep until debris shows, Esc, exit
# code 0 and the settings written.
# usage: windows_test.sh DIST_FOLDER GAME_POOL_BMP WINSHOT
set -uo pipefail
source "$(dirname "$0")/played_release.sh"
source "$here/../windows/wine.sh"

zip=$(compgen -G "$dist/woolblast-*-windows-x64.zip") || fail "no portable zip in $dist"
setup=$(compgen -G "$dist/woolblast-*-windows-x64-setup.exe") || fail "no installer in $dist"
use_wine_prefix "$work"
clear_wine_settings
drive=$WINEPREFIX/drive_c

# Plays a round in the game that has just started and quits with Esc; the
# game is the process $game (wine's own, which ends with the program).
play_and_quit() {
  find_game_window 30
  play_a_round
  xdotool key --window "$window" Escape 2>/dev/null
  timeout "$patience" "$wineserver" -w || fail "$1 did not end after Esc"
  [[ $(stat -c %s "$settings_folder/Woolblast.cfg" 2>/dev/null) == 32 ]] ||
    fail "no 32-byte Woolblast.cfg after $1"
}

folder="$work/Spiele für Schafe"
mkdir -p "$folder"
unzip -q "$zip" -d "$folder" || fail "the zip does not unpack"
game_folder=$(compgen -G "$folder/woolblast-*") || fail "the zip holds no woolblast-VERSION folder"
listing=$(cd "$game_folder" && ls)
[[ $listing == $'Diradedi.dll\nLICENSE\nREADME.txt\nRadido.dll\nWoolblast.html\nwoolblast.exe' ]] ||
  fail "the zip's folder holds: $listing"
x86_64-w64-mingw32-objdump -h "$game_folder/woolblast.exe" | grep -q '\.debug_' &&
  fail "the zip's program carries its debug information"
# Its link time is the commit's, and it carries its manifest.
stamp=$(x86_64-w64-mingw32-objdump -p "$game_folder/woolblast.exe" | sed -n 's/^Time\/Date\s*//p')
[[ $(date -u -d "$stamp" +%s) == $(git -C "$here" log -1 --format=%ct) ]] ||
  fail "the program's time stamp $stamp is not the commit's"
grep -q '<dpiAwareness[^>]*>PerMonitorV2' "$game_folder/woolblast.exe" || fail "the program carries no manifest"
cd "$game_folder"
"$wine" woolblast.exe >"$work/game.log" 2>&1 &
game=$!
play_and_quit "the zip's game"
wait_for_game
(( code == 0 )) || fail "the zip's game ended with exit code $code"
cd "$work"
rm -rf "$settings_folder"

# The files of the prefix before the installer, to compare with those after
# the uninstaller; but for the temporary folder, where the uninstaller runs
# from a copy of itself that the system deletes at the next start.
files_of_prefix() {
  (cd "$drive" && find . -path './users/*/Temp' -prune -o -path './users/*/AppData/Local/Temp' -prune -o \
    -path ./windows -prune -o -print | sort)
}
before=$(files_of_prefix)
"$wine" "$setup" /S >"$work/setup.log" 2>&1 || fail "the silent install failed: $(cat "$work/setup.log")"
"$wineserver" -w
installed=$drive/Program\ Files/Woolblast
for file in woolblast.exe Diradedi.dll Radido.dll Woolblast.html LICENSE README.txt Uninstall.exe; do
  [[ -f $installed/$file ]] || fail "the installer put no $file in Program Files\\Woolblast"
done
shortcut=$drive/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Woolblast.lnk
[[ -f $shortcut ]] || fail "no Start-menu shortcut"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Woolblast'
uninstall=$("$wine" reg query "$key" /v QuietUninstallString 2>/dev/null | tr -d '\r' |
  sed -n 's/.*REG_SZ *//p')
[[ $uninstall == '"C:\Program Files\Woolblast\Uninstall.exe" /S' ]] ||
  fail "the Apps entry's quiet uninstall is '$uninstall'"

# As the Start menu opens it.
"$wine" start /unix "$shortcut" >"$work/game.log" 2>&1
play_and_quit "the shortcut's game"

"$wine" 'C:\Program Files\Woolblast\Uninstall.exe' /S >"$work/uninstall.log" 2>&1 ||
  fail "the silent uninstall failed: $(cat "$work/uninstall.log")"
timeout "$patience" "$wineserver" -w || fail "the uninstaller did not end"
[[ -f $settings_folder/Woolblast.cfg ]] || fail "the uninstaller took the player's settings"
after=$(files_of_prefix)
left=$(comm -13 <(echo "$before") <(echo "$after") | grep -v -i '/AppData/Roaming/woolblast\(/Woolblast.cfg\)\?$')
[[ -z $left ]] || fail "left after the uninstall: $left"
"$wine" reg query "$key" >/dev/null 2>&1 && fail "the Apps entry is still there"
echo "Windows release: the zip plays from '${folder##*/}', the installer installs silently, its shortcut" \
  "plays, the silent uninstall leaves only the settings"
