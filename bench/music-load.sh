#!/usr/bin/env bash
# The music meter under Wine, fed with tones played into the environment's PulseAudio null sink
# (scripts/wine-env.sh) and captured from its monitor (LUMORA_CAPTURE_ENDPOINT; Wine has no
# loopback capture):
# - CPU as a share of one core and wake-ups per second of hid.exe with a tone playing, first
#   with music mode off (the capture stream is open but not read: the idle service), then with
#   music mode on, over the same time each (user and system time from /proc/PID/stat, the
#   scheduler's run time beside it; two virtual modules, journal off). Wine's PulseAudio
#   driver runs threads of its own in the process for as long as a stream is open (on Windows
#   that work is the audio engine's, in another process): their share is shown apart;
# - sound-to-light latency: from handing a tone to the sound server after a silence to the
#   first journal line with a lit LED; median and worst of 20.
# Targets: music mode costs the service's threads at most 1 % of one core more than the idle
# service (the driver's threads run in both); median latency at most 100 ms. Exits 1 when one
# is missed.
#   bench/music-load.sh [win32|win64] [seconds]   (default win32, 60 s)
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
arch=${1:-win32}
seconds=${2:-60}
trials=20
case $arch in win32|win64) ;; *) echo "usage: $0 [win32|win64] [seconds]"; exit 2;; esac
command -v sox >/dev/null && command -v pacat >/dev/null || { echo "bench: needs sox and pacat (scripts/setup.sh)" >&2; exit 1; }
bench_build "$arch" hid vdram wintool
bench_prefix "bench-music-$arch" "$arch"
[ -f "$state/wine/pulse-dir" ] || { echo "bench: the Wine environment has no PulseAudio" >&2; exit 1; }
virtual_modules
export LUMORA_CAPTURE_ENDPOINT="Monitor of Lumora-Test-Sink"
export PULSE_SERVER=unix:$(cat "$state/wine/pulse-dir")/native
export PULSE_COOKIE=$(cat "$state/wine/pulse-dir")/.config/pulse/cookie
hid_title="Lumora Lighting Control_Hid"
rate=44100
amplitude=0.0009  # a tone that lights about half of the meter at Level 1

