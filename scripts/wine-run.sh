#!/usr/bin/env bash
# Runs a Windows program of one build folder under Wine, in that build's prefix, display and
# sound server.
#   wine-run.sh BUILD_DIR program.exe [args...]
set -eu
build=$(cd "$1" && pwd); shift
state=$build/wine
# No menu entries or icons of the prefix's shortcuts on the Unix desktop (winemenubuilder).
export WINEPREFIX=$state/prefix WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
[ -f "$state/display" ] && export DISPLAY=$(cat "$state/display")
# The environment's sound server (wine-env.sh): Wine then uses its PulseAudio driver.
if [ -f "$state/pulse-dir" ]; then
  export PULSE_SERVER=unix:$(cat "$state/pulse-dir")/native
  export PULSE_COOKIE=$(cat "$state/pulse-dir")/.config/pulse/cookie
fi
# Byte-for-byte tests expect the neutral system language unless a test picks another.
export LANG=${LUMORA_TEST_LANG:-C} LC_ALL=${LUMORA_TEST_LANG:-C}
exec wine "$@"
