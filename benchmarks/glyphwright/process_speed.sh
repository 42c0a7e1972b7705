#!/usr/bin/env bash
# Whole-process cost of Glyphwright's driver, process start and the safe write included:
#  - kst32b.shx (6,721 glyphs) to a DXF of glyph blocks (mode 3) as R2000 and R12, and to an
#    R2000 DWG;
#  - the compile (mode 0) of every SHP source of the sample data.
# Each line gives, over RUNS runs pinned to one core, each into a new output file, the best
# and median processor time (perf's task clock, else user + system), the median split into
# user and system, the best wall time (the safe write's flush to disk included), the peak
# resident size and the page faults; then one run's instruction count when valgrind is
# installed. Processor time and instructions stay meaningful on a loaded machine; wall time
# does not. Every figure is printed with the load average.
# Builds a Release without the sanitizers first (MC_BENCH_DIR, default build/rel; the tests are
# configured so that gw_driver exists, and only gw_driver is built).
# Usage: benchmarks/glyphwright/process_speed.sh [RUNS]
set -euo pipefail
runs="${1:-15}"
source "$(dirname "$0")/../frontend/bench_common.sh"
bench_setup build/rel -DMC_TESTS=ON gw_driver
# MC_GW_DRIVER measures another gw_driver (an older build's, for a before-and-after figure).
driver="${MC_GW_DRIVER:-$build/tests/glyphwright/engine/driver/gw_driver}"
load() { cut -d' ' -f1-3 /proc/loadavg; }
have_valgrind=0
command -v valgrind >/dev/null && have_valgrind=1

# Processor time of a run: perf's task clock (in microseconds) when perf can count it, else
# GNU time's user + system (in 10 ms steps).
have_perf=0
perf stat -x, -e task-clock true >/dev/null 2>&1 && have_perf=1

# measure LABEL OUTPUT COMMAND...: RUNS runs, each into a new OUTPUT (removed before it); a run
# that fails stops the script (no figure of a failure)
measure() {
  local label=$1 output=$2; shift 2
  : >"$work/runs"
  for ((i = 0; i < runs; i++)); do
    local t0 t1 cpu
    rm -f -- "$output"
    t0=$(date +%s%N)
    # GNU time's own output: user and system seconds, peak KB, page faults
    if ! /usr/bin/time -f '%U %S %M %R' -o "$work/time" taskset -c "$core" "$@" >/dev/null 2>"$work/err"; then
      echo "$label: the run failed:" >&2
      cat "$work/err" >&2
      exit 1
    fi
    t1=$(date +%s%N)
    cpu=$(awk '{ print ($1 + $2) * 1000 }' "$work/time")
    if ((have_perf)); then
      rm -f -- "$output"
      perf stat -x, -e task-clock -o "$work/perf" taskset -c "$core" "$@" >/dev/null 2>&1
      cpu=$(awk -F, '$3 ~ /task-clock/ { print $1 }' "$work/perf")
    fi
    echo "$(( (t1 - t0) / 1000 )) $(tail -n 1 "$work/time") $cpu" >>"$work/runs"
  done
  # columns: wall us, user s, system s, peak KB, faults, processor ms
  pick() { awk -v k="$1" '{ print $k }' "$work/runs" | sort -g | awk -v at="$2" '{ v[NR] = $1 } END { print v[at == "best" ? 1 : int(NR / 2) + 1] }'; }
  awk -v name="$label" -v cb="$(pick 6 best)" -v cm="$(pick 6 median)" -v u="$(pick 2 median)" -v s="$(pick 3 median)" \
      -v w="$(pick 1 best)" -v rss="$(pick 4 median)" -v f="$(pick 5 median)" -v load="$(load)" 'BEGIN {
    printf "%-34s cpu best %5.1f ms median %5.1f (user %3.0f sys %3.0f)  wall best %4.0f ms  peak %5.1f MB  %5d faults  (load %s)\n",
           name, cb, cm, u * 1000, s * 1000, w / 1000, rss / 1024, f, load }'
  if ((have_valgrind)); then
    rm -f -- "$output"
    valgrind --tool=callgrind --callgrind-out-file="$work/cg" "$@" >/dev/null 2>"$work/vg" || true
    awk -v name="$label" '/Collected :/ { printf "%-34s %.1f M instructions\n", name, $NF / 1e6 }' "$work/vg"
  fi
}

font="$data/shx/kst32b.shx"
if [[ -f "$font" ]]; then
  printf '[Glyphwright]\nverDXF=7\n' >"$work/r2000.ini"
  printf '[Glyphwright]\nverDXF=4\n' >"$work/r12.ini"
  measure "kst32b.shx -> R2000 DXF" "$work/kst32b.dxf" "$driver" 3 "$font" "$work/kst32b.dxf" "$work/r2000.ini"
  measure "kst32b.shx -> R12 DXF" "$work/kst32b-r12.dxf" "$driver" 3 "$font" "$work/kst32b-r12.dxf" "$work/r12.ini"
  measure "kst32b.shx -> R2000 DWG" "$work/kst32b.dwg" "$driver" 3 "$font" "$work/kst32b.dwg" "$work/r2000.ini"
else
  echo "$font absent: the conversion is not measured" >&2
fi
for source in "$data"/shp/*.[sS][hH][pP]; do
  [[ -f "$source" ]] || continue
  name=$(basename "$source")
  measure "$name -> SHX (mode 0)" "$work/${name%.*}.shx" "$driver" 0 "$source" "$work/${name%.*}.shx"
done
