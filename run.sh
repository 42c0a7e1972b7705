#!/usr/bin/env bash
# Installs what is missing, builds a release and runs Millcore's converter sheetmill: by default
# on the drawing the project ships (frontend/samples/plate.dwg, an R2000 DWG written by the kit's
# own writer), converted to R12 DXF in the current folder.
# Usage: ./run.sh [INPUT.dwg|INPUT.dxf] [OUTPUT.dxf|OUTPUT.dwg] [SWITCH ...]
#        ./run.sh --glyphwright [FONT.shx|FONT.shp] [OUTPUT.dxf] [Glyphforge.ini]
# The second form runs Glyphwright's "Convert Shx --> Dxf/Dwg" on a shape font instead (without a
# font, the bundled sample font, compiled from its SHP source first).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
bash "$root/scripts/install-deps.sh"
build="${MC_RELEASE_DIR:-$root/build/release}"

if [[ "${1:-}" == "--glyphwright" ]]; then
  shift
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMC_TESTS=ON >/dev/null
  cmake --build "$build" --target gw_driver glyphwright -j"$(nproc)"
  driver="$build/tests/glyphwright/engine/driver/gw_driver"
  input="${1:-$root/tests/glyphwright/engine/fixtures/textfont10.shp}"
  output="${2:-$PWD/$(basename "${input%.*}").dxf}"
  settings=("${@:3}")
  work=""  # temporary folder of a compiled SHP input, removed however the script ends
  trap 'if [[ -n "$work" ]]; then rm -rf -- "$work"; fi' EXIT
  case "${input,,}" in
    *.shp)
      work="$(mktemp -d)"
      shx="$work/$(basename "${input%.*}").shx"
      "$driver" 0 "$input" "$shx" "${settings[@]}"
      input="$shx"
      ;;
  esac
  "$driver" 3 "$input" "$output" "${settings[@]}"
  echo "Written: $output"
  exit 0
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target sheetmill -j"$(nproc)"
input="${1:-$root/frontend/samples/plate.dwg}"
if [[ $# -ge 2 ]]; then
  output="$2"
  switches=("${@:3}")
else
  output="$PWD/$(basename "${input%.*}")-r12.dxf"
  switches=(/12)
fi
# The converter prints a line per step of each file; the last lines say how it went.
log="$(mktemp)"
trap 'rm -f -- "$log"' EXIT
status=0
"$build/frontend/sheetmill" "$input" "$output" "${switches[@]}" >"$log" || status=$?
grep -v 'Progress' "$log" || true
[[ $status -eq 0 ]] && echo "Written: $output"
exit "$status"
