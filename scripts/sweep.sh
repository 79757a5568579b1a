#!/usr/bin/env bash
# A balance sweep: every variant of the content (a set of patch files) times every seed, each one
# `soiree-sim --bot --report` game from a fresh store, spread by GNU parallel over the local cores
# or over several machines, then one report of them all.
#
#   scripts/sweep.sh SWEEP.json OUT [--hosts FILE] [--jobs N]
#
# SWEEP: {"seconds": S, "seeds": [...], "variants": [{"name": "...", "patches": ["a.json", ...]}]}
# (patch paths relative to SWEEP's folder). OUT gets sweep.csv (one row per game), sweep.png (per
# variant the spread of time to each milestone) and summary.txt (the variants with the shortest and
# longest median time to a full house). A game that fails is tried once more, then reported in the
# summary and by exit code 1; nothing is dropped. Run it again on the same OUT after an interrupt and
# it goes on where it stopped (parallel's job log, OUT/joblog).
#
# --hosts FILE: parallel's ssh login list (one "user@host" or "N/user@host" per line, ":" for this
# machine). Every host needs the same build at the same absolute path as here (this checkout and
# BUILD_DIR); the patch files are read there at the same paths too. Each game's record comes back
# over the ssh connection as its standard output; nothing else is copied. SWEEP_SSH overrides the
# ssh command (parallel's --ssh), e.g. for a jump host.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

usage() {
  echo "usage: scripts/sweep.sh SWEEP.json OUT [--hosts FILE] [--jobs N]" >&2
  exit 2
}
[ $# -ge 2 ] || usage
sweep="$1" out="$2"
shift 2
hosts="" jobs=""
while [ $# -gt 0 ]; do
  case "$1" in
    --hosts) [ $# -ge 2 ] || usage; hosts="$2"; shift 2 ;;
    --jobs) [ $# -ge 2 ] || usage; jobs="$2"; shift 2 ;;
    *) usage ;;
  esac
done
[ -n "$hosts" ] && [ ! -f "$hosts" ] && { echo "sweep: no host list $hosts" >&2; exit 2; }

build="${BUILD_DIR:-build}"
[ "${build#/}" = "$build" ] && build="$root/$build"
sim="$build/soiree-sim"
[ -x "$sim" ] || { echo "sweep: $sim is not built (cmake --build $build)" >&2; exit 2; }
# The report's plot needs PLplot's Python module, which Debian installs for its own python3.
python=python3
for candidate in /usr/bin/python3 python3; do
  if "$candidate" -c 'import plplot' 2>/dev/null; then python="$candidate"; break; fi
done

mkdir -p "$out"
"$python" scripts/sweep.py jobs "$sweep" "$out"

options=(--will-cite --colsep '\t' --joblog "$out/joblog" --resume-failed --retries 2
         --results "$out/results/{1}-seed{2}" --halt never)
[ -n "$jobs" ] && options+=(--jobs "$jobs")
if [ -n "$hosts" ]; then
  options+=(--sshloginfile "$hosts")
  [ -n "${SWEEP_SSH:-}" ] && options+=(--ssh "$SWEEP_SSH")
fi
set +e
parallel "${options[@]}" -a "$out/jobs.tsv" "$root/scripts/sweep_run.sh" '{1}' "$sim" '{3}' '{2}' '{4}' >/dev/null
set -e
"$python" scripts/sweep.py report "$sweep" "$out"
