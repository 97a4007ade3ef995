#!/usr/bin/env bash
# Runs one fuzz target for a fixed time from the seed corpus; fails on any crash, sanitizer
# report or time-out. Usage: run_fuzzer.sh FUZZER SEED_DIR SECONDS ARTIFACT_DIR
set -euo pipefail
fuzzer=$1 seeds=$2 seconds=$3 artifacts=$4
if [ ! -d "$seeds" ] || [ -z "$(ls -A "$seeds")" ]; then
  echo "no seed corpus in $seeds" >&2
  exit 1
fi
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# New inputs go to the scratch folder; the seeds stay as generated.
"$fuzzer" -max_total_time="$seconds" -seed=1 -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 -artifact_prefix="$artifacts/$(basename "$fuzzer")-" "$work" "$seeds"
