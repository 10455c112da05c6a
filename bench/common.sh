# Shared by the benchmark scripts, sourced from the repository root after `set -euo pipefail`:
# the build, a Wine prefix of the benchmark's own, the virtual modules, and readings from /proc.
# The scripts measure Unix processes: under Wine each Windows process is one.

wine_run() { ./scripts/wine-run.sh "$state" "$@"; }
winpath() { echo "Z:${1//\//\\}"; }

# bench_build ARCH TARGET...: configures and builds ./test.sh's layout; sets root and build.
bench_build() {
  local arch=$1 tc log
  shift
  case $arch in
    win32) tc=mingw-i686 ;;
    win64) tc=mingw-x86_64 ;;
    *) echo "bench: unknown build $arch (win32 or win64)" >&2; exit 2 ;;
  esac
  root=$(pwd)
  ./scripts/setup.sh
  build=$(realpath -m "${LUMORA_BUILD_ROOT:-build}/$arch")
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$tc.cmake" >/dev/null
  log=$build/bench-build.log
  # Measuring stale programs would be worse than stopping here.
  if ! cmake --build "$build" -j "$(nproc)" --target "$@" >"$log" 2>&1; then
    cat "$log"; echo "bench: build failed" >&2; exit 1
  fi
  grep -vE '^\[[0-9]+/[0-9]+\] ' "$log" || true
}

# bench_prefix NAME ARCH: starts the Wine environment in the build root's folder NAME (its
# prefix is created on first use) and stops it when the script exits; sets state.
bench_prefix() {
  state=$(realpath -m "${LUMORA_BUILD_ROOT:-build}/$1")
  mkdir -p "$state"
  bench_arch=$2
  ./scripts/wine-env.sh start "$state" "$bench_arch" >/dev/null
  trap './scripts/wine-env.sh stop "$state" "$bench_arch"' EXIT
}

# Two virtual modules of eight LEDs, effect 12 for all modules (which the virtual modules can
# keep in step); every other setting defaults. Needs the vdram target built.
virtual_modules() {
  local appdata settings
  wine_run regsvr32 /s "$(winpath "$build/testbin/vdram.dll")" >/dev/null 2>&1
  appdata=$(ls -d "$state"/wine/prefix/drive_c/users/"$(id -un)"/AppData/Roaming)
  settings="$appdata/Orvane/Lumora Lighting Control"
  mkdir -p "$settings"
  printf '[Profile0Setting]\r\nEffectInfo0=%s\r\n' \
    0C000000010000000800000000000000FF000000FFFF000000FF000000FFFF000000FF00FF00FF00FFFFFF007D007D00000000000000000003 \
    >"$settings/config"
  printf '[vdram]\r\nmodules=2\r\nleds=8\r\n' >"$state/vdram.ini"
  export VDRAM_CONFIG
  VDRAM_CONFIG=$(winpath "$state/vdram.ini")
}

# start_program EXE TITLE: runs EXE in the background until its window TITLE exists.
start_program() {
  wine_run "$1" >/dev/null 2>&1 &
  wine_run "$build/testbin/wintool.exe" wait-window "$2" 20000 >/dev/null
}

# stop_program TITLE: WM_CLOSE, then waits for the window to go (the caller waits for the job).
stop_program() {
  wine_run "$build/testbin/wintool.exe" post "$1" 16 >/dev/null
  wine_run "$build/testbin/wintool.exe" wait-gone "$1" 20000 >/dev/null || true
}

# program_pid IMAGE: the Unix process running the image (e.g. hid.exe) in this prefix only,
# so that the same program run by a test or another benchmark does not count.
program_pid() {
  local prefix pid found=
  prefix=$(cd "$state" && pwd)/wine/prefix
  for pid in $(pgrep -f "$1"); do
    if grep -qzxF "WINEPREFIX=$prefix" "/proc/$pid/environ" 2>/dev/null; then
      found=$pid
    fi
  done
  [ -n "$found" ] || { echo "bench: no $1 running in $prefix" >&2; return 1; }
  echo "$found"
}

# Private (anonymous and file-backed, not shared) memory of a process, in kB.
private_kb() {
  awk '/^Private_(Clean|Dirty):/ {s += $2} END {print s}' "/proc/$1/smaps_rollup"
}

# Written private pages only, in kB: what Windows counts as a process's private bytes. The
# clean part of private_kb is code read from the program's own image files, which no other
# process maps; Windows counts such pages as shareable image memory, not private.
private_dirty_kb() {
  awk '/^Private_Dirty:/ {s += $2} END {print s}' "/proc/$1/smaps_rollup"
}

# CPU time of a process, all its threads, user and system, in clock ticks.
cpu_ticks() {
  # The name in parentheses may hold blanks: count the fields after it.
  sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'
}

# The same to the nanosecond, from the scheduler (its run time of every live thread): the ticks
# above are sampled, and short wake-ups often fall between them.
cpu_ns() {
  { cat /proc/"$1"/task/*/schedstat 2>/dev/null || true; } | awk '{s += $1} END {printf "%.0f\n", s}'
}

# One "thread voluntary-switches" line per thread of a process: each is one wake-up.
wakeups() {
  local t
  for t in /proc/"$1"/task/*; do
    echo "${t##*/} $(awk '/^voluntary_ctxt_switches/ {print $2}' "$t/status" 2>/dev/null || echo 0)"
  done
}

# wakeup_delta BEFORE AFTER: "total busiest" wake-ups between two wakeups snapshots.
wakeup_delta() {
  awk 'NR == FNR {a[$1] = $2; next} {d = $2 - a[$1]; s += d; if (d > m) m = d} END {print s + 0, m + 0}' "$1" "$2"
}
