#!/usr/bin/env bash
# Batch conversion throughput: documents per second from the own text to MathML and to PNG, over
# 2,000 documents in eight folders, in one eqtool process and in eight processes (xargs -P 8, one
# folder each). Run on a Release build: bench/batch_throughput.sh [EQTOOL]
set -euo pipefail
cd "$(dirname "$0")/.."
eqtool=${1:-build/release/tools/eqtool/eqtool}
[ -x "$eqtool" ] || { echo "batch_throughput: no eqtool at $eqtool (run scripts/bench first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The fixture equations as own documents, copied into eight folders of 250, every file named apart so the
# one-process run writes 2,000 outputs rather than keeping same-named ones aside.
"$eqtool" batch --target qjf --out "$work/seed" --fixed-date tests/data/app/batch/inputs/* >/dev/null || true
seeds=("$work"/seed/*.qjf)
for folder in 1 2 3 4 5 6 7 8; do
  mkdir -p "$work/in/$folder"
  for n in $(seq 1 250); do
    cp "${seeds[$(( (folder * 250 + n) % ${#seeds[@]} ))]}" "$work/in/$folder/eq${folder}_$n.qjf"
  done
done
count=$(find "$work/in" -name '*.qjf' | wc -l)

seconds() { date +%s.%N; }
rate() { awk -v n="$count" -v a="$1" -v b="$2" 'BEGIN { printf "%.1f documents/s (%.2f s)", n / (b - a), b - a }'; }

for target in mathml png; do
  rm -rf "$work/out"
  mkdir -p "$work/out"
  start=$(seconds)
  "$eqtool" batch --target "$target" --out "$work/out/one" --fixed-date "$work"/in/*/*.qjf >/dev/null
  end=$(seconds)
  echo "$target, one process:   $(rate "$start" "$end")"
  start=$(seconds)
  printf '%s\n' 1 2 3 4 5 6 7 8 |
    xargs -P 8 -I{} sh -c '"$0" batch --target "$1" --out "$2/out/{}" --fixed-date "$2"/in/{}/*.qjf >/dev/null' \
      "$eqtool" "$target" "$work"
  end=$(seconds)
  echo "$target, xargs -P 8:     $(rate "$start" "$end")"
done
