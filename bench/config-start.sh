#!/usr/bin/env bash
# The configuration window under the same Wine as a trivial dialog program:
# - time from starting the program to its first complete paint (paintwatch reads the window's
#   pixels from the screen), for Gaming.exe less its fixed half-second wait after device
#   discovery (the window is built while it runs); five runs each, the median. Target: within
#   300 ms of the trivial dialog.
# - private memory (written pages) of the idle window. Target: within 6 MB of the dialog (of
#   the same size) carrying the suite's manifest (version 6 common controls): the window needs
#   the common controls (its tooltips), and under Wine loading them costs any program about
#   1.7 MB (comctl32's theming and the tooltip icons it loads at once, at their largest size).
#   The bare dialog's figure is printed beside it.
# - one full repaint of the window (with its controls) against a window of the same size whose
#   paint is one copy of a bitmap. Target: 10 copies, timed inside the window's process.
# - one view switch (the music switch) with its repaint and the part of the window it
#   repaints. Targets: one frame (16 ms), only the repaint area of the layout (and the controls,
#   which the window draws in its own paint).
# - a language switch through the real menu, with its repaint. Target: 150 ms.
# - CPU of the window idle for 10 s (target: none: no timers), and while the hue knob is turned
#   through real input at 100 moves a second for 10 s (target: 10 % of a core).
# - apply to light: from a real click on Apply to the new service's first SetEffect on every
#   virtual module (plug-in journal), five runs, the median. Target: within 600 ms of the fixed
#   waits between them plus a trivial program's start (the trivial dialog's first paint).
# - at 200 % display scale (the prefix's LogPixels at 192): first paint against the trivial
#   dialog with the suite's manifest (the bare one's paint never settled for the watch at that
#   scale under Wine) and one full repaint against one copy, both at the window's size at that
#   scale (1800 x 1120); the same targets as at 100 %.
# Each figure is printed with its target; the script fails when one is missed.
#   bench/config-start.sh [win32|win64]   (default win32; builds first with ./test.sh's layout)
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
arch=${1:-win32}
case $arch in win32|win64) ;; *) echo "usage: $0 [win32|win64]"; exit 2;; esac
bench_build "$arch" Gaming hid lanfiles trivialdialog trivialdialogthemed paintwatch wintool configprobe paintprobe vdram
bench_prefix "bench-config-$arch" "$arch"
desktop_key='HKCU\Control Panel\Desktop'
wine_run reg delete "$desktop_key" /v LogPixels /f >/dev/null 2>&1 || true  # 100 % (96)
# The paint probe's record: the window inherits the variable, the probe reads it.
export PAINTPROBE_RECORD
PAINTPROBE_RECORD=$(winpath "$state/paintprobe.txt")
runs=5
# The window is measured without modules and with default settings; the apply runs at the end
# add both, so an earlier run's are taken away first.
wine_run regsvr32 /u /s "$(winpath "$build/testbin/vdram.dll")" >/dev/null 2>&1 || true
rm -f "$state"/wine/prefix/drive_c/users/*/AppData/Roaming/Orvane/"Lumora Lighting Control"/config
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
# The memory target's baseline: the trivial dialog with the suite's manifest (version 6 common
# controls), measured as the bare one is.
first_paint "$build/testbin/trivialdialogthemed.exe" "$dialog_title" >/dev/null
themed_kb=$(private_dirty_kb "$(program_pid trivialdialogthemed.exe)")
stop_program "$dialog_title"
# The window idle, repainted, switching views and turning its knob.
wine_run "$build/testbin/paintwatch.exe" "$(winpath "$root/dist/$arch/Gaming.exe")" "$config_title" >/dev/null
config_pid=$(program_pid Gaming.exe)
lanfile=$(winpath "$root/dist/$arch/Lan/skin_En.ini")
probe() { wine_run "$build/testbin/configprobe.exe" "$@" | tr -d '\r'; }
sleep 2
idle_before=$(cpu_ns "$config_pid"); sleep 10; idle_after=$(cpu_ns "$config_pid")
idle_ms=$(( (idle_after - idle_before) / 1000000 ))
wine_run "$build/testbin/configprobe.exe" floor >/dev/null 2>&1 &
wine_run "$build/testbin/wintool.exe" wait-window "Lumora paint floor" 20000 >/dev/null
floor_us=$(probe repaint "Lumora paint floor" 15)
stop_program "Lumora paint floor"
repaint_us=$(probe repaint "$config_title" 15)
parts=$(probe inpaint "$config_title" 15)
infloor_us=$(probe infloor 15)
switch_line=$(probe viewswitch "$config_title" "$lanfile")
language_us=$(probe language "$config_title" "$lanfile" 6)
drag_before=$(cpu_ns "$config_pid")
moves=$(probe drag "$config_title" "$lanfile" 10)
drag_after=$(cpu_ns "$config_pid")
drag_ms=$(( (drag_after - drag_before) / 1000000 ))
stop_program "$config_title"
stop_program "$hid_title"
wait || true

# Apply to light, on two virtual modules: from the click on Apply to the new service's first
# SetEffect on every module, by the plug-in journal's clock.
virtual_modules
journal="$state/apply-journal.txt"
export VDRAM_JOURNAL
VDRAM_JOURNAL=$(winpath "$journal")
rm -f "$journal"
wine_run "$build/testbin/paintwatch.exe" "$(winpath "$root/dist/$arch/Gaming.exe")" "$config_title" >/dev/null
apply_ms=()
for ((i = 0; i < runs; i++)); do
  sleep 3  # the service started (or restarted) and lit the modules
  before=$(grep -c . "$journal" 2>/dev/null || echo 0)
  clicked=$(probe apply "$config_title" "$lanfile")
  lit=
  for ((w = 0; w < 100; w++)); do
    [ -z "$lit" ] || break
    sleep 0.1
    # The first SetEffect of each module from a service that had not written before the click.
    lit=$(awk -v skip="$before" -v t0="$clicked" '
      NR <= skip { old[$2] = 1; next }
      $4 == "SetEffect" && !($2 in old) && !($3 in first) { first[$3] = $1 }
      END { n = 0; for (m in first) { n++; if (first[m] > last) last = first[m] }
            if (n >= 2) print last - t0 }' "$journal")
  done
  [ -n "$lit" ] || { echo "bench: the modules were not lit after Apply" >&2; exit 1; }
  apply_ms+=("$lit")
done
stop_program "$config_title"
stop_program "$hid_title"
wait || true

# At 200 %, last: the programs started from now on take the prefix's scale, on a screen with
# room for the window (1800 x 1120). The figures above are taken on the usual screen, as
# before: a larger one changes them.
./scripts/wine-env.sh stop "$state" "$bench_arch" >/dev/null
LUMORA_XVFB_SCREEN=2048x1536x24 ./scripts/wine-env.sh start "$state" "$bench_arch" >/dev/null
wine_run reg add "$desktop_key" /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1
dialog200_ms=() config200_ms=()
for ((i = 0; i < 3; i++)); do
  dialog200_ms+=("$(first_paint "$build/testbin/trivialdialogthemed.exe" "$dialog_title")")
  stop_program "$dialog_title"
  config200_ms+=("$(first_paint "$root/dist/$arch/Gaming.exe" "$config_title")")
  sleep 2  # idle
  config200_kb=$(private_dirty_kb "$(program_pid Gaming.exe)")
  stop_program "$config_title"
done
wine_run "$build/testbin/configprobe.exe" floor >/dev/null 2>&1 &
wine_run "$build/testbin/wintool.exe" wait-window "Lumora paint floor" 20000 >/dev/null
floor200_us=$(probe repaint "Lumora paint floor" 15)
stop_program "Lumora paint floor"
wine_run "$build/testbin/paintwatch.exe" "$(winpath "$root/dist/$arch/Gaming.exe")" "$config_title" >/dev/null
sleep 2
repaint200_us=$(probe repaint "$config_title" 15)
parts200=$(probe inpaint "$config_title" 15)
infloor200_us=$(probe infloor 15)
stop_program "$config_title"
stop_program "$hid_title"
wait || true
wine_run reg delete "$desktop_key" /v LogPixels /f >/dev/null 2>&1

echo "idle for 10 s: ${idle_ms} ms of CPU"
echo "full repaint ${repaint_us} us, one copy of the window's size ${floor_us} us"
echo "in the window's process: one copy of the window's size ${infloor_us} us; repaints:"
echo "$parts" | sed 's/^/  /'
echo "$switch_line"
echo "language switch (median of 6, English and Simplified Chinese in turn): ${language_us} us"
echo "knob turned, ${moves} moves in 10 s: ${drag_ms} ms of CPU"

dialog=$(printf '%s\n' "${dialog_ms[@]}" | median)
applied=$(printf '%s\n' "${apply_ms[@]}" | median)
# The fixed waits between the click and the light: 200 ms after the close request, the
# service's 150 ms, its apply's 1000 ms pause and the worker's 50 ms.
fixed_apply_ms=1400
echo "apply to light (median of $runs): ${applied} ms (${apply_ms[*]}); fixed waits ${fixed_apply_ms} ms,"\
     "a trivial program's start ${dialog} ms: target $((fixed_apply_ms + dialog + 600)) ms"
config=$(printf '%s\n' "${config_ms[@]}" | median)
echo "first paint (median of $runs): trivial dialog ${dialog} ms (${dialog_ms[*]}),"\
     "Gaming.exe ${config} ms (${config_ms[*]}), less its ${fixed_wait_ms} ms wait $((config - fixed_wait_ms)) ms"
awk -v d="$dialog" -v c="$config" -v w="$fixed_wait_ms" -v db="$dialog_kb" -v cb="$config_kb" -v tb="$themed_kb" -v a="$arch" \
    -v idle="$idle_ms" -v ap="$applied" -v apw="$fixed_apply_ms" -v sw="$switch_line" -v drag="$drag_ms" \
    -v rp="$repaint_us" -v fl="$floor_us" -v infl="$infloor_us" -v lang="$language_us" \
    -v infull="$(echo "$parts" | awk '$1 == "full" {print $2}')" 'BEGIN {
  printf "idle private memory (%s): trivial dialog %.1f MB, the same with the suite'"'"'s manifest %.1f MB, Gaming %.1f MB\n",
         a, db/1024, tb/1024, cb/1024
  bad = 0
  printf "first paint %d ms after the trivial dialog (target 300 ms)\n", c - w - d
  printf "memory %.2f MB above the dialog with the manifest (target 6 MB), %.2f MB above the bare one\n",
         (cb - tb) / 1024, (cb - db) / 1024
  if (c - w - d > 300) { print "target missed: first paint more than 300 ms after the trivial dialog"; bad = 1 }
  if (cb - tb > 6144) { print "target missed: more than 6 MB above the trivial dialog with the manifest"; bad = 1 }
  printf "apply to light %d ms (target %d ms)\n", ap, apw + d + 600
  printf "full repaint: from outside %.2f x one copy, in the window'"'"'s process %.2f x (target 10 x)\n",
         rp / fl, infull / infl
  if (infull > 10 * infl) { print "target missed: full repaint more than 10 copies of the window"; bad = 1 }
  split(sw, words, " ")
  printf "view switch with its repaint: %.1f ms (target 16 ms)\n", words[3] / 1000
  if (words[3] > 16000) { print "target missed: a view switch takes more than a frame"; bad = 1 }
  printf "language switch with its repaint: %.1f ms (target 150 ms)\n", lang / 1000
  if (lang > 150000) { print "target missed: a language switch takes more than 150 ms"; bad = 1 }
  printf "knob turned at 100 moves a second: %.2f %% of a core (target 10 %%)\n", drag / 100
  if (drag > 1000) { print "target missed: the knob takes more than 10 % of a core"; bad = 1 }
  if (ap > apw + d + 600) { print "target missed: apply to light more than 600 ms beyond the fixed waits and a start"; bad = 1 }
  if (idle > 0) { print "target missed: CPU while idle"; bad = 1 }
  if (sw !~ / beyond it 0$/) { print "target missed: a view switch repainted beyond the repaint area"; bad = 1 }
  exit bad
}' || failed=1
dialog200=$(printf '%s\n' "${dialog200_ms[@]}" | median)
config200=$(printf '%s\n' "${config200_ms[@]}" | median)
echo "at 200 %: first paint (median of 3): trivial dialog ${dialog200} ms (${dialog200_ms[*]}),"\
     "Gaming.exe ${config200} ms (${config200_ms[*]}); full repaint ${repaint200_us} us,"\
     "one copy of the window's size ${floor200_us} us; in the window's process one copy ${infloor200_us} us:"
echo "$parts200" | sed 's/^/  /'
echo "at 200 %: idle private memory of Gaming $((config200_kb / 1024)) MB ($(( (config200_kb - config_kb) / 1024 )) MB more than at 100 %)"
awk -v d="$dialog200" -v c="$config200" -v w="$fixed_wait_ms" -v rp="$repaint200_us" -v fl="$floor200_us" \
    -v infl="$infloor200_us" -v infull="$(echo "$parts200" | awk '$1 == "full" {print $2}')" 'BEGIN {
  bad = 0
  printf "at 200 %%: first paint %d ms after the trivial dialog (target 300 ms)\n", c - w - d
  printf "at 200 %%: full repaint from outside %.2f x one copy, in the window'"'"'s process %.2f x (target 10 x)\n",
         rp / fl, infull / infl
  if (c - w - d > 300) { print "target missed: at 200 %, first paint more than 300 ms after the trivial dialog"; bad = 1 }
  if (infull > 10 * infl) { print "target missed: at 200 %, full repaint more than 10 copies of the window"; bad = 1 }
  exit bad
}' || failed=1
exit "${failed:-0}"
