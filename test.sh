#!/usr/bin/env bash
# Builds the native, i686 and x86_64 builds and runs every test (native ones under the
# sanitizers, Windows ones under Wine). Installs what it needs on first use.
#   ./test.sh                 everything
#   ./test.sh native win32    only some builds (native, fuzz, win32, win64)
# LUMORA_BUILD_ROOT chooses the build folder root (default: build).
#
# Three lanes run side by side: the shipped 32-bit build and its Wine tests; the 64-bit build,
# whose Wine tests run beside the 32-bit ones (each Windows build has two sessions of its own:
# prefix, display, wineserver and sound server); the native and fuzz builds, once the 64-bit one is compiled.
# The Wine environments start in the background while the builds compile. Each build's output is printed whole once it ends,
# then a summary with the time of each build and of the whole run.
set -uo pipefail
cd "$(dirname "$0")"
root=$(pwd)
run_start=$(date +%s)
./scripts/setup.sh || { echo "test.sh: set-up failed" >&2; exit 1; }

builds=("$@")
[ ${#builds[@]} -eq 0 ] && builds=(native fuzz win32 win64)
for b in "${builds[@]}"; do
  case $b in native|fuzz|win32|win64) ;; *) echo "unknown build $b" >&2; exit 2 ;; esac
done
broot=${LUMORA_BUILD_ROOT:-build}
mkdir -p "$broot"
broot=$(cd "$broot" && pwd)
jobs=$(nproc)
# Tests that load the processor take this lock across both Wine phases (tests/CMakeLists.txt).
cpu_lock=$broot/cpu-heavy.lock

wanted() { local b; for b in "${builds[@]}"; do [ "$b" = "$1" ] && return 0; done; return 1; }
winearch() { [ "$1" = win32 ] && echo win32 || echo win64; }

# The Wine environments: started now, in the background, and always stopped at the end.
# Each Windows build has two sessions (tests/CMakeLists.txt): the build folder's own and its
# second-session folder's.
envs=()
for b in win32 win64; do
  wanted "$b" || continue
  mkdir -p "$broot/$b/second-session"
  envs+=("$b")
  ./scripts/wine-env.sh start "$broot/$b" "$(winearch "$b")" >"$broot/$b.env.log" 2>&1 &
  # The screen as the second session's fixture starts it (tests/CMakeLists.txt).
  LUMORA_XVFB_SCREEN=2048x1536x24 \
    ./scripts/wine-env.sh start "$broot/$b/second-session" "$(winearch "$b")" >"$broot/$b.env2.log" 2>&1 &
done
stop_envs() {
  local b
  for b in "${envs[@]}"; do
    ./scripts/wine-env.sh stop "$broot/$b" "$(winearch "$b")" >/dev/null 2>&1
    ./scripts/wine-env.sh stop "$broot/$b/second-session" "$(winearch "$b")" >/dev/null 2>&1
  done
}
trap stop_envs EXIT

# Builds and tests one build; its output goes to $broot/$name.log, its result to $name.result.
# LUMORA_NICE_BUILD=1 compiles at a lower priority, so the Wine tests already running keep
# their timing.
run_build() {
  local name=$1 started args=() nice=()
  started=$(date +%s)
  [ "${LUMORA_NICE_BUILD:-0}" = 1 ] && nice=(nice -n 10)
  case $name in
    native) ;;
    fuzz)   args=(-DLUMORA_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
    win32)  args=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake") ;;
    win64)  args=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake") ;;
  esac
  # The fuzzers keep both cores busy: they wait for the CPU-heavy Wine tests and vice versa.
  local tester=(ctest)
  [ "$name" = fuzz ] && tester=(flock "$cpu_lock" ctest)
  {
    echo "=== $name ==="
    local result=passed
    if ! cmake -S "$root" -B "$broot/$name" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DLUMORA_CPU_LOCK="$cpu_lock" "${args[@]}" >"$broot/$name.configure.log" 2>&1; then
      cat "$broot/$name.configure.log"; result="failed (configure)"
    elif ! { "${nice[@]}" cmake --build "$broot/$name" -j "$jobs" 2>&1 | grep -vE '^\[[0-9]+/[0-9]+\] '; [ "${PIPESTATUS[0]}" -eq 0 ]; }; then
      echo "test.sh: build $name failed"; result="failed (build)"
    else
      local built
      built=$(date +%s)
      touch "$broot/$name.built"
      echo "build $name: $((built - started)) s"
      "${tester[@]}" --test-dir "$broot/$name" --output-on-failure -j "$jobs" || result=failed
      echo "tests $name: $(($(date +%s) - built)) s"
    fi
    echo "$name: $result in $(($(date +%s) - started)) s"
    touch "$broot/$name.built"
    echo "$result" >"$broot/$name.result"
  } >"$broot/$name.log" 2>&1
  cat "$broot/$name.log"
}

lane() {  # builds in order
  local b
  for b in "$@"; do wanted "$b" && run_build "$b"; done
}

# Until a build's compilation has ended (or the build is not run).
wait_built() {
  wanted "$1" || return 0
  while [ ! -f "$broot/$1.built" ]; do sleep 2; done
}

# The shipped 32-bit build has the longest Wine phase: it compiles at full priority and its
# tests start first. The 64-bit build compiles beside it at a lower priority, and the native
# and fuzz builds once that is done, while both Wine phases run.
rm -f "$broot"/{native,fuzz,win32,win64}.{result,built}
lane win32 &
lane_a=$!
LUMORA_NICE_BUILD=1 lane win64 &
lane_b=$!
(wait_built win64; LUMORA_NICE_BUILD=1 lane native fuzz) &
lane_c=$!
wait $lane_a $lane_b $lane_c

failed=()
echo "=== summary ==="
for b in native fuzz win32 win64; do
  wanted "$b" || continue
  result=$(cat "$broot/$b.result" 2>/dev/null || echo "not run")
  tail -n 1 "$broot/$b.log" 2>/dev/null
  [ "$result" = passed ] || failed+=("$b")
done
echo "whole run: $(($(date +%s) - run_start)) s"

if [ ${#failed[@]} -gt 0 ]; then
  echo "test.sh: FAILED: ${failed[*]}"
  exit 1
fi
echo "test.sh: all builds passed (${builds[*]})"
