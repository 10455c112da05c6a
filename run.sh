#!/usr/bin/env bash
# Builds the shipped (32-bit) suite and starts it under Wine until stopped with Ctrl-C, on two
# virtual DRAM modules (the test stand-in plug-in, registered in the demo's own prefix).
# Uses the current X display when there is one, else starts Xvfb.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
./scripts/setup.sh

build=build/win32
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$build" -j "$(nproc)" | grep -vE '^\[[0-9]+/[0-9]+\] ' || true

# The demo has its own Wine state, apart from the tests' prefix.
state=build/run
mkdir -p "$state"
if [ -n "${DISPLAY:-}" ]; then
  LUMORA_USE_DISPLAY=1 ./scripts/wine-env.sh start "$state" win32
else
  ./scripts/wine-env.sh start "$state" win32
  echo "run.sh: no display was set, so Xvfb runs on $(cat "$state/wine/display")."
  echo "        Screenshot: DISPLAY=$(cat "$state/wine/display") import -window root shot.png"
fi

# The virtual modules: two of eight LEDs; every call they receive goes to the journal.
winpath() { echo "Z:${1//\//\\}"; }
./scripts/wine-run.sh "$state" regsvr32 /s "$(winpath "$root/$build/testbin/vdram.dll")" >/dev/null 2>&1
printf '[vdram]\r\nmodules=2\r\nleds=8\r\n' >"$state/vdram.ini"
journal=$root/$state/journal.txt
export VDRAM_CONFIG=$(winpath "$root/$state/vdram.ini") VDRAM_JOURNAL=$(winpath "$journal")
echo "run.sh: two virtual DRAM modules; their journal (one line per device call): $journal"

stop() {
  echo "run.sh: stopping"
  ./scripts/wine-run.sh "$state" "$build/testbin/wintool.exe" post "Lumora Lighting Control_Hid" 16 >/dev/null 2>&1 || true
  sleep 1
  ./scripts/wine-env.sh stop "$state" win32
}
trap stop INT TERM

echo "run.sh: starting dist/win32/hid.exe (tray icon \"Orvane Lumora Lighting Control\"); Ctrl-C stops it"
./scripts/wine-run.sh "$state" "$root/dist/win32/hid.exe" &
wait $! || true
trap - INT TERM
./scripts/wine-env.sh stop "$state" win32
