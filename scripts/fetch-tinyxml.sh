#!/usr/bin/env bash
# Unpacks Debian's tinyxml source package (patches applied by dpkg-source) into the given folder.
set -euo pipefail
dest=$1
[ -f "$dest/tinyxml.h" ] && exit 0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get source -q tinyxml >/dev/null 2>&1 || { cd "$work" && apt-get source tinyxml; })
src=$(find "$work" -maxdepth 1 -type d -name 'tinyxml-*' | head -n 1)
[ -n "$src" ] || { echo "fetch-tinyxml: no source unpacked" >&2; exit 1; }
mkdir -p "$(dirname "$dest")"
rm -rf "$dest"
cp -a "$src" "$dest"
