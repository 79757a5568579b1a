#!/usr/bin/env python3
"""The two ends of a balance sweep (scripts/sweep.sh).

  sweep.py jobs SWEEP OUT    checks the sweep file and writes OUT/jobs.tsv, one game per line
  sweep.py report SWEEP OUT  reads the games' records and parallel's job log, writes OUT/sweep.csv,
                             OUT/sweep.png and OUT/summary.txt; exits 1 when a game failed

A sweep file is {"seconds": S, "seeds": [1, 2, ...], "variants": [{"name": "...", "patches": ["a.json"]}]};
patch paths are relative to the sweep file's folder. Every (variant, seed) pair is one bot game.
"""
import csv
import json
import math
import os
import re
import sys

MILESTONE_LINE = re.compile(r"^(?P<name>.+): (?P<value>[0-9.]+ s|not reached|before the run)$")


def fail(message):
    print(f"sweep: {message}", file=sys.stderr)
    sys.exit(2)


def read_sweep(path):
    try:
        with open(path, encoding="utf-8") as file:
            sweep = json.load(file)
    except (OSError, ValueError) as error:
        fail(f"{path}: {error}")
    if not isinstance(sweep, dict) or set(sweep) - {"seconds", "seeds", "variants"}:
        fail(f"{path}: must be an object with seconds, seeds and variants")
    seconds = sweep.get("seconds", 10800)
    if not isinstance(seconds, (int, float)) or not 0 < seconds <= 604800:
        fail(f"{path}: seconds must be a number of game seconds from 1 to 604800 (got {seconds!r})")
    seeds = sweep.get("seeds")
    if not isinstance(seeds, list) or not seeds or not all(isinstance(s, int) and s >= 0 for s in seeds):
        fail(f"{path}: seeds must be a list of whole numbers that are not negative")
    if len(set(seeds)) != len(seeds):
        fail(f"{path}: seeds: a seed is listed twice")
    variants = sweep.get("variants")
    if not isinstance(variants, list) or not variants:
        fail(f"{path}: variants must be a list of variants")
    folder = os.path.dirname(os.path.abspath(path))
    names = set()
    for index, variant in enumerate(variants):
        where = f"{path}: variants[{index}]"
        if not isinstance(variant, dict) or set(variant) - {"name", "patches"}:
            fail(f"{where}: must be an object with name and patches")
        name = variant.get("name")
        if not isinstance(name, str) or not re.fullmatch(r"[A-Za-z0-9_.-]+", name):
            fail(f"{where}: name must be letters, digits, '_', '.' or '-' (got {name!r})")
        if name in names:
            fail(f"{where}: the name {name} is used twice")
        names.add(name)
        patches = variant.get("patches", [])
        if not isinstance(patches, list) or not all(isinstance(p, str) for p in patches):
            fail(f"{where}: patches must be a list of patch files")
        resolved = []
        for patch in patches:
            full = os.path.normpath(os.path.join(folder, patch))
            if not os.path.isfile(full):
                fail(f"{where}: no patch file {full}")
            if "|" in full or "\t" in full:
                fail(f"{where}: a patch path may not hold '|' or a tab: {full}")
            resolved.append(full)
        variant["patches"] = resolved
    return {"seconds": seconds, "seeds": seeds, "variants": variants}


def write_jobs(sweep, out):
    with open(os.path.join(out, "jobs.tsv"), "w", encoding="utf-8") as file:
        for variant in sweep["variants"]:
            for seed in sweep["seeds"]:
                file.write(f"{variant['name']}\t{seed}\t{sweep['seconds']}\t{'|'.join(variant['patches'])}\n")


def read_record(path):
    """The record sweep_run.sh printed: exit code, coins and the milestones in order."""
    record = {"exit_code": None, "coins": None, "milestones": []}
    try:
        with open(path, encoding="utf-8") as file:
            lines = file.read().splitlines()
    except OSError:
        return None
    for line in lines:
        if line.startswith("exit_code "):
            record["exit_code"] = int(line.split()[1])
        elif line.startswith("coins "):
            record["coins"] = int(line.split()[1])
        elif line.startswith("game time of the run: ") or line.startswith("content patches:"):
            continue
        else:
            match = MILESTONE_LINE.match(line)
            if match:
                value = match.group("value")
                time = float(value[:-2]) if value.endswith(" s") else (0.0 if value == "before the run" else None)
                record["milestones"].append((match.group("name"), time))
    return record if record["exit_code"] is not None else None


def read_joblog(out):
    """The last exit value parallel logged for each (variant, seed)."""
    codes = {}
    path = os.path.join(out, "joblog")
    if not os.path.exists(path):
        return codes
    with open(path, encoding="utf-8") as file:
        for row in csv.reader(file, delimiter="\t"):
            if not row or row[0] == "Seq" or len(row) < 9:
                continue
            exit_value, signal = int(row[6]), int(row[7])
            words = row[8].split()
            # The command is ".../sweep_run.sh VARIANT SIM SECONDS SEED PATCHES".
            try:
                at = next(i for i, word in enumerate(words) if word.endswith("sweep_run.sh"))
                variant, seed = words[at + 1], int(words[at + 4])
            except (StopIteration, IndexError, ValueError):
                continue
            codes[(variant, seed)] = exit_value if signal == 0 else 128 + signal
    return codes


