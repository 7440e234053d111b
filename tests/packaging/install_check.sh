#!/usr/bin/env bash
# Installs a built tree (build/ unless named) into a prefix given only at
# install time, as packagers and --prefix users do, and checks what lands
# there: every file in its standard place and nothing else; the desktop
# entry, the AppStream metainfo and the manual pages valid; one version in the
# programs, the metainfo and the manuals; the manuals' options and commands
# the programs' own.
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
  libexec/woolblast/woolblast-message
  share/applications/example.quenlar.woolblast.desktop
  share/man/man1/woolblast-pack.1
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
desktop-file-validate "$prefix/share/applications/example.quenlar.woolblast.desktop" || fail "the desktop entry is not valid"
appstream=$(appstreamcli validate-tree --pedantic --no-net "$prefix" 2>&1) || fail "the metainfo is not valid: $appstream"
if grep -E '^\s*[EWP]:' <<<"$appstream"; then
  fail "appstreamcli finds fault with the metainfo"
fi
manual=$prefix/share/man/man6/woolblast.6
pack_manual=$prefix/share/man/man1/woolblast-pack.1
for page in "$manual" "$pack_manual"; do
  complaints=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) ||
    fail "man cannot format ${page##*/}"
  [[ -z $complaints ]] || fail "the manual page ${page##*/} has faults: $complaints"
done

# One version everywhere: the program's own, the newest release in the
# metainfo, the manual's title line.
version=$("$prefix/bin/woolblast" --version) || fail "woolblast --version fails"
version=${version#woolblast }
newest=$(grep -m1 -o '<release version="[^"]*"' "$prefix/share/metainfo/example.quenlar.woolblast.metainfo.xml")
[[ $newest == "<release version=\"$version\"" ]] || fail "the metainfo's newest release is not $version: $newest"
grep -q "^\.TH WOOLBLAST 6 .* \"Woolblast $version\"" "$manual" || fail "the manual's title line does not say $version"
[[ $("$prefix/bin/woolblast-pack" --version) == "woolblast-pack $version" ]] || fail "woolblast-pack is not $version"
grep -q "^\.TH WOOLBLAST-PACK 1 .* \"Woolblast $version\"" "$pack_manual" ||
  fail "the pack tool's manual title line does not say $version"

# The manual describes exactly the options the program knows: each is the
# tag of a paragraph (the line after .TP) in its OPTIONS.
program_options=$("$prefix/bin/woolblast" --help | grep -oE -- '--[a-z]+' | sort -u)
manual_options=$(sed -n '/^\.SH OPTIONS/,/^\.SH [^O]/p' "$manual" | awk 'tag { print } { tag = $0 == ".TP" }' |
  grep -oE -- '\\-\\-[a-z]+' | sed 's/\\//g' | sort -u)
[[ $program_options == "$manual_options" ]] || fail "the manual's options differ from woolblast --help's:
$(diff <(echo "$program_options") <(echo "$manual_options"))"

# The same for the pack tool's commands, which its help lists indented.
program_commands=$("$prefix/bin/woolblast-pack" --help | sed -n 's/^  \([a-z]*\) .*/\1/p' | sort)
manual_commands=$(sed -n '/^\.SH COMMANDS/,/^\.SH [^C]/p' "$pack_manual" | awk 'tag { print $2 } { tag = $0 == ".TP" }' |
  sort)
[[ $program_commands == "$manual_commands" ]] || fail "the pack tool's manual commands differ from its --help:
$(diff <(echo "$program_commands") <(echo "$manual_commands"))"
echo "install check: the layout, the desktop entry, the metainfo and the manual pages are as they should be"
