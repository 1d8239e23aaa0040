#!/usr/bin/env bash
# Installs the Debian packages that are missing: those named, or else those listed in packages.txt.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ $# -gt 0 ]; then
  wanted=("$@")
else
  mapfile -t wanted < <(grep -vE '^\s*(#|$)' "$here/packages.txt")
fi
# The npm packages of npm-packages.txt, with the full set only, into .deps/npm (kept there).
install_npm_packages() {
  local root dir
  root=$(cd "$here/.." && pwd)
  dir="$root/.deps/npm"
  mapfile -t npm_wanted < <(grep -vE '^\s*(#|$)' "$here/npm-packages.txt")
  local stamp="$dir/.installed"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "${npm_wanted[*]}" ]; then
    return 0
  fi
  echo "Installing from npm: ${npm_wanted[*]}"
  mkdir -p "$dir"
  npm install --prefix "$dir" --no-save --no-audit --no-fund --ignore-scripts --loglevel=error "${npm_wanted[@]}" >/dev/null
  printf '%s' "${npm_wanted[*]}" > "$stamp"
}
if [ $# -eq 0 ]; then
  install_npm_packages
fi

missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
