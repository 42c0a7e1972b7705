#!/usr/bin/env bash
# The instructions of conversions of drawings of 3D solids (callgrind's count of the whole
# process, and the part spent in the ACIS data: the SAB/SAT read of the DWG or DXF blocks, the
# modeler's reading of the data, its writing in another version or form, the SAB written as SAT
# straight over its bytes without the model, and the SAT text's DXF groups). The stable figure
# whatever else the machine runs.
# Usage: benchmarks/frontend/solids_instructions.sh [SHEETMILL]
#   (default build/release/frontend/sheetmill; MC_DATA_DIR names the samples; a sample
#   absent shows as "absent")
set -euo pipefail
# shellcheck source=bench_common.sh
source "$(dirname "$0")/bench_common.sh"
bench_callgrind_setup "${1:-}"
command -v callgrind_annotate >/dev/null || { echo "callgrind_annotate is needed" >&2; exit 2; }
# the inclusive count of the first function whose name matches the pattern (0 when none)
part() {
  local n
  n=$(callgrind_annotate --inclusive=yes "$work/out" 2>/dev/null | grep -m1 -E "$1" | awk '{gsub(",", "", $1); print $1}') || true
  echo "${n:-0}"
}
printf '%-34s %-10s %14s %12s %12s %12s %12s %12s\n' input to instructions block_read modeler_read acis_write sab_to_sat dxf_groups
for run in "dwg/r2007/ATMOS-DC22S.dwg dxf" "dwg/r2007/ATMOS-DC22S.dwg dwg /2007" "dxf/ascii/r2010/3dsolids.dxf dxf"; do
  read -r input ext switch <<<"$run"
  if [[ ! -f $data/$input ]]; then
    printf '%-34s %-10s %14s\n' "$input" "$ext" absent
    continue
  fi
  rm -f "$work/out.$ext"
  # shellcheck disable=SC2086  # the switch is one word or none
  valgrind --tool=callgrind --callgrind-out-file="$work/out" "$sheetmill" "$data/$input" "$work/out.$ext" ${switch:-} \
    >/dev/null 2>"$work/log" || true
  [[ -s $work/out.$ext ]] || { echo "the run wrote nothing: $input" >&2; cat "$work/log" >&2; exit 1; }
  printf '%-34s %-10s %14s %12s %12s %12s %12s %12s\n' "$input" "$ext${switch:+ $switch}" "$(sed -n 's/^summary: //p' "$work/out")" \
    "$(part 'odDbReadAcisBlock|odDbReadDxfSatText')" "$(part 'ACIS::File::read\(')" \
    "$(part 'ACIS::File::writeConverted')" "$(part 'ACIS::sabToSat\(')" "$(part 'odDbWriteDxfSatText')"
done
