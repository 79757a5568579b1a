#!/usr/bin/env bash
# Builds the game for the browser: the libraries (scripts/web_deps.sh, once), then the game with
# emscripten into BUILD_DIR/site: index.html, soiree.js, soiree.wasm and soiree.data (the content
# and the UI font), a static folder to serve as it is.
#
# Usage: scripts/build_web.sh [BUILD_DIR]   (default build-web)
# Everything stays under BUILD_DIR: the libraries in deps/, the game's build in game/, and
# emscripten's compiler cache (ccache, when installed) in ccache/. SOIREE_WEB_JOBS sets the
# parallel jobs (default: the machine's cores).
set -euo pipefail
cd "$(dirname "$0")/.."

build="$(realpath -m "${1:-build-web}")"
if ! command -v emcmake >/dev/null; then
  echo "build_web: emscripten is not installed (run scripts/bootstrap.sh)" >&2
  exit 1
fi
export NODE_PATH=/usr/share/nodejs
if command -v ccache >/dev/null; then
  export EM_COMPILER_WRAPPER=ccache
  export CCACHE_DIR="$build/ccache"
fi
export SOIREE_WEB_JOBS="${SOIREE_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}"

scripts/web_deps.sh "$build/deps"
emcmake cmake -S . -B "$build/game" -DCMAKE_BUILD_TYPE=Release -DSOIREE_WEB_DEPS="$build/deps/prefix" \
  -DSOIREE_WEB_SITE_DIR="$build/site" >/dev/null
cmake --build "$build/game" -j "$SOIREE_WEB_JOBS"
echo "build_web: the page is in $build/site"
