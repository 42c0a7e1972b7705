#!/usr/bin/env bash
# The instructions of the DWF 6, DWFx and PDF exports of the generated entity-dense R2000
# drawings (dense_N: lines, circles, arcs, polylines, texts and inserts of a circle;
# text_inserts_N: the same with a text in the inserted block and every insert turned) against
# the DXF conversion of the same drawing (callgrind's count of the whole process, the
# stable figure whatever else the machine runs; dwf_scaling.sh gives the wall times and peak
# sizes): per output kind the count, its ratio to the DXF conversion's (the aim: at most 2),
# and the parts of the export: the extents pass that fits the drawing to the page, the texts
# of the drawing pass, and the deflate of the package.
# Usage: benchmarks/frontend/dwf_instructions.sh [SHEETMILL] [ENTITIES...]
#   (default build/release/frontend/sheetmill and 25000; dense_drawing_bench is taken from
#   beside it, MC_DENSE_BENCH names another)
set -euo pipefail
# shellcheck source=bench_common.sh
source "$(dirname "$0")/bench_common.sh"
bench_callgrind_setup "${1:-}"
shift || true
sizes=("${@:-25000}")
command -v callgrind_annotate >/dev/null || { echo "callgrind_annotate is needed" >&2; exit 2; }
dense_bench="${MC_DENSE_BENCH:-$(dirname "$sheetmill")/../benchmarks/filers/dense_drawing_bench}"
[[ -x $dense_bench ]] || { echo "no dense_drawing_bench at $dense_bench (build with -DMC_BENCHMARKS=ON)" >&2; exit 2; }
filter=$(IFS='|'; echo "${sizes[*]}")
MC_DWG_BENCH_OUT="$work" "$dense_bench" --benchmark_filter="BM_(DenseR2000|TextInsertsR2000)ToDxf/($filter)\$" \
  --benchmark_min_time=0.01 >/dev/null 2>&1 || true
# the inclusive count of the first function whose name matches the pattern (0 when none)
part() {
  local n
  n=$(callgrind_annotate --inclusive=yes "$work/out" 2>/dev/null | grep -m1 -E "$1" | awk '{gsub(",", "", $1); print $1}') || true
  echo "${n:-0}"
}
printf '%-20s %-6s %14s %8s %14s %14s %14s\n' drawing output instructions "x DXF" extents_pass texts deflate
for n in "${sizes[@]}"; do
 for drawing in dense text_inserts; do
  input="$work/${drawing}_$n.dwg"
  [[ -f $input ]] || { echo "${drawing}_$n.dwg was not written" >&2; exit 1; }
  dxf=""
  for kind in dxf dwf dwfx pdf; do
    rm -f "$work/out.$kind"
    valgrind --tool=callgrind --callgrind-out-file="$work/out" "$sheetmill" "$input" "$work/out.$kind" \
      >/dev/null 2>"$work/log" || true
    [[ -s $work/out.$kind ]] || { echo "the run wrote nothing: $input to $kind" >&2; cat "$work/log" >&2; exit 1; }
    all=$(sed -n 's/^summary: //p' "$work/out")
    [[ $kind == dxf ]] && dxf=$all
    if [[ $kind == dxf ]]; then
      extents=- texts=- deflate=-
    else
      extents=$(part 'OdGsBaseVectorizeView::viewExtents\(')
      texts=$(part 'OdDbText::subWorldDraw\(')
      deflate=$(part '\?\?\?:deflate ')
    fi
    awk -v name="$drawing $n" -v kind="$kind" -v all="$all" -v dxf="$dxf" -v e="$extents" -v t="$texts" -v d="$deflate" \
      'BEGIN { printf "%-20s %-6s %14.0f %8.2f %14s %14s %14s\n", name, kind, all, all / dxf, e, t, d }'
  done
 done
done
