#!/usr/bin/env bash
# Whole-process times of the converters, process start and library load included:
#  - sheetmill converting the shipped frontend/samples/plate.dwg to DXF, and a run whose input
#    is missing (best and median of RUNS runs, on one core);
#  - 64 mixed conversions (DWG and DXF samples of every release to DXF and DWG) into one output
#    folder, with 8 processes at a time against 1: the speed-up and the number of failures, and
#    the same speed-up for a trivial process of fixed work (the machine's own limit);
#  - Glyphwright's conversion of kst32b.shx into an R2000 DXF of glyph blocks (gw_driver mode 3,
#    verDXF=7), on one core.
# Every figure is printed with the load average at the time: the machine may be shared.
# Builds a Release without the sanitizers first (MC_BENCH_DIR, default build/rel; the tests are
# configured so that gw_driver exists, and only the programs measured are built).
# Usage: benchmarks/frontend/process_speed.sh [RUNS]
set -euo pipefail
runs="${1:-20}"
source "$(dirname "$0")/bench_common.sh"
bench_setup build/rel -DMC_TESTS=ON sheetmill gw_driver
sheetmill="$build/frontend/sheetmill"
driver="$build/tests/glyphwright/engine/driver/gw_driver"
load() { bench_load; }
timed() { bench_timed "$1" "" "${@:2}"; }

timed "plate.dwg -> DXF" "$sheetmill" "$root/frontend/samples/plate.dwg" "$work/plate.dxf"
timed "missing input" "$sheetmill" "$work/absent.dwg" "$work/absent.dxf"
printf '[Glyphwright]\nverDXF=7\n' >"$work/gw.ini"
if [[ -f "$data/shx/kst32b.shx" ]]; then
  timed "kst32b.shx -> R2000 DXF" "$driver" 3 "$data/shx/kst32b.shx" "$work/kst32b.dxf" "$work/gw.ini"
fi

# 64 mixed conversions: the first 32 of a sorted list of DWG and DXF samples of 50 KB to 3 MB,
# each to DXF and to DWG. The DWG files newer than 2010 (dwg/newer) are left out: the converter
# refuses them by design, and they would count as failures.
find "$data/dwg" "$data/dxf/ascii" "$data/dxf/binary" -path "$data/dwg/newer" -prune -o -type f \
    \( -iname '*.dwg' -o -iname '*.dxf' \) -size +50k -size -3000k -print | sort | head -n 32 >"$work/inputs"
mkdir -p "$work/out"
: >"$work/jobs"
n=0
while read -r input; do
  n=$((n + 1))
  printf '%s\t%s\n' "$input" "$work/out/$n.dxf" >>"$work/jobs"
  printf '%s\t%s\n' "$input" "$work/out/$n.dwg" >>"$work/jobs"
done <"$work/inputs"
cat >"$work/one.sh" <<ONE
#!/bin/sh
"$sheetmill" "\$1" "\$2" >/dev/null 2>&1 || echo "failed: \$1 -> \$2"
ONE
cat >"$work/trivial.sh" <<'ONE'
#!/bin/sh
i=0; while [ $i -lt 200000 ]; do i=$((i + 1)); done
ONE
chmod +x "$work/one.sh" "$work/trivial.sh"
wall() {  # milliseconds of the 64 jobs with $1 processes at a time; failures into $work/failed
  local t0 t1
  rm -f "$work"/out/*
  t0=$(date +%s%N)
  tr '\t' '\n' <"$work/jobs" | xargs -d '\n' -n 2 -P "$1" "$2" >"$work/failed"
  t1=$(date +%s%N)
  echo $(( (t1 - t0) / 1000000 ))
}
for kind in conversions trivial; do
  program="$work/one.sh"
  [[ $kind == trivial ]] && program="$work/trivial.sh"
  best1=0 best8=0 failed=0
  for ((r = 0; r < 3; r++)); do
    one=$(wall 1 "$program"); failed=$((failed + $(wc -l <"$work/failed")))
    eight=$(wall 8 "$program"); failed=$((failed + $(wc -l <"$work/failed")))
    (( best1 == 0 || one < best1 )) && best1=$one
    (( best8 == 0 || eight < best8 )) && best8=$eight
  done
  awk -v k="$kind" -v a="$best1" -v b="$best8" -v f="$failed" -v load="$(load)" \
    'BEGIN { printf "64 %-11s 1 process %7d ms, 8 processes %7d ms: %.2f times, %d failed of 6 rounds  (load %s)\n", k, a, b, a / b, f, load }'
done
