#!/usr/bin/python3
# Draws the balance simulator's runs (corvalen --simulate ... --out DIR) as PNG pictures a person can read.
# Usage: scripts/plot-balance.py DIR...   Each DIR is one run (it holds run.csv) or a folder of runs side by side.
# Debian's own Python, since that is the one that sees Debian's python3-matplotlib.
"""Plots of corvalen --simulate runs.

For every run folder (one holding run.csv and milestones.csv) it writes, into that folder:
  money-income.png   money and income per second against time, on a log scale
  player-level.png   the player level against time, with the level that opens world 2 marked
For a folder whose subfolders are runs (such as one run per policy) it also writes, into that folder:
  policies.png       money, income per second and player level of every run side by side
matplotlib comes from Debian's python3-matplotlib; when it is missing, scripts/install-deps.sh --plots installs it.
"""

import csv
import os
import subprocess
import sys

WORLD2_LEVEL = 25
HERE = os.path.dirname(os.path.abspath(__file__))


def load_matplotlib():
    """matplotlib with a backend that needs no display, installed through the project's script when missing."""
    try:
        import matplotlib
    except ImportError:
        print("plot-balance: matplotlib is missing; installing Debian's python3-matplotlib", file=sys.stderr)
        if subprocess.call([os.path.join(HERE, "install-deps.sh"), "--plots"]) != 0:
            sys.exit("plot-balance: could not install python3-matplotlib; install it (apt-get install "
                     "python3-matplotlib) and run this again")
        import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    return plt


def whole_lines(path):
    """The file's lines that end in a line break: a last line without one is a row a killed run was writing."""
    with open(path, newline="") as handle:
        text = handle.read()
    return text[: text.rfind("\n") + 1].splitlines(keepends=True)


def read_run(folder):
    """The rows of run.csv as columns of floats, and milestones.csv as (minutes, event, value) rows."""
    path = os.path.join(folder, "run.csv")
    rows = list(csv.DictReader(whole_lines(path)))
    if not rows:
        sys.exit("plot-balance: %s has no rows; run corvalen --simulate for at least a minute" % path)
    columns = {name: [float(row[name]) for row in rows] for name in rows[0]}
    milestones = []
    milestones_path = os.path.join(folder, "milestones.csv")
    if os.path.exists(milestones_path):
        milestones = [(float(row["minutes"]), row["event"], row["value"])
                      for row in csv.DictReader(whole_lines(milestones_path))]
    return columns, milestones


def hours(columns):
    return [minutes / 60.0 for minutes in columns["minutes"]]


def positive(values):
    """Log axes cannot show 0: a zero is left out of the line rather than drawn at the bottom."""
    return [value if value > 0 else float("nan") for value in values]


def smoothed(values, rows=15):
    """A trailing mean over that many rows (minutes): fares come one at a time, so a slow game's per-minute income
    jumps between a few values and would draw as a solid band."""
    out, total = [], 0.0
    for i, value in enumerate(values):
        total += value
        if i >= rows:
            total -= values[i - rows]
        out.append(total / min(i + 1, rows))
    return out


def world2_opening(milestones):
    for minutes, event, _ in milestones:
        if event == "world2_open":
            return minutes / 60.0
    return None


