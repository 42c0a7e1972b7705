#!/usr/bin/env bash
# Peak memory of whole sheetmill processes converting the generated entity-dense R2000 drawings
# (25,000, 100,000 and 250,000 entities; dense_drawing_bench writes them) to R2000 DXF, and the
# 250,000-entity drawing saved as 2004, 2007 and 2010 (by sheetmill) to DXF of its own release:
# the process's peak resident size (GNU time's %M) and its ratio to the DWG size, and, when
# valgrind is installed, the heap's peak (massif, heap blocks and their overhead) of the same
# run, then the same four drawings only loaded (their peak bounds the conversions'), then saved
# as DWG of their own release. A run whose input is missing gives the floor of a process that
# reads nothing. The later releases compress their sections, so the same drawing is a smaller
# file there.
# Builds a Release without the sanitizers first (MC_BENCH_DIR, default build/rel).
# Usage: benchmarks/frontend/memory_peak.sh [--no-massif]
set -euo pipefail
massif=1
[[ ${1:-} == --no-massif ]] && massif=0
source "$(dirname "$0")/bench_common.sh"
bench_setup build/rel -DMC_BENCHMARKS=ON sheetmill dense_drawing_bench
sheetmill="$build/frontend/sheetmill"
bench_need_timer
bench_dense_drawings 25000 100000 250000

printf "%-22s %12s %12s %8s %12s %8s\n" drawing "DWG bytes" "peak RSS KB" "x DWG" "heap peak KB" "x DWG"
printf "%-22s %12s %12s\n" "missing input" - "$(peak_kb "$sheetmill" "$work/absent.dwg" "$work/absent.dxf")"
# measure NAME INPUT [OUTPUT [SWITCH]]: one row (the output is DXF unless given).
measure() {
  local name=$1 input=$2 output=${3:-$work/out.dxf} switch=${4:-} bytes rss heap=-
  bytes=$(stat -c %s "$input")
  # shellcheck disable=SC2086  # no switch is no word
  rss=$(peak_kb "$sheetmill" "$input" "$output" $switch)
  # shellcheck disable=SC2086
  if (( massif )) && command -v valgrind >/dev/null; then heap=$(( $(heap_bytes "$sheetmill" "$input" "$output" $switch) / 1024 )); fi
  awk -v name="$name" -v b="$bytes" -v r="$rss" -v h="$heap" 'BEGIN {
    hx = (h == "-") ? "-" : sprintf("%.1f", h * 1024 / b)
    printf "%-22s %12d %12d %8.1f %12s %8s\n", name, b, r, r * 1024 / b, h, hx }'
}
for n in 25000 100000 250000; do measure "dense $n -> DXF" "$work/dense_$n.dwg"; done
for release in 2004 2007 2010; do
  "$sheetmill" "$work/dense_250000.dwg" "$work/dense_$release.dwg" "/$release" >/dev/null
  measure "dense 250000 $release" "$work/dense_$release.dwg"
done
# The same drawings only loaded (the /INFO report writes a few lines): the load's own peak,
# which bounds the conversion's from below.
measure "dense 250000 load only" "$work/dense_250000.dwg" "$work/info.txt" /INFO
for release in 2004 2007 2010; do measure "dense $release load only" "$work/dense_$release.dwg" "$work/info.txt" /INFO; done
# The same drawings saved as DWG of their own release: the writer's part.
measure "dense 250000 -> DWG" "$work/dense_250000.dwg" "$work/out.dwg"
for release in 2004 2007 2010; do measure "dense $release -> DWG" "$work/dense_$release.dwg" "$work/out.dwg"; done
