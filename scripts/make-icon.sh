#!/usr/bin/env bash
# Renders a 256x256 drawing in ImageMagick's vector primitives into a multi-size .ico.
#   make-icon.sh source.mvg out.ico
set -euo pipefail
src=$1; out=$2
tmp=$(mktemp --suffix=.png)
trap 'rm -f "$tmp"' EXIT
convert -size 256x256 xc:none -draw "$(cat "$src")" "$tmp"
# Every small- and large-icon size of the common display scales: 16, 20, 24, 32, 40 (the small
# icon at 100 % to 250 %) and 48.
convert "$tmp" -define icon:auto-resize=48,40,32,24,20,16 "$out"
