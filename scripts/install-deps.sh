#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/deps/*.txt that are not installed yet; the package
# manager runs only when one is missing.
#   install-deps.sh           installs what is missing
#   install-deps.sh --check   installs nothing: fails naming each listed name that is no real
#                             package (a virtual one never shows as installed, so every run would
#                             call the package manager again)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

listed() {
  local list pkg
  for list in "$here"/deps/*.txt; do
    while read -r pkg _; do
      case "$pkg" in ""|\#*) continue ;; esac
      printf '%s\n' "$pkg"
    done < "$list"
  done
}

missing_packages() {
  local pkg
  while read -r pkg; do
    installed "$pkg" || printf '%s\n' "$pkg"
  done < <(listed)
}

if [ "${1:-}" = "--check" ]; then
  command -v apt-cache >/dev/null || { echo "no apt-cache: the package names are not checked"; exit 77; }
  bad=0
  while read -r pkg; do
    # A real package has a version of its own; a virtual one has only the packages providing it.
    if ! installed "$pkg" && ! apt-cache show --no-all-versions "$pkg" 2>/dev/null | grep -q '^Version:'; then
      echo "not a real package (name the package that provides it): $pkg"
      bad=1
    fi
  done < <(listed)
  exit "$bad"
fi

mapfile -t missing < <(missing_packages)
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
# A name that still does not show as installed would bring the package manager back on every run.
mapfile -t still < <(missing_packages)
if [ ${#still[@]} -gt 0 ]; then
  echo "listed but not shown as installed after installing (a virtual package?): ${still[*]}" >&2
  exit 1
fi
