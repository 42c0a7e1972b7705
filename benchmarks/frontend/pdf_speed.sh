#!/usr/bin/env bash
# Whole-process time of the sheetmill command exporting the largest DWG sample of each release
# (R12 to 2010) of ../shared/data (MC_DATA_DIR names another place) to PDF, every layout a
# page, next to the same file's DWG -> DXF conversion, on one core. Builds a Release without
# the sanitizers first (MC_BENCH_DIR, default build/release). Prints per drawing its size, the
# fastest of RUNS runs (default 5) of each conversion, their ratio and the size of the PDF. A
# drawing whose DXF lists no layouts (R12 to R14) is exported as its current layout alone.
# Last, the generated entity-dense R2000 drawings of 25,000 and 100,000 entities
# (dense_drawing_bench writes them; model space only).
# Usage: benchmarks/frontend/pdf_speed.sh [RUNS]
set -euo pipefail
runs="${1:-5}"
source "$(dirname "$0")/bench_common.sh"
bench_setup build/release -DMC_BENCHMARKS=ON sheetmill dense_drawing_bench
program="$build/frontend/sheetmill"

printf "%-34s %9s %7s %9s %9s %6s %9s\n" drawing bytes layouts "dxf ms" "pdf ms" ratio "pdf bytes"
MC_DWG_BENCH_OUT="$work" "$build/benchmarks/filers/dense_drawing_bench" \
  --benchmark_filter='BM_DenseR2000ToDxf/(25000|100000)$' --benchmark_min_time=0.01 >/dev/null 2>&1
inputs=()
for release in r12 r13 r14 r2000 r2004 r2007 r2010; do
  input=$(ls -S "$data/dwg/$release"/*.[dD][wW][gG] 2>/dev/null | head -n 1) || true
  [[ -n "$input" ]] && inputs+=("$input")
done
inputs+=("$work/dense_25000.dwg" "$work/dense_100000.dwg")
for input in "${inputs[@]}"; do
  [[ -f "$input" ]] || continue
  release=$(basename "$(dirname "$input")")
  [[ "$(dirname "$input")" == "$work" ]] && release=generated
  # Every layout of the drawing, as sheetmill's log of a DXF conversion does not list them:
  # the layout names from the DXF written first.
  "$program" "$input" "$work/out.dxf" >/dev/null || continue
  bench_layout_switches "$work/out.dxf"
  dxf=$(bench_fastest "$input" "$work/out.dxf")
  pdf=$(bench_fastest "$input" "$work/out.pdf" "${switches[@]}")
  rm -f "$work/out.pdf"
  "$program" "$input" "$work/out.pdf" "${switches[@]}" >/dev/null
  printf "%-34s %9d %7d %9s %9s %6.2f %9d\n" "$release/$(basename "$input")" "$(stat -c %s "$input")" \
      "${#switches[@]}" "$dxf" "$pdf" "$(awk -v a="$pdf" -v b="$dxf" 'BEGIN { print a / b }')" \
      "$(stat -c %s "$work/out.pdf")"
done
