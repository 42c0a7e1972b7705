#!/usr/bin/env bash
# A longer run of the random byte changes in DWG files of every release the kit writes:
# ROUNDS changes per release (100,000 by default), in the sanitized test build of test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${MC_BUILD_DIR:-$root/build/test}"
rounds="${1:-100000}"
program="$build/tests/filers/dwg/filers_dwg_tests"
if [ ! -x "$program" ]; then
  echo "dwg-flips: $program is not built (run test.sh first)" >&2
  exit 2
fi
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 MC_FLIP_ROUNDS="$rounds" \
  "$program" --gtest_filter='Releases/DwgByteFlipTest.*'
