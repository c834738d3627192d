#!/usr/bin/env python3
"""Six matches of the random player recorded with --record, then checked by
`tessaro verify`: six ok lines and exit 0, each with the score the history
kept; a replay cut short, one with its claim raised and a missing file are
each refused (exit 2, 1 and 2), with their reasons.
usage: recorded_replays_check.py TESSARO WORK_DIR"""
import json
import shutil
import sqlite3
import subprocess
import sys
from pathlib import Path


def verify(tessaro, *files):
    run = subprocess.run([tessaro, "verify", *map(str, files)], capture_output=True, text=True)
    return run.returncode, run.stdout.splitlines()


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1])
        return 2
    tessaro, work = sys.argv[1], Path(sys.argv[2])
    shutil.rmtree(work, ignore_errors=True)
    record = work / "record"
    subprocess.run([tessaro, "--headless", "--bot", "random", "--matches", "6", "--record", str(record),
                    "--data-dir", str(work / "data")], check=True, stdout=subprocess.DEVNULL)
    replays = sorted(record.iterdir())
    code, lines = verify(tessaro, *replays)
    problems = []
    if code != 0 or len(lines) != 6 or not all(line.startswith("ok ") for line in lines):
        problems.append(f"verify gave {code}: {lines}")
    history = sqlite3.connect(work / "data" / "history.sqlite3")
    kept = {Path(replay).name: score for replay, score in
            history.execute("SELECT replay, score FROM matches WHERE status = 'finished'")}
    for line in lines:
        _, score, name = line.split(" ", 2)
        if kept.get(Path(name).name) != int(score):
            problems.append(f"{name}: verified {score}, the history kept {kept.get(Path(name).name)}")

    whole = replays[0].read_bytes()
    cut = work / "cut.tsr"
    cut.write_bytes(whole[: len(whole) - 30])
    head_end = whole.index(b"\n", whole.index(b"\n") + 1)
    header = json.loads(whole[whole.index(b"\n") + 1:head_end])
    header["claim"]["score"] += 100
    raised = work / "raised.tsr"
    raised.write_bytes(whole[: whole.index(b"\n") + 1] + json.dumps(header).encode() + whole[head_end:])
    for file, want_code, want in ((cut, 2, "error"), (raised, 1, "MISMATCH"), (work / "none.tsr", 2, "error")):
        code, lines = verify(tessaro, file)
        if code != want_code or len(lines) != 1 or not lines[0].startswith(f"{want} {file}"):
            problems.append(f"{file.name}: verify gave {code}: {lines}")
        else:
            print(lines[0])
    if "truncated" not in verify(tessaro, cut)[1][0]:
        problems.append("a cut replay is not called truncated")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
