#!/usr/bin/env bash
# `make test-fresh-debian`: the README's commands and the Debian package on plain
# Debian 12 systems, made with debootstrap (minbase, plus git, make and
# ca-certificates) under build/fresh-debian and entered with chroot:
#
#   run      a clean clone; `make run` until the calculator is painted, then closed
#   test     a clean clone; `make test`, `make run` as above, `make package`
#   package  the package from the test root: apt install, start, close, purge
#
# Each stage prints its time. The clone is of this repository's HEAD, so commit first.
# The roots share the machine's network and an X display of this script's own (Xvfb
# with openbox) and nothing else: each gets /proc, /dev, /dev/shm, a private /tmp
# and what the web view's sandbox needs (the root as a mount point of its own, /sys
# read-only, the X socket folder), mounted in a mount namespace of this script's
# own and unmounted on every way out. Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
repo=$PWD
work=$repo/build/fresh-debian
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

if [[ $(id -u) -ne 0 ]]; then
  echo "fresh-debian: needs root (debootstrap, chroot, mount)" >&2
  exit 1
fi
# Mounts made from here on are seen by this script alone and vanish with it.
if [[ -z ${FRESH_DEBIAN_NAMESPACE:-} ]]; then
  exec env FRESH_DEBIAN_NAMESPACE=1 unshare --mount --propagation private bash "$0" "$@"
fi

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
  for root in "$work"/{base,run,test,package}; do leave_mounts "$root"; done
  if [[ -n $(mounts_below "$work") ]]; then
    echo "fresh-debian: mounts left under $work" >&2
    status=1
  fi
  if ((status != 0)); then
    [[ -n $log && -f $log ]] && tail -n 40 "$log" >&2
    echo "fresh-debian: FAILED${log:+ (last log: $log)}" >&2
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The environment of a new login: nothing of this machine's own but the CA bundle
# Node.js is pointed at (and the browser tests' port, when one is set).
root_env=(/usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb
          PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
          NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt ${E2E_PORT:+E2E_PORT=$E2E_PORT})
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
# stage NAME LOG COMMAND...: runs COMMAND with its output in build/fresh-debian/LOG.
stage() {
  local name=$1 start=$SECONDS
  log=$work/$2
  shift 2
  echo "fresh-debian: $name"
  "$@" >>"$log" 2>&1
  times+=("$name: $((SECONDS - start)) s")
  echo "fresh-debian: $name: $((SECONDS - start)) s"
}

# As in Debian's container images, dpkg does not wait for each file to reach the
# disk: on a busy machine that saves many minutes of unpacking, and what is
# installed is the same.
speed_up_dpkg() {
  echo force-unsafe-io >"$work/base/etc/dpkg/dpkg.cfg.d/unsafe-io"
}
new_root() {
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
    echo "fresh-debian: make run installed what only the tests need: ${extra[*]}" >&2
    return 1
  fi
}

make_in_root() {
  in_root "$work/$1" bash -c "cd /root/corvantis && make $2"
}

install_package() {
  cp "$deb" "$work/package/tmp/"
  in_root "$work/package" apt-get -q update
  in_root "$work/package" env DEBIAN_FRONTEND=noninteractive \
    bash -c "cd /tmp && apt install -q -y ./$(basename "$deb")"
}

remove_package() {
  local root=$work/package files f
  files=$(in_root "$root" dpkg-query -L corvantis)
  in_root "$root" env DEBIAN_FRONTEND=noninteractive apt-get -q -y purge corvantis
  for f in $files; do
    if [[ -f $root$f || -L $root$f ]]; then
      echo "fresh-debian: $f is still there after purging the package"
      return 1
    fi
  done
}

echo "fresh-debian: host tools"
bash scripts/setup.sh test >/dev/null
missing=()
for p in debootstrap; do
  installed "$p" || missing+=("$p")
done
((${#missing[@]} == 0)) ||
  apt-get -o DPkg::Lock::Timeout=600 -qq -y install --no-install-recommends "${missing[@]}" >/dev/null

rm -rf --one-file-system "$work"
mkdir -p "$work"

# The downloaded packages are kept outside $work, so a second run only unpacks them.
mkdir -p build/debootstrap-cache
stage "debootstrap (minbase bookworm + git, make, ca-certificates)" debootstrap.log \
  debootstrap --variant=minbase --include=git,make,ca-certificates \
  --cache-dir="$repo/build/debootstrap-cache" bookworm "$work/base" "$mirror"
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

new_root package
stage "package root: apt install ./$(basename "$deb")" package.log install_package
watch_options=(--wm-class "$(sed -n 's/^StartupWMClass=//p' packaging/linux/corvantis.desktop)")
stage "package root: corvantis, to the painted calculator" package.log \
  watch_in_root "$work/package" corvantis
stage "package root: apt purge corvantis, no file left" package.log remove_package
leave_mounts "$work/package"

echo "fresh-debian: passed on $(date -u +%Y-%m-%d), commit $(git rev-parse --short HEAD)"
printf '  %s\n' "${times[@]}"
