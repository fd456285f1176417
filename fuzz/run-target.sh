#!/usr/bin/env bash
# Runs a fuzz target for a few seconds on its seed and regression folders (either may be missing),
# what it finds going to a scratch corpus: fails on the first crash, leak or failed check.
# Usage: run-target.sh <target program> <seconds> <input folder>...
set -euo pipefail
program="$1" seconds="$2"
shift 2
scratch="$(mktemp -d "${TMPDIR:-/tmp}/vesk-fuzz.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/corpus"
inputs=()
for folder in "$@"; do
  [ -d "$folder" ] && inputs+=("$folder")
done
cd "$scratch"
# A fixed seed, so that a run tries the same mutations in the same order; an input that fails is
# printed in the log (as base64 when short) before the scratch folder goes, with the files the
# target writes for itself.
TMPDIR="$scratch" "$program" -seed=1 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -artifact_prefix="$scratch/" \
  -print_final_stats=1 "$scratch/corpus" "${inputs[@]}"
