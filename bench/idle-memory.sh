#!/usr/bin/env bash
# Private memory of an idle hid.exe against a trivial Win32 message-loop program, both under
# the same Wine. Prints both, the difference and the ratio. Target: within 2 MB.
#   bench/idle-memory.sh [win32|win64]   (default win32; builds first with ./test.sh's layout)
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
arch=${1:-win32}
case $arch in win32|win64) ;; *) echo "usage: $0 [win32|win64]"; exit 2;; esac
bench_build "$arch" hid idleloop wintool
bench_prefix "bench-idle-$arch" "$arch"  # no plug-in registered here: the service alone

measure() {  # exe, window title
  local exe=$1 title=$2 kb
  start_program "$exe" "$title"
  sleep 3   # let start-up settle
  kb=$(private_kb "$(program_pid "$(basename "$exe")")")
  stop_program "$title"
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
