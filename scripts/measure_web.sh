#!/usr/bin/env bash
# Measures the page's main-thread time per frame at a full house in headless Chromium (390 x 844,
# device pixel ratio 2, CPU throttled) and prints the frame rate, its p50, p95, p99 and longest
# frame, and where the frames' time went (the page's own split of each frame). Build the page
# first (scripts/build_web.sh BUILD_DIR); puppeteer-core is installed into BUILD_DIR as for
# scripts/web_test.sh.
#
#   scripts/measure_web.sh [BUILD_DIR] [--throttle N] [--warm-up S] [--seconds S]
#
# BUILD_DIR defaults to build-web; --throttle is the CPU slow-down (default 4), --warm-up the
# seconds the house fills at full speed (default 40), --seconds how long the frames are timed
# (default 20).
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-web
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
  build="$1"
  shift
fi
build="$(realpath -m "$build")"
puppeteer_version=24.43.1
if [ ! -f "$build/site/index.html" ]; then
  echo "measure_web: $build/site/index.html is missing; build the page first: scripts/build_web.sh $build" >&2
  exit 2
fi
installed="$(node -e "try { console.log(require(process.argv[1]).version) } catch { }" \
  "$build/node_modules/puppeteer-core/package.json")"
if [ "$installed" != "$puppeteer_version" ]; then
  npm install --prefix "$build" --no-save --no-audit --no-fund --loglevel=error "puppeteer-core@$puppeteer_version"
fi
exec node scripts/measure_web_frames.mjs "$build" "$@"
