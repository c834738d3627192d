#!/usr/bin/env python3
"""Checks a match log (JSON Lines) against the game's fixed events and their
fields: every line an object with a game time `t` that never goes back and a
known `event` carrying its fields with their kinds; the names the log uses
(difficulties, bonuses, reasons, summary labels) from their fixed sets; and
the `warnings` a line may carry, each a level, a module and a message.
usage: match_log_schema.py LOG"""
import json
import sys

NUMBER = (int, float)
NULLABLE_TEXT = (str, type(None))
FIELDS = {
    "match_begin": {"match": str, "rules": dict, "is_cash": bool},
    "level": {"index": int, "difficulty": str, "level_name": str, "health": int, "speed": NUMBER,
              "lerp_types": list, "coins": int, "static_knives": int, "obstacles": int,
              "target_seed": int, "rotating_angle": list, "initial_angle": NUMBER, "face": int},
    "throw": {"moves_left": int},
    "hit": {"health": int, "points": int, "bonus": NULLABLE_TEXT},
    "strike": {"lives": int},
    "score": {"score": int},
    "level_destroyed": {"points": int, "clean": bool},
    "match_end": {"reason": str},
    "summary": {"Score": int, "TimeScore": int, "LivesScore": int, "BonusesCount": int,
                "BonusesScore": int, "MonstersCount": int, "MonstersScore": int, "TotalScore": int,
                "labels": dict},
    "final_score": {"score": (int, type(None))},
}
NAMED = {
    ("level", "difficulty"): {"VeryEasy", "Easy", "Medium", "Hard"},
    ("hit", "bonus"): {"Life", "Knife", "DoubleDamage", None},
    ("match_end", "reason"): {"Out of Knives", "Out of Lives", "Out of Time", "End game"},
}
LABELS = {"scoreText", "timeScoreText", "livesScoreText", "bonusesScoreText", "monstersScoreText",
          "scoreTotalText"}


def is_kind(value, kind):
    # JSON's true is no number here, though Python counts it as one.
    if isinstance(value, bool) and bool not in (kind if isinstance(kind, tuple) else (kind,)):
        return False
    return isinstance(value, kind)


def problems_of(number, line, last_t):
    try:
        entry = json.loads(line)
    except ValueError:
        return [f"line {number}: not JSON"], last_t
    if not isinstance(entry, dict):
        return [f"line {number}: not an object"], last_t
    found = []
    t = entry.get("t")
    if not is_kind(t, NUMBER):
        found.append(f"line {number}: no game time `t`")
    elif last_t is not None and t < last_t:
        found.append(f"line {number}: `t` goes back from {last_t} to {t}")
    else:
        last_t = t
    event = entry.get("event")
    if event not in FIELDS:
        return found + [f"line {number}: unknown event {event!r}"], last_t
    for field, kind in FIELDS[event].items():
        if field not in entry:
            found.append(f"line {number}: {event} has no `{field}`")
        elif not is_kind(entry[field], kind):
            found.append(f"line {number}: {event}.{field} is {entry[field]!r}, of the wrong kind")
        elif (event, field) in NAMED and entry[field] not in NAMED[(event, field)]:
            found.append(f"line {number}: {event}.{field} {entry[field]!r} is not a name the log uses")
    if event == "level" and isinstance(entry.get("rotating_angle"), list) and len(entry["rotating_angle"]) != 2:
        found.append(f"line {number}: level.rotating_angle is not [min, max]")
    if event == "summary" and isinstance(entry.get("labels"), dict) and set(entry["labels"]) != LABELS:
        found.append(f"line {number}: summary labels {sorted(entry['labels'])}")
    for warning in entry.get("warnings", []) if isinstance(entry.get("warnings", []), list) else [None]:
        if not (isinstance(warning, dict) and warning.get("level") in ("warning", "error")
                and isinstance(warning.get("module"), str) and isinstance(warning.get("message"), str)):
            found.append(f"line {number}: a warning that is not a level, a module and a message: {warning!r}")
    return found, last_t


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    try:
        with open(sys.argv[1], encoding="utf-8") as log:
            lines = log.read().splitlines()
    except OSError as error:
        print(f"cannot read {sys.argv[1]}: {error.strerror}")
        return 2
    problems, last_t, events = [], None, 0
    for number, line in enumerate(lines, 1):
        if not line.strip():
            continue
        found, last_t = problems_of(number, line, last_t)
        problems += found
        events += 1
    if events == 0:
        problems.append("the log holds no event")
    for problem in problems[:40]:
        print(problem)
    print(f"{len(problems)} problems in {events} events")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
