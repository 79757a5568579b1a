#!/usr/bin/env bash
# Measures the window against its floor at 540 x 960 under Xvfb: first the bare SDL2 + GL 3.3
# window (bench/window_floor), then `soiree --frames 600 --frame-stats`, and prints for each the
# time from start to the first frame, the p50, p95 and p99 frame times and the peak memory.
#
#   scripts/measure_window.sh [--build DIR] [--content DIR] [--runs N]
#
# DIR defaults to build (configure it with -DCMAKE_BUILD_TYPE=Release for figures worth quoting).
# Each program runs N times (default 3); every run's line is printed. Sound goes to SDL's dummy
# driver so the clips are made as on a machine with a sound card.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
content=()
runs=3
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="${2:?--build needs a folder}"; shift 2 ;;
    --content) content=(--content "${2:?--content needs a folder}"); shift 2 ;;
    --runs) runs="${2:?--runs needs a number}"; shift 2 ;;
    *) echo "measure_window.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
for program in "$build/bench/window_floor" "$build/soiree"; do
  if [ ! -x "$program" ]; then
    echo "measure_window.sh: $program is missing; build the targets window_floor and soiree in $build" >&2
    exit 1
  fi
done

store="$(mktemp -d)"
trap 'rm -rf "$store"' EXIT
export SDL_AUDIODRIVER=dummy

# Keeps the summary lines and turns them into one row: start, p50, p95, p99, peak memory.
row() {
  awk -v name="$1" '
    /^frame-stats:/ {
      for (i = 2; i <= NF; ++i) { split($i, kv, "="); value[kv[1]] = kv[2] }
      printf "%-14s start=%-9s p50=%-8s p95=%-8s p99=%-8s peak=%s\n", name, value["first_frame"],
             value["p50"], value["p95"], value["p99"], value["peak_rss"]
    }
    /^start-up:/ { printf "%-14s %s\n", "", $0 }'
}

for ((run = 1; run <= runs; ++run)); do
  xvfb-run -a "$build/bench/window_floor" --frames 600 --width 540 --height 960 2>/dev/null | row "floor"
done
for ((run = 1; run <= runs; ++run)); do
  rm -f "$store/progress.db"
  xvfb-run -a "$build/soiree" --width 540 --height 960 --frames 600 --frame-stats --store "$store/progress.db" \
    "${content[@]}" 2>/dev/null | row "soiree"
done
