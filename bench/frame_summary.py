#!/usr/bin/env python3
"""Sums up a run of the frame benchmarks into the figures the README's Performance table gives.

    taskset -c 2 build/bench/vexlor_bench --benchmark_filter='BM_SceneFrame$|BM_BareBox2D|BM_LevelSolution|BM_Level6ManyBoxes|BM_LevelIdleFrame' \
        --benchmark_format=json > frames.json
    bench/frame_summary.py frames.json
"""
import json
import statistics
import sys


def spread(values):
    values = sorted(values)
    return f"{values[0]:.2f} / {statistics.median(values):.2f} / {values[-1]:.2f}"


def main(path):
    with open(path) as f:
        runs = [b for b in json.load(f)["benchmarks"] if b.get("run_type", "iteration") == "iteration"]
    by_name = {b["name"]: b for b in runs}

    def first(prefix):
        return next((b for b in runs if b["name"].startswith(prefix)), None)

    scene, bare = first("BM_SceneFrame/") or by_name.get("BM_SceneFrame"), by_name.get("BM_BareBox2D")
    if scene and bare:
        print(f"BM_SceneFrame {scene['real_time']:.1f} us against BM_BareBox2D {bare['real_time']:.1f} us: "
              f"{scene['real_time'] / bare['real_time']:.2f}x")
    for kind in ("BM_LevelSolution/", "BM_LevelSolutionDrawn/"):
        levels = [b for b in runs if b["name"].startswith(kind)]
        if not levels:
            continue
        print(f"{kind[:-1]}: {len(levels)} levels, {sum(int(b['won']) for b in levels)} won; min / median / max")
        for key in ("vs_twin", "us_per_frame", "median_us", "twin_us_per_frame", "start_frame_us",
                    "start_frame_allocs", "steady_allocs_per_frame", "allocs_per_frame", "backend_allocs_per_frame"):
            if key in levels[0]:
                print(f"  {key:26} {spread([b[key] for b in levels])}")
        worst = sorted(levels, key=lambda b: -b["vs_twin"])[:5]
        print("  highest vs_twin: " + ", ".join(f"{b['label']} {b['vs_twin']:.2f}" for b in worst))
        allocating = [b for b in levels if b["steady_allocs_per_frame"] > 0]
        if allocating:
            print("  steady allocations: " + ", ".join(
                f"{b['label']} {b['steady_allocs_per_frame']:.2f}" for b in sorted(allocating, key=lambda b: -b["steady_allocs_per_frame"])))
    for b in runs:
        if b["name"].startswith(("BM_Level6ManyBoxes", "BM_LevelIdleFrame")):
            keys = ("median_us", "us_per_frame", "vs_twin", "allocs_per_frame", "steady_allocs_per_frame", "backend_allocs_per_frame")
            print(b["name"].split("/iterations")[0], " ".join(f"{k}={b[k]:.2f}" for k in keys if k in b),
                  f"real_time={b['real_time']:.1f}{b['time_unit']}")


if __name__ == "__main__":
    main(sys.argv[1])
