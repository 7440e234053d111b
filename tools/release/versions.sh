# Sourced by the release: the version each file states by hand must be the
# one CMake's project() gives (the programs and the manuals take theirs from
# it when they are built).
check_versions() {
  local version=$1 top=$2 said
  said=$(grep -m1 -o '<release version="[^"]*"' "$top/res/desktop/example.quenlar.woolblast.metainfo.xml")
  [[ $said == "<release version=\"$version\"" ]] || fail "the metainfo's newest release is not $version: $said"
  said=$(sed -n '1s/^woolblast (\([^-]*\)-[0-9]*).*/\1/p' "$top/debian/changelog")
  [[ $said == "$version" ]] || fail "debian/changelog's newest entry is not $version: ${said:-none}"
  said=$(sed -n 's/^ *VALUE "ProductVersion", "\(.*\)"/\1/p' "$top/res/woolblast.rc")
  [[ $said == "$version" ]] || fail "res/woolblast.rc's ProductVersion is not $version: $said"
}
