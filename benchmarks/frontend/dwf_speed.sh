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

# The fastest wall time in milliseconds of RUNS runs of the program with the arguments.
fastest() {
  local best=""
  TIMEFORMAT='%3R'
  for ((i = 0; i < runs; i++)); do
    local t
    t=$( { time taskset -c "$core" "$program" "$@" >/dev/null; } 2>&1 )
    best=$(awk -v a="$t" -v b="${best:-$t}" 'BEGIN { print (a < b ? a : b) }')
  done
  awk -v t="$best" 'BEGIN { printf "%.1f", t * 1000 }'
}

printf "%-34s %9s %7s %9s %9s %9s %6s %6s\n" drawing bytes layouts "pdf ms" "dwf ms" "dwfx ms" dwf/pdf dwfx/pdf
for release in r12 r13 r14 r2000 r2004 r2007 r2010; do
  input=$(ls -S "$data/dwg/$release"/*.[dD][wW][gG] 2>/dev/null | head -n 1) || true
  [[ -n "$input" ]] || continue
  # Every layout of the drawing, from the DXF written first (as pdf_speed.sh does).
  "$program" "$input" "$work/out.dxf" >/dev/null || continue
  switches=()
  while IFS= read -r name; do switches+=("/LAYOUT=$name"); done < <(
    awk 'BEGIN { RS = "\r?\n" }
         state == 2 { print; state = 0; next }
         state == 1 { state = ($0 == "  1") ? 2 : 0; next }
         $0 == "AcDbLayout" { state = 1 }' "$work/out.dxf")
  pdf=$(fastest "$input" "$work/out.pdf" "${switches[@]}")
  dwf=$(fastest "$input" "$work/out.dwf" "${switches[@]}")
  dwfx=$(fastest "$input" "$work/out.dwfx" "${switches[@]}")
  printf "%-34s %9d %7d %9s %9s %9s %6.2f %6.2f\n" "$release/$(basename "$input")" "$(stat -c %s "$input")" \
      "${#switches[@]}" "$pdf" "$dwf" "$dwfx" "$(awk -v a="$dwf" -v b="$pdf" 'BEGIN { print a / b }')" \
      "$(awk -v a="$dwfx" -v b="$pdf" 'BEGIN { print a / b }')"
done