def percentile(values, fraction):
    ordered = sorted(values)
    if not ordered:
        return None
    at = (len(ordered) - 1) * fraction
    low, high = math.floor(at), math.ceil(at)
    return ordered[low] + (ordered[high] - ordered[low]) * (at - low)


def plot(out, names, milestones, spreads):
    """Per variant, the spread of time to each milestone over the seeds: the 10th-90th percentile
    as a bar and the median as a dot, one panel per variant."""
    try:
        import plplot as pl
    except ImportError:
        fail("the plot needs PLplot's Python module (python3-plplot, installed by scripts/bootstrap.sh)")
    pl.plsdev("pngcairo")
    pl.plsfnam(os.path.join(out, "sweep.png"))
    pl.plspage(0, 0, 1400, 300 + 420 * len(names), 0, 0)
    pl.plscolbg(255, 255, 255)
    pl.plscol0(1, 30, 30, 30)
    pl.plscol0(2, 239, 71, 111)
    pl.plscol0(3, 17, 138, 178)
    pl.plstar(1, len(names))
    top = max([s[2] for variant in spreads.values() for s in variant.values() if s] + [1.0])
    for name in names:
        pl.pladv(0)
        pl.plvpor(0.3, 0.95, 0.12, 0.88)
        pl.plwind(0.0, top * 1.05, -0.5, len(milestones) - 0.5)
        pl.plcol0(1)
        pl.plschr(0, 0.8)
        pl.plbox("bcnstg", 0.0, 0, "bc", 1.0, 0)
        pl.pllab("game time (s)", "", f"{name}: median and 10th-90th percentile over the seeds")
        for row, milestone in enumerate(milestones):
            y = len(milestones) - 1 - row
            pl.plmtex("lv", 1.0, (y + 0.5) / len(milestones), 1.0, milestone)
            spread = spreads[name].get(milestone)
            if spread is None:
                continue
            low, median, high = spread
            pl.plcol0(3)
            pl.plwidth(6)
            pl.plline([low, high], [y, y])
            pl.plwidth(1)
            pl.plcol0(2)
            pl.plpoin([median], [y], 17)
            pl.plcol0(1)
    pl.plend()


def report(sweep, out):
    names = [variant["name"] for variant in sweep["variants"]]
    codes = read_joblog(out)
    rows, failed, milestones = [], [], []
    for name in names:
        for seed in sweep["seeds"]:
            record = read_record(os.path.join(out, "results", f"{name}-seed{seed}"))
            if record is None:
                code = codes.get((name, seed))
                failed.append((name, seed, code))
                rows.append({"variant": name, "seed": seed, "exit_code": "" if code is None else code, "coins": ""})
                continue
            row = {"variant": name, "seed": seed, "exit_code": record["exit_code"], "coins": record["coins"]}
            for milestone, time in record["milestones"]:
                if milestone not in milestones:
                    milestones.append(milestone)
                row[milestone] = "" if time is None else f"{time:.1f}"
            rows.append(row)
    with open(os.path.join(out, "sweep.csv"), "w", newline="", encoding="utf-8") as file:
        writer = csv.DictWriter(file, fieldnames=["variant", "seed"] + milestones + ["coins", "exit_code"], lineterminator="\n")
        writer.writeheader()
        for row in rows:
            writer.writerow(row)

    spreads = {name: {} for name in names}
    medians = {}
    for name in names:
        for milestone in milestones:
            times = [float(row[milestone]) for row in rows if row["variant"] == name and row.get(milestone)]
            if times:
                spreads[name][milestone] = (percentile(times, 0.1), percentile(times, 0.5), percentile(times, 0.9))
        reached = [row.get("full house") for row in rows if row["variant"] == name]
        if reached and all(reached):
            medians[name] = percentile([float(t) for t in reached], 0.5)
    plot(out, names, milestones, spreads)

    with open(os.path.join(out, "summary.txt"), "w", encoding="utf-8") as file:
        games = len(names) * len(sweep["seeds"])
        file.write(f"{games} games: {len(names)} variants x {len(sweep['seeds'])} seeds, "
                   f"at most {sweep['seconds']} s of game time each\n")
        for name in names:
            full = spreads[name].get("full house")
            text = f"median {full[1]:.1f} s (10th-90th percentile {full[0]:.1f}-{full[2]:.1f} s)" if full else "not reached"
            misses = sum(1 for row in rows if row["variant"] == name and not row.get("full house"))
            file.write(f"{name}: full house {text}" + (f", not reached in {misses} games" if misses and full else "") + "\n")
        if medians:
            shortest = min(medians, key=medians.get)
            longest = max(medians, key=medians.get)
            file.write(f"shortest median time to a full house: {shortest} ({medians[shortest]:.1f} s)\n")
            file.write(f"longest median time to a full house: {longest} ({medians[longest]:.1f} s)\n")
        else:
            file.write("no variant reached a full house in every game\n")
        for name, seed, code in failed:
            file.write(f"FAILED: {name} seed {seed} (exit code {'unknown' if code is None else code})\n")
    with open(os.path.join(out, "summary.txt"), encoding="utf-8") as file:
        sys.stdout.write(file.read())
    return 1 if failed else 0


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("jobs", "report"):
        fail("usage: sweep.py jobs|report SWEEP OUT")
    sweep = read_sweep(sys.argv[2])
    out = sys.argv[3]
    if sys.argv[1] == "jobs":
        write_jobs(sweep, out)
        return 0
    return report(sweep, out)


if __name__ == "__main__":
    sys.exit(main())
