#!/usr/bin/env bash
# The layer's headers against mingw-w64's x86-64 Windows headers: one probe
# of every name the layer's headers declare (constant values, type sizes and
# shapes, structure fields' offsets and sizes, function and method
# signatures), built against each and run (the Windows one under Wine); the
# two outputs must be the same.
# usage: header_test.sh WINDOWS_BUILD_FOLDER
set -uo pipefail
windows=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
out=$windows/header-probe
mkdir -p "$out"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Each of the layer's headers that Windows has too, <windows.h> first (the
# layer's own parts of it, such as wintypes.h, come through it).
windows_headers=/usr/x86_64-w64-mingw32/include
{
  echo "#include <windows.h>"
  for header in "$top"/platform/include/*.h; do
    name=$(basename "$header")
    [[ $name != windows.h && -e $windows_headers/$name ]] && echo "#include <$name>"
  done
} >"$out/probe_includes.inc"
awk -f "$here/probe_entries.awk" "$top"/platform/include/*.h >"$out/probe_entries.inc"
entries=$(grep -c . "$out/probe_entries.inc")
(( entries > 500 )) || fail "only $entries names found in the layer's headers"
g++ -std=c++20 -Wall -Wextra -Werror -I"$top/platform/include" -I"$out" "$here/header_probe.cpp" \
  -o "$out/probe-layer" || fail "the probe does not build against the layer's headers"
x86_64-w64-mingw32-g++-posix -std=c++20 -Wall -Wextra -Werror -static -I"$out" "$here/header_probe.cpp" \
  -o "$out/probe-windows.exe" || fail "the probe does not build against the Windows headers"

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
export WINEPREFIX=$windows/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# va_list is the C library's own on each side (an array of one record on
# Linux, a char pointer on Windows): the same declaration either way.
"$out/probe-layer" | sed 's/A1{__va_list_tag}/Pc/g' >"$out/layer.txt" || fail "the layer's probe failed"
"$wine" "$out/probe-windows.exe" 2>/dev/null | tr -d '\r' >"$out/windows.txt"
(( $(grep -c . "$out/windows.txt") == entries )) || fail "the Windows probe printed $(grep -c . "$out/windows.txt") of $entries lines"
if ! diff "$out/layer.txt" "$out/windows.txt" >"$out/differences.txt"; then
  sed 's/^</  layer:  /; s/^>/  windows:/' "$out/differences.txt" | grep -v '^[0-9-]' >&2
  fail "the layer's headers differ from the Windows headers in $(grep -c '^<' "$out/differences.txt") names"
fi
echo "the layer's headers match the Windows headers in all $entries names"
