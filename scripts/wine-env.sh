#!/usr/bin/env bash
# Starts or stops the Wine test environment of one Windows build folder:
# an Xvfb on a free display, the build's own prefix (created once), a persistent wineserver
# and a PulseAudio server with one null sink "Lumora-Test-Sink", whose monitor the music tests
# capture from (wine-run.sh points every Wine program at it).
#   wine-env.sh start|stop BUILD_DIR WINEARCH
# LUMORA_XVFB_SCREEN sets the Xvfb screen (default 1280x1024x24): the display-scale tests need
# room for the window at 200 %.
set -euo pipefail
action=$1; build=$(cd "$2" && pwd); arch=${3:-win32}
state=$build/wine
mkdir -p "$state"
export WINEPREFIX=$state/prefix WINEARCH=$arch WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Xvfb picks a free display itself and writes its number once it accepts connections: two
# environments starting at the same time never race for one display.
start_xvfb() {
  rm -f "$state/displayfd"
  setsid Xvfb -displayfd 3 -screen 0 "${LUMORA_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$state/displayfd" 9>&- </dev/null >/dev/null 2>&1 &
  echo $! >"$state/xvfb.pid"
  local n=""
  for _ in $(seq 1 100); do
    n=$(tr -dc 0-9 <"$state/displayfd" 2>/dev/null || true)
    [ -n "$n" ] && break
    sleep 0.1
  done
  [ -n "$n" ] || { echo "wine-env: Xvfb did not start" >&2; exit 1; }
  echo ":$n" >"$state/display"
}

# A private sound server, also when run as root: no system mode, no session bus, its socket
# and cookie in a short folder of its own (socket paths are limited to about 100 bytes).
start_pulse() {
  command -v pulseaudio >/dev/null || { echo "wine-env: no pulseaudio, music tests will fail" >&2; return 0; }
  if [ -f "$state/pulse.pid" ] && kill -0 "$(cat "$state/pulse.pid")" 2>/dev/null; then return 0; fi
  local dir
  dir=$(mktemp -d /tmp/lumora-pulse.XXXXXX)
  echo "$dir" >"$state/pulse-dir"
  env -u DISPLAY HOME="$dir" XDG_RUNTIME_DIR="$dir" setsid pulseaudio --daemonize=no -n \
    --exit-idle-time=-1 --use-pid-file=no \
    --load="module-null-sink sink_name=lumora_test sink_properties=device.description=Lumora-Test-Sink" \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$dir/native" \
    </dev/null >"$dir/log" 2>&1 9>&- &
  echo $! >"$state/pulse.pid"
  for _ in $(seq 1 50); do
    PULSE_SERVER=unix:$dir/native pactl info >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "wine-env: PulseAudio did not start:" >&2; cat "$dir/log" >&2
}

stop_pulse() {
  if [ -f "$state/pulse.pid" ]; then
    kill "$(cat "$state/pulse.pid")" 2>/dev/null || true
    rm -f "$state/pulse.pid"
  fi
  if [ -f "$state/pulse-dir" ]; then
    case $(cat "$state/pulse-dir") in /tmp/lumora-pulse.*) rm -rf "$(cat "$state/pulse-dir")" ;; esac
    rm -f "$state/pulse-dir"
  fi
}

# The language files name Windows faces that Wine does not have; without a replacement Wine
# falls back to a face without Chinese glyphs and the Chinese texts show as boxes. Segoe UI
# gets the same face as the Chinese ones: its Latin letters are close to Segoe UI's width, and
# the English and German files name the Chinese languages in their own script, which Windows
# draws in Segoe UI text through font linking (Wine's linking does not reach them). Message
# boxes draw in Wine's own Tahoma, which has no Chinese glyphs: as on Windows, a system font
# link (value "file,face") gives it a Chinese face for the characters it lacks, and leaves its
# Latin letters as they are. Imported again whenever this list changes, into the running
# persistent server (which saves the registry when it ends), so no server has to be waited for.
set_font_replacements() {
  local reg=$state/font-replacements.reg
  cat >"$reg.new" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Segoe UI"="WenQuanYi Micro Hei"
"Microsoft YaHei"="WenQuanYi Micro Hei"
"Microsoft JhengHei"="WenQuanYi Micro Hei"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]
"Tahoma"=hex(7):77,71,79,2d,6d,69,63,72,6f,68,65,69,2e,74,74,63,2c,57,65,6e,51,75,61,6e,59,69,20,4d,69,63,72,6f,20,48,65,69,00,00
REG
  if cmp -s "$reg.new" "$reg"; then
    rm -f "$reg.new"
    return 0
  fi
  # Z: is the Unix root in every prefix.
  if wine reg import "Z:${reg//\//\\}.new" </dev/null >/dev/null 2>&1 9>&-; then
    mv "$reg.new" "$reg"
  else
    echo "wine-env: the font replacements could not be imported" >&2
  fi
}

# One start or stop at a time per build folder: test.sh starts the environment early in the
# background, and the test fixture's start then waits for it and finds it running. What is
# started here must not inherit the lock (9>&-), or it would hold it for its whole life.
exec 9>"$state/lock"
flock 9

case $action in
start)
  if [ -n "${LUMORA_USE_DISPLAY:-}" ] && [ -n "${DISPLAY:-}" ]; then
    echo "$DISPLAY" >"$state/display"   # run on the caller's display
  elif [ -f "$state/xvfb.pid" ] && kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null; then
    :
  else
    start_xvfb
  fi
  export DISPLAY=$(cat "$state/display")
  start_pulse
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine-env: creating the $arch prefix (once per build folder)"
    wineboot -u </dev/null >/dev/null 2>&1 9>&- || true
    wineserver -w 9>&-
  fi
  # Our own Xvfb has no window manager, so Wine must not leave its windows to one: a managed
  # window's hide waits 2 s for a withdrawal that only a window manager reports, and other
  # processes of the session wait with it. On the caller's display the windows stay managed.
  if [ -z "${LUMORA_USE_DISPLAY:-}" ] && [ ! -f "$state/x11-unmanaged" ]; then
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1 9>&- &&
      touch "$state/x11-unmanaged"
    wineserver -w 9>&-
  fi
  # A persistent server, started detached: otherwise each test inherits it on its pipes.
  setsid wineserver -p </dev/null >/dev/null 2>&1 9>&- || true
  set_font_replacements
  wine cmd /c exit </dev/null >/dev/null 2>&1 9>&- || true
  echo "wine-env: display $DISPLAY, prefix $WINEPREFIX, sound server $(cat "$state/pulse-dir" 2>/dev/null || echo none)"
  ;;
stop)
  wineserver -k </dev/null >/dev/null 2>&1 || true
  stop_pulse
  if [ -f "$state/xvfb.pid" ]; then
    kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
    rm -f "$state/xvfb.pid"
  fi
  ;;
*) echo "usage: $0 start|stop BUILD_DIR WINEARCH" >&2; exit 2 ;;
esac
