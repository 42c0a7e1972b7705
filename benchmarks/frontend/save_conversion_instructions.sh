#!/usr/bin/env bash
# What a save to the drawing's own release spends converting: DWG to DXF of the same release
# for the shipped plate.dwg, the largest R2000 samples, an R2004 one and a generated
# entity-dense R2000 drawing (25,000 entities), counted by valgrind's callgrind: the whole
# process, the save's conversion (from its start to its end, the take-back after the write
# not included) and, inside it, the conversion to the older release (the tables' and
# dictionaries' own steps: every block's entities among them).
# Usage: benchmarks/frontend/save_conversion_instructions.sh [SHEETMILL]
#   (default build/release/frontend/sheetmill; MC_DATA_DIR names the samples; a sample
#   absent shows as "absent")
set -euo pipefail
# shellcheck source=bench_common.sh
source "$(dirname "$0")/bench_common.sh"
bench_callgrind_setup "${1:-}"
bench_callgrind_dense
printf '%-24s %15s %15s %15s\n' input instructions conversion to_older
for input in "$root/frontend/samples/plate.dwg" "$data/dwg/r2000/sample_AC1015.dwg" \
             "$data/dwg/r2000/example_2000.dwg" "$data/dwg/r2004/material.dwg" "$dense"; do
  name=$(basename "$input")
  if [[ ! -f $input ]]; then
    printf '%-24s %15s\n' "$name" absent
    continue
  fi
  all=$(bench_callgrind_count "$sheetmill" "$input" "$work/out.dxf")
  conversion=$(bench_callgrind_count --toggle-collect='odDbConvertDatabase*' "$sheetmill" "$input" "$work/out.dxf")
  older=$(bench_callgrind_count --toggle-collect='odDbConvertToOlderRelease*' "$sheetmill" "$input" "$work/out.dxf")
  printf '%-24s %15s %15s %15s\n' "$name" "$all" "$conversion" "$older"
done
