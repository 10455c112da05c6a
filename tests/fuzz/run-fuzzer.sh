#!/usr/bin/env bash
# Runs one fuzz target for a while over a scratch copy of its seed corpus, so that what the
# run discovers never grows the committed corpus.
#   run-fuzzer.sh FUZZER SEED_FOLDER SECONDS [libFuzzer options...]
set -euo pipefail
fuzzer=$1 seeds=$2 seconds=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$seeds"/. "$work"/
"$fuzzer" -max_total_time="$seconds" -print_final_stats=1 "$@" "$work"
