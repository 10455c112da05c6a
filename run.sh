#!/usr/bin/env bash
# Builds the shipped (32-bit) suite and starts it under Wine until stopped with Ctrl-C, on two
# virtual DRAM modules (the test stand-in plug-in, registered in the demo's own prefix), with a
# preview window that shows their LEDs as the service lights them.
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
  display_note="your display $DISPLAY"
else
  ./scripts/wine-env.sh start "$state" win32
  display_note="Xvfb on $(cat "$state/wine/display") (no display was set); screenshot:
        DISPLAY=$(cat "$state/wine/display") import -window root shot.png"
fi

# The virtual modules: two of eight LEDs; every call they receive goes to the journal.
winpath() { echo "Z:${1//\//\\}"; }
./scripts/wine-run.sh "$state" regsvr32 /s "$(winpath "$root/$build/testbin/vdram.dll")" >/dev/null 2>&1
printf '[vdram]\r\nmodules=2\r\nleds=8\r\n' >"$state/vdram.ini"
journal=$root/$state/journal.txt
rm -f "$journal"  # this run's calls only
export VDRAM_CONFIG=$(winpath "$root/$state/vdram.ini") VDRAM_JOURNAL=$(winpath "$journal")
echo "run.sh: two virtual DRAM modules; their journal (one line per device call): $journal"

hid_title="Lumora Lighting Control_Hid"
config_title="Lumora Lighting Control_Config"
preview_title="LED preview (virtual modules)"
wintool() { ./scripts/wine-run.sh "$state" "$build/testbin/wintool.exe" "$@" >/dev/null 2>&1; }

stopped=
stop() {
  if [ -n "$stopped" ]; then return; fi
  stopped=1
  echo "run.sh: stopping"
  wintool post "$preview_title" 16 || true
  wintool post "$config_title" 16 || true
  wintool post "$hid_title" 16 || true
  sleep 1
  ./scripts/wine-env.sh stop "$state" win32
}
trap stop INT TERM

./scripts/wine-run.sh "$state" "$root/dist/win32/hid.exe" &
hid=$!
# The preview follows the journal from its start, so it opens once the service is up.
wintool wait-window "$hid_title" 30000 || echo "run.sh: hid.exe has no window yet; starting the preview anyway"
./scripts/wine-run.sh "$state" "$build/testbin/ledpreview.exe" "$VDRAM_JOURNAL" &
# The configuration window, as a user opens it; closing it leaves the service running.
./scripts/wine-run.sh "$state" "$root/dist/win32/Gaming.exe" &
echo "run.sh: started"
echo "        dist/win32/hid.exe (tray icon \"Orvane Lumora Lighting Control\")"
echo "        dist/win32/Gaming.exe (window \"$config_title\")"
echo "        $build/testbin/ledpreview.exe (window \"$preview_title\")"
echo "        journal: $journal"
echo "        on $display_note"
echo "run.sh: Ctrl-C stops them all"
wait $hid || true
# The configuration window restarts the service to apply settings: the demo goes on while a
# service or the window is there.
while [ -z "$stopped" ] && { wintool find "$hid_title" || wintool find "$config_title"; }; do
  sleep 2
done
# Ended by Ctrl-C, or the service and the window ended: then the preview goes too.
stop
trap - INT TERM
