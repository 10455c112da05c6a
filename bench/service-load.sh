#!/usr/bin/env bash
# What the running service costs while it keeps two virtual modules in step, against a trivial
# Win32 message-loop program that runs alongside it in the same Wine for the same time:
# CPU time as a share of one core (user and system time of all threads from /proc/PID/stat,
# and the scheduler's exact run time beside it), private memory (the written pages, as Windows
# counts private bytes; beside it, with the code pages read from the program's and the
# plug-in's own image files, which only this process maps), and wake-ups per second
# (voluntary context switches of the threads, from /proc, as keep-in-step.sh counts them).
# The trivial program's wake-ups are those of a window thread and of whatever Wine adds to
# every process, which the service has too: what the service has beyond them is its worker's.
# Targets: CPU at most 0.1 % of one core; private memory within 2 MB of the trivial program;
# at most 2 wake-ups per second from the worker. Exits 1 when one is missed.
#   bench/service-load.sh [win32|win64] [seconds]   (default win32, 60 s)
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
arch=${1:-win32}
seconds=${2:-60}
case $arch in win32|win64) ;; *) echo "usage: $0 [win32|win64] [seconds]"; exit 2;; esac
bench_build "$arch" hid idleloop vdram wintool
bench_prefix "bench-load-$arch" "$arch"
virtual_modules
unset VDRAM_JOURNAL  # the journal's file writes block in the plug-in and add wake-ups

hid_title="Lumora Lighting Control_Hid"
loop_title="Lumora idle loop"
start_program "$build/testbin/idleloop.exe" "$loop_title"
start_program "$root/dist/$arch/hid.exe" "$hid_title"
sleep 4  # start-up, the first apply and the first phases
hid=$(program_pid hid.exe)
loop=$(program_pid idleloop.exe)

# counters TAG: CPU ticks, CPU ns and per-thread wake-ups of both programs, into files.
counters() {
  local who
  for who in hid loop; do
    echo "$(cpu_ticks "${!who}") $(cpu_ns "${!who}")" >"$state/$who-cpu-$1"
    wakeups "${!who}" >"$state/$who-wake-$1"
  done
}
counters before
start=$(date +%s.%N)
sleep "$seconds"
counters after
elapsed=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN {print b - a}')
hid_kb=$(private_dirty_kb "$hid")
loop_kb=$(private_dirty_kb "$loop")
hid_all_kb=$(private_kb "$hid")
loop_all_kb=$(private_kb "$loop")
stop_program "$hid_title"
stop_program "$loop_title"
wait || true

# window WHO: "ticks ns wake-ups busiest-thread" over the window, not yet divided.
window() {
  echo "$(paste -d' ' "$state/$1-cpu-before" "$state/$1-cpu-after" | awk '{print $3 - $1, $4 - $2}')" \
       "$(wakeup_delta "$state/$1-wake-before" "$state/$1-wake-after")"
}
awk -v arch="$arch" -v s="$elapsed" -v hz="$(getconf CLK_TCK)" -v hm="$hid_kb" -v lm="$loop_kb" \
    -v ha="$hid_all_kb" -v la="$loop_all_kb" \
    -v h="$(window hid)" -v l="$(window loop)" '
  function verdict(ok) { if (!ok) missed++; return ok ? "met" : "MISSED" }
  BEGIN {
    split(h, H, " "); split(l, L, " ")
    printf "service load (%s, %.1f s, 2 virtual modules in step, trivial program alongside)\n", arch, s
    printf "%-34s %10s %12s %10s   %s\n", "", "hid.exe", "idleloop.exe", "difference", "target"
    t = 100 * H[1] / hz / s
    printf "%-34s %10.3f %12.3f %10s   <= 0.1 for hid.exe: %s\n", "CPU % of one core, /proc stat",
           t, 100 * L[1] / hz / s, "", verdict(t <= 0.1)
    n = H[2] / 1e7 / s
    printf "%-34s %10.4f %12.4f %10s   <= 0.1 for hid.exe: %s\n", "CPU % of one core, scheduler",
           n, L[2] / 1e7 / s, "", verdict(n <= 0.1)
    d = (hm - lm) / 1024
    printf "%-34s %10.2f %12.2f %10.2f   <= 2 difference: %s\n", "private memory (written), MB",
           hm / 1024, lm / 1024, d, verdict(d <= 2)
    printf "%-34s %10.2f %12.2f %10.2f   (with unshared image pages)\n", "private memory (all), MB",
           ha / 1024, la / 1024, (ha - la) / 1024
    k = (H[3] - L[3]) / s
    printf "%-34s %10.2f %12.2f %10.2f   <= 2 difference (the worker): %s\n",
           "wake-ups/s, all threads", H[3] / s, L[3] / s, k, verdict(k <= 2)
    printf "%-34s %10.2f %12.2f\n", "wake-ups/s, busiest thread", H[4] / s, L[4] / s
    printf "(the stat figure counts ticks of 1/%d s: one tick is %.3f %% of one core here)\n",
           hz, 100 / hz / s
    exit (missed > 0)
  }'
