#!/usr/bin/env bash
# Installs what is missing, builds everything with the sanitizers and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
bash "$root/scripts/install-deps.sh"
build="${MC_BUILD_DIR:-$root/build/test}"
jobs=$(nproc)
# -Og: the libraries compile in about three quarters of -O1's time and run the tests about as
# fast; -g1: line tables, so that a sanitizer's report names files and lines. A warning fails the
# build.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CXX_FLAGS_RELEASE=-Og -g1" "-DCMAKE_C_FLAGS_RELEASE=-Og -g1" -DMC_SANITIZE=ON -DMC_TESTS=ON -DMC_WERROR=ON
cmake --build "$build" -j"$jobs"
cd "$build"
status=0
# The last run's results stay beside the new ones: CTest's entries are made by what each test cost.
rm -rf test-results.last
if [ -d test-results ]; then mv test-results test-results.last; fi
# Allocation and free stacks of ten frames: recording thirty (the default) at every allocation was
# about a tenth of the sanitized tests' time; a report's own stack stays whole.
# One entry more than there are cores: the window tests wait on their virtual display and
# program for about half their time, in which another entry runs.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:malloc_context_size=10 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure --no-tests=error -j"$((jobs + 1))" || status=$?
# Each CTest entry runs many GoogleTest tests: count them and name every skipped one.
if ls test-results/*.xml >/dev/null 2>&1; then
  awk '
    /<testcase / { n++; name = $0; sub(/.* name="/, "", name); sub(/".*/, "", name)
                   suite = $0; sub(/.* classname="/, "", suite); sub(/".*/, "", suite) }
    /<testcase .*result="skipped"/ { s++; want = 1; next }
    want && /<skipped / { m = $0; sub(/.*message="/, "", m); sub(/".*/, "", m)
                          gsub(/&#x0A;/, " ", m); gsub(/&apos;/, "\047", m); gsub(/&quot;/, "\"", m)
                          skipped[s] = suite "." name ": " m; want = 0 }
    END { printf "GoogleTest: %d tests run, %d skipped\n", n, s
          for (i = 1; i <= s; i++) print "  skipped " skipped[i] }
  ' test-results/*.xml
fi
exit "$status"
