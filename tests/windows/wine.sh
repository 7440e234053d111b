# Sourced by the Wine tests after ../realwindow/xserver.sh: runs the Windows
# build's program under wine64 with the build folder's own prefix, in a copy
# of the build's game folder, and screenshots its client area.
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

# Starts the game from a copy of the build's folder and finds its window:
# $game, $window, $menu_height; the folder of its settings file in
# $settings_folder.
start_wine_game() {
  local build=$1
  use_wine_prefix "$build"
  # Every run starts from no settings: the game keeps them in the
  # prefix's application data folder.
  settings_folder=$(find "$WINEPREFIX/drive_c/users" -maxdepth 3 -ipath '*/AppData/Roaming' | head -n 1)/woolblast
  rm -rf "$settings_folder"
  mkdir -p "$work/game"
  cp "$build"/woolblast.exe "$build"/Diradedi.dll "$build"/Radido.dll "$build"/Woolblast.html "$work/game/"
  cd "$work/game"
  "$wine" woolblast.exe >"$work/game.log" 2>&1 &
  game=$!
  find_game_window 30
}

# The game's window (it shows the title, unlike the helper windows Wine
# makes and drops while starting): $window, $menu_height.
find_game_window() {
  window=""
  for _ in $(seq $(($1 * 10))); do
    window=$(xdotool search --onlyvisible --name '^Woolblast$' 2>/dev/null | head -n 1)
    [[ -n $window ]] && break
    sleep 0.1
  done
  [[ -n $window ]] || fail "no window titled Woolblast"
  local height
  height=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: [0-9]*x//p')
  menu_height=$((height - 480))
  (( menu_height >= 0 )) || fail "the window is only $height pixels high"
}
