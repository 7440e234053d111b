#!/usr/bin/env bash
# The page, copied out of the build and served by python's own static server
# on 127.0.0.1, played in Debian's chromium, headless, with a fresh profile
# (page_test.js says what is checked). The still pictures it is compared
# with come from the native program in a private Xvfb, as for the Windows
# build.
# The art pack it plays is the game's module with a faster tune, packed by
# woolblast-pack beside the native program and its tune rendered for the
# page by the host build's tools.
# usage: web_test.sh SITE_FOLDER HOST_BUILD_FOLDER NATIVE_PROGRAM WINSHOT
set -uo pipefail
site=$(cd "$1" && pwd)
host=$(cd "$2" && pwd)
native=$(realpath "$3")
winshot=$(realpath "$4")
assets=$host/assets
packer=$(dirname "$native")/woolblast-pack
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../realwindow/xserver.sh"
source "$here/../windows/wine.sh"

# The test's own DevTools client, from the lockfile, kept beside the site.
driver=$site/../page-test-driver
if ! cmp -s "$here/package-lock.json" "$driver/package-lock.json" 2>/dev/null; then
  rm -rf "$driver"
  mkdir -p "$driver"
  cp "$here/package.json" "$here/package-lock.json" "$driver/"
  npm ci --prefix "$driver" --no-audit --no-fund --loglevel=error >"$work/npm.log" 2>&1 ||
    fail "npm ci failed: $(tail -5 "$work/npm.log")"
fi

# The site as built, one with its game module damaged, one without the
# intro's module: each plays from a copy.
cp -r "$site" "$work/site"
cp -r "$site" "$work/broken"
head -c 4096 /dev/urandom | dd of="$work/broken/Radido.dll" conv=notrunc status=none
cp -r "$site" "$work/missing"
rm "$work/missing/Diradedi.dll"
pack=$work/site/packs/fast
"$packer" extract "$host/Radido.dll" "$work/pack-files" >/dev/null || fail "could not take the game's module apart"
sed 's/^tempo 200/tempo 240/' "$here/../../tools/audio/tunes/turkey.tune" >"$work/fast.tune"
"$host/tools/audio/wb_make_tune" "$work/fast.tune" "$work/pack-files/TURKEY.mid" || fail "could not write the pack's tune"
mkdir -p "$pack"
"$packer" build "$work/pack-files" "$pack/Radido.dll" >/dev/null || fail "could not pack the art pack"
soundfont=$(sed -n 's/^WB_PAGE_SOUNDFONT:FILEPATH=//p' "$host/CMakeCache.txt")
"$here/../../tools/web/page_tunes.sh" "$host/tools/audio/wb_render_tune" "$soundfont" "$pack/tunes" \
  "$work/pack-files/TURKEY.mid" || fail "could not render the pack's tune"

python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$work" >"$work/http.log" 2>&1 &
http=$!
trap 'kill "$http" 2>/dev/null; cleanup' EXIT
eventually grep -q "port" "$work/http.log" || fail "the web server did not start"
port=$(sed -n 's/.* port \([0-9]*\) .*/\1/p' "$work/http.log" | head -n 1)

native_stills "$native"
load_debris "$assets/GAMEPOOL.bmp"

base=http://127.0.0.1:$port
NODE_PATH=$driver/node_modules node "$here/page_test.js" "$base/site/" "$base/broken/" "$base/missing/" \
  "$work/stills" "${debris[@]}" || fail "the page's tests failed"
