# Sourced by the whole-process benchmarks of this folder.
# bench_setup BUILD-DIR CMAKE-OPTIONS TARGET...: sets root (the tree), data (the sample data,
# MC_DATA_DIR names another place), build (MC_BENCH_DIR, default BUILD-DIR below the tree),
# work (a scratch folder removed at exit) and core (the core the runs are pinned to: MC_BENCH_CORE,
# default the last one); stops when the sample data is absent; builds the targets in a Release
# without the sanitizers.
bench_setup() {
  local default_build=$1 options=$2
  shift 2
  root=$(cd "$(dirname "$0")/../.." && pwd)
  data="${MC_DATA_DIR:-$root/../shared/data}"
  build="${MC_BENCH_DIR:-$root/$default_build}"
  if [[ ! -d "$data/dwg" ]]; then
    echo "sample data folder $data absent: nothing to measure" >&2
    exit 1
  fi
  # shellcheck disable=SC2086  # the options are separate words
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMC_SANITIZE=OFF $options >/dev/null
  cmake --build "$build" --target "$@" >/dev/null
  work="$(mktemp -d)"
  trap 'rm -rf -- "$work"' EXIT
  core="${MC_BENCH_CORE:-$(( $(nproc) - 1 ))}"
}

# bench_callgrind_setup [SHEETMILL]: for the instruction counts of a sheetmill already built
# (default build/release/frontend/sheetmill): sets root, sheetmill, data (MC_DATA_DIR names
# another place) and work (a scratch folder removed at exit), fixes the clock the outputs
# stamp, and stops unless the program and valgrind are there.
bench_callgrind_setup() {
  root=$(cd "$(dirname "$0")/../.." && pwd)
  sheetmill="${1:-$root/build/release/frontend/sheetmill}"
  data="${MC_DATA_DIR:-$root/../shared/data}"
  [[ -x $sheetmill ]] || { echo "no sheetmill at $sheetmill" >&2; exit 2; }
  command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 2; }
  work=$(mktemp -d)
  trap 'rm -rf -- "$work"' EXIT
  export SOURCE_DATE_EPOCH=1800000000 TZ=UTC
}

# bench_callgrind_count ARGS...: after bench_callgrind_setup, callgrind's count of one run of
# ARGS (valgrind's options first, then sheetmill IN $work/out.dxf); a run that says it left
# something out counts too (its exit status is not 0, but it writes the output); one that
# writes nothing stops the script.
bench_callgrind_count() {
  rm -f "$work/out.dxf"
  valgrind --tool=callgrind --callgrind-out-file="$work/out" "$@" >/dev/null 2>"$work/log" || true
  [[ -s $work/out.dxf ]] || {
    echo "the run wrote nothing: $*" >&2
    cat "$work/log" >&2
    exit 1
  }
  sed -n 's/^summary: //p' "$work/out"
}

# bench_callgrind_dense: after bench_callgrind_setup, sets dense to the generated entity-dense
# R2000 drawing of 25,000 entities, written into $work when dense_drawing_bench is built beside
# (MC_DENSE_BENCH names another; without it the file is absent).
bench_callgrind_dense() {
  local bench="${MC_DENSE_BENCH:-$root/build/release/benchmarks/filers/dense_drawing_bench}"
  # shellcheck disable=SC2034  # for the caller
  dense="$work/dense_25000.dwg"
  if [[ -x $bench ]]; then
    MC_DWG_BENCH_OUT="$work" "$bench" --benchmark_filter='BM_DenseR2000ToDxf/25000$' \
      --benchmark_min_time=0.01 >/dev/null 2>&1 || true
  fi
}

# bench_need_timer: stops unless GNU time is installed (peak_kb reads the peak resident size
# from it).
bench_need_timer() {
  timer=/usr/bin/time
  [[ -x $timer ]] || { echo "GNU time ($timer) is needed for the peak resident size" >&2; exit 1; }
}

# peak_kb COMMAND...: the peak resident KB of one run (its own exit status does not matter: a
# missing input fails).
peak_kb() {
  "$timer" -o "$work/peak" -f '%M' "$@" >/dev/null 2>&1 || true
  tail -n 1 "$work/peak"
}

# heap_bytes COMMAND...: the peak heap bytes of one run under massif (useful heap plus the
# allocator's overhead).
heap_bytes() {
  valgrind --tool=massif --massif-out-file="$work/massif.out" "$@" >/dev/null 2>&1 || true
  awk -F= '/^mem_heap_B=/ { h = $2 } /^mem_heap_extra_B=/ { if (h + $2 > best) best = h + $2 }
           END { print best + 0 }' "$work/massif.out"
}

# bench_load: the load average of the machine now (it may be shared).
bench_load() { cut -d' ' -f1-3 /proc/loadavg; }

# bench_timed LABEL NOTE COMMAND...: runs the command $runs times on $core and prints the label,
# the note (may be empty) and the best and median wall milliseconds, with the load average.
# The runs start from a shell pinned to the core once, and the clock is the shell's own: no
# other process (a clock reader, a launcher) is started inside the timed span, so a run's time
# is the command's alone, its fork and exec included.
bench_timed() {
  local label=$1 note=$2
  shift 2
  : >"$work/times"
  (
    taskset -cp "$core" "$BASHPID" >/dev/null
    for ((i = 0; i < runs; i++)); do
      t0=$EPOCHREALTIME
      "$@" >/dev/null 2>&1 || true
      t1=$EPOCHREALTIME
      echo $(( ${t1//[.,]/} - ${t0//[.,]/} )) >>"$work/times"
    done
  )
  sort -n "$work/times" | awk -v name="$label" -v note="$note" -v runs="$runs" -v load="$(bench_load)" '
    { t[NR] = $1 / 1000 }
    END { printf "%-34s %sbest %8.1f ms  median %8.1f ms  (load %s)\n", name, note, t[1], t[int(runs / 2) + 1], load }'
}

# bench_fastest ARGS...: the fastest wall time in milliseconds of $runs runs of $program with the
# arguments, on $core.
bench_fastest() {
  local best=""
  TIMEFORMAT='%3R'
  for ((i = 0; i < runs; i++)); do
    local t
    t=$( { time taskset -c "$core" "$program" "$@" >/dev/null; } 2>&1 )
    best=$(awk -v a="$t" -v b="${best:-$t}" 'BEGIN { print (a < b ? a : b) }')
  done
  awk -v t="$best" 'BEGIN { printf "%.1f", t * 1000 }'
}

# bench_layout_switches DXF: fills the array `switches` with "/LAYOUT=NAME" for every layout that
# the DXF file (written by $program) lists.
bench_layout_switches() {
  switches=()
  while IFS= read -r name; do switches+=("/LAYOUT=$name"); done < <(
    awk 'BEGIN { RS = "\r?\n" }
         state == 2 { print; state = 0; next }
         state == 1 { state = ($0 == "  1") ? 2 : 0; next }
         $0 == "AcDbLayout" { state = 1 }' "$1")
}

# bench_dense_drawings N...: after bench_setup with dense_drawing_bench built, writes the
# generated entity-dense R2000 drawings of N entities into $work (dense_N.dwg).
bench_dense_drawings() {
  local sizes
  sizes=$(IFS='|'; echo "$*")
  MC_DWG_BENCH_OUT="$work" "$build/benchmarks/filers/dense_drawing_bench" \
    --benchmark_filter="BM_DenseR2000ToDxf/($sizes)\$" --benchmark_min_time=0.01 >/dev/null 2>&1
}
