#!/usr/bin/env python3
"""Checks that a match log's points add up, match by match: the points of
every hit and every destroyed target, with the summary's time and lives
bonuses, sum to the running score; the running score only ever rises within
a match; the summary's total is that score and the reported final score is
the total. usage: log_points_add_up.py FILE"""
import json
import sys


def check_match(number, events, problems):
    earned, last, summary = 0, 0, None
    for n, event in events:
        kind = event["event"]
        if kind in ("hit", "level_destroyed"):
            earned += event["points"]
        elif kind == "score":
            if event["score"] < last:
                problems.append(f"line {n}: the score went down from {last} to {event['score']}")
            last = event["score"]
        elif kind == "summary":
            summary = event
            earned += event["TimeScore"] + event["LivesScore"]
            if event["TotalScore"] != last:
                problems.append(f"line {n}: the summary's total {event['TotalScore']} is not the score {last}")
        elif kind == "final_score" and summary is not None:
            if event["score"] is not None and event["score"] != summary["TotalScore"]:
                problems.append(f"line {n}: reported {event['score']}, the summary says {summary['TotalScore']}")
    if earned != last:
        problems.append(f"match {number}: hits, targets and bonuses earned {earned} points, the running score says {last}")
    if last == 0:
        problems.append(f"match {number}: nothing was scored")
    print(f"match {number}: {earned} points earned, running score {last}")


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    matches, current, problems = [], [], []
    with open(sys.argv[1], encoding="utf-8") as log:
        for n, line in enumerate(log, 1):
            event = json.loads(line)
            # Each platform match starts with its announcement; a match played
            # without the platform is the whole log.
            if event["event"] == "match_begin" and current:
                matches.append(current)
                current = []
            current.append((n, event))
    if current:
        matches.append(current)
    for number, events in enumerate(matches, 1):
        check_match(number, events, problems)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
