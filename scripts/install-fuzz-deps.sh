#!/usr/bin/env bash
# Installs what the fuzz build (fuzz/run.sh) needs beyond the normal build: Debian's clang and
# the sanitizer and libFuzzer runtimes of its version. The normal build and CI stay on GCC and
# do not run this.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bash "$here/install-deps.sh"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
updated=0
install() {
  if [ $updated -eq 0 ]; then
    $sudo apt-get update -qq
    updated=1
  fi
  echo "Installing: $*"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$@"
}
installed clang || install clang
# The runtimes come in a package named by clang's major version (libclang-rt-14-dev on bookworm).
major=$(clang --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -1)
[ -n "$major" ] || { echo "cannot tell clang's version" >&2; exit 1; }
installed "libclang-rt-$major-dev" || install "libclang-rt-$major-dev"
