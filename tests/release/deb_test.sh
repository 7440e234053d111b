#!/usr/bin/env bash
# The release's Debian packages, as a player gets them: lintian finds
# nothing; unpacked anywhere, the game finds its data from its own folder;
# installed with apt-get, it starts from its desktop entry under a window
# manager, plays (F2, rockets at sheep) and quits with Esc, keeping its
# settings; purged, nothing of the packages is left on the system.
# usage: deb_test.sh DIST_FOLDER GAME_POOL_BMP WINSHOT
set -uo pipefail
source "$(dirname "$0")/played_release.sh"

debs=("$dist"/woolblast_*.deb "$dist"/woolblast-data_*_all.deb)
[[ -f ${debs[0]} && -f ${debs[1]} ]] || fail "no woolblast and woolblast-data packages in $dist"
desktop=/usr/share/applications/example.quenlar.woolblast.desktop
for package in woolblast woolblast-data; do
  [[ $(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) != *" installed" ]] ||
    fail "$package is installed already: the test installs and purges it itself"
done

# Every tag counts, the pedantic and experimental ones too; the overrides
# in debian/ say why each is overridden.
complaints=$(lintian --pedantic --display-experimental --tag-display-limit 0 "${debs[@]}" 2>&1 |
  grep -v '^running with root privileges')
[[ -z $complaints ]] || fail "lintian: $complaints"

# Waits for the game's window, then for the game (not a child of this
# script when a desktop launcher starts it) to end; its process in $pid.
game_pid() {
  pid=$(xprop -id "$window" _NET_WM_PID 2>/dev/null | grep -o '[0-9]*$')
  [[ -n $pid ]] || fail "the game's window names no process"
}
pid_ended() { ! kill -0 "$pid" 2>/dev/null; }
await_exit() {
  eventually pid_ended || { kill "$pid"; fail "the game is still running after $1"; }
}

# Unpacked into a folder of its own, before anything is installed: the
# folder chosen at build time does not exist, so the modules can only come
# from the search that starts at the program's own folder.
root=$work/unpacked
for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$root"; done
[[ ! -e /usr/share/games/woolblast ]] || fail "/usr/share/games/woolblast exists before the install"
"$root/usr/games/woolblast" 2>"$work/game.log" &
game=$!
find_game_window 30
within 300 intro_shows || fail "the unpacked game shows no intro"
xdotool key --window "$window" Escape
within 300 pasture_shows || fail "Esc did not skip the unpacked game's intro"
xdotool key --window "$window" Escape
wait_for_game
(( code == 0 )) || fail "the unpacked game ended with exit code $code"

export DEBIAN_FRONTEND=noninteractive
# As tools/setup.sh does: as root, or through sudo.
sudo=()
[[ $EUID -eq 0 ]] || sudo=(sudo)
# A failure on the way leaves nothing installed either.
purge_after_failure() {
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 purge -y -qq woolblast woolblast-data >/dev/null 2>&1
  cleanup
}
trap purge_after_failure EXIT
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${debs[@]}" >"$work/apt.log" 2>&1 ||
  fail "apt-get install: $(tail -n 20 "$work/apt.log")"
mapfile -t owned < <(dpkg -L woolblast woolblast-data | sort -u)
(( ${#owned[@]} > 20 )) || fail "dpkg -L lists only ${#owned[@]} paths"
for file in /usr/games/woolblast /usr/share/games/woolblast/Radido.dll "$desktop"; do
  [[ -f $file ]] || fail "$file is not installed"
done

# As a desktop starts it: the launcher reads the entry, a player's PATH
# holds /usr/games.
start_openbox
PATH=$PATH:/usr/games gio launch "$desktop" 2>"$work/launch.log" || fail "gio launch: $(cat "$work/launch.log")"
find_game_window 30
game_pid
xdotool windowfocus --sync "$window" 2>/dev/null
play_a_round
xdotool key --window "$window" Escape
await_exit Esc
[[ $(stat -c %s "$XDG_CONFIG_HOME/woolblast/Woolblast.cfg" 2>/dev/null) == 32 ]] ||
  fail "no 32-byte settings file after quitting"

"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 purge -y -qq woolblast woolblast-data >>"$work/apt.log" 2>&1 ||
  fail "apt-get purge: $(tail -n 20 "$work/apt.log")"
# What the packages brought is gone; the folders they share with others
# (/usr, /usr/share/icons/...) stay.
left=()
for path in "${owned[@]}"; do
  if [[ -f $path || -L $path ]]; then
    left+=("$path")
  elif [[ -d $path ]] && ! dpkg -S "$path" >/dev/null 2>&1 && [[ $path == *woolblast* ]]; then
    left+=("$path")
  fi
done
trap cleanup EXIT
(( ${#left[@]} == 0 )) || fail "left after apt-get purge: ${left[*]}"
[[ -z $(dpkg-query -W -f='${Status}\n' woolblast woolblast-data 2>/dev/null | grep -v not-installed) ]] ||
  fail "dpkg still knows the packages after the purge"
echo "Debian packages: lintian clean, the unpacked game finds its data, installed it starts from its desktop" \
  "entry and plays (debris $most pixels), purged it leaves nothing"
