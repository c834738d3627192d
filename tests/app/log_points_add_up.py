#!/usr/bin/env python3
"""Checks that a match log's points add up: the points of every hit and every
destroyed target sum to the last running score, and the running score only
ever rises. usage: log_points_add_up.py FILE"""
import json
import sys


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    earned, last, problems = 0, 0, []
    with open(sys.argv[1], encoding="utf-8") as log:
        for n, line in enumerate(log, 1):
            event = json.loads(line)
            kind = event["event"]
            if kind in ("hit", "level_destroyed"):
                earned += event["points"]
            elif kind == "score":
                if event["score"] < last:
                    problems.append(f"line {n}: the score went down from {last} to {event['score']}")
                last = event["score"]
    if earned != last:
        problems.append(f"hits and targets earned {earned} points, the running score says {last}")
    if last == 0:
        problems.append("nothing was scored")
    for p in problems:
        print(p)
    print(f"{earned} points earned, running score {last}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
