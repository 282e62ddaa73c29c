#!/usr/bin/env python3
"""Runs every benchmark program given and ends with one table of every
benchmark against the goal its label carries ("goal under 4 ms", "goal at
least 60 frames_per_s", ...): met, missed, failed (the benchmark reported an
error) or no goal. Usage: goal_table.py WORK_FOLDER PROGRAM..."""
import json
import os
import re
import subprocess
import sys

UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
GOAL = re.compile(r"goal (?:well )?(under|at most|at least)?\s*([0-9.]+)\s*(ns|us|ms|s|[a-z_]+)\b")


def goal_of(label):
    m = GOAL.search(label or "")
    if not m:
        return None
    kind = m.group(1) or "under"
    return ("at least" if kind == "at least" else "under", float(m.group(2)), m.group(3))


def verdict(b):
    if b.get("error_occurred"):
        return "failed", b.get("error_message", ""), ""
    g = goal_of(b.get("label", ""))
    measured = "%.4g %s" % (b["real_time"], b["time_unit"])
    if g is None:
        return "no goal", measured, ""
    kind, value, unit = g
    if unit in UNITS:
        have = b["real_time"] * UNITS[b["time_unit"]] / UNITS[unit]
    elif unit in b:
        have = float(b[unit])
    else:
        return "no goal", measured, "%s %g %s (no such figure)" % (kind, value, unit)
    met = have >= value if kind == "at least" else have < value
    return ("met" if met else "missed"), "%.4g %s" % (have, unit), "%s %g %s" % (kind, value, unit)


def main():
    work, programs = sys.argv[1], sys.argv[2:]
    os.makedirs(work, exist_ok=True)
    rows = []
    for prog in programs:
        name = os.path.basename(prog)
        out = os.path.join(work, name + ".json")
        if os.path.exists(out):
            os.remove(out)
        subprocess.run([prog, "--benchmark_out=" + out, "--benchmark_out_format=json"], cwd=os.path.dirname(prog))
        try:
            with open(out) as f:
                data = json.load(f)
        except (OSError, ValueError):
            rows.append((name, "failed", "no results", ""))
            continue
        for b in data.get("benchmarks", []):
            state, have, goal = verdict(b)
            rows.append((b["name"], state, have, goal))
    with open("/proc/loadavg") as f:
        load = " ".join(f.read().split()[:3])
    w = max([len(r[0]) for r in rows] + [9])
    print()
    print("Every benchmark against its goal (load average %s, %d CPUs)" % (load, os.cpu_count()))
    print("%-*s  %-8s  %-22s  %s" % (w, "benchmark", "result", "measured", "goal"))
    for r in rows:
        print("%-*s  %-8s  %-22s  %s" % (w, r[0], r[1], r[2], r[3]))
    counts = {}
    for r in rows:
        counts[r[1]] = counts.get(r[1], 0) + 1
    print(", ".join("%d %s" % (n, k) for k, n in sorted(counts.items())))


main()
