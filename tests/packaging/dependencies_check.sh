#!/usr/bin/env bash
# What someone short of a package is told: off Debian, tools/setup.sh names
# the packages (the test ones only with --test) and fails; CMake stops at a
# missing library naming its Debian package; the art pipeline of a built tree
# (build/ unless named) stops without its fonts, naming their package.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "dependencies check: $*" >&2
  exit 1
}

# Another distribution: the usual programs, but no dpkg and no apt.
mkdir "$scratch/bin"
programs=()
for program in /usr/bin/*; do
  case ${program##*/} in
    dpkg* | apt*) ;;
    *) programs+=("$program") ;;
  esac
done
ln -s "${programs[@]}" "$scratch/bin/"
setup_off_debian() {
  local said status=0
  said=$(env -i PATH="$scratch/bin" "$BASH" tools/setup.sh "$@" 2>&1) || status=$?
  [[ $status -eq 1 ]] || fail "tools/setup.sh $* without apt-get ends with status $status, not 1: $said"
  [[ $said != *"command not found"* ]] || fail "tools/setup.sh $* runs a missing command: $said"
  echo "$said"
}
plain=$(setup_off_debian)
testing=$(setup_off_debian --test)
for package in g++ libsdl2-dev llvm lld fonts-liberation2; do
  grep -qw -- "$package" <<<"$plain" || fail "tools/setup.sh does not name $package: $plain"
done
for package in libgtest-dev xvfb appstream; do
  ! grep -qw -- "$package" <<<"$plain" || fail "tools/setup.sh names the test package $package without --test"
  grep -qw -- "$package" <<<"$testing" || fail "tools/setup.sh --test does not name $package: $testing"
done

# No pkg-config module anywhere: the first library looked for is refused
# by the name of a Debian package that tools/setup.sh installs.
status=0
said=$(PKG_CONFIG_LIBDIR="$scratch/empty" PKG_CONFIG_PATH="" cmake -S . -B "$scratch/build" 2>&1) || status=$?
[[ $status -ne 0 ]] || fail "CMake configures without any library"
said=$(tr -s ' \n' ' ' <<<"$said")
[[ $said =~ "install the package "([a-z0-9.+-]+) ]] || fail "CMake's message for a missing library names no package: $said"
package=${BASH_REMATCH[1]}
grep -qw -- "$package" <<<"$plain" || fail "CMake names $package, which tools/setup.sh does not install"
# No font at all: nothing is drawn in a stand-in face.
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$scratch/no-fonts.conf"
status=0
said=$(FONTCONFIG_FILE="$scratch/no-fonts.conf" "$build/woolblast_art" "$scratch/art" 2>&1) || status=$?
[[ $status -eq 1 ]] || fail "the art pipeline without its fonts ends with status $status, not 1: $said"
[[ $said == *fonts-liberation2* ]] || fail "the art pipeline without its fonts does not name fonts-liberation2: $said"
[[ ! -e $scratch/art ]] || fail "the art pipeline drew pictures without its fonts"
echo "dependencies check: tools/setup.sh, CMake and the art pipeline name the Debian packages"
