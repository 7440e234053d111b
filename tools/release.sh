#!/usr/bin/env bash
# Makes the release of the commit checked out (what is not committed is not
# in it), into dist/:
#   woolblast-VERSION.tar.gz                  the source, as git holds it
#   woolblast_VERSION-1_ARCH.deb, woolblast-data_VERSION-1_all.deb
#                                             the Debian packages
#   woolblast-VERSION-windows-x64.zip         the portable Windows game
#   woolblast-VERSION-windows-x64-setup.exe   its installer
#   woolblast-VERSION-windows-x64-debug.zip   the Windows program's debug information
#   woolblast-VERSION-web.zip                 the browser version's folder (when it is built)
#   SHA256SUMS
# Everything is built from the source tarball, in build-release/, with
# SOURCE_DATE_EPOCH taken from the commit: the same commit gives the same
# bytes every time. The build folders are kept, so a second run only
# repackages. Needs tools/setup.sh --test's packages.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

fail() {
  echo "release: $*" >&2
  exit 1
}

git diff --quiet HEAD -- || echo "release: of commit $(git rev-parse --short HEAD); the changes not committed are not in it" >&2
version=$(sed -n 's/^project(Woolblast VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[[ -n $version ]] || fail "no version in CMakeLists.txt's project()"
source tools/release/versions.sh
check_versions "$version" .

export SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
# Zip stores local times, and sorting follows the locale.
export TZ=UTC LC_ALL=C.UTF-8
# JOBS caps the parallel jobs (all cores otherwise).
jobs=${JOBS:-$(nproc)}
work=$top/build-release
dist=$top/dist
name=woolblast-$version
# The build folders serve another run of the same commit only: the files
# of another commit may be older than what was built.
commit=$(git rev-parse HEAD)
[[ $(cat "$work/commit" 2>/dev/null) == "$commit" ]] || rm -rf "$work"
rm -rf "$dist"
mkdir -p "$dist" "$work"
echo "$commit" >"$work/commit"

# Runs a step with its output in a log, shown when it fails.
logged() {
  local log=$work/$1.log
  shift
  "$@" >"$log" 2>&1 || {
    tail -n 40 "$log" >&2
    fail "$* failed; its log is $log"
  }
}

# The source: what git holds at this commit, nothing generated.
git archive --format=tar --prefix="$name/" HEAD | gzip -n -9 >"$dist/$name.tar.gz"
# Unpacked with the commit's time on every file: the kept build folders see
# nothing changed.
mkdir -p "$work/src"
tar -xzf "$dist/$name.tar.gz" -C "$work/src"
src=$work/src/$name

# The Debian packages, built with Makefiles and Debian's flags, their unit
# tests run. A second run keeps the first one's build.
deb_options=(-b -us -uc)
[[ -f $src/debian/debhelper-build-stamp ]] && deb_options+=(-nc)
(cd "$src" && DEB_BUILD_OPTIONS="parallel=$jobs noautodbgsym" logged deb dpkg-buildpackage "${deb_options[@]}")
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
for package in "woolblast_$version-1_$arch.deb" "woolblast-data_${version}-1_all.deb"; do
  cp "$work/src/$package" "$dist/"
done

# The Windows game: the stripped program beside its modules, its help page,
# the licence and a short README, as a zip and as an installer; the debug
# information and the symbols apart, in woolblast.exe.debug, which the
# program names. Build paths are left out of it.
windows=$work/windows
logged windows-configure cmake -S "$src" -B "$windows" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_C_FLAGS=-ffile-prefix-map=$src=$name" \
  "-DCMAKE_CXX_FLAGS=-ffile-prefix-map=$src=$name"
logged windows-build cmake --build "$windows" -j "$jobs"
files=$work/windows-files/$name
rm -rf "$work/windows-files"
mkdir -p "$files"
cp "$windows"/Diradedi.dll "$windows"/Radido.dll "$windows"/Woolblast.html "$src/LICENSE" "$files/"
sed "s/@VERSION@/$version/; s/\$/\r/" "$src/tools/release/README.txt" >"$files/README.txt"
objcopy=x86_64-w64-mingw32-objcopy
(cd "$work/windows-files" && "$objcopy" --only-keep-debug "$windows/woolblast.exe" woolblast.exe.debug &&
  "$objcopy" --strip-all --add-gnu-debuglink=woolblast.exe.debug "$windows/woolblast.exe" "$name/woolblast.exe")
chmod 644 "$files"/* "$work/windows-files/woolblast.exe.debug"
chmod 755 "$files/woolblast.exe" "$files"
find "$work/windows-files" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
# Zips in a fixed order, without the extra fields that hold owners and
# access times.
zip_folder() {
  local from=$1 archive=$2
  shift 2
  rm -f "$archive"
  (cd "$from" && find "$@" | sort | zip -X -q -9 "$archive" -@)
}
zip_folder "$work/windows-files" "$dist/$name-windows-x64.zip" "$name"
zip_folder "$work/windows-files" "$dist/$name-windows-x64-debug.zip" woolblast.exe.debug
size_kb=$(du -sk --apparent-size "$files" | cut -f1)
logged nsis makensis -V2 -INPUTCHARSET UTF8 "-DVERSION=$version" "-DVERSION_QUAD=$version.0" "-DFILES=$files" \
  "-DSIZE_KB=$size_kb" "-DOUTFILE=$dist/$name-windows-x64-setup.exe" "$src/tools/release/woolblast.nsi"

# The browser version, when its folder has been built.
if [[ -d $top/build-web/site ]]; then
  rm -rf "$work/web"
  mkdir -p "$work/web"
  cp -r "$top/build-web/site" "$work/web/$name-web"
  find "$work/web" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
  zip_folder "$work/web" "$dist/$name-web.zip" "$name-web"
fi

(cd "$dist" && sha256sum -- * >"$work/SHA256SUMS" && mv "$work/SHA256SUMS" SHA256SUMS)
echo "release $version of $(git rev-parse --short HEAD) in dist/:"
(cd "$dist" && ls -l --time-style=+ -- * | awk '{ print "  " $5 "\t" $NF }')
