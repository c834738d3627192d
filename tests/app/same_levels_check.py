#!/usr/bin/env python3
"""Checks that the platform matches of a log, all dealt from one shared seed,
were dealt the same levels: each target of one match is the target of the
same number in the others, as far as both got.
usage: same_levels_check.py LOG"""
import json
import sys

FIELDS = ("difficulty", "level_name", "health", "speed", "coins", "static_knives", "obstacles",
          "target_seed", "initial_angle", "face")


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    matches = []
    with open(sys.argv[1], encoding="utf-8") as log:
        for line in log:
            event = json.loads(line)
            if event["event"] == "match_begin":
                matches.append([])
            elif event["event"] == "level" and matches:
                matches[-1].append(tuple(event[f] for f in FIELDS))
    problems = []
    if len(matches) < 2:
        problems.append(f"{len(matches)} matches in the log; two or more are needed")
    elif min(len(m) for m in matches) < 2:
        problems.append("a match reached fewer than two targets")
    for n, match in enumerate(matches[1:], 2):
        for i, (first, this) in enumerate(zip(matches[0], match)):
            if first != this:
                problems.append(f"target {i} of match {n} is {this}, match 1 had {first}")
    for p in problems:
        print(p)
    print(f"{len(matches)} matches, targets {[len(m) for m in matches]}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
