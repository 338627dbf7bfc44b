#!/usr/bin/env bash
# `make dev`: a development build of the desktop program that shows the page
# from Vite's dev server (hot reload) instead of the packed copy.
set -euo pipefail
cd "$(dirname "$0")/.."

host=127.0.0.1
port=5173
cmake -S . -B build/dev -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORVANTIS_TESTS=OFF \
  -DCORVANTIS_DEV_SERVER="http://$host:$port/"
cmake --build build/dev --target corvantis

# In a session of its own, so that closing the window stops npx and the
# server it started together.
(cd ui && exec setsid npx vite --host "$host" --port "$port" --strictPort) &
server=$!
trap 'kill -- "-$server"' EXIT
until (exec 3<>"/dev/tcp/$host/$port") 2>/dev/null; do sleep 0.2; done
build/dev/src/corvantis
