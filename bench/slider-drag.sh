#!/usr/bin/env bash
# A drag through real input at 100 moves per second for 10 s over a colour bar and over the hue
# knob on the real skin, against the same moves over a plain window that ignores them: paints
# and CPU of the host process per move. Targets: at most one paint per move and no paint of
# the rest of the window; under 5 % of one core for the sliders' own work.
#   bench/slider-drag.sh [win32|win64] [SECONDS]   (default win32, 10; builds first)
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
arch=${1:-win32}
seconds=${2:-10}
case $arch in win32|win64) ;; *) echo "usage: $0 [win32|win64] [SECONDS]"; exit 2;; esac
bench_build "$arch" sliderdrag skinpictures
bench_prefix "bench-kit-$arch" "$arch"
wine_run "$build/testbin/sliderdrag.exe" "$(winpath "$root/dist/$arch")" "$seconds" >"$state/sliderdrag.txt"
tr -d '\r' <"$state/sliderdrag.txt" | tee "$state/sliderdrag.clean.txt"
awk '/ net cpu / && $1 != "floor" {
       for (i = 1; i <= NF; i++) {
         if ($i == "load") load = $(i + 1)
         if ($i == "move" && $(i - 1) == "per" && $(i - 2) == "paints") paints = $(i + 1)
         if ($i == "paints" && $(i - 1) == "whole-window") whole = $(i + 1)
       }
       if (paints > 1) { printf "target missed: %s paints %.2f times per move\n", $1, paints; bad = 1 }
       if (whole > 0) { printf "target missed: %s repainted the window %d times\n", $1, whole; bad = 1 }
       if (load >= 5) { printf "target missed: %s costs %.2f %% of a core\n", $1, load; bad = 1 }
     }
     END { exit bad }' "$state/sliderdrag.clean.txt"
