#!/usr/bin/env bash
# The instructions of DWG to DXF conversions of real samples (a dense R2000 drawing with
# binary xrecord data, the largest R2000, R14 and 2004 samples), of the shipped plate.dwg and
# of a generated entity-dense R2000 drawing (25,000 entities),
# counted by valgrind's callgrind: the whole process, and the DXF write alone (from the
# writer's start to its end). Counts are the stable figure whatever else the machine runs.
# Usage: benchmarks/frontend/dxf_write_instructions.sh [SHEETMILL]
#   (default build/release/frontend/sheetmill; MC_DATA_DIR names the samples; a sample
#   absent shows as "absent")
set -euo pipefail
# shellcheck source=bench_common.sh
source "$(dirname "$0")/bench_common.sh"
bench_callgrind_setup "${1:-}"
bench_callgrind_dense
printf '%-28s %12s %15s %15s\n' input bytes_out instructions dxf_write
for input in "$root/frontend/samples/plate.dwg" "$data/dwg/r2000/sample_AC1015.dwg" \
             "$data/dwg/r2000/example_2000.dwg" "$data/dwg/r14/sample_AC1014.dwg" \
             "$data/dwg/r2004/material.dwg" "$dense"; do
  name=$(basename "$input")
  if [[ ! -f $input ]]; then
    printf '%-28s %12s\n' "$name" absent
    continue
  fi
  all=$(bench_callgrind_count "$sheetmill" "$input" "$work/out.dxf")
  size=$(stat -c %s "$work/out.dxf")
  write=$(bench_callgrind_count --toggle-collect='OdDbDxfWriter::execute*' "$sheetmill" "$input" "$work/out.dxf")
  printf '%-28s %12s %15s %15s\n' "$name" "$size" "$all" "$write"
done
