#!/usr/bin/env bash
# Paint cost of one skinned button, one colour swatch and one edit box on the real skin, and of
# a swatch tint, against the floor of painting (one copy of a bitmap of the control's client
# size to its window), under the same Wine. Target: each paint within 4x of the floor.
#   bench/kit-paint.sh [win32|win64]   (default win32; builds first with ./test.sh's layout)
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
arch=${1:-win32}
case $arch in win32|win64) ;; *) echo "usage: $0 [win32|win64]"; exit 2;; esac
bench_build "$arch" kitpaint skinpictures
bench_prefix "bench-kit-$arch" "$arch"
wine_run "$build/testbin/kitpaint.exe" "$(winpath "$root/dist/$arch")" >"$state/kitpaint.txt"
tr -d '\r' <"$state/kitpaint.txt" | tee "$state/kitpaint.clean.txt"
awk '/ paint .*ratio/ && $NF > 4 { printf "target missed: %s %s paints at %.2f x the floor\n", $1, $2, $NF; bad = 1 }
     END { exit bad }' "$state/kitpaint.clean.txt"
