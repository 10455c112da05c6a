#!/usr/bin/env bash
# Keeping two virtual modules in step for 20 s: the service's wake-ups per second (voluntary
# context switches of its threads, from /proc) against the same service with a worker that
# polls every 1 ms, and how far each second's phase calls stray from their boundary.
# Targets: at most 2 wake-ups per second from the worker; every boundary within 20 ms.
#   bench/keep-in-step.sh [win32|win64] [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
arch=${1:-win32}
seconds=${2:-20}
case $arch in win32|win64) ;; *) echo "usage: $0 [win32|win64] [seconds]"; exit 2;; esac
bench_build "$arch" hid hid_polling vdram wintool
bench_prefix "bench-$arch" "$arch"
virtual_modules

run_one() {  # exe label journal(on|off)
  local exe=$1 label=$2 pid
  local journal="$state/journal-$label.txt"
  rm -f "$journal"
  # The journal's own file writes block in the plug-in: count wake-ups without it.
  if [ "$3" = on ]; then export VDRAM_JOURNAL=$(winpath "$journal"); else unset VDRAM_JOURNAL; fi
  start_program "$exe" "Lumora Lighting Control_Hid"
  sleep 4   # start-up, the first apply and the first phases
  pid=$(program_pid "$(basename "$exe")")
  wakeups "$pid" >"$state/before"
  sleep "$seconds"
  wakeups "$pid" >"$state/after"
  read -r w_total w_max < <(wakeup_delta "$state/before" "$state/after")
  stop_program "Lumora Lighting Control_Hid"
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
