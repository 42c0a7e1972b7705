#!/usr/bin/env bash
# Where a small run's instructions go: the shipped frontend/samples/plate.dwg to DXF and a run
# whose input is missing, counted by valgrind's callgrind, with the parts of the plate run: the
# loader's relocation of every library (the program's, libmillcore.so's and the ones opened
# later), the symbol look-ups it binds them with, the kit's start and stop, the read, the
# search of the TrueType face "txt" (the style's SHX font is found nowhere: the installed
# families are told from fontconfig's caches), the pass before the save (which measures the
# text in the stand-in font) and the save itself.
# Usage: benchmarks/frontend/startup_instructions.sh [SHEETMILL]
#   (default build/release/frontend/sheetmill)
set -euo pipefail
# shellcheck source=bench_common.sh
source "$(dirname "$0")/bench_common.sh"
bench_callgrind_setup "${1:-}"
plate="$root/frontend/samples/plate.dwg"
missing=$( { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$sheetmill" "$work/absent.dwg" \
               "$work/absent.dxf" 2>&1 >/dev/null || true; } | sed -n 's/.*Collected : //p')
printf '%-34s %12s\n' "missing input" "$missing"
printf '%-34s %12s\n' "plate.dwg -> DXF" "$(bench_callgrind_count "$sheetmill" "$plate" "$work/out.dxf")"
# part LABEL FUNCTION-PATTERN: the instructions inside the functions of the pattern.
part() {
  printf '  %-32s %12s\n' "$1" "$(bench_callgrind_count --toggle-collect="$2" "$sheetmill" "$plate" "$work/out.dxf")"
}
part "relocation" '_dl_relocate_object'
part "symbol look-ups" '_dl_lookup_symbol_x'
part "kit start" 'FrontEndKit::FrontEndKit*'
part "kit stop" 'FrontEndKit::~FrontEndKit*'
part "read" 'odDbReadFile*'
part "pass before the save" 'run_presave_pass*'
part "  face \"txt\" searched" 'platform::ttgdi::enumFontFamilies*'
part "save" 'odDbWriteFile*'
