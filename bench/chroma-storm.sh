#!/usr/bin/env bash
# What Razer Chroma's broadcasts cost the service: hid.exe in Chroma mode on two virtual
# modules, run from a program folder of its own with the broadcast library's test stand-in
# beside it, first idle (no broadcasts) and then under a steady storm of broadcasts, each for
# the same time. CPU time as a share of one core, all threads (the stand-in's thread that
# calls the service's callback runs inside the service): user and system time from
# /proc/PID/stat, and the scheduler's exact run time beside it. The wineserver, which carries
# every message between processes under Wine, is shown for both phases too.
# Target: the service under the storm at most 1 % of one core. Exits 1 when missed.
#   bench/chroma-storm.sh [win32|win64] [seconds] [broadcasts a second]   (win32, 60, 500)
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
arch=${1:-win32}
seconds=${2:-60}
rate=${3:-500}
case $arch in win32|win64) ;; *) echo "usage: $0 [win32|win64] [seconds] [rate]"; exit 2;; esac
bench_build "$arch" hid vdram wintool chromastub chromasend
bench_prefix "bench-chroma-$arch" "$arch"
virtual_modules
unset VDRAM_JOURNAL  # the journal's file writes block in the plug-in
unset CHROMASTUB_JOURNAL CHROMASTUB_EARLY
appdata=$(ls -d "$state"/wine/prefix/drive_c/users/"$(id -un)"/AppData/Roaming)
printf '[Setting]\r\nsync_sw=1\r\nrazer_sw=1\r\n' >>"$appdata/Orvane/Lumora Lighting Control/config"

# The stand-in goes beside a copy of the service, never beside the install image.
library=RzChromaBroadcastAPI.dll
[ "$arch" = win64 ] && library=RzChromaBroadcastAPI64.dll
program=$state/program
rm -rf "$program"
mkdir -p "$program"
cp "$root/dist/$arch/hid.exe" "$program/"
cp "$build/testbin/chroma/ok/$library" "$program/"

hid_title="Lumora Lighting Control_Hid"
start_program "$program/hid.exe" "$hid_title"
wine_run "$build/testbin/wintool.exe" wait-window "Lumora Chroma stand-in" 20000 >/dev/null \
  || { echo "bench: the service did not load the stand-in" >&2; exit 1; }
sleep 4  # start-up and the first apply
hid=$(program_pid hid.exe)
server=$(program_pid wineserver 2>/dev/null || true)

# sample TAG: CPU ticks and ns of the service and the wineserver, and the time, into a file.
sample() {
  local s="- -"
  [ -n "$server" ] && s="$(cpu_ticks "$server") $(cpu_ns "$server")"
  echo "$(date +%s.%N) $(cpu_ticks "$hid") $(cpu_ns "$hid") $s" >"$state/chroma-$1"
}
sample idle-before
sleep "$seconds"
sample idle-after
sample storm-before
sent=$(wine_run "$build/testbin/chromasend.exe" "$rate" "$seconds" "$hid_title" 2>&1) \
  || { echo "bench: $sent" >&2; stop_program "$hid_title"; wait || true; exit 1; }
sample storm-after
stop_program "$hid_title"
wait || true

# phase NAME: "seconds hid-ticks hid-ns server-ticks server-ns" over the phase.
phase() {
  paste -d' ' "$state/chroma-$1-before" "$state/chroma-$1-after" |
    awk '{d = $6 - $1; if ($4 == "-") print d, $7 - $2, $8 - $3, "-", "-"; else print d, $7 - $2, $8 - $3, $9 - $4, $10 - $5}'
}
echo "chromasend: ${sent//$'\r'/}"
awk -v arch="$arch" -v rate="$rate" -v hz="$(getconf CLK_TCK)" -v i="$(phase idle)" \
    -v t="$(phase storm)" '
  function pct(ticks, s) { return 100 * ticks / hz / s }
  function ns(n, s) { return n / 1e7 / s }
  BEGIN {
    split(i, I, " "); split(t, T, " ")
    printf "Chroma storm (%s, Chroma mode on 2 virtual modules, %d broadcasts/s for %.1f s, idle %.1f s)\n",
           arch, rate, T[1], I[1]
    printf "%-36s %10s %10s %10s   %s\n", "CPU % of one core", "idle", "storm", "added", "target"
    a = pct(T[2], T[1]); b = pct(I[2], I[1])
    ok = a <= 1
    printf "%-36s %10.3f %10.3f %10.3f   storm <= 1: %s\n", "hid.exe, /proc stat", b, a, a - b,
           ok ? "met" : "MISSED"
    printf "%-36s %10.3f %10.3f %10.3f\n", "hid.exe, scheduler", ns(I[3], I[1]), ns(T[3], T[1]),
           ns(T[3], T[1]) - ns(I[3], I[1])
    if (I[4] != "-")
      printf "%-36s %10.3f %10.3f %10.3f   (Wine carrying the messages)\n", "wineserver, scheduler",
             ns(I[5], I[1]), ns(T[5], T[1]), ns(T[5], T[1]) - ns(I[5], I[1])
    printf "(the stat figure counts ticks of 1/%d s: one tick is %.3f %% of one core here)\n",
           hz, 100 / hz / T[1]
    exit !ok
  }'
