#!/usr/bin/env bash
# Starts or stops the Wine test environment of one Windows build folder:
# an Xvfb on a free display, the build's own prefix (created once) and a persistent wineserver.
#   wine-env.sh start|stop BUILD_DIR WINEARCH
set -euo pipefail
action=$1; build=$(cd "$2" && pwd); arch=${3:-win32}
state=$build/wine
mkdir -p "$state"
export WINEPREFIX=$state/prefix WINEARCH=$arch WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

free_display() {
  local n
  for n in $(seq 90 250); do
    if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then echo $n; return; fi
  done
  echo "wine-env: no free X display" >&2; exit 1
}

case $action in
start)
  if [ -n "${LUMORA_USE_DISPLAY:-}" ] && [ -n "${DISPLAY:-}" ]; then
    echo "$DISPLAY" >"$state/display"   # run on the caller's display
  elif [ -f "$state/xvfb.pid" ] && kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null; then
    :
  else
    n=$(free_display)
    setsid Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    echo $! >"$state/xvfb.pid"
    echo ":$n" >"$state/display"
    for _ in $(seq 1 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
  fi
  export DISPLAY=$(cat "$state/display")
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine-env: creating the $arch prefix (once per build folder)"
    wineboot -u </dev/null >/dev/null 2>&1 || true
    wineserver -w
  fi
  # A persistent server, started detached: otherwise each test inherits it on its pipes.
  setsid wineserver -p </dev/null >/dev/null 2>&1 || true
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  echo "wine-env: display $DISPLAY, prefix $WINEPREFIX"
  ;;
stop)
  wineserver -k </dev/null >/dev/null 2>&1 || true
  if [ -f "$state/xvfb.pid" ]; then
    kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
    rm -f "$state/xvfb.pid"
  fi
  ;;
*) echo "usage: $0 start|stop BUILD_DIR WINEARCH" >&2; exit 2 ;;
esac
