#!/usr/bin/env bash
# The instructions of one read of each read case of dxf_reader_bench (the text and binary
# samples, the generated drawing of 50,000 lines and 10,000 xrecords as text and binary DXF,
# and the 20,000 block references as R2000 and R12 text DXF), counted by valgrind's callgrind
# over the database's read alone: the stable figure beside the benchmark's own bytes per
# second, whatever else the machine runs.
# Usage: benchmarks/filers/dxf_read_instructions.sh [DXF_READER_BENCH]
#   (default build/release/benchmarks/filers/dxf_reader_bench; MC_DATA_DIR names the samples,
#   else the benchmark's own default; a sample absent shows as "absent")
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bench="${1:-$root/build/release/benchmarks/filers/dxf_reader_bench}"
[[ -x $bench ]] || { echo "no benchmark at $bench" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
printf '%-36s %15s\n' case instructions
for name in readDxf/text_r2000 readDxf/binary_2007 readGeneratedDxf/text_r2000 readGeneratedDxf/binary_r2000 \
            readBlockReferencesDxf/text_r2000 readBlockReferencesDxf/text_r12; do
  # One iteration; only the read itself is counted (the drawing's making and the saves are not).
  valgrind --tool=callgrind --callgrind-out-file="$work/out" --toggle-collect='OdDbDatabase::readStream*' \
    "$bench" --benchmark_filter="^$name\$" --benchmark_min_time=0 >/dev/null 2>"$work/log" || {
    echo "$name: the run failed" >&2
    cat "$work/log" >&2
    exit 1
  }
  count=$(sed -n 's/^summary: //p' "$work/out")
  [[ $count == 0 ]] && count=absent
  printf '%-36s %15s\n' "$name" "$count"
done
