#!/usr/bin/env bash
# Peak memory of one multiline text of many short paragraphs ("ab\P" repeated: 10,000 and
# 100,000 paragraphs) converted from a generated R2000 DXF to R2000 DXF: the process's peak
# resident size (GNU time's %M), its growth per paragraph over a text of two paragraphs, and,
# when valgrind is installed, the heap's peak (massif, heap blocks and their overhead). Then one
# MTEXT of 200,000 and 1,900,000 letters in one line converted to PDF: its peak and its growth
# per letter (the page's content, a form moved to its place for each letter after the first of its
# glyph, is held deflated).
# Builds a Release without the sanitizers first (MC_BENCH_DIR, default build/rel).
# Usage: benchmarks/frontend/mtext_memory.sh [--no-massif]
set -euo pipefail
massif=1
[[ ${1:-} == --no-massif ]] && massif=0
source "$(dirname "$0")/bench_common.sh"
bench_setup build/rel "" sheetmill
sheetmill="$build/frontend/sheetmill"
bench_need_timer

# write_text N FILE: a DXF whose one MTEXT holds N paragraphs of two letters, in groups of 250
# characters as DXF writes long texts
write_text() {
  awk -v n="$1" 'BEGIN {
    printf "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
    printf "0\nMTEXT\n8\n0\n10\n0\n20\n0\n30\n0\n40\n2.5\n41\n100\n71\n1\n"
    s = ""; for (i = 0; i < n; i++) s = s "ab\\P"
    for (i = 1; i + 250 <= length(s); i += 250) printf "3\n%s\n", substr(s, i, 250)
    printf "1\n%s\n0\nENDSEC\n0\nEOF\n", substr(s, i) }' > "$2"
}

write_text 2 "$work/small.dxf"
floor=$(peak_kb "$sheetmill" "$work/small.dxf" "$work/out.dxf")
printf "%-24s %10s %12s %14s %12s\n" text "DXF bytes" "peak RSS KB" "B a paragraph" "heap peak KB"
printf "%-24s %10d %12d %14s %12s\n" "2 paragraphs" "$(stat -c %s "$work/small.dxf")" "$floor" - -
for n in 10000 100000; do
  input="$work/text_$n.dxf"
  write_text "$n" "$input"
  rss=$(peak_kb "$sheetmill" "$input" "$work/out.dxf")
  heap=-
  if (( massif )) && command -v valgrind >/dev/null; then heap=$(( $(heap_bytes "$sheetmill" "$input" "$work/out.dxf") / 1024 )); fi
  printf "%-24s %10d %12d %14d %12s\n" "$n paragraphs" "$(stat -c %s "$input")" "$rss" \
    $(( (rss - floor) * 1024 / n )) "$heap"
done

# write_letters N FILE: a DXF whose one MTEXT holds N letters without a break
write_letters() {
  awk -v n="$1" 'BEGIN {
    printf "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
    printf "0\nMTEXT\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1\n41\n100\n"
    for (left = n; left > 250; left -= 250) { s = ""; for (i = 0; i < 25; i++) s = s "abcdefghij"; printf "3\n%s\n", s }
    s = ""; for (i = 0; i < left; i++) s = s substr("abcdefghij", i % 10 + 1, 1)
    printf "1\n%s\n0\nENDSEC\n0\nEOF\n", s }' > "$2"
}

write_letters 20 "$work/letters.dxf"
floor=$(peak_kb "$sheetmill" "$work/letters.dxf" "$work/out.pdf")
printf "\n%-24s %10s %12s %14s\n" "text to PDF" "DXF bytes" "peak RSS KB" "B a letter"
printf "%-24s %10d %12d %14s\n" "20 letters" "$(stat -c %s "$work/letters.dxf")" "$floor" -
for n in 200000 1900000; do
  input="$work/letters_$n.dxf"
  write_letters "$n" "$input"
  rss=$(peak_kb "$sheetmill" "$input" "$work/out.pdf")
  printf "%-24s %10d %12d %14d\n" "$n letters" "$(stat -c %s "$input")" "$rss" $(( (rss - floor) * 1024 / n ))
done
