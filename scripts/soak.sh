#!/usr/bin/env bash
# Soak: soiree-sim's bot with random player input mixed in (stick bursts, taps, restarts), in the
# sanitizer build, over HOURS of game time on one store, in chunks of CHUNK seconds of game time.
# Each chunk is a new soiree-sim on the same store (a quit and a start); about one chunk in three is
# killed with SIGKILL at a random moment. After every chunk: no fault (exit 0 or 3, or the kill),
# no sanitizer report, and the store opens (soiree-sim plays a frame on it without moving it aside
# as unreadable). At the end, from two hours on: the largest max RSS of the chunks played in the
# last hour is less than 5 % above that of the second hour. A full house starts a new game on a
# fresh store. Killed chunks count no game time.
#
# usage: scripts/soak.sh HOURS   (HOURS may be a fraction; BUILD_DIR chooses the build folder,
#        default build-asan; SOAK_CHUNK_SECONDS the chunk length, default 600; SOAK_SEED the first
#        chunk's seed, default 1)
set -euo pipefail
cd "$(dirname "$0")/.."

hours="${1:?usage: scripts/soak.sh HOURS}"
sim="${BUILD_DIR:-build-asan}/soiree-sim"
chunk="${SOAK_CHUNK_SECONDS:-600}"
seed="${SOAK_SEED:-1}"
[ -x "$sim" ] || { echo "soak: $sim is not built" >&2; exit 1; }
target="$(awk -v h="$hours" 'BEGIN { if (h + 0 <= 0) exit 1; printf "%d", h * 3600 }')" ||
  { echo "soak: HOURS must be a number above 0, got \"$hours\"" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
store="$work/progress.db"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
sanitizer_report='ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|SUMMARY: UndefinedBehaviorSanitizer'

fail() {
  echo "soak: $1" >&2
  [ -f "$work/err.txt" ] && tail -n 40 "$work/err.txt" >&2
  exit 1
}

# The store opens after whatever happened to it: one frame runs on it and it is not moved aside.
check_store() {
  if ls "$work"/progress.db.corrupt-* >/dev/null 2>&1; then fail "chunk $1: the store was moved aside as unreadable"; fi
  [ -f "$store" ] || return 0  # killed before the first save
  "$sim" --store "$store" --frames 1 >/dev/null 2>"$work/err.txt" || fail "chunk $1: the store does not open"
  if grep -Eq "$sanitizer_report" "$work/err.txt"; then fail "chunk $1: sanitizer report on opening the store"; fi
  if ls "$work"/progress.db.corrupt-* >/dev/null 2>&1; then fail "chunk $1: the store was moved aside as unreadable"; fi
}

played=0      # game seconds of the chunks that ran to their end
chunks=0
kills=0
houses=0
rss_log="$work/rss.txt"  # game second at the chunk's start, its max RSS in KiB
: >"$rss_log"
started=$SECONDS
while [ "$played" -lt "$target" ]; do
  chunks=$((chunks + 1))
  this_seed=$((seed + chunks - 1))
  "$sim" --bot --random-input --seed "$this_seed" --store "$store" --seconds "$chunk" \
    >/dev/null 2>"$work/err.txt" &
  pid=$!
  kill_at=-1
  if [ $((RANDOM % 3)) -eq 0 ]; then
    kill_at=$((RANDOM % 16 + 1))  # a random moment 0.5 s to 8 s of wall time in (start-up included)
  fi
  # The peak resident memory, read while the runner runs (it is gone once it ends).
  rss=0
  ticks=0
  while kill -0 "$pid" 2>/dev/null; do
    peak="$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status" 2>/dev/null || true)"
    [ -n "$peak" ] && rss="$peak"
    ticks=$((ticks + 1))
    if [ "$ticks" -eq "$kill_at" ] && kill -KILL "$pid" 2>/dev/null; then
      kills=$((kills + 1))
      kill_at=-2
    fi
    sleep 0.5
  done
  code=0
  wait "$pid" || code=$?
  if grep -Eq "$sanitizer_report" "$work/err.txt"; then fail "chunk $chunks (seed $this_seed): sanitizer report"; fi
  if [ "$kill_at" -eq -2 ]; then
    check_store "$chunks"
    continue
  fi
  case "$code" in
    0) houses=$((houses + 1))
       full_at="$(sed -n 's/.*full house at game time \([0-9]*\).*/\1/p' "$work/err.txt")"
       echo "$played $rss" >>"$rss_log"
       played=$((played + ${full_at:-0}))
       check_store "$chunks"
       rm -f "$store"  # a new game
       continue ;;
    3) ;;
    *) fail "chunk $chunks (seed $this_seed): soiree-sim exited with $code" ;;
  esac
  echo "$played $rss" >>"$rss_log"
  played=$((played + chunk))
  check_store "$chunks"
  echo "soak: $((played / 60)) of $((target / 60)) game minutes, $chunks chunks, $kills kills, $houses full houses," \
    "max RSS $rss KiB, $((SECONDS - started)) s of wall time" >&2
done

# Memory: the second hour against the last. A soak shorter than two hours only shows its first and
# last chunks' figures: within the first hours the house grows (more built, more guests), so their
# difference is no measure of a leak.
if [ "$played" -ge 7200 ]; then
  early="$(awk '$1 >= 3600 && $1 < 7200 && $2 > m { m = $2 } END { print m + 0 }' "$rss_log")"
  late="$(awk -v from="$((played - 3600))" '$1 >= from && $2 > m { m = $2 } END { print m + 0 }' "$rss_log")"
  [ "$early" -gt 0 ] && [ "$late" -gt 0 ] || fail "no chunk of the second or the last hour ran to its end"
  growth="$(awk -v a="$early" -v b="$late" 'BEGIN { printf "%+.1f", (b - a) * 100.0 / a }')"
  echo "soak: max RSS $early KiB in the second hour, $late KiB in the last: $growth %"
  awk -v a="$early" -v b="$late" 'BEGIN { exit (b - a) * 100.0 / a >= 5.0 ? 1 : 0 }' ||
    fail "memory grew by 5 % or more"
elif [ -s "$rss_log" ]; then
  echo "soak: max RSS $(head -n 1 "$rss_log" | cut -d' ' -f2) KiB in the first chunk," \
    "$(tail -n 1 "$rss_log" | cut -d' ' -f2) KiB in the last (compared from two hours on)"
fi
echo "soak: $((played / 60)) game minutes in $chunks chunks ($kills killed, $houses full houses, restarts" \
  "among the random input), no fault, no sanitizer report, every store opened; $((SECONDS - started)) s of wall time"