def plot_run(plt, folder, name):
    columns, milestones = read_run(folder)
    time = hours(columns)
    opened = world2_opening(milestones)

    figure, axis = plt.subplots(figsize=(9, 5.5))
    axis.plot(time, positive(columns["money"]), label="money")
    axis.plot(time, positive(columns["earned"]), label="earned since the last level-up", alpha=0.6)
    axis.plot(time, positive(smoothed(columns["income_per_second"])), label="fare income per second (15-minute mean)")
    axis.set_yscale("log")
    axis.set_xlabel("game time (hours)")
    axis.set_ylabel("coins (log scale)")
    axis.set_title("%s: money and income" % name)
    if opened is not None:
        axis.axvline(opened, color="grey", linestyle="--", label="world 2 opens (level %d)" % WORLD2_LEVEL)
    axis.grid(True, which="both", alpha=0.3)
    axis.legend()
    figure.tight_layout()
    figure.savefig(os.path.join(folder, "money-income.png"), dpi=110)
    plt.close(figure)

    figure, axis = plt.subplots(figsize=(9, 5.5))
    axis.step(time, columns["player_level"], where="post", label="player level")
    for upgrade in ("ticket", "speed", "vagon", "station"):
        axis.step(time, columns[upgrade + "_level"], where="post", label=upgrade + " level", alpha=0.6)
    axis.axhline(WORLD2_LEVEL, color="grey", linestyle=":", label="level %d opens world 2" % WORLD2_LEVEL)
    if opened is not None:
        axis.axvline(opened, color="grey", linestyle="--")
    axis.set_xlabel("game time (hours)")
    axis.set_ylabel("level")
    axis.set_title("%s: levels" % name)
    axis.grid(True, alpha=0.3)
    axis.legend()
    figure.tight_layout()
    figure.savefig(os.path.join(folder, "player-level.png"), dpi=110)
    plt.close(figure)
    return ["money-income.png", "player-level.png"]


def plot_side_by_side(plt, folder, runs):
    figure, axes = plt.subplots(1, 3, figsize=(17, 5.5))
    for name in runs:
        columns, milestones = read_run(os.path.join(folder, name))
        time = hours(columns)
        opened = world2_opening(milestones)
        label = name if opened is None else "%s (level %d at %.2f h)" % (name, WORLD2_LEVEL, opened)
        axes[0].plot(time, positive(columns["money"]), label=label)
        axes[1].plot(time, positive(smoothed(columns["income_per_second"])), label=name)
        axes[2].step(time, columns["player_level"], where="post", label=name)
    for axis, title, log in ((axes[0], "money", True), (axes[1], "fare income per second (15-minute mean)", True),
                             (axes[2], "player level", False)):
        if log:
            axis.set_yscale("log")
        axis.set_title(title)
        # Runs of different lengths share the axis (an idle game is watched for days, a buying one for hours):
        # linear for the first tenth of an hour, logarithmic past it, so each one's early game stays readable.
        axis.set_xscale("symlog", linthresh=0.1)
        axis.set_xlim(left=0)
        axis.set_xlabel("game time (hours, logarithmic past 0.1)")
        axis.grid(True, which="both", alpha=0.3)
        axis.legend()
    axes[2].axhline(WORLD2_LEVEL, color="grey", linestyle=":")
    figure.suptitle("Buying policies side by side")
    figure.tight_layout()
    figure.savefig(os.path.join(folder, "policies.png"), dpi=110)
    plt.close(figure)
    return ["policies.png"]


def is_run(folder):
    return os.path.isfile(os.path.join(folder, "run.csv"))


def main(arguments):
    if not arguments or arguments[0] in ("-h", "--help"):
        print(__doc__.strip())
        print("\nUsage: scripts/plot-balance.py DIR...")
        return 0 if arguments else 2
    plt = load_matplotlib()
    for folder in arguments:
        if not os.path.isdir(folder):
            sys.exit("plot-balance: %s is not a folder; give the --out folder of corvalen --simulate" % folder)
        if is_run(folder):
            written = plot_run(plt, folder, os.path.basename(os.path.normpath(folder)))
        else:
            runs = sorted(name for name in os.listdir(folder) if is_run(os.path.join(folder, name)))
            if not runs:
                sys.exit("plot-balance: %s holds no run.csv, nor do its subfolders; give the --out folder of "
                         "corvalen --simulate" % folder)
            written = []
            for name in runs:
                written += [os.path.join(name, png) for png in plot_run(plt, os.path.join(folder, name), name)]
            written += plot_side_by_side(plt, folder, runs)
        for png in written:
            print(os.path.join(folder, png))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
