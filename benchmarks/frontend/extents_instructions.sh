#!/usr/bin/env bash
# The instructions of the conversions whose save measures the drawing extents anew (a file that
# leaves them unset: the generated entity-dense R2000 drawing, other programs' DXF and DWG), with
# the extents pass (the model space's measure before the save) and the run's measuring of text
# strings (odGiTextExtents: for the extents pass, the layout of multiline texts and the rest)
# apart, and of sample_AC1015 to DXF with the load of its leaders (whose multiline texts are laid
# out while loading) apart: callgrind's count of the whole process, the stable figure whatever
# else the machine runs.
# Usage: benchmarks/frontend/extents_instructions.sh [SHEETMILL] [ENTITIES]
#   (default build/release/frontend/sheetmill and 25000; dense_drawing_bench is taken from
#   beside it, MC_DENSE_BENCH names another)
set -euo pipefail
# shellcheck source=bench_common.sh
source "$(dirname "$0")/bench_common.sh"
bench_callgrind_setup "${1:-}"
entities="${2:-25000}"
command -v callgrind_annotate >/dev/null || { echo "callgrind_annotate is needed" >&2; exit 2; }
dense_bench="${MC_DENSE_BENCH:-$(dirname "$sheetmill")/../benchmarks/filers/dense_drawing_bench}"
[[ -x $dense_bench ]] || { echo "no dense_drawing_bench at $dense_bench (build with -DMC_BENCHMARKS=ON)" >&2; exit 2; }
MC_DWG_BENCH_OUT="$work" "$dense_bench" --benchmark_filter="BM_DenseR2000ToDxf/$entities\$" \
  --benchmark_min_time=0.01 >/dev/null 2>&1 || true
[[ -f $work/dense_$entities.dwg ]] || { echo "dense_$entities.dwg was not written" >&2; exit 1; }
# the inclusive count of the first function whose name matches the pattern (0 when none)
part() {
  local n
  n=$(callgrind_annotate --inclusive=yes "$work/out" 2>/dev/null | grep -m1 -E "$1" | awk '{gsub(",", "", $1); print $1}') || true
  echo "${n:-0}"
}
printf '%-52s %-5s %14s %14s %14s\n' input output instructions extents_pass text_measure
measure() {
  local input=$1 kind=$2 label=$3
  rm -f "$work/out.$kind"
  valgrind --tool=callgrind --callgrind-out-file="$work/out" "$sheetmill" "$input" "$work/out.$kind" \
    >/dev/null 2>"$work/log" || true
  [[ -s $work/out.$kind ]] || { echo "the run wrote nothing: $input to $kind" >&2; cat "$work/log" >&2; exit 1; }
  local all extents texts
  all=$(sed -n 's/^summary: //p' "$work/out")
  extents=$(part 'OdDbBlockTableRecord::getGeomExtents\(')
  texts=$(part 'odGiTextExtents\(')
  printf '%-52s %-5s %14s %14s %14s\n' "$label" "$kind" "$all" "$extents" "$texts"
}
measure "$work/dense_$entities.dwg" dxf "dense_$entities.dwg"
for f in dxf/ascii/r2000/mtext_columns_R2000.dxf dxf/ascii/r2004/text_alignments.dxf \
         other-writer/r2000-mtext_columns_R2000-as-r2000.dwg other-writer/r2004-text_alignments-as-r2000.dwg; do
  [[ -f $data/$f ]] || { echo "sample $f absent" >&2; exit 1; }
  measure "$data/$f" dwg "$f"
done
# sample_AC1015 to DXF: its extents are set (no extents pass); the leaders' load lays out their
# multiline texts, which loads the style's fonts.
f=dwg/r2000/sample_AC1015.dwg
rm -f "$work/out.dxf"
valgrind --tool=callgrind --callgrind-out-file="$work/out" "$sheetmill" "$data/$f" "$work/out.dxf" >/dev/null 2>&1 || true
[[ -s $work/out.dxf ]] || { echo "the run wrote nothing: $f to dxf" >&2; exit 1; }
printf '%-52s %-5s %14s %14s %14s\n' "$f" dxf "$(sed -n 's/^summary: //p' "$work/out")" \
  "leaders $(part 'OdDbLeaderImpl::completeLoad\(')" "layout $(part 'laidOut\(')"
