#!/usr/bin/env bash
# scripts/sweep.sh end to end with short games: a sweep of two variants and two seeds writes one CSV
# row per game, a PNG and a summary; an interrupted sweep resumes without playing finished games
# again; a sweep over two "hosts" runs through parallel's ssh option with a local shim.
#   sweep_test.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "sweep_test: $*" >&2; exit 1; }

cat >"$work/sweep.json" <<JSON
{"seconds": 45, "seeds": [1, 2],
 "variants": [{"name": "shipped", "patches": []}, {"name": "rich", "patches": ["rich.json"]}]}
JSON
# Twice the tutorial's starting money: the tutorial ends the same, with more coins left.
cat >"$work/rich.json" <<JSON
{"patches": [{"file": "scene/places.json", "object": "Rooms", "component": "RoomUnlocker", "field": "price", "value": 900}]}
JSON

BUILD_DIR="$build" "$root/scripts/sweep.sh" "$work/sweep.json" "$work/out" >/dev/null || fail "the sweep failed"
csv="$work/out/sweep.csv"
[ "$(head -n 1 "$csv" | cut -d, -f1-3)" = "variant,seed,tutorial finished" ] || fail "CSV header: $(head -n 1 "$csv")"
[ "$(tail -n +2 "$csv" | cut -d, -f1,2 | tr '\n' ' ')" = "shipped,1 shipped,2 rich,1 rich,2 " ] ||
  fail "one row per game in the sweep file's order: $(cat "$csv")"
tail -n +2 "$csv" | while IFS=, read -r variant seed tutorial rest; do
  [ -n "$tutorial" ] || fail "$variant seed $seed: no tutorial time in $csv"
  [ "${rest##*,}" = 3 ] || fail "$variant seed $seed: exit code ${rest##*,}, expected 3 (time ran out)"
done
[ "$(head -c 8 "$work/out/sweep.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "sweep.png is no PNG"
[ "$(stat -c %s "$work/out/sweep.png")" -gt 5000 ] || fail "sweep.png is nearly empty"
grep -q "^4 games: 2 variants x 2 seeds" "$work/out/summary.txt" || fail "summary: $(cat "$work/out/summary.txt")"
grep -q "/rich.json" "$work/out/results/rich-seed1" || fail "the record does not name the patch"

# Interrupted after the first games: the second run plays only the rest.
# Longer games, one at a time, so that the interrupt comes in the middle of the sweep.
sed -i 's/"seeds": \[1, 2\]/"seeds": [1, 2, 3]/; s/"seconds": 45/"seconds": 600/' "$work/sweep.json"
logged() { { grep -c sweep_run "$1" 2>/dev/null || true; } | head -n 1; }
BUILD_DIR="$build" setsid "$root/scripts/sweep.sh" "$work/sweep.json" "$work/resumed" --jobs 1 >/dev/null 2>&1 &
sweep=$!
for _ in $(seq 1 600); do
  [ "$(logged "$work/resumed/joblog")" -ge 2 ] 2>/dev/null && break
  sleep 0.1
done
# As a terminal's Ctrl-C would: the whole sweep, parallel and the running game get the signal.
kill -TERM -- "-$sweep" 2>/dev/null || true
wait "$sweep" 2>/dev/null || true
for _ in $(seq 1 100); do
  pgrep -g "$sweep" >/dev/null || break
  sleep 0.1
done
done_before="$(logged "$work/resumed/joblog")"
echo "sweep_test: interrupted after $done_before of 6 games" >&2
[ "$done_before" -ge 2 ] && [ "$done_before" -lt 6 ] || fail "the interrupt came at $done_before of 6 games"
BUILD_DIR="$build" "$root/scripts/sweep.sh" "$work/sweep.json" "$work/resumed" --jobs 1 >/dev/null ||
  fail "the resumed sweep failed"
[ "$(tail -n +2 "$work/resumed/sweep.csv" | wc -l)" = 6 ] || fail "resumed CSV: $(cat "$work/resumed/sweep.csv")"
runs="$(logged "$work/resumed/joblog")"
[ "$runs" -le 7 ] || fail "the resumed sweep replayed finished games ($runs runs logged for 6 games)"

# Two hosts that are this machine: the shim stands in for ssh and runs the command here.
cat >"$work/ssh-shim" <<'SHIM'
#!/usr/bin/env bash
# Skips ssh's options and the host, then runs the remote command locally in the login shell's
# environment, as sshd would (parallel's remote side runs the job under $SHELL).
export SHELL=/bin/bash
while [ $# -gt 0 ]; do
  case "$1" in
    -l|-o|-p|-i|-S) shift 2 ;;
    -*) shift ;;
    *) echo "$1" >>"$SHIM_LOG"; shift; break ;;
  esac
done
[ "${1:-}" = "--" ] && shift
exec bash -c "$*"
SHIM
chmod +x "$work/ssh-shim"
printf '1/alpha\n1/beta\n' >"$work/hosts"
SHIM_LOG="$work/hosts-used" SWEEP_SSH="$work/ssh-shim" BUILD_DIR="$build" \
  "$root/scripts/sweep.sh" "$work/sweep.json" "$work/remote" --hosts "$work/hosts" >/dev/null ||
  fail "the sweep over two hosts failed: $(cat "$work/remote/summary.txt" "$work"/remote/results/*.err 2>/dev/null)"
[ "$(tail -n +2 "$work/remote/sweep.csv" | wc -l)" = 6 ] || fail "remote CSV: $(cat "$work/remote/sweep.csv")"
grep -q alpha "$work/hosts-used" && grep -q beta "$work/hosts-used" || fail "not both hosts ran games"
cut -f2 "$work/remote/joblog" | grep -q beta || fail "the job log names no host"
# The same games on the same seeds: the same milestones wherever they ran.
diff <(cut -d, -f1-3 "$work/resumed/sweep.csv") <(cut -d, -f1-3 "$work/remote/sweep.csv") >/dev/null ||
  fail "games differ between local and remote runs"
echo "sweep_test: ok"
