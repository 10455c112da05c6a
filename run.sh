#!/usr/bin/env bash
# Builds the shipped (32-bit) suite and starts it under Wine until stopped with Ctrl-C, on two
# virtual DRAM modules (the test stand-in plug-in, registered in the demo's own prefix), with a
# preview window that simulates their LEDs, animating the effects the service sends them.
# Uses the current X display when there is one, else starts Xvfb and saves a screenshot of it
# every few seconds.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
./scripts/setup.sh

build=build/win32
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
nice cmake --build "$build" -j "$(nproc)" | grep -vE '^\[[0-9]+/[0-9]+\] ' || true

# The demo has its own Wine state, apart from the tests' prefix.
state=build/run
mkdir -p "$state"
screen=
if [ -n "${DISPLAY:-}" ]; then
  LUMORA_USE_DISPLAY=1 ./scripts/wine-env.sh start "$state" win32
  display_note="your display $DISPLAY"
else
  ./scripts/wine-env.sh start "$state" win32
  display_note="Xvfb on $(cat "$state/wine/display") (no display was set)"
  screen=$root/$state/screen.png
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

# The background loops below run each step as a child and wait for it; TERM ends the child
# with the loop, so nothing a stopped loop started outlives it.
child=
in_child() { "$@" </dev/null >/dev/null 2>&1 & child=$!; wait $child; }

# Screenshots of the whole Xvfb screen, each written beside the last and then renamed over
# it, so a viewer never reads half a picture.
screenshots() {
  trap 'kill $child 2>/dev/null; wait $child; exit 0' TERM
  while :; do
    in_child env DISPLAY="$(cat "$state/wine/display")" import -window root "$screen.new.png" &&
      mv -f "$screen.new.png" "$screen"
    in_child sleep 5
  done
}

# Music mode meters the sound the computer plays. Wine offers no loopback capture, so the
# service listens to the monitor of the demo's own (silent) sound server, and this plays a
# tone into it that beats and swells: the meter then has something to show.
export LUMORA_CAPTURE_ENDPOINT="Monitor of Lumora-Test-Sink"
tone=$root/$state/music-tone.wav
music() {
  trap 'kill $child 2>/dev/null; wait $child; exit 0' TERM
  local server
  server=unix:$(cat "$state/wine/pulse-dir")/native
  while in_child env PULSE_SERVER="$server" paplay --device=lumora_test "$tone"; do :; done
}

stopped=
loops=()
stop() {
  if [ -n "$stopped" ]; then return; fi
  stopped=1
  echo "run.sh: stopping"
  local loop
  for loop in "${loops[@]}"; do
    kill "$loop" 2>/dev/null || true
    wait "$loop" 2>/dev/null || true
  done
  wintool post "$preview_title" 16 || true
  wintool post "$config_title" 16 || true
  wintool post "$hid_title" 16 || true
  sleep 1
  # Ends every Wine process of the demo's prefix, then its sound server and Xvfb.
  ./scripts/wine-env.sh stop "$state" win32
  wait 2>/dev/null || true
}
trap stop INT TERM

./scripts/wine-run.sh "$state" "$root/dist/win32/hid.exe" &
hid=$!
# The preview follows the journal from its start, so it opens once the service is up.
wintool wait-window "$hid_title" 30000 || echo "run.sh: hid.exe has no window yet; starting the preview anyway"
./scripts/wine-run.sh "$state" "$build/testbin/ledpreview.exe" "$VDRAM_JOURNAL" &
# The configuration window, as a user opens it; closing it leaves the service running.
./scripts/wine-run.sh "$state" "$root/dist/win32/Gaming.exe" &
if [ -n "$screen" ]; then
  screenshots &
  loops+=($!)
fi
# 8 s: one swell of the tone, with 12 beats; it repeats seamlessly.
if [ -f "$state/wine/pulse-dir" ] &&
   sox -n -r 48000 -c 2 -b 16 "$tone" synth 8 sine 100 tremolo 1.5 100 tremolo 0.125 70 \
       vol 0.0003 2>/dev/null; then
  music &
  loops+=($!)
  music_note="a beating tone plays into the demo's silent sound server for music mode"
else
  music_note="no sound server: music mode shows a dark meter"
fi
echo "run.sh: running on $display_note:"
echo "        dist/win32/hid.exe, the service (tray icon \"Orvane Lumora Lighting Control\")"
echo "        dist/win32/Gaming.exe, the configuration window \"$config_title\""
echo "        $build/testbin/ledpreview.exe, \"$preview_title\": a simulation of the"
echo "          two modules' LEDs, animating the effects the service sends them"
echo "        journal of the modules' calls: $journal"
if [ -n "$screen" ]; then
  echo "        a screenshot of the whole screen every 5 s: $screen"
fi
echo "        $music_note"
echo "run.sh: Ctrl-C stops them all${screen:+, the screenshots and Xvfb}"
wait $hid || true
# The configuration window restarts the service to apply settings: the demo goes on while a
# service or the window is there.
while [ -z "$stopped" ] && { wintool find "$hid_title" || wintool find "$config_title"; }; do
  sleep 2
done
# Ended by Ctrl-C, or the service and the window ended: then the preview goes too.
stop
trap - INT TERM
