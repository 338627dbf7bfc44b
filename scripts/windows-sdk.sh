#!/usr/bin/env bash
# Fetches what the Windows build needs beyond Debian's MinGW compilers, into
# <folder> (build/windows):
#   sdk/      the WebView2 SDK, restored from NuGet with `dotnet restore`
#   brotli/   Debian's brotli source package, unpacked (Debian has no MinGW
#             build of the library)
# The source package comes through apt's -o options with a source list, package
# lists and cache of its own, so the machine's package sources stay untouched.
# Prints the two folders as CMake cache settings. A second run fetches nothing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

if ! command -v dotnet >/dev/null; then
  echo "windows-sdk: the WebView2 SDK is restored from NuGet by the .NET client dotnet," \
       "which is not installed" >&2
  exit 1
fi
out=$(mkdir -p "$1" && cd "$1" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
log=$out/fetch.log

sdk=$out/sdk
if [[ ! -f $sdk/restored || $here/src/windows/webview2-sdk.csproj -nt $sdk/restored ]]; then
  rm -rf "$sdk" && mkdir -p "$sdk"
  cp "$here/src/windows/webview2-sdk.csproj" "$sdk/"
  echo "windows-sdk: restoring the WebView2 SDK from NuGet (dotnet restore)" >&2
  quietly env DOTNET_CLI_TELEMETRY_OPTOUT=1 DOTNET_NOLOGO=1 \
    dotnet restore "$sdk/webview2-sdk.csproj" --packages "$sdk/packages" \
    -p:TargetFramework="net$(dotnet --version | cut -d. -f1,2)"
  touch "$sdk/restored"
fi
package=$(echo "$sdk"/packages/microsoft.web.webview2/*/)

brotli=$out/brotli
if [[ ! -f $brotli/unpacked ]]; then
  rm -rf "$brotli" && mkdir -p "$brotli"/{sources,lists/partial,cache/archives/partial}
  # The machine's own Debian archive (its first entry), asked for source packages.
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    sed -n '/^Types: deb$/,/^$/p' /etc/apt/sources.list.d/debian.sources |
      sed -e 's/^Types: deb$/Types: deb-src/' -e '/^$/q' > "$brotli/sources/debian.sources"
  else
    grep -m1 '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$brotli/sources/debian.list"
  fi
  apt=(apt-get -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$brotli/sources"
       -o Dir::State::Lists="$brotli/lists" -o Dir::Cache="$brotli/cache"
       -o APT::Sandbox::User=root)
  echo "windows-sdk: fetching Debian's brotli source package (apt-get source)" >&2
  quietly "${apt[@]}" update
  (cd "$brotli" && quietly "${apt[@]}" source brotli)
  touch "$brotli/unpacked"
fi
source=$(find "$brotli" -mindepth 1 -maxdepth 1 -type d -name 'brotli-*' | head -1)

echo "-DCORVANTIS_WEBVIEW2_SDK=${package%/} -DCORVANTIS_BROTLI_SOURCE=$source"
