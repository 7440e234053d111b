#!/usr/bin/env bash
# Installs a built tree (build/ unless named) into a prefix given only at
# install time, as packagers and --prefix users do, and checks what lands
# there: every file in its standard place and nothing else; the desktop
# entry, the AppStream metainfo and the manual page valid; one version in the
# program, the metainfo and the manual; the manual's options the program's.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() {
  echo "install check: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(
  bin/woolblast
  bin/woolblast-pack
  share/applications/woolblast.desktop
  share/man/man6/woolblast.6
  share/metainfo/example.quenlar.woolblast.metainfo.xml
  share/woolblast/Diradedi.dll
  share/woolblast/LICENSE
  share/woolblast/Radido.dll
  share/woolblast/Woolblast.html
)
for size in 16 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x$size/apps/woolblast.png")
done
installed=$(cd "$prefix" && find . -type f -printf '%P\n' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[[ $installed == "$wanted" ]] || fail "the installed files differ from the layout expected:
$(diff <(echo "$wanted") <(echo "$installed"))"

# Each validator passes quietly; appstreamcli's infos (such as an id whose
# domain it does not know) are no fault.
desktop-file-validate "$prefix/share/applications/woolblast.desktop" || fail "the desktop entry is not valid"
appstream=$(appstreamcli validate-tree --pedantic --no-net "$prefix" 2>&1) || fail "the metainfo is not valid: $appstream"
if grep -E '^\s*[EWP]:' <<<"$appstream"; then
  fail "appstreamcli finds fault with the metainfo"
fi
manual=$prefix/share/man/man6/woolblast.6
complaints=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$manual" 2>&1 >/dev/null) || fail "man cannot format the manual page"
[[ -z $complaints ]] || fail "the manual page has faults: $complaints"

# One version everywhere: the program's own, the newest release in the
# metainfo, the manual's title line.
version=$("$prefix/bin/woolblast" --version) || fail "woolblast --version fails"
version=${version#woolblast }
newest=$(grep -m1 -o '<release version="[^"]*"' "$prefix/share/metainfo/example.quenlar.woolblast.metainfo.xml")
[[ $newest == "<release version=\"$version\"" ]] || fail "the metainfo's newest release is not $version: $newest"
grep -q "^\.TH WOOLBLAST 6 .* \"Woolblast $version\"" "$manual" || fail "the manual's title line does not say $version"

# The manual describes exactly the options the program knows: each is the
# tag of a paragraph (the line after .TP) in its OPTIONS.
program_options=$("$prefix/bin/woolblast" --help | grep -oE -- '--[a-z]+' | sort -u)
manual_options=$(sed -n '/^\.SH OPTIONS/,/^\.SH [^O]/p' "$manual" | awk 'tag { print } { tag = $0 == ".TP" }' |
  grep -oE -- '\\-\\-[a-z]+' | sed 's/\\//g' | sort -u)
[[ $program_options == "$manual_options" ]] || fail "the manual's options differ from woolblast --help's:
$(diff <(echo "$program_options") <(echo "$manual_options"))"
echo "install check: the layout, the desktop entry, the metainfo and the manual page are as they should be"
