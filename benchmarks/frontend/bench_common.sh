# Sourced by the whole-process benchmarks of this folder.
# bench_setup BUILD-DIR CMAKE-OPTIONS TARGET...: sets root (the tree), data (the sample data,
# MC_DATA_DIR names another place), build (MC_BENCH_DIR, default BUILD-DIR below the tree),
# work (a scratch folder removed at exit) and core (the core the runs are pinned to); stops
# when the sample data is absent; builds the targets in a Release without the sanitizers.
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
  core=$(( $(nproc) - 1 ))
}
