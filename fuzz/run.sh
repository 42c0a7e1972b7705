#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer,
# in build/fuzz) and runs each named target for the given number of seconds.
# Usage: fuzz/run.sh TARGET|all SECONDS
#        fuzz/run.sh each MINUTES
#   TARGET: dwg_r2000 dwg_r2004 dwg_r2007 dwg_r12 dxf_text dxf_binary shx_font shx_glyphwright shp
#           acis_sat acis_sab dwf_w2d dwf_package dwf_w3d
# "each" runs every target for the given minutes, MC_FUZZ_PARALLEL (3) at a time, and ends with a
# table of executions, coverage, corpus and findings per target.
# The seed corpus of each target is copied from the sample data (MC_DATA_DIR, else shared/data
# beside the checkout) into build/fuzz/corpus/TARGET, where the fuzzer keeps what it finds;
# crashes, leaks, time-outs and out-of-memory inputs go to build/fuzz/findings/TARGET, the
# fuzzer's output to build/fuzz/logs/TARGET.log. "all" runs every target at once, each as one
# process at the lowest priority, so that they take only idle processor time.
# The DWF targets start from what fuzz_dwf_seed writes: the sample drawings exported in every
# DWF form, and crafted packages (many sections, one stream named by many, DWFx pages) and
# streams of every opcode family.
# The drawing targets also start from small drawings that fuzz_drawing_seed writes in every
# release from the small sample drawings, and take the DWG or DXF dictionary beside this script;
# LeakSanitizer leaves out what fontconfig keeps for the process (lsan.supp).
# Environment: MC_FUZZ_JOBS build jobs (3), MC_FUZZ_BUILD build folder, MC_FUZZ_NO_BUILD=1
# runs what is built, MC_FUZZ_NICE the fuzzers' priority (19).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
all_targets=(dwg_r2000 dwg_r2004 dwg_r2007 dwg_r12 dxf_text dxf_binary shx_font shx_glyphwright shp acis_sat acis_sab dwf_w2d dwf_package dwf_w3d)

if [[ $# -ne 2 || ! "$2" =~ ^[0-9]+$ ]]; then
  echo "usage: fuzz/run.sh TARGET|all SECONDS, or fuzz/run.sh each MINUTES (targets: ${all_targets[*]})" >&2
  exit 2
fi
parallel=0
if [[ "$1" == each ]]; then
  targets=("${all_targets[@]}")
  parallel=${MC_FUZZ_PARALLEL:-3}
elif [[ "$1" == all ]]; then
  targets=("${all_targets[@]}")
elif [[ " ${all_targets[*]} " == *" $1 "* ]]; then
  targets=("$1")
else
  echo "unknown target: $1 (targets: ${all_targets[*]})" >&2
  exit 2
fi
seconds=$2
[[ $parallel -eq 0 ]] || seconds=$(($2 * 60))

build="${MC_FUZZ_BUILD:-$root/build/fuzz}"
data="${MC_DATA_DIR:-}"
if [[ -z "$data" ]]; then
  for d in "$root/../shared/data" "$root/../../shared/data"; do
    [[ -d "$d" ]] && data=$(cd "$d" && pwd) && break
  done
fi

if [[ "${MC_FUZZ_NO_BUILD:-0}" != 1 ]]; then
  bash "$root/scripts/install-fuzz-deps.sh"
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -gline-tables-only" "-DCMAKE_C_FLAGS_RELEASE=-O1 -gline-tables-only" \
    -DMC_SANITIZE=ON -DMC_FUZZ=ON -DMC_TESTS=OFF >/dev/null
  nice -n 19 cmake --build "$build" --target fuzz_shp_seed fuzz_drawing_seed fuzz_acis_seed fuzz_dwf_seed "${targets[@]/#/fuzz_}" -j"${MC_FUZZ_JOBS:-3}"
fi

# Longest input of each target: the seeds it should take whole, and no more.
max_len() {
  case "$1" in
    dwg_r2000 | dwg_r2004 | dwg_r2007) echo 65536 ;;
    dwg_r12) echo 16384 ;;
    dxf_text | dxf_binary) echo 32768 ;;
    dwf_package) echo 131072 ;;
    *) echo 16384 ;;
  esac
}

