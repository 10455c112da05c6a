#!/usr/bin/env bash
# The music meter's analysis step, natively: one step (peak decay, a 10 ms packet of 480
# values, the 512-point transform, the bands) against FFTW's 512-point real transform alone.
# An optimised build without the sanitizers, in a build folder of its own.
# Target: at most 20 us per step. Exits 1 when it is missed.
#   bench/analysis-step.sh
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
build=$(realpath -m "${LUMORA_BUILD_ROOT:-build}/bench-native")
mkdir -p "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMORA_NATIVE_BENCH=ON >/dev/null
log=$build/bench-build.log
# Measuring a stale program would be worse than stopping here.
if ! cmake --build "$build" -j "$(nproc)" --target analysis_step >"$log" 2>&1; then
  cat "$log"; echo "bench: build failed" >&2; exit 1
fi
grep -vE '^\[[0-9]+/[0-9]+\] ' "$log" || true
echo "analysis-step benchmark (native, Release)"
"$build/bench/analysis_step"
