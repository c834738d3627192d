#!/usr/bin/env python3
"""Checks `tessaro balance` end to end: over worker processes and in one
process it writes the same matches, every bot plays the same seeds, the page
holds its pictures, summary.json's numbers are the matches' own; rules that pay a quitter exit 1 with that flag named; bad
usage exits 2 with one line saying what was wrong.
usage: balance_check.py TESSARO RULES_FIXTURE_DIR WORK_DIR"""
import json
import os
import shutil
import subprocess
import sys


def run(tessaro, *args):
    return subprocess.run([tessaro, "balance", *args], capture_output=True, text=True, timeout=600)


def results(folder):
    with open(os.path.join(folder, "results.jsonl"), encoding="utf-8") as lines:
        return [json.loads(line) for line in lines]


def summary_problems(folder, matches):
    """summary.json's numbers, recomputed from results.jsonl: each bot's mean,
    and each pair's wins on the same deal and on different deals and its
    mean difference."""
    with open(os.path.join(folder, "summary.json"), encoding="utf-8") as f:
        summary = json.load(f)
    problems = []
    for t in summary["tournaments"]:
        scores = {}
        for m in matches:
            if m["tournament"] == t["tournament"]:
                scores.setdefault(m["bot"], {})[m["seed"]] = m["score"]
        seeds = sorted(set.intersection(*(set(s) for s in scores.values())))
        if t["seeds"] != len(seeds):
            problems.append(f"{t['tournament']}: {t['seeds']} seeds in the summary, {len(seeds)} played")
        near = lambda a, b: abs(a - b) <= 1e-9 * max(1.0, abs(b))
        for bot in t["bots"]:
            mean = sum(scores[bot["bot"]][s] for s in seeds) / len(seeds)
            if not near(bot["mean"], mean):
                problems.append(f"{bot['bot']}'s mean is {bot['mean']} in the summary, {mean} from the matches")
        for pair in t["pairs"]:
            a, b = scores[pair["better"]], scores[pair["worse"]]
            same = sum(a[s] > b[s] for s in seeds) / len(seeds)
            other = sum(a[s] > b[u] for s in seeds for u in seeds if s != u) / (len(seeds) * (len(seeds) - 1))
            difference = sum(a[s] - b[s] for s in seeds) / len(seeds)
            for what, summed, recomputed in (("same-deal wins", pair["same_deal"]["wins"], same),
                                             ("different-deal wins", pair["other_deals"]["wins"], other),
                                             ("mean difference", pair["difference"]["mean"], difference)):
                if not near(summed, recomputed):
                    problems.append(f"{pair['better']} over {pair['worse']}: {what} {summed} in the summary, "
                                    f"{recomputed} from the matches")
            for estimate in (pair["same_deal"], pair["other_deals"]):
                if not estimate["low"] <= estimate["wins"] <= estimate["high"]:
                    problems.append(f"{pair['better']} over {pair['worse']}: an interval misses its share: {estimate}")
    return problems


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[-1])
        return 2
    tessaro, fixtures, work = sys.argv[1:]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    problems = []

    # The same matches from three workers and from this process alone.
    bots = "perfect,skilled:0.5,random,quitter"
    apart = os.path.join(work, "apart")
    alone = os.path.join(work, "alone")
    for folder, jobs in ((apart, "3"), (alone, "1")):
        done = run(tessaro, "--tournament", "Quick Draw", "--bots", bots, "--matches", "5", "--jobs", jobs,
                   "--out", folder)
        if done.returncode not in (0, 1):
            problems.append(f"--jobs {jobs} exited {done.returncode}: {done.stderr.strip()}")
    if not problems:
        spread, single = results(apart), results(alone)
        if spread != single:
            diff = next((a, b) for a, b in zip(spread, single) if a != b) if len(spread) == len(single) else None
            problems.append(f"three workers and one process disagree: {diff or (len(spread), len(single))}")
        seeds = {}
        for match in single:
            seeds.setdefault(match["bot"], []).append(match["seed"])
            for key in ("tournament", "bot", "seed", "score", "reason", "game_seconds", "breakdown"):
                if key not in match:
                    problems.append(f"a match has no {key}: {match}")
            if match["breakdown"].get("TotalScore") != match["score"]:
                problems.append(f"the score is not the breakdown's total: {match}")
        if sorted(seeds) != sorted(bots.split(",")) or any(s != [1, 2, 3, 4, 5] for s in seeds.values()):
            problems.append(f"every bot should play seeds 1 to 5: {seeds}")
        problems += summary_problems(alone, single)
        with open(os.path.join(alone, "report.html"), encoding="utf-8") as page:
            html = page.read()
        pictures = html.count('src="data:image/svg+xml;base64,')
        if pictures != 5:
            problems.append(f"the page holds {pictures} pictures, not 5")
        if "http://" in html.replace("http://www.w3.org", "") or "https://" in html:
            problems.append("the page links outside itself")

    # Rules that pay for seconds left and nothing else: quitting pays.
    paid = run(tessaro, "--rules", os.path.join(fixtures, "pays_quitting.json"), "--matches", "4",
               "--out", os.path.join(work, "quitting"))
    if paid.returncode != 1 or "FLAG quitting pays" not in paid.stdout:
        problems.append(f"rules paying a quitter: exit {paid.returncode}, printed {paid.stdout!r}")

    # Bad usage: exit 2 and one line naming what was wrong.
    missing = os.path.join(work, "no-such-rules.json")
    broken = os.path.join(work, "broken.json")
    with open(broken, "w", encoding="utf-8") as f:
        f.write('{"lives": ')
    out = os.path.join(work, "bad")
    for args, words in (
        (["--tournament", "No such cup", "--out", out], 'no tournament named "No such cup"'),
        (["--rules", missing, "--out", out], "cannot read the rules file"),
        (["--rules", broken, "--out", out], "is not valid JSON"),
        (["--bots", "perfect,genius", "--out", out], '"genius"'),
        (["--tournament", "Practice", "--compare", "--out", out],
         "--compare wants two tournaments or rules files, not 1"),
        (["--field", "skilled:0.5", "--out", out], "--field wants BOT=WEIGHT"),
        (["--matches", "0", "--out", out], "--matches wants a whole number"),
        (["--tournament", "Practice"], "--out DIR is needed"),
        (["--colour", "red", "--out", out], 'unknown option "--colour"'),
    ):
        refused = run(tessaro, *args)
        lines = refused.stderr.strip().splitlines()
        if refused.returncode != 2 or len(lines) != 1 or words not in lines[0]:
            problems.append(f"{args}: exit {refused.returncode}, said {refused.stderr!r}")

    for p in problems:
        print(p)
    print(f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
