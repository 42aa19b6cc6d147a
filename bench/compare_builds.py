#!/usr/bin/env python3
"""Two builds of one Google Benchmark program, run in turn (A B, B A, ...)
on the same CPU, and a Markdown table of their medians per row.

Usage: bench/compare_builds.py [--rounds N] [--cpu N] [--filter REGEX]
                               [--label-a A] [--label-b B] BIN_A BIN_B

Each run is BIN --benchmark_repetitions=5 --benchmark_min_time=0.1
--benchmark_enable_random_interleaving=true --benchmark_filter=REGEX; a row's
figure of a run is the median of its repetitions. The table gives, per row,
the median over the runs of each build, and the median of the paired ratios
B/A (each B run against the A run beside it, which cancels the load's drift)
with their interquartile range. The noise is half that range: a change
smaller than it is no gain. A last line pools the rows: per pair of runs,
the geometric mean of B/A over all rows. --raw FILE keeps every run's
medians as JSON.
"""

import argparse
import json
import math
import os
import platform
import statistics
import subprocess
import sys
import tempfile


def machine():
    model = platform.processor() or "unknown"
    try:
        with open("/proc/cpuinfo", encoding="utf-8") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    cxx = subprocess.run(["c++", "--version"], capture_output=True, text=True, check=False)
    return os.cpu_count(), model, cxx.stdout.splitlines()[0] if cxx.stdout else "unknown"


def run_once(binary, cpu, pattern):
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        cmd = [binary, "--benchmark_repetitions=5", "--benchmark_min_time=0.1",
               "--benchmark_enable_random_interleaving=true",
               "--benchmark_filter=" + pattern,
               "--benchmark_out=" + out.name, "--benchmark_out_format=json"]
        if cpu is not None:
            cmd = ["taskset", "-c", str(cpu)] + cmd
        subprocess.run(cmd, stdout=subprocess.DEVNULL, check=True)
        data = json.load(open(out.name, encoding="utf-8"))
    medians = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") == "median":
            medians[b["run_name"]] = b["real_time"]
    return medians


def quartiles(values):
    if len(values) < 2:
        return values[0], values[0]
    q = statistics.quantiles(values, n=4, method="inclusive")
    return q[0], q[2]


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--rounds", type=int, default=10)
    ap.add_argument("--cpu", type=int)
    ap.add_argument("--filter", default=".")
    ap.add_argument("--label-a", default="A")
    ap.add_argument("--label-b", default="B")
    ap.add_argument("--raw")
    ap.add_argument("a")
    ap.add_argument("b")
    args = ap.parse_args()

    runs = {"a": [], "b": []}
    for r in range(args.rounds):
        order = ("a", "b") if r % 2 == 0 else ("b", "a")
        for which in order:
            runs[which].append(run_once(getattr(args, which), args.cpu, args.filter))
        print(f"round {r + 1}/{args.rounds}", file=sys.stderr)

    if args.raw:
        with open(args.raw, "w", encoding="utf-8") as f:
            json.dump(runs, f, indent=1)

    cpus, model, cxx = machine()
    print(f"- machine: {cpus} CPUs (nproc), {model}")
    print(f"- compiler: {cxx}")
    print(f"- runs: {args.rounds} of each build, interleaved, "
          f"{'pinned to CPU ' + str(args.cpu) if args.cpu is not None else 'not pinned'}; "
          "each run --benchmark_repetitions=5 --benchmark_min_time=0.1 "
          f"--benchmark_enable_random_interleaving=true --benchmark_filter='{args.filter}'")
    print(f"- A: {args.label_a}; B: {args.label_b}; times in ns, medians over the runs")
    print()
    print("| row | A | B | B/A (paired median) | B/A quartiles | noise | verdict |")
    print("|-----|---|---|---------------------|---------------|-------|---------|")
    def line(name, a, b, ratios):
        ratio = statistics.median(ratios)
        q1, q3 = quartiles(ratios)
        noise = (q3 - q1) / 2
        change = ratio - 1
        if abs(change) <= noise:
            verdict = "within noise"
        else:
            verdict = "B faster" if change < 0 else "B slower"
        print(f"| {name} | {a} | {b} | {ratio:.3f} | {q1:.3f}-{q3:.3f} | {noise:.3f} | {verdict} |")

    names = list(runs["a"][0])
    for name in names:
        a = [m[name] for m in runs["a"]]
        b = [m[name] for m in runs["b"]]
        line(name, f"{statistics.median(a):.1f}", f"{statistics.median(b):.1f}",
             [y / x for x, y in zip(a, b)])
    pooled = [math.exp(statistics.fmean(math.log(mb[n] / ma[n]) for n in names))
              for ma, mb in zip(runs["a"], runs["b"])]
    line(f"all {len(names)} rows (geometric mean)", "", "", pooled)

if __name__ == "__main__":
    main()
