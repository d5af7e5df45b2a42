#!/usr/bin/env python3
"""Plays the greedy and the random bot with every hero on two content folders
and prints the figures of docs/balance.md as Markdown tables: the level each
run ended on, deaths by cause, gold at the first offer against its cheapest
good, and the cards of each level by kind.

    tools/sim/balance_report.py --before tests/fixtures/sim/content --after assets
"""

import argparse
import json
import subprocess
import sys

HEROES = {1: "Knight", 2: "Brute", 3: "Ranger", 4: "Wanderer", 5: "Monk"}
BOTS = ("greedy", "random")
KINDS = ("Monster", "Boss", "Potion", "Gold", "Poison", "Antidote", "Shield", "Weapon", "Heart", "Random", "Blocker")
# Gold at the first offer, grouped.
GOLD_BANDS = ((0, 3), (4, 5), (6, 7), (8, 9), (10, 14), (15, 19), (20, 29), (30, None))
# Causes that are no death.
NO_DEATH = ("stuck", "command limit")
# Levels at and past this one are summed in one column.
TAIL_LEVEL = 10


def play(sim, content, hero, bot, runs, seed, jobs):
    command = [sim, "run", "--runs", str(runs), "--seed", str(seed), "--jobs", str(jobs), "--hero", str(hero),
               "--bot", bot, "--content", content]
    return json.loads(subprocess.run(command, check=True, capture_output=True, text=True).stdout)


def percent(part, whole):
    return f"{100.0 * part / whole:.0f}" if whole else "-"


def deaths(summary):
    return sum(count for cause, count in summary["death_causes"].items() if cause not in NO_DEATH)


def boss_deaths(summary):
    causes = summary["death_causes"]
    return causes.get("fight Boss", 0) + causes.get("counter-attack Boss", 0)


def ends(summary):
    levels = {int(level): count for level, count in summary["levels"].items()}
    row = [levels.get(level, 0) for level in range(1, TAIL_LEVEL)]
    row.append(sum(count for level, count in levels.items() if level >= TAIL_LEVEL))
    return row


def median_of(histogram):
    values = sorted((int(value), count) for value, count in histogram.items())
    total = sum(count for _, count in values)
    seen = 0
    for value, count in values:
        seen += count
        if 2 * seen >= total:
            return value
    return 0


def targets_table(results):
    lines = ["| hero | bot | clears level 1 | most runs end on | bosses end | first offer affordable | mean score |",
             "|---|---|---|---|---|---|---|"]
    for hero, name in HEROES.items():
        for bot in BOTS:
            cells = []
            for side in ("before", "after"):
                s = results[side][(hero, bot)]
                levels = {int(level): count for level, count in s["levels"].items()}
                top = max(levels, key=lambda level: levels[level])
                cells.append((percent(s["runs"] - levels.get(1, 0), s["runs"]) + "%",
                              f"L{top} {percent(levels[top], s['runs'])}%",
                              percent(boss_deaths(s), deaths(s)) + "%",
                              percent(s["first_offer"]["affordable"], s["runs"]) + "%", f"{s['score']['mean']:.0f}"))
            joined = " | ".join(f"{b} → {a}" for b, a in zip(*cells))
            lines.append(f"| {name} | {bot} | {joined} |")
    return "\n".join(lines)


def levels_table(results, hero):
    header = " | ".join(f"L{level}" for level in range(1, TAIL_LEVEL)) + f" | L{TAIL_LEVEL}+"
    lines = [f"| bot | content | {header} |", "|---|---|" + "---|" * TAIL_LEVEL]
    for bot in BOTS:
        for side in ("before", "after"):
            s = results[side][(hero, bot)]
            lines.append(f"| {bot} | {side} | " + " | ".join(percent(count, s["runs"]) for count in ends(s)) + " |")
    return "\n".join(lines)


def risk_table(results, hero):
    header = " | ".join(f"L{level}" for level in range(1, TAIL_LEVEL)) + f" | L{TAIL_LEVEL}+"
    lines = [f"| bot | content | {header} |", "|---|---|" + "---|" * TAIL_LEVEL]
    for bot in BOTS:
        for side in ("before", "after"):
            s = results[side][(hero, bot)]
            row = ends(s)
            reached = s["runs"]
            cells = []
            for level, count in enumerate(row, start=1):
                if level < TAIL_LEVEL:
                    cells.append(percent(count, reached) if reached >= 20 else "-")
                    reached -= count
                else:
                    # Past the last record every level is the same: the tail's runs over the levels they played.
                    played = sum(c * (int(l) - TAIL_LEVEL + 1) for l, c in s["levels"].items() if int(l) >= TAIL_LEVEL)
                    cells.append(percent(count, played) if count >= 20 else "-")
            lines.append(f"| {bot} | {side} | " + " | ".join(cells) + " |")
    return "\n".join(lines)


