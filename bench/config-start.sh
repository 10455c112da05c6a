#!/usr/bin/env bash
# The configuration window's start and idle memory, each against a trivial dialog program
# under the same Wine:
# - time from starting the program to its first complete paint (paintwatch reads the window's
#   pixels from the screen), for Gaming.exe less its fixed half-second wait after device
#   discovery; five runs each, the median. Target: within 300 ms of the trivial dialog.
# - private memory (written pages) of the idle window. Target: within 4 MB of the dialog.
#   bench/config-start.sh [win32|win64]   (default win32; builds first with ./test.sh's layout)
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
arch=${1:-win32}
case $arch in win32|win64) ;; *) echo "usage: $0 [win32|win64]"; exit 2;; esac
bench_build "$arch" Gaming hid lanfiles trivialdialog paintwatch wintool
bench_prefix "bench-config-$arch" "$arch"
runs=5
fixed_wait_ms=500
dialog_title="Lumora trivial dialog"
config_title="Lumora Lighting Control_Config"
hid_title="Lumora Lighting Control_Hid"

first_paint() {  # exe title: prints one time in ms
  local ms
  # Into a file: the program it starts inherits its output, and a pipe would stay open.
  wine_run "$build/testbin/paintwatch.exe" "$(winpath "$1")" "$2" >"$state/paint.txt"
  ms=$(tr -d '\r' <"$state/paint.txt")
  [ -n "$ms" ] || { echo "bench: no first paint of $1" >&2; exit 1; }
  echo "$ms"
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

# The service, which the window starts, stays for all runs: each run then finds it running.
dialog_ms=() config_ms=()
for ((i = 0; i < runs; i++)); do
  dialog_ms+=("$(first_paint "$build/testbin/trivialdialog.exe" "$dialog_title")")
  dialog_kb=$(private_dirty_kb "$(program_pid trivialdialog.exe)")
  stop_program "$dialog_title"
  config_ms+=("$(first_paint "$root/dist/$arch/Gaming.exe" "$config_title")")
  sleep 2  # idle
  config_kb=$(private_dirty_kb "$(program_pid Gaming.exe)")
  stop_program "$config_title"
done
stop_program "$hid_title"
wait || true

dialog=$(printf '%s\n' "${dialog_ms[@]}" | median)
config=$(printf '%s\n' "${config_ms[@]}" | median)
echo "first paint (median of $runs): trivial dialog ${dialog} ms (${dialog_ms[*]}),"\
     "Gaming.exe ${config} ms (${config_ms[*]}), less its ${fixed_wait_ms} ms wait $((config - fixed_wait_ms)) ms"
awk -v d="$dialog" -v c="$config" -v w="$fixed_wait_ms" -v db="$dialog_kb" -v cb="$config_kb" -v a="$arch" 'BEGIN {
  printf "idle private memory (%s): trivial dialog %.1f MB, Gaming %.1f MB, difference %.2f MB\n",
         a, db/1024, cb/1024, (cb-db)/1024
  bad = 0
  if (c - w - d > 300) { print "target missed: first paint more than 300 ms after the trivial dialog"; bad = 1 }
  if (cb - db > 4096) { print "target missed: more than 4 MB above the trivial dialog"; bad = 1 }
  exit bad
}'
