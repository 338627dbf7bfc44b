#!/usr/bin/env bash
# `make test-fresh-debian`: the README's commands and the Debian package on plain
# Debian 12 (bookworm) and Debian 13 (trixie) systems, made with debootstrap
# (minbase, plus git, make and ca-certificates) under build/fresh-debian/RELEASE
# and entered with chroot. The same stages in each release, the two side by side:
#
#   run      a clean clone; `make run` until the calculator is painted, then closed
#   test     a clean clone; `make test`, `make run` as above, `make package`
#   package  the package from the test root: apt install, start, close, purge
#
# and then, on Debian 13, the package stages for the package built on Debian 12.
#
#   test-fresh-debian.sh [bookworm|trixie]...   (both when none is named)
#
# Each stage prints its time; each release logs to its own folder. The clone is of
# this repository's HEAD, so commit first. The roots share the machine's network
# and nothing else: each gets /proc, /dev, /dev/shm, a private /tmp and what the
# web view's sandbox needs (the root as a mount point of its own, /sys read-only,
# the X socket folder), mounted in a mount namespace of its release's own and
# unmounted on every way out. The page's browser tests in a root use a port of
# their own: E2E_PORT (4173 when not set) plus 100 on Debian 12, plus 200 on 13.
# Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
repo=$PWD
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
declare -A version_of=([bookworm]=12 [trixie]=13) port_offset=([bookworm]=100 [trixie]=200)

if [[ $(id -u) -ne 0 ]]; then
  echo "fresh-debian: needs root (debootstrap, chroot, mount)" >&2
  exit 1
fi

