#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit
# tests, the headless whole-program scenarios, the asset checks and the fuzz
# targets under the sanitizers, then the real-window tests of the shipped
# program under Xvfb, the Windows build under Wine and the web page in
# headless chromium, then the installed files, the release made and each of
# its files installed and played, and the builds packagers make. Exits
# non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh --test --web
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWOOLBLAST_TESTS=ON -DWOOLBLAST_WERROR=ON >/dev/null
cmake --build build -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWOOLBLAST_SANITIZE=ON -DWOOLBLAST_TESTS=ON \
  -DWOOLBLAST_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE realwindow

ctest --test-dir build --output-on-failure -L realwindow

# The same game built for Windows and played under Wine; the layer's
# headers against the Windows ones.
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DWOOLBLAST_WERROR=ON \
  >/dev/null
cmake --build build-windows -j "$jobs"
tests/windows/wine_test.sh build-windows build/winshot
tests/windows/frames_test.sh build-windows build/woolblast build/winshot
tests/windows/header_test.sh build-windows
tests/windows/conformance_test.sh build-windows

# The same game as a static web page, played in headless chromium and
# compared with the native program's pictures.
cmake -S . -B build-web -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake -DWOOLBLAST_WERROR=ON >/dev/null
cmake --build build-web -j "$jobs"
tests/web/web_test.sh build-web/site build-web/host build/woolblast build/winshot

# The benchmarks' table, briefly: figures to read, not checked.
build/woolblast_bench --benchmark_min_time=0.01

tests/packaging/install_check.sh build
tests/packaging/dependencies_check.sh build

# The release, made once from the source tarball (the Debian packages with
# Makefiles, their unit tests run on the way; the Windows files with Ninja),
# each file installed and played as a player gets it; then made again from
# the kept build folders: the same bytes. The packagers' Clang build is of
# the release's unpacked tarball too, with Ninja. A tarball has no git
# history to make a release from.
if [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$PWD" ]]; then
  tools/release.sh
  tests/release/deb_test.sh dist build/assets/GAMEPOOL.bmp build/winshot
  tests/release/windows_test.sh dist build/assets/GAMEPOOL.bmp build/winshot
  tests/release/web_zip_test.sh dist build-web/site
  tests/release/reproducible_test.sh
  tarball_source=(build-release/src/woolblast-*)
  tests/packaging/packager_builds.sh "${tarball_source[0]}" build-release/clang
else
  echo "not a git checkout: no release to make and test"
  tests/packaging/packager_builds.sh
fi

if [[ -x tests/fuzz/run.sh ]]; then
  tests/fuzz/run.sh
fi
