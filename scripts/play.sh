#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/bootstrap.sh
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
