#!/usr/bin/env bash
# Prints deb-src entries (deb822) for every archive the machine's own apt
# sources take binary packages from, so "apt-get source" reaches the same
# archive and suites. Lines already naming deb-src are not repeated.
set -euo pipefail
shopt -s nullglob

# One-line entries: "deb [options] URI suite components..."
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [[ -f $list ]] || continue
  while read -r type rest; do
    [[ $type == deb ]] || continue
    options=""
    if [[ $rest == \[* ]]; then
      options=${rest%%]*}
      options=${options#[}
      rest=${rest#*] }
    fi
    read -r uri suite components <<<"$rest"
    echo "Types: deb-src"
    echo "URIs: $uri"
    echo "Suites: $suite"
    [[ -n $components ]] && echo "Components: $components"
    for option in $options; do
      [[ $option == signed-by=* ]] && echo "Signed-By: ${option#signed-by=}"
    done
    echo
  done <"$list"
done

# deb822 stanzas whose types are binary only, with "deb-src" as their type.
for sources in /etc/apt/sources.list.d/*.sources; do
  [[ $sources == */woolblast-deb-src.sources ]] && continue
  awk 'BEGIN { RS = ""; FS = "\n" }
    {
      binary = 0; enabled = 1
      for (i = 1; i <= NF; i++) {
        if ($i ~ /^Types:/ && $i ~ /[ \t]deb([ \t]|$)/ && $i !~ /deb-src/) binary = 1
        if ($i ~ /^Enabled:[ \t]*no/) enabled = 0
      }
      if (!binary || !enabled) next
      for (i = 1; i <= NF; i++) {
        if ($i ~ /^#/) continue
        if ($i ~ /^Types:/) print "Types: deb-src"; else print $i
      }
      print ""
    }' "$sources"
done
