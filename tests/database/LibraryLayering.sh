#!/usr/bin/env bash
# Checks that a library needs nothing of a library above it: no symbol that the lower library
# uses without defining it is defined by the upper one. Arguments: nm, lower, upper.
set -euo pipefail
nm_tool="$1" lower="$2" upper="$3"
if ! command -v "$nm_tool" >/dev/null 2>&1; then
  echo "SKIPPED: no nm to list the symbols of the libraries"
  exit 77
fi
for lib in "$lower" "$upper"; do
  if [ ! -f "$lib" ]; then
    echo "SKIPPED: $lib is not built"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$nm_tool" --defined-only -g "$lower" 2>/dev/null > "$work/lower-defined.txt"
"$nm_tool" --undefined-only "$lower" 2>/dev/null > "$work/lower-undefined.txt"
"$nm_tool" --defined-only -g "$upper" 2>/dev/null > "$work/upper-defined.txt"
names() { awk 'NF >= 2 { print $NF }' "$1" | sort -u; }
names "$work/lower-defined.txt" > "$work/a"
names "$work/lower-undefined.txt" > "$work/b"
names "$work/upper-defined.txt" > "$work/c"
comm -23 "$work/b" "$work/a" > "$work/needed"
comm -12 "$work/needed" "$work/c" > "$work/crossing"
if [ -s "$work/crossing" ]; then
  echo "$(basename "$lower") uses symbols defined only in $(basename "$upper"):"
  head -n 20 "$work/crossing"
  exit 1
fi
echo "$(basename "$lower") needs nothing of $(basename "$upper")"
