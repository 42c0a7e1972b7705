#!/usr/bin/env bash
# Whole-process time of the sheetmill command exporting the largest DWG samples of ../shared/data
# (MC_DATA_DIR names another place; the largest of each release, R12 to 2010) to a DWF 6 package
# and to a DWFx package, every layout a section, next to the PDF export of the same layouts, on
# one core. Builds a Release without the sanitizers first (MC_BENCH_DIR, default build/release).
# Prints per drawing the fastest of RUNS runs (default 5) of each export and the ratios DWF/PDF
# (the aim: at most 2).
# Usage: benchmarks/frontend/dwf_speed.sh [RUNS]
set -euo pipefail
runs="${1:-5}"
source "$(dirname "$0")/bench_common.sh"
bench_setup build/release "" sheetmill
program="$build/frontend/sheetmill"

printf "%-34s %9s %7s %9s %9s %9s %6s %6s\n" drawing bytes layouts "pdf ms" "dwf ms" "dwfx ms" dwf/pdf dwfx/pdf
for release in r12 r13 r14 r2000 r2004 r2007 r2010; do
  input=$(ls -S "$data/dwg/$release"/*.[dD][wW][gG] 2>/dev/null | head -n 1) || true
  [[ -n "$input" ]] || continue
  # Every layout of the drawing, from the DXF written first (as pdf_speed.sh does).
  "$program" "$input" "$work/out.dxf" >/dev/null || continue
  bench_layout_switches "$work/out.dxf"
  pdf=$(bench_fastest "$input" "$work/out.pdf" "${switches[@]}")
  dwf=$(bench_fastest "$input" "$work/out.dwf" "${switches[@]}")
  dwfx=$(bench_fastest "$input" "$work/out.dwfx" "${switches[@]}")
  printf "%-34s %9d %7d %9s %9s %9s %6.2f %6.2f\n" "$release/$(basename "$input")" "$(stat -c %s "$input")" \
      "${#switches[@]}" "$pdf" "$dwf" "$dwfx" "$(awk -v a="$dwf" -v b="$pdf" 'BEGIN { print a / b }')" \
      "$(awk -v a="$dwfx" -v b="$pdf" 'BEGIN { print a / b }')"
done
