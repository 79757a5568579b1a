#!/usr/bin/env bash
# One game of a sweep, run by scripts/sweep.sh through GNU parallel, here or on another host:
#   sweep_run.sh VARIANT SIM SECONDS SEED PATCHES
# plays `SIM --bot` from a fresh store with the content patch files PATCHES ("|"-separated, may be
# empty) and prints the game's record on standard output, which parallel brings back to the sweep:
#   exit_code N, coins N, then the balance summary's lines ("full house: 2899.4 s", ...).
# Exits 0 when the game ran (a full house, exit 0, or the time ran out, exit 3) and with the game's
# own code otherwise, so parallel retries it.
set -euo pipefail
variant="$1" sim="$2" seconds="$3" seed="$4" patches="${5:-}"

work="$(mktemp -d "${TMPDIR:-/tmp}/soiree-sweep.XXXXXX")"
trap 'rm -rf "$work"' EXIT

args=(--bot --seed "$seed" --seconds "$seconds" --store "$work/progress.db" --report "$work/report")
if [ -n "$patches" ]; then
  IFS='|' read -r -a files <<<"$patches"
  for file in "${files[@]}"; do args+=(--set "$file"); done
fi

# A signal ends the game early with its progress saved and exit code 0: that is no result, so the
# run fails (and is played again when the sweep resumes).
trap 'exit 143' TERM
trap 'exit 130' INT
set +e
"$sim" "${args[@]}" >"$work/dump.json" 2>"$work/err.txt"
code=$?
set -e
if [ "$code" -ne 0 ] && [ "$code" -ne 3 ]; then
  echo "sweep_run: $variant seed $seed: soiree-sim exited with $code:" >&2
  tail -n 5 "$work/err.txt" >&2
  exit "$code"
fi
coins="$(grep -o '"coins":-\?[0-9]*' "$work/dump.json" | head -n 1 | cut -d: -f2)"
echo "exit_code $code"
echo "coins ${coins:-0}"
cat "$work/report/summary.txt"