# settings AUDIO_SW: the settings file of virtual_modules with music mode on or off, Level 1.
settings() {
  local appdata music sum=0 i
  appdata=$(ls -d "$state"/wine/prefix/drive_c/users/"$(id -un)"/AppData/Roaming)
  # MusicInfo: the eight default colours, Level 1, SingleColor 0, ColorCount 8, Direction 0;
  # bytes in hexadecimal and a one-byte sum, as the settings file stores records.
  music=FF000000FFFF000000FF000000FFFF000000FF00FF00FF00FFFFFF007D007D00
  music+=01000000000000000800000000000000
  for ((i = 0; i < ${#music}; i += 2)); do sum=$((sum + 16#${music:i:2})); done
  music+=$(printf '%02X' $((sum % 256)))
  printf '[Setting]\r\naudio_sw=%d\r\nfMusicInfo=%s\r\n' "$1" "$music" \
    >"$appdata/Orvane/Lumora Lighting Control/config"
}

# A tone of SECONDS at the benchmark's amplitude, as the sink's raw float samples.
tone() { sox -n -t raw -r $rate -e floating-point -b 32 -c 2 - synth "$1" sine 100 vol $amplitude; }
play() { pacat --playback --device=lumora_test --format=float32le --rate=$rate --channels=2 "$@"; }

# The scheduler's run time of Wine's PulseAudio driver threads (named winepulse_*), in ns.
driver_ns() {
  local t
  for t in /proc/"$1"/task/*; do
    case $(cat "$t/comm" 2>/dev/null) in winepulse*) awk '{print $1}' "$t/schedstat" ;; esac
  done | awk '{s += $1} END {printf "%.0f\n", s}'
}

# load AUDIO_SW LABEL: the service's CPU and wake-ups while a tone plays, into $state/load-LABEL.
load() {
  local pid player
  settings "$1"
  unset VDRAM_JOURNAL
  tone $((seconds + 10)) | play &
  player=$!
  start_program "$root/dist/$arch/hid.exe" "$hid_title"
  sleep 4   # start-up and the first apply
  pid=$(program_pid hid.exe)
  echo "$(cpu_ticks "$pid") $(cpu_ns "$pid") $(driver_ns "$pid")" >"$state/cpu-before"
  wakeups "$pid" >"$state/wake-before"
  local start
  start=$(date +%s.%N)
  sleep "$seconds"
  echo "$(cpu_ticks "$pid") $(cpu_ns "$pid") $(driver_ns "$pid")" >"$state/cpu-after"
  wakeups "$pid" >"$state/wake-after"
  awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN {print b - a}' >"$state/elapsed"
  stop_program "$hid_title"
  kill "$player" 2>/dev/null || true
  wait || true
  echo "$(paste -d' ' "$state/cpu-before" "$state/cpu-after" | awk '{print $4 - $1, $5 - $2, $6 - $3}')" \
       "$(wakeup_delta "$state/wake-before" "$state/wake-after")" "$(cat "$state/elapsed")" \
       >"$state/load-$2"
}

# The first journal line at or after MS with a lit LED: its time, or nothing.
first_lit() {
  awk -v from="$1" '$1 >= from && $4 == "SetEffect" {
    for (i = 9; i <= 16; i++) if ($i != "00000000") { print $1; exit } }' "$journal"
}

latency() {
  local fifo t0 lit i
  settings 1
  journal="$state/journal.txt"
  rm -f "$journal"
  export VDRAM_JOURNAL
  VDRAM_JOURNAL=$(winpath "$journal")
  tone 0.4 >"$state/tone.raw"
  fifo="$state/tone.fifo"
  rm -f "$fifo"; mkfifo "$fifo"
  # One player for all trials, started before the service: between tones it runs dry and the
  # sink plays silence; a tone written to it is heard within its 10 ms of latency.
  play --latency-msec=10 <"$fifo" &
  exec 3>"$fifo"
  start_program "$root/dist/$arch/hid.exe" "$hid_title"
  sleep 4
  : >"$state/latencies"
  for i in $(seq 1 "$trials"); do
    sleep 1.5   # silence: the meter is dark again
    t0=$(date +%s%3N)
    cat "$state/tone.raw" >&3
    lit=
    for _ in $(seq 1 100); do
      lit=$(first_lit "$t0")
      [ -n "$lit" ] && break
      sleep 0.05
    done
    [ -n "$lit" ] && echo $((lit - t0)) >>"$state/latencies" || echo "trial $i: no lit LED" >&2
  done
  exec 3>&-
  stop_program "$hid_title"
  wait || true
}

echo "music load ($arch, ${seconds} s each, 2 virtual modules, tone of amplitude $amplitude at 100 Hz)"
load 0 idle
load 1 music
latency
sort -n "$state/latencies" >"$state/latencies.sorted"
awk -v hz="$(getconf CLK_TCK)" -v i="$(cat "$state/load-idle")" -v m="$(cat "$state/load-music")" \
    -v trials="$trials" '
  function verdict(ok) { if (!ok) missed++; return ok ? "met" : "MISSED" }
  { lat[NR] = $1 }
  END {
    # I and M: ticks, ns, driver ns, wake-ups, wake-ups of the busiest thread, seconds.
    split(i, I, " "); split(m, M, " ")
    printf "%-38s %10s %10s %10s   %s\n", "", "music off", "music on", "difference", "target"
    printf "%-38s %10.3f %10.3f %10.3f\n", "CPU % of one core, /proc stat",
           a = 100 * I[1] / hz / I[6], b = 100 * M[1] / hz / M[6], b - a
    a = I[2] / 1e7 / I[6]; b = M[2] / 1e7 / M[6]
    printf "%-38s %10.3f %10.3f %10.3f\n", "CPU % of one core, scheduler", a, b, b - a
    a = I[3] / 1e7 / I[6]; b = M[3] / 1e7 / M[6]
    printf "%-38s %10.3f %10.3f %10.3f\n", "  of which Wine PulseAudio threads", a, b, b - a
    # The two readings are moments apart: an idle service may come out a hair below 0.
    a = (I[2] - I[3]) / 1e7 / I[6]; if (a < 0) a = 0; b = (M[2] - M[3]) / 1e7 / M[6]
    printf "%-38s %10.3f %10.3f %10.3f   <= 1 difference: %s\n", "  of which the service threads",
           a, b, b - a, verdict(b - a <= 1)
    printf "%-38s %10.1f %10.1f\n", "wake-ups/s, all threads", I[4] / I[6], M[4] / M[6]
    printf "%-38s %10.1f %10.1f\n", "wake-ups/s, busiest thread", I[5] / I[6], M[5] / M[6]
    if (NR == 0) { print "latency: no trial lit the meter: MISSED"; exit 1 }
    median = NR % 2 ? lat[(NR + 1) / 2] : (lat[NR / 2] + lat[NR / 2 + 1]) / 2
    printf "sound-to-light latency, %d of %d trials: median %d ms (<= 100: %s), best %d ms, worst %d ms\n",
           NR, trials, median, verdict(median <= 100), lat[1], lat[NR]
    if (NR < trials) missed++
    exit (missed > 0)
  }' "$state/latencies.sorted"