# The sample files (below the data folder) that seed each target.
seed_files() {
  case "$1" in
    dwg_r2000) echo dwg/r13 dwg/r14 dwg/r2000 ;;
    dwg_r2004) echo dwg/r2004 dwg/r2010 ;;
    dwg_r2007) echo dwg/r2007 ;;
    dwg_r12) echo dwg/r12 dwg/pre-r12 ;;
    dxf_text) echo dxf/ascii dxf/damaged ;;
    dxf_binary) echo dxf/binary ;;
    shx_font | shx_glyphwright) echo shx ;;
    shp) echo shp ;;
    dwf_package) echo dwf ;;
  esac
}

# Copies the seeds no longer than the target's limit into its corpus (files already there stay).
seed() {
  local target=$1 corpus=$2 limit
  limit=$(max_len "$target")
  if [[ -z "$data" ]]; then
    echo "no sample data (set MC_DATA_DIR): $target starts from an empty corpus" >&2
    return
  fi
  local dir
  for dir in $(seed_files "$target"); do
    [[ -d "$data/$dir" ]] || continue
    find "$data/$dir" -type f ! -name '*.txt' -size -"$((limit + 1))"c -print0 |
      while IFS= read -r -d '' f; do cp -n -- "$f" "$corpus/"; done
  done
  case "$target" in
    dwg_* | dxf_*)
      # Small drawings of every release, made once from the small sample drawings.
      local seeds="$build/seeds" f
      if [[ ! -d "$seeds" ]]; then
        mkdir -p "$seeds"
        find "$data/dxf" -type f -name '*.dxf' -size -8k -print0 |
          while IFS= read -r -d '' f; do "$build/fuzz/fuzz_drawing_seed" "$f" "$seeds" >/dev/null 2>&1 || true; done
      fi
      find "$seeds" -type f -size -"$((limit + 1))"c -print0 |
        while IFS= read -r -d '' f; do cp -n -- "$f" "$corpus/"; done
      ;;
    shp)
      # The project's own shape sources, and the head of the large unifont source.
      cp -n -- "$root"/tests/glyphwright/engine/fixtures/*.shp "$corpus/"
      if [[ -f "$data/shp/kst32b.shp" ]]; then
        head -c "$limit" "$data/shp/kst32b.shp" | sed '$d' >"$corpus/kst32b-head.shp"
      fi
      ;;
    dwf_package | dwf_w2d | dwf_w3d)
      # Every DWF form the export writes of the small sample drawings, and crafted packages and
      # streams of every opcode family (fuzz_dwf_seed), made once for the three targets.
      local dwf="$build/seeds-dwf"
      if [[ ! -d "$dwf" ]]; then
        mkdir -p "$dwf/package" "$dwf/w2d" "$dwf/w3d"
        local drawings=()
        while IFS= read -r -d '' f; do drawings+=("$f"); done < <(find "$data/dxf/ascii" -type f -name '*.dxf' -size -40k -print0 | sort -z | head -z -n 24)
        "$build/fuzz/fuzz_dwf_seed" "$dwf/package" "$dwf/w2d" "$dwf/w3d" "${drawings[@]}" >/dev/null 2>&1 || true
      fi
      find "$dwf/${target#dwf_}" -type f -size -"$((limit + 1))"c -print0 |
        while IFS= read -r -d '' f; do cp -n -- "$f" "$corpus/"; done
      # Hand-built streams of every opcode family (the reader tests' fixtures: W2D bodies after
      # their header, whole W3D streams).
      if [[ -d "$root/fuzz/seeds/$target" ]]; then cp -n -- "$root"/fuzz/seeds/"$target"/* "$corpus/"; fi
      ;;
    acis_sat | acis_sab)
      # Generated data sets (the solids of the sample drawings are inside their records).
      local other
      other=$(mktemp -d)
      if [[ "$target" == acis_sat ]]; then "$build/fuzz/fuzz_acis_seed" "$corpus" "$other" || true; fi
      if [[ "$target" == acis_sab ]]; then "$build/fuzz/fuzz_acis_seed" "$other" "$corpus" || true; fi
      rm -rf "$other"
      ;;
    shx_font | shx_glyphwright)
      # Fonts of every kind compiled from the project's shape sources.
      local shp
      for shp in "$root"/tests/glyphwright/engine/fixtures/*.shp; do
        "$build/fuzz/fuzz_shp_seed" "$shp" "$corpus/$(basename "${shp%.shp}").shx" || true
      done
      ;;
  esac
}

mkdir -p "$build/logs" "$build/tmp"
# Whatever a reader writes (page files of large drawings) stays in the build folder.
export TMPDIR="$build/tmp"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/fuzz/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TZ=UTC
dictionary() {
  case "$1" in
    dwg_*) echo "-dict=$root/fuzz/dwg.dict" ;;
    dxf_*) echo "-dict=$root/fuzz/dxf.dict" ;;
  esac
}

# Starts one target in the background, by default at the lowest priority (MC_FUZZ_NICE sets
# another, for a machine given over to the run); its pid goes to pids.
start() {
  local target=$1 corpus="$build/corpus/$1" findings="$build/findings/$1"
  mkdir -p "$corpus" "$findings"
  seed "$target" "$corpus"
  # One worker process; a finding is saved and the run goes on with the next input.
  # shellcheck disable=SC2046
  nice -n "${MC_FUZZ_NICE:-19}" "$build/fuzz/fuzz_$target" "$corpus" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$seconds" -max_len="$(max_len "$target")" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$findings/" -print_final_stats=1 $(dictionary "$target") >"$build/logs/$target.log" 2>&1 &
  pids+=($!)
  echo "fuzz_$target: pid $!, log $build/logs/$target.log"
}

# The last figures of a target's log: executions, coverage (edges and features), corpus size.
figures() {
  local line runs
  line=$(grep -aE '^#[0-9]+' "$build/logs/$1.log" | tail -1)
  runs=$(sed -E 's/^#([0-9]+).*/\1/' <<<"$line")
  printf '%s %s %s %s' "${runs:-0}" "$(grep -oE 'cov: [0-9]+' <<<"$line" | tail -1 | cut -d' ' -f2)" \
    "$(grep -oE 'ft: [0-9]+' <<<"$line" | tail -1 | cut -d' ' -f2)" "$(grep -oE 'exec/s:? [0-9]+' <<<"$line" | tail -1 | awk '{print $2}')"
}

status=0
pids=()
if [[ $parallel -eq 0 ]]; then
  for target in "${targets[@]}"; do start "$target"; done
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
else
  # MC_FUZZ_PARALLEL targets at a time; the next starts when one ends.
  for target in "${targets[@]}"; do
    while [[ $(jobs -rp | wc -l) -ge $parallel ]]; do wait -n || true; done
    start "$target"
  done
  wait || true
fi
printf '%-16s %12s %8s %8s %8s %8s %8s\n' target executions exec/s cov ft corpus findings
for target in "${targets[@]}"; do
  n=$(find "$build/findings/$target" -type f | wc -l)
  read -r runs cov ft rate <<<"$(figures "$target")"
  printf '%-16s %12s %8s %8s %8s %8s %8s\n' "$target" "${runs:-0}" "${rate:--}" "${cov:--}" "${ft:--}" \
    "$(find "$build/corpus/$target" -type f | wc -l)" "$n"
  [[ $n -eq 0 ]] || status=1
done
exit "$status"
