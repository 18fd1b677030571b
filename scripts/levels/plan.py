"""Turns a plan of moves into a level's input script by playing the game headless as it goes.

    python3 scripts/levels/plan.py N  'to 3.5; jump 1 40; swap; to -2; wait 60'

Moves (the steered hero starts as the fire hero):
  wait F         nothing for F frames
  swap           the Swap button
  to X           walk the steered hero until it stands at x = X (the game is run to see where it is)
  hold D F       hold Horizontal D (-1, 0 or 1) for F frames, then let go
  jump D F       hold Horizontal D for F frames and Jump for the first 8 of them, then let go
  start F        the first move's frame (default 420, after the splash and the entrance)
  opening X0 N X the N opening runs of a level whose left edge is X0 (see campaign_11_30.py), then to x = X
  replay FILE F  the lines of another script (path from the source tree) from its frame F on, now

It writes assets/levels/solutions/Level_N.jsonl (and, when the script wins, Level_N.expect.json
with the gold it collects) and prints the report's heroes and whether the
level was won; `--check` only replays the script already there.
"""
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
GAME = os.path.join(ROOT, "build", "vexlor")
STEP = 0.066  # units a hero walks per frame


def run(level, lines, frames):
    d = tempfile.mkdtemp(prefix="vxplan")
    try:
        script = os.path.join(d, "in.jsonl")
        with open(script, "w") as f:
            f.write("".join(json.dumps(l) + "\n" for l in lines))
        out = subprocess.run([GAME, "--headless", "--seed", "3", "--data-dir", os.path.join(d, "data"), "--level",
                              str(level), "--input", script, "--frames", str(frames), "--report"],
                             capture_output=True, text=True)
        return json.loads(out.stdout), out.stderr
    finally:
        shutil.rmtree(d)


class Plan:
    def __init__(self, level):
        self.level = level
        self.lines = []
        self.frame = 420
        self.fire = True

    def emit(self, frame, axes=None, press=None):
        line = {"frame": frame}
        if axes:
            line["axes"] = axes
        if press:
            line["press"] = press
        if self.lines and self.lines[-1]["frame"] == frame:
            last = self.lines[-1]
            if axes:
                last.setdefault("axes", {}).update(axes)
            if press:
                last.setdefault("press", []).extend(press)
        else:
            self.lines.append(line)

    def hero(self):
        rep, _ = run(self.level, self.lines, self.frame + 1)
        return rep["heroes"]["fire" if self.fire else "ice"]

    def move(self, words):
        op = words[0]
        if op == "start":
            self.frame = int(words[1])
        elif op == "wait":
            self.frame += int(words[1])
        elif op == "swap":
            self.emit(self.frame, press=["Swap"])
            self.fire = not self.fire
            self.frame += 5
        elif op == "to":
            target = float(words[1])
            for _ in range(3):
                x = self.hero()["x"]
                n = int(round(abs(target - x) / STEP))
                if n < 2:
                    break
                self.emit(self.frame, axes={"Horizontal": 1 if target > x else -1})
                self.frame += n
                self.emit(self.frame, axes={"Horizontal": 0})
                self.frame += 4
        elif op == "hold":
            self.emit(self.frame, axes={"Horizontal": float(words[1]) if "." in words[1] else int(words[1])})
            self.frame += int(words[2])
            self.emit(self.frame, axes={"Horizontal": 0})
        elif op == "jump":
            d, n = int(words[1]), int(words[2])
            self.emit(self.frame, axes={"Horizontal": d, "Jump": 1})
            self.emit(self.frame + 8, axes={"Jump": 0})
            self.frame += max(n, 9)
            self.emit(self.frame, axes={"Horizontal": 0})
        elif op == "opening":
            # Through the opening runs of campaign_11_30.py's opening(): from the left edge x0,
            # n runs of 12 units (a pit, spikes, a pit each), then on to x = X.
            x0, n, end = float(words[1]), int(words[2]), words[3]
            for i in range(n):
                s = x0 + 12 * i
                for m in (f"to {s + 2.6}", "jump 1 45", f"to {s + 6.0}", "jump 1 40", f"to {s + 9.1}", "jump 1 45"):
                    self.move(m.split())
            self.move(["to", end])
        elif op == "replay":
            # Another script's lines from its frame `first` on, moved to start now.
            with open(os.path.join(ROOT, words[1])) as f:
                lines = [json.loads(l) for l in f if l.strip()]
            first = int(words[2])
            shift = self.frame - first
            for l in lines:
                if l["frame"] < first:
                    continue
                self.emit(l["frame"] + shift, axes=l.get("axes"), press=l.get("press"))
                if "Swap" in l.get("press", []):
                    self.fire = not self.fire
            self.frame = max(self.frame, lines[-1]["frame"] + shift) + 1
        else:
            raise SystemExit(f"unknown move {op!r}")


def report(level, lines, frames=3600):
    rep, err = run(level, lines, frames)
    heroes = {k: (v["x"], v["y"], v["dead"], v["win"]) for k, v in rep["heroes"].items() if v}
    print(json.dumps({"scene": rep["scene"], "victory": rep["events"].get("Victory"), "gold": rep.get("wonGold"),
                      "errors": rep["errors"], "heroes": heroes, "deaths": rep["events"].get("PlayerDead")}))
    for line in err.splitlines():
        if line.startswith("[error]") or line.startswith("[warning]"):
            print("  ", line[:300])
    return rep


def main():
    level = int(sys.argv[1])
    path = os.path.join(ROOT, "assets", "levels", "solutions", f"Level_{level}.jsonl")
    if sys.argv[2] == "--check":
        with open(path) as f:
            lines = [json.loads(l) for l in f if l.strip()]
        frames = int(sys.argv[3]) if len(sys.argv) > 3 else max(3600, lines[-1]["frame"] + 900)
        report(level, lines, frames)
        return
    plan = Plan(level)
    verbose = os.environ.get("PLAN_VERBOSE")
    for move in sys.argv[2].split(";"):
        if move.strip():
            plan.move(move.split())
            if verbose:
                h = plan.hero()
                print(f"  {move.strip():<16} frame {plan.frame:5d}  x {h['x']:7.2f}  y {h['y']:6.2f}  "
                      f"grounded {h['grounded']}  dead {h['dead']}")
    with open(path, "w") as f:
        f.write("".join(json.dumps(l) + "\n" for l in plan.lines))
    print("last frame", plan.frame, f"({(plan.frame - 420) / 60:.1f} s of input)")
    frames = int(sys.argv[3]) if len(sys.argv) > 3 else max(3600, plan.frame + 900)
    rep = report(level, plan.lines, frames)
    # The gold the script collects goes beside it, for the solution test.
    if rep["events"].get("Victory") and rep.get("wonGold") is not None:
        with open(path.replace(".jsonl", ".expect.json"), "w") as f:
            f.write(json.dumps({"gold": rep["wonGold"]}) + "\n")


if __name__ == "__main__":
    main()
