#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian 12 machine, and nothing
# that is already there. Safe to run again: a second run does no work.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libgtest-dev libbenchmark-dev libbrotli-dev
  emscripten
  chromium
)
if [[ "${CORVANTIS_DESKTOP:-1}" == 1 ]]; then
  packages+=(libgtk-3-dev libwebkit2gtk-4.1-dev webkit2gtk-driver
             xvfb xauth openbox wmctrl xdotool x11-utils
             binutils-mingw-w64-x86-64 python3)
fi

missing=()
# Node may come from another repository whose nodejs package already carries npm;
# Debian's own npm package would conflict with it.
command -v npm >/dev/null || missing+=(nodejs npm)
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo=sudo
  echo "setup: installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
