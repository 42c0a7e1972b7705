#!/usr/bin/env bash
# The DWF 6 and DWFx exports of the generated entity-dense R2000 drawings (25,000 and 100,000
# entities; dense_drawing_bench writes them) against the DXF conversion of the same drawing:
# per output kind the fastest wall time of RUNS runs (default 3) on one core and the peak
# resident size of one run (GNU time's %M), with the ratios to the DXF conversion (the aim: at
# most 2 in both) and, on the second drawing, the growth from the first (4 entities to 1: linear
# work grows about 4 times).
# Builds a Release without the sanitizers first (MC_BENCH_DIR, default build/rel).
# Usage: benchmarks/frontend/dwf_scaling.sh [RUNS]
set -euo pipefail
runs="${1:-3}"
source "$(dirname "$0")/bench_common.sh"
bench_setup build/rel -DMC_BENCHMARKS=ON sheetmill dense_drawing_bench
program="$build/frontend/sheetmill"
bench_need_timer
bench_dense_drawings 25000 100000

printf "%-14s %-6s %10s %12s %8s %8s %8s %8s\n" drawing output "ms" "peak KB" "x DXF t" "x DXF m" "grow t" "grow m"
declare -A first_ms first_kb
for n in 25000 100000; do
  input="$work/dense_$n.dwg"
  [[ -f $input ]] || { echo "dense_$n.dwg was not written" >&2; exit 1; }
  dxf_ms="" dxf_kb=""
  for kind in dxf dwf dwfx; do
    ms=$(bench_fastest "$input" "$work/out.$kind")
    kb=$(peak_kb "$program" "$input" "$work/out.$kind")
    [[ $kind == dxf ]] && dxf_ms=$ms dxf_kb=$kb
    grow_t=- grow_m=-
    if [[ -n ${first_ms[$kind]:-} ]]; then
      grow_t=$(awk -v a="$ms" -v b="${first_ms[$kind]}" 'BEGIN { printf "%.2f", a / b }')
      grow_m=$(awk -v a="$kb" -v b="${first_kb[$kind]}" 'BEGIN { printf "%.2f", a / b }')
    else
      first_ms[$kind]=$ms first_kb[$kind]=$kb
    fi
    awk -v name="dense $n" -v kind="$kind" -v ms="$ms" -v kb="$kb" -v dms="$dxf_ms" -v dkb="$dxf_kb" \
        -v gt="$grow_t" -v gm="$grow_m" 'BEGIN {
      printf "%-14s %-6s %10.1f %12d %8.2f %8.2f %8s %8s\n", name, kind, ms, kb, ms / dms, kb / dkb, gt, gm }'
  done
done