def causes_table(results, hero):
    causes = sorted({cause for side in results.values() for (h, _), s in side.items() if h == hero
                     for cause in s["death_causes"]})
    lines = ["| bot | content | " + " | ".join(causes) + " |", "|---|---|" + "---|" * len(causes)]
    for bot in BOTS:
        for side in ("before", "after"):
            s = results[side][(hero, bot)]
            total = sum(s["death_causes"].values())
            lines.append(f"| {bot} | {side} | " +
                         " | ".join(percent(s["death_causes"].get(cause, 0), total) for cause in causes) + " |")
    return "\n".join(lines)


def offer_table(results, hero):
    bands = [f"{low}–{high}" if high is not None else f"{low}+" for low, high in GOLD_BANDS]
    lines = ["| bot | content | offers | median gold | cheapest | " + " | ".join(bands) + " |",
             "|---|---|---|---|---|" + "---|" * len(bands)]
    for bot in BOTS:
        for side in ("before", "after"):
            offer = results[side][(hero, bot)]["first_offer"]
            gold = {int(value): count for value, count in offer["gold"].items()}
            counts = [sum(count for value, count in gold.items() if value >= low and (high is None or value <= high))
                      for low, high in GOLD_BANDS]
            cheapest = "/".join(sorted(offer["cheapest"], key=int)) or "-"
            median = median_of(offer["gold"]) if offer["runs"] else "-"
            lines.append(f"| {bot} | {side} | {offer['runs']} | {median} | {cheapest} | " +
                         " | ".join(percent(count, offer["runs"]) for count in counts) + " |")
    return "\n".join(lines)


def cards_table(summary, least_runs):
    lines = ["| level | runs | cards per run | " + " | ".join(KINDS) + " |", "|---|---|---|" + "---|" * len(KINDS)]
    for level, counts in sorted(summary["cards"].items(), key=lambda item: int(item[0])):
        if counts["runs"] < least_runs:
            continue
        total = sum(count for kind, count in counts.items() if kind != "runs")
        lines.append(f"| {level} | {counts['runs']} | {total / counts['runs']:.0f} | " +
                     " | ".join(percent(counts.get(kind, 0), total) for kind in KINDS) + " |")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--before", required=True, help="content folder before the change")
    parser.add_argument("--after", required=True, help="content folder after the change")
    parser.add_argument("--sim", default="build/tapcrawl-sim")
    parser.add_argument("--runs", type=int, default=2000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("--least-runs", type=int, default=50, help="levels played by fewer runs are left out of the card tables")
    args = parser.parse_args()

    results = {side: {} for side in ("before", "after")}
    for side, content in (("before", args.before), ("after", args.after)):
        for hero in HEROES:
            for bot in BOTS:
                results[side][(hero, bot)] = play(args.sim, content, hero, bot, args.runs, args.seed, args.jobs)

    out = sys.stdout
    out.write(f"Each row: {args.runs} runs from seed {args.seed}; before → after.\n\n")
    out.write(targets_table(results) + "\n")
    for hero, name in HEROES.items():
        out.write(f"\n### {name} (hero {hero})\n\n")
        out.write("Level the run ended on (the highest reached), % of runs:\n\n" + levels_table(results, hero) + "\n\n")
        out.write("Risk of each level: of the runs that reached it, % that ended on it (left out below 20 runs):\n\n" +
                  risk_table(results, hero) + "\n\n")
        out.write("What ended the run, % of runs:\n\n" + causes_table(results, hero) + "\n\n")
        out.write("Gold at the first offer (runs that cleared level 1), % of those runs, and the cheapest priced good:\n\n" +
                  offer_table(results, hero) + "\n\n")
        for bot in BOTS:
            for side in ("before", "after"):
                out.write(f"Cards created per level, {bot} bot, {side}, % of the level's cards:\n\n" +
                          cards_table(results[side][(hero, bot)], args.least_runs) + "\n\n")


if __name__ == "__main__":
    main()
