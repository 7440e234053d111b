#!/usr/bin/env bash
# The floors at link level, read with nm from the built objects: a symbol a
# part's objects leave undefined must be defined in the part itself, in a
# part beneath it, or outside the project (the system's libraries), never
# only in a part above it or beside it. The parts, bottom to top:
#   the OS port; the Windows rules (the core's own files, kernel/, gfx/,
#   user/, sound/, in that order); the backends (sdl/, headless/) and the
#   game's floors (state/, media/, game/, screens/, app/) beside them; the
#   program, which may use them all. The art-pack tool stands on the Windows
#   rules and the OS port.
# usage: link_floors.sh BUILD_FOLDER
# Prints every reference that breaks this and exits non-zero if there is one.
set -euo pipefail
build=$1
rules="core kernel gfx user sound"
game="state media game screens app"

# part | its objects' folders in the build | the parts it may use
parts=(
  "os|platform/CMakeFiles/wb_os.dir|"
  "core|platform/CMakeFiles/wb_core.dir|os"
  "kernel|platform/CMakeFiles/wb_kernel.dir|core os"
  "gfx|platform/CMakeFiles/wb_gfx.dir|kernel core os"
  "user|platform/CMakeFiles/wb_user.dir|gfx kernel core os"
  "sound|platform/CMakeFiles/wb_sound.dir|user gfx kernel core os"
  "sdl|platform/CMakeFiles/wb_sdl.dir|$rules os"
  "headless|platform/CMakeFiles/wb_headless.dir|$rules os"
  "state|CMakeFiles/wb_game.dir/state|$rules"
  "media|CMakeFiles/wb_game.dir/media|state $rules"
  "game|CMakeFiles/wb_game.dir/game|media state $rules"
  "screens|CMakeFiles/wb_game.dir/screens|game media state $rules"
  "app|CMakeFiles/wb_game.dir/app|screens game media state $rules"
  "pack|tools/pack/CMakeFiles/woolblast-pack.dir|$rules os"
  "program|platform/CMakeFiles/wb_program.dir CMakeFiles/woolblast.dir/platform/program|os $rules sdl headless $game"
)

listing=$(mktemp)
trap 'rm -f "$listing"' EXIT
for row in "${parts[@]}"; do
  IFS='|' read -r part folders allowed <<<"$row"
  objects=()
  for folder in $folders; do
    [[ -d $build/$folder ]] || { echo "no objects of $part in $build/$folder: is the build there?"; exit 1; }
    while IFS= read -r object; do objects+=("$object"); done < <(find "$build/$folder" -name '*.o')
  done
  ((${#objects[@]} > 0)) || { echo "no objects of $part in $folders"; exit 1; }
  echo "allow $part $part $allowed" >>"$listing"
  # Global definitions (local ones resolve nothing outside their object),
  # then the references left undefined.
  nm -P --defined-only "${objects[@]}" 2>/dev/null | awk -v part="$part" 'NF >= 2 && $2 ~ /^[A-Z]$/ && $2 != "U" && $2 != "N" { print "def", part, $1 }' >>"$listing"
  nm -P -u "${objects[@]}" 2>/dev/null | awk -v part="$part" 'NF >= 2 { print "use", part, $1 }' >>"$listing"
done

faults=$(awk '
  $1 == "allow" { for (i = 3; i <= NF; ++i) allowed[$2 " " $i] = 1; next }
  $1 == "def" { definers[$3] = definers[$3] " " $2; next }
  $1 == "use" { uses[++count] = $2 " " $3 }
  END {
    for (i = 1; i <= count; ++i) {
      split(uses[i], use, " ")
      part = use[1]; symbol = use[2]
      if (!(symbol in definers) || reported[part " " symbol]++)
        continue
      n = split(definers[symbol], by, " ")
      ok = 0
      for (j = 1; j <= n; ++j)
        if ((part " " by[j]) in allowed) ok = 1
      if (!ok)
        print part " uses " symbol " from" definers[symbol]
    }
  }' "$listing" | c++filt | sort)

if [[ -n $faults ]]; then
  echo "$faults"
  echo "$(grep -c . <<<"$faults") reference(s) resolved by a part above or beside the one that makes them"
  exit 1
fi
echo "every symbol a part needs comes from the part itself, beneath it or the system"
