#!/usr/bin/env bash
# Runs a Windows program under Debian's Wine, in the checkout's own Wine prefix
# (build/windows/wine) rather than the user's ~/.wine.
#
#   scripts/wine.sh program.exe [arguments]     scripts/wine.sh --stop
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/windows/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# Nothing here needs Wine's .NET or HTML engines; without this a new prefix
# would offer to download them. A caller's own overrides come on top.
export WINEDLLOVERRIDES="mscoree,mshtml=${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
mkdir -p "$WINEPREFIX"

# Debian keeps the launcher out of PATH, in the package's own folder.
if [[ ${1:-} == --stop ]]; then
  # A Wine server left bound to a display that has gone breaks the next start.
  exec /usr/lib/wine/wineserver -k
fi
# The server is kept for half a minute after its last program, so that test
# after test does not pay for starting Wine's services again (about 8 s each
# time). A new server gets its services at once, from a start of their own:
# services started by the program would hold its output open as long as they
# run, and whoever reads that output to its end would wait for them.
if /usr/lib/wine/wineserver -p30 </dev/null >/dev/null 2>&1; then
  /usr/lib/wine/wine64 wineboot </dev/null >/dev/null 2>&1 || true
fi
exec /usr/lib/wine/wine64 "$@"
