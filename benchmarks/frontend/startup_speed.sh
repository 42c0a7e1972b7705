#!/usr/bin/env bash
# What a sheetmill process costs from start to exit, library load and kit start included:
#  - a trivial process (the machine's own floor of a fork, an exec and an exit),
#  - a run whose input is missing (nothing but the start and the stop),
#  - the shipped frontend/samples/plate.dwg to DXF and to DWG (a small drawing with one text whose
#    SHX font "txt" is found nowhere: its extents are measured in the stand-in font),
#  - r2000/Text.dwg to DXF (TrueType texts: the host's font configuration is read),
#  - a generated entity-dense R2000 drawing of 25,000 entities to DXF (dense_drawing_bench
#    writes it).
# For each: the instructions of one run (valgrind's callgrind, when installed: the machine
# may be shared, the count is not disturbed by it) and the best and median wall time of RUNS
# runs on one core, with the load average.
# Builds a Release without the sanitizers first (MC_BENCH_DIR, default build/rel).
# Usage: benchmarks/frontend/startup_speed.sh [RUNS]
set -euo pipefail
runs="${1:-15}"
source "$(dirname "$0")/bench_common.sh"
bench_setup build/rel -DMC_BENCHMARKS=ON sheetmill dense_drawing_bench
sheetmill="$build/frontend/sheetmill"
MC_DWG_BENCH_OUT="$work" "$build/benchmarks/filers/dense_drawing_bench" \
  --benchmark_filter='BM_DenseR2000ToDxf/25000$' --benchmark_min_time=0.01 >/dev/null 2>&1

# the instructions of one run, then the wall times
measure() {
  local label=$1 count="-"
  shift
  if command -v valgrind >/dev/null; then
    # the run's own exit status does not matter here (the missing input fails by design)
    count=$({ valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null || true; } |
            sed -n 's/.*Collected : //p')
  fi
  bench_timed "$label" "$(printf '%14s instructions  ' "$count")" "$@"
}

# the machine's own floor: a process that does nothing, timed the same way
bench_timed "trivial process (true)" "$(printf '%14s instructions  ' -)" "$(type -P true)"
measure "missing input" "$sheetmill" "$work/absent.dwg" "$work/absent.dxf"
measure "plate.dwg -> DXF" "$sheetmill" "$root/frontend/samples/plate.dwg" "$work/plate.dxf"
measure "plate.dwg -> DWG" "$sheetmill" "$root/frontend/samples/plate.dwg" "$work/plate_out.dwg"
if [[ -f "$data/dwg/r2000/Text.dwg" ]]; then
  measure "Text.dwg -> DXF" "$sheetmill" "$data/dwg/r2000/Text.dwg" "$work/text.dxf"
fi
measure "dense 25,000 -> DXF" "$sheetmill" "$work/dense_25000.dwg" "$work/dense.dxf"
