#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game.
#   scripts/play.sh --web [PORT]   builds the browser version (scripts/build_web.sh) and serves it
#                                  on 127.0.0.1 (port 8080 or PORT) until Ctrl-C; open the address
#                                  it prints in a browser.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/bootstrap.sh
if [ "${1:-}" = "--web" ]; then
  port="${2:-8080}"
  if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
    echo "play.sh: --web takes a port number from 1 to 65535 (got \"$port\")" >&2
    exit 2
  fi
  scripts/build_web.sh build-web
  echo "play.sh: the game is at http://127.0.0.1:$port/ (Ctrl-C stops the server)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)"

if [ -x build/soiree ]; then
  exec build/soiree "$@"
fi
# Without the window, the game runs headless: ten seconds of play, then its state.
if [ $# -eq 0 ]; then
  printf 'seconds 10\ndump\n' | exec build/soiree-sim
fi
exec build/soiree-sim "$@"
