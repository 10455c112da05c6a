#!/usr/bin/env bash
# Private memory of an idle hid.exe against a trivial Win32 message-loop program, both under
# the same Wine. Prints both, the difference and the ratio. Target: within 2 MB.
#   bench/idle-memory.sh [win32|win64]   (default win32; builds first with ./test.sh's layout)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
arch=${1:-win32}
case $arch in win32) tc=mingw-i686;; win64) tc=mingw-x86_64;; *) echo "usage: $0 [win32|win64]"; exit 2;; esac
./scripts/setup.sh
build=$(realpath -m "${LUMORA_BUILD_ROOT:-build}/$arch")
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$tc.cmake" >/dev/null
cmake --build "$build" -j "$(nproc)" --target hid idleloop wintool | grep -vE '^\[[0-9]+/[0-9]+\] ' || true

state=${LUMORA_BUILD_ROOT:-build}/bench-idle-$arch  # no plug-in registered here: the service alone
mkdir -p "$state"
./scripts/wine-env.sh start "$state" "$arch" >/dev/null
trap './scripts/wine-env.sh stop "$state" "$arch"' EXIT

# Private (anonymous and file-backed, not shared) memory of the Unix process running an image.
private_kb() {
  local pid=$1
  awk '/^Private_(Clean|Dirty):/ {s += $2} END {print s}' "/proc/$pid/smaps_rollup"
}

measure() {  # exe, window title
  local exe=$1 title=$2 pid kb
  ./scripts/wine-run.sh "$state" "$exe" >/dev/null 2>&1 &
  ./scripts/wine-run.sh "$state" "$build/testbin/wintool.exe" wait-window "$title" 20000 >/dev/null
  sleep 3   # let start-up settle
  pid=$(pgrep -f -n "$(basename "$exe")" | head -n 1)
  kb=$(private_kb "$pid")
  ./scripts/wine-run.sh "$state" "$build/testbin/wintool.exe" post "$title" 16 >/dev/null
  ./scripts/wine-run.sh "$state" "$build/testbin/wintool.exe" wait-gone "$title" 20000 >/dev/null || true
  wait || true
  echo "$kb"
}

base=$(measure "$build/testbin/idleloop.exe" "Lumora idle loop")
hid=$(measure "$root/dist/$arch/hid.exe" "Lumora Lighting Control_Hid")
awk -v b="$base" -v h="$hid" -v a="$arch" 'BEGIN {
  printf "idle private memory (%s): baseline %.1f MB, hid %.1f MB, difference %.2f MB, ratio %.2f\n",
         a, b/1024, h/1024, (h-b)/1024, h/b
  if ((h-b) > 2048) { print "target missed: more than 2 MB above the baseline"; exit 1 }
}'
