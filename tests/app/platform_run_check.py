#!/usr/bin/env python3
"""Checks a run of N platform matches: the log announces each match, sums it
up and reports the summary's total as its final score; the history database
holds a row per match with that score; the event files hold the launch, the
Play tap and each match's events in order.
usage: platform_run_check.py LOG DATA_DIR N"""
import json
import sqlite3
import sys
from pathlib import Path


def events_of(path):
    with open(path, encoding="utf-8") as lines:
        return [json.loads(line) for line in lines if line.strip()]


def in_order(names, wanted):
    """The wanted names appear in this order (others may come between)."""
    at = 0
    for name in names:
        if at < len(wanted) and name == wanted[at]:
            at += 1
    return at == len(wanted)


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[-1])
        return 2
    log, data, count = Path(sys.argv[1]), Path(sys.argv[2]), int(sys.argv[3])
    problems = []
    events = events_of(log)
    begins = [e for e in events if e["event"] == "match_begin"]
    summaries = [e for e in events if e["event"] == "summary"]
    finals = [e for e in events if e["event"] == "final_score"]
    for kind, found in (("match_begin", begins), ("summary", summaries), ("final_score", finals)):
        if len(found) != count:
            problems.append(f"{len(found)} {kind} events, not {count}")
    for n, (summary, final) in enumerate(zip(summaries, finals), 1):
        if final["score"] != summary["TotalScore"]:
            problems.append(f"match {n}: reported {final['score']}, the summary's total is {summary['TotalScore']}")

    with sqlite3.connect(f"file:{data / 'history.sqlite3'}?mode=ro", uri=True) as db:
        rows = db.execute("SELECT tournament, score FROM matches ORDER BY rowid").fetchall()
    if len(rows) != count:
        problems.append(f"{len(rows)} matches in the history, not {count}")
    for n, ((tournament, score), begin, final) in enumerate(zip(rows, begins, finals), 1):
        if tournament != begin["match"] or score != final["score"]:
            problems.append(f"history row {n} is {tournament} {score}, the log says {begin['match']} {final['score']}")

    social = [e["event"] for e in events_of(data / "social_events.jsonl")]
    wanted = ["uniq_day_launches", "uniq_day_launches_at_1", "all_launches", "OnPlayClick"]
    for begin in begins:
        cash = "Cash" if begin["is_cash"] else "NoCash"
        wanted += ["match_" + begin["match"], "match_" + cash]
    if not in_order(social, wanted):
        problems.append(f"the social events {social} do not hold {wanted} in order")
    analytics = [e["event"] for e in events_of(data / "analytics_events.jsonl")]
    expected = [name for b in begins for name in 2 * ["Pro Game" if b["is_cash"] else "Game"]]
    if analytics != expected:
        problems.append(f"the analytics events are {analytics}, not {expected}")

    for p in problems:
        print(p)
    print(f"{count} matches: scores {[f['score'] for f in finals]}, {len(rows)} history rows, "
          f"{len(social)} social and {len(analytics)} analytics events")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
