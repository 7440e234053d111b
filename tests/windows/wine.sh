# Sourced by the Wine tests after ../realwindow/xserver.sh: runs the Windows
# build's program under wine64 with the build folder's own prefix, in a copy
# of the build's game folder, and screenshots its client area (through
# ../realwindow/play_round.sh, sourced here).
source "$(dirname "${BASH_SOURCE[0]}")/../realwindow/play_round.sh"
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
[[ -x $wine ]] || fail "wine64 is not installed"
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEDEBUG=-all
# No .NET or HTML engine to install into the prefix: the game needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="

stop_wine() {
  [[ -n ${WINEPREFIX:-} ]] && "$wineserver" -k 2>/dev/null
  cleanup
}
trap stop_wine EXIT

# The build folder's Wine prefix, which every Wine test shares, made on first
# use.
use_wine_prefix() {
  export WINEPREFIX=$1/wineprefix
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    "$wine" wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot failed: $(tail -n 5 "$work/wineboot.log")"
    "$wineserver" -w
  fi
}

# The folder of the game's settings file in the prefix's application data
# folder, in $settings_folder, emptied: every run starts from no settings.
clear_wine_settings() {
  settings_folder=$(find "$WINEPREFIX/drive_c/users" -maxdepth 3 -ipath '*/AppData/Roaming' | head -n 1)/woolblast
  rm -rf "$settings_folder"
}

# Starts the game from a copy of the build's folder and finds its window:
# $game, $window, $menu_height; the folder of its settings file in
# $settings_folder.
start_wine_game() {
  local build=$1
  use_wine_prefix "$build"
  clear_wine_settings
  mkdir -p "$work/game"
  cp "$build"/woolblast.exe "$build"/Diradedi.dll "$build"/Radido.dll "$build"/Woolblast.html "$work/game/"
  cd "$work/game"
  "$wine" woolblast.exe >"$work/game.log" 2>&1 &
  game=$!
  find_game_window 30
}
