#!/usr/bin/env bash
# Writes tests/costs/NAME.txt, the measured cost of each test of each test executable, from
# the GoogleTest results of a run of the whole suite (build/test/test-results/NAME.N.xml by
# default; run it after ./test.sh on a quiet machine). CTest's entries are made by these costs
# (cmake/TestGroups.cmake); a test not in the table counts as 20 ms until a run in the build
# measures it. Lines: "milliseconds Suite.Test"; tests under 30 ms are left out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
results="${1:-$root/build/test/test-results}"
mkdir -p "$root/tests/costs"
for name in $(ls "$results" | sed -n 's/^\(.*\)\.[^.]*\.xml$/\1/p' | sort -u); do
  out="$root/tests/costs/$name.txt"
  {
    echo "# Measured milliseconds per test of $name (scripts/test-costs.sh); tests under 30 ms are left out."
    # A test is in one entry of a run; the folder may still hold an entry's results from an
    # earlier run of another grouping: the newest file's time of each test counts, once.
    # shellcheck disable=SC2012
    awk '
      /<testcase / && /status="run"/ {
        name = $0; sub(/.* name="/, "", name); sub(/".*/, "", name)
        suite = $0; sub(/.* classname="/, "", suite); sub(/".*/, "", suite)
        time = $0; sub(/.* time="/, "", time); sub(/".*/, "", time)
        ms[suite "." name] = int(time * 1000 + 0.5)
      }
      END { for (test in ms) if (ms[test] >= 30) print ms[test], test }' $(ls -tr "$results/$name".*.xml) | sort -k2
  } > "$out"
done
