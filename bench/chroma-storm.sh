#!/usr/bin/env bash
# What Razer Chroma's broadcasts cost the service: hid.exe in Chroma mode on two virtual
# modules, run from a program folder of its own with the broadcast library's test stand-in
# beside it, in three phases of the same length: idle (no broadcasts); the stand-in taking a
# steady storm of broadcasts in without passing them on (its own message transport, which
# under Wine costs more than the service); and the same storm passed on to the service's
# callback. CPU time as a share of one core, all threads of the process (the stand-in's thread
# runs inside it): user and system time from /proc/PID/stat, and the scheduler's exact run
# time beside it. The wineserver, which carries every message between processes under Wine,
# is shown too. The service's own share is the storm minus the transport.
# Target: the service's own share at most 1 % of one core. Exits 1 when missed.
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

# sample TAG: the time, CPU ticks and ns of the service and of the wineserver, into a file.
sample() {
  local s="- -"
  [ -n "$server" ] && s="$(cpu_ticks "$server") $(cpu_ns "$server")"
  echo "$(date +%s.%N) $(cpu_ticks "$hid") $(cpu_ns "$hid") $s" >"$state/chroma-$1"
}
# storm TAG [-discard]: one phase of broadcasts; the sender's report goes to a file.
storm() {
  local tag=$1
  shift
  sample "$tag-before"
  if ! wine_run "$build/testbin/chromasend.exe" "$@" "$rate" "$seconds" "$hid_title" \
    >"$state/chroma-$tag-sent" 2>&1; then
    echo "bench: chromasend: $(cat "$state/chroma-$tag-sent")" >&2
    stop_program "$hid_title"; wait || true; exit 1
  fi
  sample "$tag-after"
}
sample idle-before
sleep "$seconds"
sample idle-after
storm transport -discard
storm callback
stop_program "$hid_title"
wait || true

# phase NAME: "seconds hid-ticks hid-ns server-ticks server-ns" over the phase.
phase() {
  paste -d' ' "$state/chroma-$1-before" "$state/chroma-$1-after" | awk '{
    d = $6 - $1
    if ($4 == "-") print d, $7 - $2, $8 - $3, "-", "-"
    else print d, $7 - $2, $8 - $3, $9 - $4, $10 - $5 }'
}
for tag in transport callback; do
  echo "chromasend ($tag): $(tr -d '\r' <"$state/chroma-$tag-sent")"
done
awk -v arch="$arch" -v rate="$rate" -v hz="$(getconf CLK_TCK)" -v i="$(phase idle)" \
    -v x="$(phase transport)" -v c="$(phase callback)" '
  function pct(ticks, s) { return 100 * ticks / hz / s }
  function ns(n, s) { return n / 1e7 / s }
  BEGIN {
    split(i, I, " "); split(x, X, " "); split(c, C, " ")
    printf "Chroma storm (%s, Chroma mode on 2 virtual modules, %d broadcasts/s, %.0f s a phase)\n",
           arch, rate, C[1]
    printf "%-26s %8s %10s %10s %12s   %s\n", "CPU % of one core", "idle", "transport",
           "callback", "service own", "target"
    a = pct(C[2], C[1]) - pct(X[2], X[1])
    ok = a <= 1
    printf "%-26s %8.3f %10.3f %10.3f %12.3f   <= 1: %s\n", "hid.exe, /proc stat",
           pct(I[2], I[1]), pct(X[2], X[1]), pct(C[2], C[1]), a, ok ? "met" : "MISSED"
    printf "%-26s %8.3f %10.3f %10.3f %12.3f\n", "hid.exe, scheduler", ns(I[3], I[1]),
           ns(X[3], X[1]), ns(C[3], C[1]), ns(C[3], C[1]) - ns(X[3], X[1])
    if (I[4] != "-")
      printf "%-26s %8.3f %10.3f %10.3f\n", "wineserver, scheduler", ns(I[5], I[1]),
             ns(X[5], X[1]), ns(C[5], C[1])
    printf "(transport: the stand-in takes the storm in and calls nobody; callback: it calls the\n"
    printf "service; service own = callback - transport. One stat tick is %.3f %% of one core here)\n",
           100 / hz / C[1]
    exit !ok
  }'
