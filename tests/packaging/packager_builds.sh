#!/usr/bin/env bash
# Builds the game as packagers do, without our -Werror: GCC Release with the
# flags Debian's packaging exports (build-deb/) and Clang Release at its
# default flags with SOURCE_DATE_EPOCH set (build-clang/). The tests are on
# whenever GoogleTest is installed, so both compile them and their unit tests
# must pass. Neither may print a warning, and
# both must make modules byte for byte the same as those of the project's own
# build in build/, but for the time stamp SOURCE_DATE_EPOCH gives.
# The Clang build may be of another copy of the source (the release's
# unpacked tarball) into another folder:
# usage: packager_builds.sh [CLANG_SOURCE CLANG_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=$(nproc)
clang_source=${1:-.}
clang_folder=${2:-build-clang}

fail() {
  echo "packager builds: $*" >&2
  exit 1
}

# Builds one folder, failing on any warning the compilers print. After a
# warning the folder is cleaned, so that the next run compiles (and warns)
# again instead of finding everything up to date.
build_quietly() {
  local folder=$1
  shift
  local log=$folder/build.log
  cmake --build "$folder" -j "$jobs" "$@" >"$log" 2>&1 || {
    tail -n 40 "$log" >&2
    fail "$folder does not build; its log is $log"
  }
  if grep -q "warning:" "$log"; then
    grep -B2 -A6 "warning:" "$log" | head -n 60 >&2
    cmake --build "$folder" --target clean >/dev/null
    fail "$folder builds with warnings; its log is $log"
  fi
}

# The tests that need no window, which a packager's build runs.
unit_tests() {
  local folder=$1
  ctest --test-dir "$folder" --output-on-failure -j "$jobs" -LE realwindow >"$folder/ctest.log" 2>&1 || {
    tail -n 60 "$folder/ctest.log" >&2
    fail "the unit tests fail in $folder; their log is $folder/ctest.log"
  }
}

# Where a module's PE header keeps its link time stamp.
stamp_offset() {
  echo $(($(od -An -tu4 -j60 -N4 "$1") + 8))
}

# The modules of a folder are build/'s byte for byte, but for the time stamp,
# which must be the one given.
same_modules() {
  local folder=$1 stamp=$2 copy offset
  copy=$(mktemp)
  for module in Diradedi Radido; do
    offset=$(stamp_offset "$folder/$module.dll")
    [[ $(od -An -tu4 -j"$offset" -N4 "$folder/$module.dll" | tr -d ' ') == "$stamp" ]] ||
      fail "$module.dll of $folder is not stamped $stamp"
    cp "$folder/$module.dll" "$copy"
    printf '\0\0\0\0' | dd of="$copy" bs=1 seek="$offset" conv=notrunc status=none
    cmp "build/$module.dll" "$copy" || fail "$module.dll of $folder differs from build/'s"
  done
  rm -f "$copy"
}

# Debian's packaging hands CPPFLAGS to CMake inside the compile flags, with
# hardening on as most packages build.
(
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  eval "$(dpkg-buildflags --export=sh)"
  cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DWOOLBLAST_TESTS=ON \
    -DCMAKE_C_FLAGS="$CFLAGS $CPPFLAGS" -DCMAKE_CXX_FLAGS="$CXXFLAGS $CPPFLAGS" \
    -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" -DCMAKE_SHARED_LINKER_FLAGS="$LDFLAGS" >/dev/null
)
build_quietly build-deb
unit_tests build-deb
same_modules build-deb 0

# Packagers' builds also give the modules a time stamp of their own.
stamp=1767225600
SOURCE_DATE_EPOCH=$stamp cmake -S "$clang_source" -B "$clang_folder" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWOOLBLAST_TESTS=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
build_quietly "$clang_folder"
unit_tests "$clang_folder"
same_modules "$clang_folder" $stamp
echo "packager builds: GCC with Debian's flags and Clang build quietly; the modules are the same"
