#!/usr/bin/env bash
# Measures the window against its floor at 540 x 960 under Xvfb: first the bare SDL2 + GL 3.3
# window (bench/window_floor), then `soiree --frames 600 --frame-stats`, and prints for each the
# time from start to the first frame, the p50, p95 and p99 frame times and the peak memory.
#
#   scripts/measure_window.sh [--build DIR] [--content DIR] [--runs N] [--frames N] [--full-house]
#                             [--samples N]
#
# DIR defaults to build (configure it with -DCMAKE_BUILD_TYPE=Release for figures worth quoting).
# Each program runs N times (default 3); every run's line is printed. Sound goes to SDL's dummy
# driver so the clips are made as on a machine with a sound card. With --full-house each game
# starts on a store with everything bought and all seven staff hired (the keys of
# tests/support/full_house_store.h, written with the sqlite3 tool); give it --frames 2400 or so,
# so that the doorman has filled the house for most of the run. --samples passes soiree its
# multisampling (default its own: none on a software renderer such as the llvmpipe Xvfb runs).
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
content=()
samples=()
runs=3
frames=600
full_house=0
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="${2:?--build needs a folder}"; shift 2 ;;
    --content) content=(--content "${2:?--content needs a folder}"); shift 2 ;;
    --runs) runs="${2:?--runs needs a number}"; shift 2 ;;
    --frames) frames="${2:?--frames needs a number}"; shift 2 ;;
    --full-house) full_house=1; shift ;;
    --samples) samples=(--samples "${2:?--samples needs a number}"); shift 2 ;;
    *) echo "measure_window.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
for program in "$build/bench/window_floor" "$build/soiree"; do
  if [ ! -x "$program" ]; then
    echo "measure_window.sh: $program is missing; build the targets window_floor and soiree in $build" >&2
    exit 1
  fi
done

if [ "$full_house" = 1 ] && ! command -v sqlite3 >/dev/null; then
  echo "measure_window.sh: --full-house needs the sqlite3 tool (installed by scripts/bootstrap.sh)" >&2
  exit 1
fi

store="$(mktemp -d)"
trap 'rm -rf "$store"' EXIT

# The store key of a path: the decimal 32-bit FNV-1a of the text, as a signed number.
key_of() {
  local text="$1" hash=2166136261 i code
  for ((i = 0; i < ${#text}; ++i)); do
    printf -v code '%d' "'${text:i:1}"
    hash=$(( ((hash ^ code) * 16777619) & 0xFFFFFFFF ))
  done
  (( hash >= 2147483648 )) && hash=$(( hash - 4294967296 ))
  echo "$hash"
}

# A store with everything bought and hired, as a game saves it.
write_full_house() {
  local rows=() path name
  for path in Tutorial MainRoom/Sofa1 MainRoom/Sofa2 MainRoom/Sofa3 MainRoom/Sofa4 RoomB/BeerPong1 \
      RoomB/BeerPong2 RoomB/BeerPong3 RoomC/Grill1 RoomC/Pool1 RoomC/Pool2 MainRoom/Bar1 MainRoom/Bar2 \
      RoomB/Bar3 RoomC/Bar4 MainRoom/CapStation RoomC/PizzaCounter Staff/Waiter1 Staff/Waiter2 Staff/Waiter3 Staff/Doorman \
      Staff/CapAttendant Staff/Cleaner1 Staff/Cleaner2; do
    rows+=("('$(key_of "$path")', 1)")
  done
  for name in Room1 Room2 Officer1 Officer2 Officer3 OfficerType2 OfficerType3 OfficerType4 Officer2Type4; do
    rows+=("('$name', 1)")
  done
  rows+=("('$(key_of MainRoom/CapStation)1', 3)")  # the cap station's stage level
  local values
  values="$(IFS=,; echo "${rows[*]}")"
  sqlite3 "$1" "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);
                INSERT INTO entries VALUES $values;"
}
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
  xvfb-run -a "$build/bench/window_floor" --frames "$frames" --width 540 --height 960 2>/dev/null | row "floor"
done
for ((run = 1; run <= runs; ++run)); do
  rm -f "$store/progress.db"
  if [ "$full_house" = 1 ]; then write_full_house "$store/progress.db"; fi
  xvfb-run -a "$build/soiree" --width 540 --height 960 --frames "$frames" --frame-stats --store "$store/progress.db" \
    "${content[@]}" "${samples[@]}" 2>/dev/null | row "soiree"
done
