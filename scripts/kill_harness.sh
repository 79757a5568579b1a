#!/usr/bin/env bash
# Kills soiree-sim with SIGKILL at random moments while it earns money on one store file, N times
# (default 10), and checks after every kill that the store opens, passes SQLite's integrity check
# and never holds fewer coins than after the kill before: progress is saved every few seconds of
# play and a kill never takes back what was saved. Exits non-zero on the first broken store.
#
# usage: scripts/kill_harness.sh [N]     (BUILD_DIR chooses the build folder, default build)
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${1:-10}"
sim="${BUILD_DIR:-build}/soiree-sim"
[ -x "$sim" ] || { echo "kill_harness: $sim is not built" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
store="$work/progress.db"
script="$work/earn.txt"
# Long enough that every kill lands while the game is still playing; input waits for the first frame.
{
  echo 'frames 1'
  for _ in $(seq 1 3000); do printf 'click UI/Canvas/CheatMoney\nseconds 1\n'; done
} >"$script"

# Runs one SQL statement on the store and prints the first column of its first row.
query() {
  if command -v sqlite3 >/dev/null; then
    sqlite3 "$store" "$1"
  else
    python3 -c 'import sqlite3, sys
db = sqlite3.connect(sys.argv[1]); row = db.execute(sys.argv[2]).fetchone(); db.commit()
print(row[0] if row else "")' "$store" "$1"
  fi
}

# A game past the first-run tutorial: during it nothing is saved as play goes on, and closing the
# game wipes the store. The game makes the store; the tutorial director's key marks it done.
"$sim" --store "$store" --frames 1 >/dev/null
tutorial_done_key="-2044040881"
query "INSERT OR REPLACE INTO entries (key, value) VALUES ('$tutorial_done_key', 1)" >/dev/null

previous=0
for run in $(seq 1 "$runs"); do
  "$sim" --store "$store" --script "$script" >/dev/null 2>"$work/err.txt" &
  pid=$!
  # A random moment between 20 ms and 400 ms into the run (start-up included).
  sleep "0.$(printf '%03d' $((RANDOM % 380 + 20)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  if ls "$work"/progress.db.corrupt-* >/dev/null 2>&1; then
    echo "kill_harness: run $run: the store was moved aside as unreadable:" >&2
    cat "$work/err.txt" >&2
    exit 1
  fi
  if [ ! -f "$store" ]; then
    [ "$previous" -eq 0 ] && continue  # killed before the first store was made
    echo "kill_harness: run $run: the store is gone" >&2
    exit 1
  fi
  check="$(query 'PRAGMA integrity_check')"
  if [ "$check" != "ok" ]; then
    echo "kill_harness: run $run: integrity check: $check" >&2
    exit 1
  fi
  coins="$(query "SELECT value FROM entries WHERE key = 'Coins'")"
  coins="${coins:-0}"
  if [ "$coins" -lt "$previous" ]; then
    echo "kill_harness: run $run: coins went back from $previous to $coins" >&2
    exit 1
  fi
  previous="$coins"
done
# The saves between kills must have kept something, or the harness proves nothing.
if [ "$previous" -le 0 ]; then
  echo "kill_harness: $runs kills and no coins were ever saved" >&2
  exit 1
fi
echo "kill_harness: $runs kills, every store intact, coins never went back (last $previous)"
