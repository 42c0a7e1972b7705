#!/usr/bin/env bash
# Installs what is missing, builds a release and runs Glyphwright's "Convert Shx --> Dxf/Dwg"
# on a shape font: one block per glyph in a DXF drawing.
# Usage: ./run.sh [FONT.shx|FONT.shp] [OUTPUT.dxf] [Glyphforge.ini]
# Without arguments it converts the bundled sample font (compiled from its SHP source first).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
bash "$root/scripts/install-deps.sh"
build="${MC_RELEASE_DIR:-$root/build/release}"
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
