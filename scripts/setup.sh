#!/usr/bin/env bash
# Installs what is missing on a Debian 12 or 13 machine, and nothing that is already there:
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
source scripts/lib.sh

profile=${1:-run}
case "$profile" in run | windows | test) ;; *) echo "usage: $0 run|windows|test" >&2; exit 2 ;; esac

# Node.js for the page's tools, taken from the npm registry when the machine has none
# recent enough. Vite asks for ^20.19.0 || >=22.12.0.
node_version=24.24.0
npm_version=11.21.3
node_dir=build/node

# Every Debian package once, with the first profile that needs it (run, then windows, then
# test: each profile takes those before it too), and "desktop" where only the desktop
# program needs it. CORVANTIS_DESKTOP=0 leaves those out (and CMake leaves out src/).
# The Windows build needs the MinGW-w64 compilers, dpkg-source for Debian's brotli source
# package, GoogleTest's sources, Wine and icoutils, wixl for the installer, osslsigncode to
# sign (and openssl for the tests' throwaway certificate, msitools to read the installer
# back), and an X display for the window test;
# the WebView2 SDK comes from NuGet through the .NET client, which Debian does not package.
package_table="
  build-essential             run
  cmake                       run
  ninja-build                 run
  pkg-config                  run
  libbrotli-dev               run
  emscripten                  run
  libgtk-3-dev                run      desktop
  libwebkit2gtk-4.1-dev       run      desktop
  g++-mingw-w64-x86-64-posix  windows
  binutils-mingw-w64-x86-64   windows
  dpkg-dev                    windows
  libgtest-dev                windows
  libbenchmark-dev            windows
  wine64                      windows
  icoutils                    windows
  wixl                        windows
  msitools                    windows
  osslsigncode                windows
  openssl                     windows
  xvfb                        windows
  xauth                       windows
  openbox                     windows
  xdotool                     windows
  x11-utils                   windows
  python3                     windows
  black                       test
  chromium                    test
  lintian                     test
  desktop-file-utils          test
  appstream                   test
  webkit2gtk-driver           test     desktop
  wmctrl                      test     desktop
  strace                      test     desktop
"
case $profile in
  run) wanted="run" ;;
  windows) wanted="run windows" ;;
  test) wanted="run windows test" ;;
esac
packages=()
while read -r package first only; do
  [[ -n $package && " $wanted " == *" $first "* ]] || continue
  [[ $only == desktop && ${CORVANTIS_DESKTOP:-1} != 1 ]] && continue
  packages+=("$package")
done <<<"$package_table"

mkdir -p build
log=$PWD/build/setup.log
export PATH="$PWD/$node_dir/node_modules/.bin:$PATH"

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
