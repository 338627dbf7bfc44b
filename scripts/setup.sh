#!/usr/bin/env bash
# Installs what is missing on a Debian 12 machine, and nothing that is already there:
#
#   setup.sh run      what building and running the program needs
#   setup.sh windows  that, and what the Windows build and its tests under Wine need
#   setup.sh test     all of that, and what the other tests, benchmarks and package checks need
#
# Debian packages come from the machine's own package sources (never changed here),
# installed as root or through sudo. The page's tools need a newer Node.js than
# Debian 12 has; when the machine's own is too old, a pinned one is installed from
# the npm registry into build/node (the Makefile puts it first on PATH). Then the
# page's npm packages. A second run does no work.
set -euo pipefail
cd "$(dirname "$0")/.."

profile=${1:-run}
case "$profile" in run | windows | test) ;; *) echo "usage: $0 run|windows|test" >&2; exit 2 ;; esac

# Node.js for the page's tools, taken from the npm registry when the machine has none
# recent enough. Vite asks for ^20.19.0 || >=22.12.0.
node_version=24.24.0
npm_version=11.21.3
node_dir=build/node

run_packages=(build-essential cmake ninja-build pkg-config libbrotli-dev emscripten)
test_packages=(clang-format libgtest-dev libbenchmark-dev chromium lintian desktop-file-utils
               appstream)
# CORVANTIS_DESKTOP=0 leaves out the desktop program (and CMake leaves out src/).
if [[ "${CORVANTIS_DESKTOP:-1}" == 1 ]]; then
  run_packages+=(libgtk-3-dev libwebkit2gtk-4.1-dev)
  test_packages+=(webkit2gtk-driver xvfb xauth openbox wmctrl xdotool x11-utils
                  binutils-mingw-w64-x86-64 python3 strace)
fi
# The Windows program: MinGW-w64 compilers, dpkg-source for Debian's brotli source package,
# GoogleTest's sources, Wine and icoutils, and an X display for the window test. (The WebView2
# SDK comes from NuGet through the .NET client, which Debian does not package.)
windows_packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 dpkg-dev libgtest-dev
                  libbenchmark-dev wine64 icoutils xvfb xauth openbox xdotool x11-utils python3)
packages=("${run_packages[@]}")
[[ $profile != run ]] && packages+=("${windows_packages[@]}")
[[ $profile == test ]] && packages+=("${test_packages[@]}")

mkdir -p build
log=$PWD/build/setup.log
export PATH="$PWD/$node_dir/node_modules/.bin:$PATH"

# Runs a long, chatty step with its output in the log; shows the log's end if it fails.
quietly() {
  if ! "$@" >>"$log" 2>&1; then
    tail -n 30 "$log" >&2
    echo "setup: failed: $* (whole output in $log)" >&2
    exit 1
  fi
}

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

missing=()
# Node may come from another repository whose nodejs package already carries npm;
# Debian's own npm package would conflict with it.
command -v npm >/dev/null || missing+=(nodejs npm)
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo=sudo
  echo "setup: installing ${#missing[@]} Debian packages and what they need (${missing[*]});"
  echo "setup: this needs root (sudo) and takes a few minutes on a new machine"
  apt=($sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -q -y)
  quietly "${apt[@]}" update
  quietly "${apt[@]}" install --no-install-recommends "${missing[@]}"
fi

node_is_recent() {
  "$1" -e 'const [major, minor] = process.versions.node.split(".").map(Number);
           process.exit((major == 20 && minor >= 19) || (major == 22 && minor >= 12) || major > 22 ? 0 : 1)' \
    2>/dev/null
}

# A node found in $node_dir (first on PATH) is the pinned one.
node_bin=$(command -v node || true)
if [[ -z $node_bin ]] || ! node_is_recent "$node_bin"; then
  case $(uname -m) in
    x86_64) platform=linux-x64 ;;
    aarch64) platform=linux-arm64 ;;
    *) echo "setup: no Node.js $node_version build for $(uname -m) on the npm registry" >&2; exit 1 ;;
  esac
  echo "setup: installing Node.js $node_version and npm $npm_version into $node_dir" \
       "(the machine's Node.js ${node_bin:+$("$node_bin" --version) }is older than the page's tools need)"
  rm -rf "$node_dir"
  hash -r
  quietly npm install --prefix "$node_dir" --no-save --no-audit --no-fund \
    "node-$platform@$node_version" "npm@$npm_version"
fi

if [[ ! ui/node_modules/.package-lock.json -nt ui/package-lock.json ]]; then
  echo "setup: installing the page's npm packages (npm ci)"
  (cd ui && quietly npm ci --no-audit --no-fund)
fi
