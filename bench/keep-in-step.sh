#!/usr/bin/env bash
# Keeping two virtual modules in step for 20 s: the service's wake-ups per second (voluntary
# context switches of its threads, from /proc) against the same service with a worker that
# polls every 1 ms, and how far each second's phase calls stray from their boundary.
# Targets: at most 2 wake-ups per second from the worker; every boundary within 20 ms.
#   bench/keep-in-step.sh [win32|win64] [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
arch=${1:-win32}
seconds=${2:-20}
case $arch in win32) tc=mingw-i686;; win64) tc=mingw-x86_64;; *) echo "usage: $0 [win32|win64] [seconds]"; exit 2;; esac
./scripts/setup.sh
build=$(realpath -m "${LUMORA_BUILD_ROOT:-build}/$arch")
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$tc.cmake" >/dev/null
cmake --build "$build" -j "$(nproc)" --target hid hid_polling vdram wintool | grep -vE '^\[[0-9]+/[0-9]+\] ' || true

state=$(realpath -m "${LUMORA_BUILD_ROOT:-build}/bench-$arch")
mkdir -p "$state"
./scripts/wine-env.sh start "$state" "$arch" >/dev/null
trap './scripts/wine-env.sh stop "$state" "$arch"' EXIT
wine_run() { ./scripts/wine-run.sh "$state" "$@"; }
winpath() { echo "Z:${1//\//\\}"; }

wine_run regsvr32 /s "$(winpath "$build/testbin/vdram.dll")" >/dev/null 2>&1
appdata=$(ls -d "$state"/wine/prefix/drive_c/users/"$(id -un)"/AppData/Roaming)
settings="$appdata/Orvane/Lumora Lighting Control"
mkdir -p "$settings"
# Effect 12 for all modules (synchronisable on the virtual modules); every other key defaults.
printf '[Profile0Setting]\r\nEffectInfo0=%s\r\n' \
  0C000000010000000800000000000000FF000000FFFF000000FF000000FFFF000000FF00FF00FF00FFFFFF007D007D00000000000000000003 \
  >"$settings/config"
printf '[vdram]\r\nmodules=2\r\nleds=8\r\n' >"$state/vdram.ini"
export VDRAM_CONFIG=$(winpath "$state/vdram.ini")

wakeups() {  # pid -> one "thread switches" line per thread
  local t
  for t in /proc/"$1"/task/*; do
    echo "${t##*/} $(awk '/^voluntary_ctxt_switches/ {print $2}' "$t/status" 2>/dev/null || echo 0)"
  done
}

run_one() {  # exe label journal(on|off)
  local exe=$1 label=$2 pid
  local journal="$state/journal-$label.txt"
  rm -f "$journal"
  # The journal's own file writes block in the plug-in: count wake-ups without it.
  if [ "$3" = on ]; then export VDRAM_JOURNAL=$(winpath "$journal"); else unset VDRAM_JOURNAL; fi
  wine_run "$exe" >/dev/null 2>&1 &
  wine_run "$build/testbin/wintool.exe" wait-window "Lumora Lighting Control_Hid" 20000 >/dev/null
  sleep 4   # start-up, the first apply and the first phases
  pid=$(pgrep -f -n "$(basename "$exe")")
  wakeups "$pid" >"$state/before"
  sleep "$seconds"
  wakeups "$pid" >"$state/after"
  read -r w_total w_max < <(awk 'NR == FNR {a[$1] = $2; next} {d = $2 - a[$1]; s += d; if (d > m) m = d} END {print s, m}' "$state/before" "$state/after")
  wine_run "$build/testbin/wintool.exe" post "Lumora Lighting Control_Hid" WM_CLOSE >/dev/null
  wine_run "$build/testbin/wintool.exe" wait-gone "Lumora Lighting Control_Hid" 20000 >/dev/null || true
  wait || true
  if [ "$3" = off ]; then
    awk -v label="$label" -v s="$seconds" -v wt="$w_total" -v wm="$w_max" 'BEGIN {
      printf "%-9s wake-ups/s (journal off): %7.1f all threads, %7.1f busiest thread\n", label, wt / s, wm / s }'
    return
  fi
  # Phase calls: per module, the offset of each call from the whole seconds after the first.
  awk -v label="$label" '
    $4 == "SetEffectPhase" {
      m = $3; n[m]++
      if (n[m] == 1) first[m] = $1
      last[m] = $1
      # Offset from the nearest whole second after the first call of the module.
      off = ($1 - first[m]) % 1000; if (off >= 500) off -= 1000
      if (!(m in lo) || off < lo[m]) lo[m] = off
      if (!(m in hi) || off > hi[m]) hi[m] = off
      k++
    }
    END {
      spread = 0; missed = 0
      for (m in lo) {
        if (hi[m] - lo[m] > spread) spread = hi[m] - lo[m]
        missed += int((last[m] - first[m] + 500) / 1000) + 1 - n[m]
      }
      printf "%-9s phase calls: %d, seconds missed: %d, spread within their second: %d ms\n",
             label, k, missed, spread
    }' "$journal"
}

echo "keep-in-step benchmark ($arch, ${seconds} s, 2 virtual modules)"
for variant in off on; do
  run_one "$root/dist/$arch/hid.exe" boundary $variant
  run_one "$build/testbin/hid_polling.exe" polling $variant
done
