#!/usr/bin/env bash
# What a build's steps cost, from its .ninja_log (the last run of each output): the job-seconds
# of library compiles, test compiles, precompiled headers, archives and links, then the
# costliest steps. Build with CCACHE_DISABLE=1 (or an empty CCACHE_DIR) for the figures of a
# cold build; on a shared machine compare two builds only when they ran at about the same time.
# Usage: scripts/build-times.sh [BUILD_DIR] [TOP]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build/test}"
top="${2:-15}"
log="$build/.ninja_log"
[ -f "$log" ] || { echo "build-times: no $log" >&2; exit 2; }
steps=$(mktemp)
trap 'rm -f "$steps"' EXIT
# Lines "start end mtime output hash" in milliseconds; a later line for an output replaces an earlier one.
awk 'NR > 1 && !/^#/ { t[$4] = ($2 - $1) / 1000 } END { for (o in t) print t[o], o }' "$log" | sort -rn > "$steps"
awk '{
  if ($2 ~ /\.gch$/) c = "precompiled headers"
  else if ($2 ~ /^tests\// && $2 ~ /\.o$/) c = "test compiles"
  else if ($2 ~ /\.o$/) c = "library compiles"
  else if ($2 ~ /\.a$/) c = "archives"
  else c = "links and other steps"
  sum[c] += $1; n[c]++; all += $1
} END {
  for (c in sum) printf "%-22s %5d steps %9.1f job-s\n", c, n[c], sum[c]
  printf "%-22s %5d steps %9.1f job-s\n", "all", NR, all
}' "$steps" | sort -k1,1 -s
echo "costliest steps:"
head -n "$top" "$steps" | awk '{ printf "  %8.1f s  %s\n", $1, $2 }'
