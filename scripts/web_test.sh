#!/usr/bin/env bash
# Runs the page tests of the web build in headless Chromium on BUILD_DIR/site (made by
# scripts/build_web.sh). puppeteer-core, at a pinned version, is installed into BUILD_DIR once.
#   scripts/web_test.sh [BUILD_DIR]     (default build-web)
set -euo pipefail
cd "$(dirname "$0")/.."

build="$(realpath -m "${1:-build-web}")"
puppeteer_version=24.43.1

if [ ! -f "$build/site/index.html" ]; then
  echo "web_test: $build/site/index.html is missing; build the page first: scripts/build_web.sh $build" >&2
  exit 2
fi
# npm trusts the system's certificates too (where a network's own authority is installed), as apt and
# curl do.
if [ -z "${NODE_EXTRA_CA_CERTS:-}" ] && [ -f /etc/ssl/certs/ca-certificates.crt ]; then
  export NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt
fi
installed="$(node -e "try { console.log(require(process.argv[1]).version) } catch { }" \
  "$build/node_modules/puppeteer-core/package.json")"
if [ "$installed" != "$puppeteer_version" ]; then
  npm install --prefix "$build" --no-save --no-audit --no-fund --loglevel=error "puppeteer-core@$puppeteer_version"
fi
exec node tests/web/page_test.mjs "$build"
