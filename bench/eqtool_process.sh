#!/usr/bin/env bash
# Whole-process figures of eqtool, as a user meets them running it once per file: the mean wall
# time of RUNS runs of each job on one typical document. Usage: bench/eqtool_process.sh [EQTOOL] [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
eqtool="${1:-$root/build/release/tools/eqtool/eqtool}"
runs="${2:-20}"
document="$root/bench/data/typical.qjf"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

measure() {
  local name="$1"
  shift
  "$@" >/dev/null 2>&1 || { echo "$name: the command failed: $*" >&2; return 1; }
  local start end
  start=$(date +%s%N)
  for ((i = 0; i < runs; ++i)); do "$@" >/dev/null 2>&1; done
  end=$(date +%s%N)
  awk -v name="$name" -v ns=$((end - start)) -v runs="$runs" \
    'BEGIN { printf "%-28s %8.4f s a process\n", name, ns / runs / 1e9 }'
}

measure "eqtool --help" "$eqtool" --help
measure "convert --to mathml" "$eqtool" convert --to mathml "$document"
measure "export --to eps" "$eqtool" export --to eps "$document" "$work/out.eps"
measure "export --to pdf" "$eqtool" export --to pdf "$document" "$work/out.pdf"
measure "export --to svg" "$eqtool" export --to svg "$document" "$work/out.svg"
measure "export --to png" "$eqtool" export --to png "$document" "$work/out.png"