# Without a release given in its environment, the script runs one of itself for
# each release, side by side, each in a mount namespace of its own: mounts made
# there are seen by it alone and vanish with it.
if [[ -z ${FRESH_DEBIAN_RELEASE:-} ]]; then
  releases=("$@")
  ((${#releases[@]})) || releases=(bookworm trixie)
  for release in "${releases[@]}"; do
    if [[ -z ${version_of[$release]:-} ]]; then
      echo "usage: $0 [bookworm|trixie]..." >&2
      exit 2
    fi
  done
  echo "fresh-debian: host tools"
  bash scripts/setup.sh test >/dev/null
  installed debootstrap ||
    apt-get -o DPkg::Lock::Timeout=600 -qq -y install --no-install-recommends debootstrap >/dev/null
  # each STEP RELEASE...: the step in each release's own namespace, side by side.
  each() {
    local step=$1 pid status=0 pids=()
    for release in "${@:2}"; do
      FRESH_DEBIAN_RELEASE=$release FRESH_DEBIAN_STEP=$step \
        unshare --mount --propagation private bash "$0" &
      pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid" || status=1; done
    return "$status"
  }
  each releases "${releases[@]}"
  if [[ " ${releases[*]} " == *" bookworm "* && " ${releases[*]} " == *" trixie "* ]]; then
    each package-from-12 trixie
  fi
  echo "fresh-debian: passed: ${releases[*]}"
  exit 0
fi

release=$FRESH_DEBIAN_RELEASE
work=$repo/build/fresh-debian/$release
name="fresh-debian, Debian ${version_of[$release]}"
E2E_PORT=$((${E2E_PORT:-4173} + ${port_offset[$release]}))

enter_mounts() {
  local root=$1
  # bubblewrap, which sandboxes the web view's processes, needs the root to be a
  # mount point of its own.
  mount --bind "$root" "$root"
  mount -t proc proc "$root/proc"
  mount --bind /dev "$root/dev"
  mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
  mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
  mount -t tmpfs -o mode=1777 tmp "$root/tmp"
  # The sandbox also reads devices in /sys.
  mount -t sysfs -o ro,nosuid,nodev,noexec sysfs "$root/sys"
}
# Ends whatever a stage left running in a root (nothing, normally).
stop_processes_in() {
  local link
  for link in /proc/[0-9]*/root; do
    if [[ $(readlink "$link" 2>/dev/null) == "$1" ]]; then
      kill -9 "$(basename "$(dirname "$link")")" 2>/dev/null || true
    fi
  done
}
mounts_below() {
  findmnt --list --noheadings --output TARGET | grep "^$1/" | sort -r || true
}
leave_mounts() {
  local root=$1 target
  stop_processes_in "$root"
  for target in $(mounts_below "$work") "$root"; do
    if [[ $target == "$root" || $target == "$root"/* ]] && mountpoint -q "$target"; then
      umount --lazy "$target" || true
    fi
  done
  return 0
}
log=""
cleanup() {
  local status=$? root
  for root in "$work"/*/; do leave_mounts "${root%/}"; done
  if [[ -n $(mounts_below "$work") ]]; then
    echo "$name: mounts left under $work" >&2
    status=1
  fi
  if ((status != 0)); then
    [[ -n $log && -f $log ]] && tail -n 40 "$log" | sed "s/^/$name: | /" >&2
    echo "$name: FAILED${log:+ (last log: $log)}" >&2
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The environment of a new login: nothing of this machine's own but the CA bundle
# Node.js is pointed at, and the root's port for the browser tests.
root_env=(/usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb
          PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
          NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt E2E_PORT=$E2E_PORT)
in_root() {
  chroot "$1" "${root_env[@]}" "${@:2}"
}
# A command in a root that shows the calculator, on a display of this script's own;
# the window is closed once the page is painted, as a user closes it.
# The sandboxed processes reach the X server through its socket file, not through
# the abstract socket the rest of the program uses: the watcher's X socket folder
# is lent to the root for as long as it runs (the tests' own X servers need the
# root's own).
watch_in_root() {
  install -d -m 1777 /tmp/.X11-unix "$1/tmp/.X11-unix"
  mount --bind -o ro /tmp/.X11-unix "$1/tmp/.X11-unix"
  PYTHONPATH=src python3 src/tools/watch_window.py --screenshot "${log%.log}.xwd" "${watch_options[@]}" -- \
    chroot "$1" "${root_env[@]}" DISPLAY={display} "${@:2}"
  umount "$1/tmp/.X11-unix"
}
watch_options=()

times=()
# stage NAME LOG COMMAND...: runs COMMAND with its output in build/fresh-debian/RELEASE/LOG.
stage() {
  local stage=$1 start=$SECONDS
  log=$work/$2
  shift 2
  echo "$name: $stage"
  "$@" >>"$log" 2>&1
  times+=("$stage: $((SECONDS - start)) s")
  echo "$name: $stage: $((SECONDS - start)) s"
}

new_root() {
  rm -rf --one-file-system "${work:?}/$1"
  cp -a "$work/base" "$work/$1"
  enter_mounts "$work/$1"
}
clone_into() {
  git clone --quiet "$repo" "$work/$1/root/corvantis"
}

not_installed_by_make_run() {
  local extra=()
  for p in chromium libgtest-dev libbenchmark-dev webkit2gtk-driver xvfb binutils-mingw-w64-x86-64; do
    installed "$p" in_root "$work/run" && extra+=("$p")
  done
  if ((${#extra[@]})); then
    echo "$name: make run installed what only the tests need: ${extra[*]}" >&2
    return 1
  fi
}

make_in_root() {
  in_root "$work/$1" bash -c "cd /root/corvantis && make $2"
}

# install_package ROOT: $deb, as a user installs a package they downloaded.
install_package() {
  cp "$deb" "$work/$1/tmp/"
  in_root "$work/$1" apt-get -q update
  in_root "$work/$1" env DEBIAN_FRONTEND=noninteractive \
    bash -c "cd /tmp && apt install -q -y ./$(basename "$deb")"
}

remove_package() {
  local root=$work/$1 files f
  files=$(in_root "$root" dpkg-query -L corvantis)
  in_root "$root" env DEBIAN_FRONTEND=noninteractive apt-get -q -y purge corvantis
  for f in $files; do
    if [[ -f $root$f || -L $root$f ]]; then
      echo "$name: $f is still there after purging the package"
      return 1
    fi
  done
}

# package_stages ROOT: $deb installed in a new root, started, closed and purged.
package_stages() {
  new_root "$1"
  stage "$1 root: apt install ./${deb#"$repo"/build/fresh-debian/}" "$1.log" install_package "$1"
  watch_options=(--wm-class "$(sed -n 's/^StartupWMClass=//p' packaging/linux/corvantis.desktop)")
  stage "$1 root: corvantis, to the painted calculator" "$1.log" watch_in_root "$work/$1" corvantis
  stage "$1 root: apt purge corvantis, no file left" "$1.log" remove_package "$1"
  leave_mounts "$work/$1"
}

passed() {
  echo "$name: passed on $(date -u +%Y-%m-%d), commit $(git rev-parse --short HEAD)"
  printf "$name:   %s\n" "${times[@]}"
}

# The package built on Debian 12, on this release's base system.
if [[ $FRESH_DEBIAN_STEP == package-from-12 ]]; then
  deb=$(ls "$repo"/build/fresh-debian/bookworm/*.deb)
  package_stages package-from-12
  passed
  exit 0
fi

rm -rf --one-file-system "$work"
mkdir -p "$work"

# As in Debian's container images, dpkg does not wait for each file to reach the
# disk: on a busy machine that saves many minutes of unpacking, and what is
# installed is the same.
speed_up_dpkg() {
  echo force-unsafe-io >"$work/base/etc/dpkg/dpkg.cfg.d/unsafe-io"
}

# The downloaded packages are kept outside $work, so a second run only unpacks them.
mkdir -p "build/debootstrap-cache/$release"
stage "debootstrap (minbase $release + git, make, ca-certificates)" debootstrap.log \
  debootstrap --variant=minbase --include=git,make,ca-certificates \
  --cache-dir="$repo/build/debootstrap-cache/$release" "$release" "$work/base" "$mirror"
# The certificate authorities this machine trusts to reach the registries, as a
# user's own machine trusts whatever its network needs.
cp /usr/local/share/ca-certificates/*.crt "$work/base/usr/local/share/ca-certificates/" 2>/dev/null || true
chroot "$work/base" update-ca-certificates >>"$work/debootstrap.log" 2>&1
speed_up_dpkg

new_root run
clone_into run
stage "run root: make run, first time, to the painted calculator" run.log \
  watch_in_root "$work/run" bash -c 'cd /root/corvantis && make run'
stage "run root: nothing only the tests need was installed" run.log not_installed_by_make_run
leave_mounts "$work/run"

new_root test
clone_into test
stage "test root: make test, first time" test.log make_in_root test test
stage "test root: make run after make test, to the painted calculator" test-run.log \
  watch_in_root "$work/test" bash -c 'cd /root/corvantis && make run'
stage "test root: make package" test-package.log make_in_root test package
deb=$(ls "$work"/test/root/corvantis/build/package/*.deb)
cp "$deb" "$work/"
deb=$work/$(basename "$deb")
leave_mounts "$work/test"

package_stages package
passed
