#!/usr/bin/env bash
# Whole-process time of the sheetmill command converting sample drawings to DXF, process start
# and library load included, on one core: the R2000 sample_AC1015.dwg and the largest 2004, 2007
# and 2010 samples of ../shared/data (MC_DATA_DIR names another place). Builds a Release without
# the sanitizers first (MC_BENCH_DIR, default build/rel). Prints per drawing the size, the
# fastest and the median wall time of RUNS runs (default 20), the processor time of the fastest
# (user and system) and the rate of the fastest.
# Usage: benchmarks/frontend/sheetmill_speed.sh [RUNS]
set -euo pipefail
runs="${1:-20}"
source "$(dirname "$0")/bench_common.sh"
bench_setup build/rel -DMC_TESTS=OFF sheetmill
program="$build/frontend/sheetmill"

largest() {  # the largest file of a folder
  ls -S "$1"/*.dwg | head -n 1
}

printf "%-28s %9s %9s %9s %9s %9s\n" drawing bytes "best ms" "median ms" "cpu ms" "MB/s"
TIMEFORMAT='%3R %3U %3S'
for input in "$data/dwg/r2000/sample_AC1015.dwg" "$(largest "$data/dwg/r2004")" \
             "$(largest "$data/dwg/r2007")" "$(largest "$data/dwg/r2010")"; do
  : >"$work/times"
  for ((i = 0; i < runs; i++)); do
    { time taskset -c "$core" "$program" "$input" "$work/out.dxf" >/dev/null; } 2>>"$work/times"
  done
  # Wall time (best and median) and processor time (user and system, of the fastest run).
  sort -n "$work/times" | awk -v name="$(basename "$(dirname "$input")")/$(basename "$input")" \
      -v bytes="$(stat -c %s "$input")" -v runs="$runs" '
    { wall[NR] = $1 * 1000; cpu[NR] = ($2 + $3) * 1000 }
    END { printf "%-28s %9d %9.1f %9.1f %9.1f %9.1f\n", name, bytes, wall[1], wall[int(runs / 2) + 1], cpu[1],
                 bytes / wall[1] / 1000 }'
done
