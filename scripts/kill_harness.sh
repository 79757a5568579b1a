#!/usr/bin/env bash
# Kills soiree-sim with SIGKILL at random moments while it earns money on one store file, N times
# (default 10), and checks after every kill that the store opens, passes SQLite's integrity check
# and never holds fewer coins than after the kill before: progress is saved every few seconds of
# play and a kill never takes back what was saved. Exits non-zero on the first broken store.
#
# With --tutorial, each run starts the bot on a fresh store and kills it during its first-run
# tutorial (now and then just after it); the bot then plays the same store again, and that game
# must either go on past a stored completion without the tutorial or run a clean tutorial from its
# first step that the bot finishes. A kill must never leave a store the tutorial cannot get
# through.
#
# usage: scripts/kill_harness.sh [--tutorial] [N]     (BUILD_DIR chooses the build folder, default build)
set -euo pipefail
cd "$(dirname "$0")/.."

mode=earn
if [ "${1:-}" = "--tutorial" ]; then
  mode=tutorial
  shift
fi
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

tutorial_done_key="-2044040881"

# Runs the runner with the given arguments and kills it with SIGKILL after a random pause of LOW to
# LOW + SPAN - 1 milliseconds: kill_at_random LOW SPAN ARGS...
kill_at_random() {
  local low="$1" span="$2"
  shift 2
  "$sim" "$@" >/dev/null 2>"$work/err.txt" &
  local pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % span + low)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# Stops the harness when the killed game's store was moved aside as unreadable; $1 names the run.
fail_if_moved_aside() {
  if ls "$work"/progress.db.corrupt-* >/dev/null 2>&1; then
    echo "kill_harness: $1: the store was moved aside as unreadable:" >&2
    cat "$work/err.txt" >&2
    exit 1
  fi
}

# Prints the stored completion, then "done" or "tutorial N1 N2 ..." (the tutorial steps the game
# finished, in order), from the final dump a bot run prints.
bot_outcome() {
  python3 -c 'import json, sys
dump = json.loads(sys.stdin.read().strip().splitlines()[-1])
steps = [str(int(e["value"])) for e in dump["analytics"] if e["name"] == "Tutorial"]
print(dump["store"].get(sys.argv[1], 0), "tutorial " + " ".join(steps) if steps else "done")' "$1"
}

if [ "$mode" = tutorial ]; then
  continued=0
  clean=0
  unmade=0
  for run in $(seq 1 "$runs"); do
    rm -f "$store" "$store-journal"
    # The bot's start and tutorial take about 0.25 s: a kill between 20 ms and 300 ms lands in
    # it, a few land just after its completion is stored.
    kill_at_random 20 280 --store "$store" --bot --seed "$run" --seconds 120
    fail_if_moved_aside "tutorial run $run"
    stored=0
    if [ -f "$store" ] && { [ ! -s "$store" ] ||
      [ "$(query "SELECT count(*) FROM sqlite_master WHERE name = 'entries'")" = 0 ]; }; then
      # Killed between making the file and the first commit of its table: the next start would
      # keep the empty file aside as unreadable (nothing is lost), so the run counts as never started.
      unmade=$((unmade + 1))
      rm -f "$store" "$store-journal"
      continue
    fi
    if [ -f "$store" ]; then
      check="$(query 'PRAGMA integrity_check')"
      if [ "$check" != "ok" ]; then
        echo "kill_harness: tutorial run $run: integrity check: $check" >&2
        exit 1
      fi
      stored="$(query "SELECT value FROM entries WHERE key = '$tutorial_done_key'")"
      stored="${stored:-0}"
    fi
    # The next game, long enough for the bot to play the whole tutorial.
    code=0
    out="$("$sim" --store "$store" --bot --seed "$run" --seconds 90 2>"$work/err.txt")" || code=$?
    if [ "$code" -ne 0 ] && [ "$code" -ne 3 ]; then
      echo "kill_harness: tutorial run $run: the next game exited with $code:" >&2
      cat "$work/err.txt" >&2
      exit 1
    fi
    read -r completion steps < <(bot_outcome "$tutorial_done_key" <<<"$out")
    if [ "$stored" = 1 ]; then
      if [ "$steps" != done ]; then
        echo "kill_harness: tutorial run $run: the completion was stored, yet the next game ran the tutorial" >&2
        exit 1
      fi
      continued=$((continued + 1))
    else
      if [ "$steps" != "tutorial 1 2 3 4 5 6 7 8 9" ] || [ "$completion" != 1 ]; then
        echo "kill_harness: tutorial run $run: the next game did not run a whole clean tutorial ($steps, completion $completion)" >&2
        exit 1
      fi
      clean=$((clean + 1))
    fi
  done
  echo "kill_harness: $runs kills in the tutorial, every store intact; the next game went on past a stored completion $continued times and ran a clean tutorial to its end $clean times ($unmade kills came before the new store's first write)"
  exit 0
fi

# A game past the first-run tutorial: during it nothing is saved as play goes on, and closing the
# game wipes the store. The game makes the store; the tutorial director's key marks it done.
"$sim" --store "$store" --frames 1 >/dev/null
query "INSERT OR REPLACE INTO entries (key, value) VALUES ('$tutorial_done_key', 1)" >/dev/null

previous=0
for run in $(seq 1 "$runs"); do
  # A random moment between 20 ms and 400 ms into the run (start-up included).
  kill_at_random 20 380 --store "$store" --script "$script"
  fail_if_moved_aside "run $run"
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
