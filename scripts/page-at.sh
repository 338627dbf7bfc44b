#!/bin/bash
# Builds the page as it was at a commit into a folder of its own, with today's
# engine and npm packages, so a measurement can set it beside today's page.
#
#   scripts/page-at.sh <commit> <folder>    (the page lands in <folder>/dist)
set -euo pipefail
commit=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
git archive "$commit" ui | tar -x -C "$out"
ln -s "$PWD/ui/node_modules" "$out/ui/node_modules"
mkdir -p "$out/ui/src/engine/generated"
cp ui/src/engine/generated/* "$out/ui/src/engine/generated/"
cd "$out/ui"
npx vite build --logLevel error
node scripts/prerender.mjs
