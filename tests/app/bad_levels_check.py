#!/usr/bin/env python3
"""Checks the start with a damaged level catalogue, on a copy of the built
game: a bad level is left out with its reason and the game plays; with no
usable level the start stops at once with one clear error and exit 1.
usage: bad_levels_check.py BUILD_DIR WORK_DIR"""
import json
import os
import shutil
import subprocess
import sys


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1])
        return 2
    build, work = sys.argv[1:]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "bin"))
    shutil.copy2(os.path.join(build, "bin", "tessaro"), os.path.join(work, "bin"))
    shutil.copytree(os.path.join(build, "share"), os.path.join(work, "share"), symlinks=True)
    catalogue = os.path.join(work, "share", "tessaro", "resources", "Data", "LevelsData.json")
    with open(catalogue, encoding="utf-8") as f:
        levels = json.load(f)
    problems = []

    def play(name):
        data = os.path.join(work, name)
        return subprocess.run([os.path.join(work, "bin", "tessaro"), "--headless", "--data-dir", data],
                              capture_output=True, text=True, timeout=120)

    # One bad level among good ones: left out, and the match plays.
    damaged = json.loads(json.dumps(levels))
    damaged["easyLevels"][0]["enemyHealth"] = {"min": 5, "max": 3}
    with open(catalogue, "w", encoding="utf-8") as f:
        json.dump(damaged, f)
    one = play("one-bad")
    if one.returncode != 0 or "final score" not in one.stdout or "that level is left out" not in one.stderr:
        problems.append(f"one bad level: exit {one.returncode}, said {one.stderr!r}")

    # Every level bad: no match can be built.
    for key in ("veryEasyLevels", "easyLevels", "mediumLevels", "hardLevels"):
        for level in damaged[key]:
            level["enemyHealth"] = {"min": 5, "max": 3}
    with open(catalogue, "w", encoding="utf-8") as f:
        json.dump(damaged, f)
    none = play("none-good")
    if none.returncode != 1 or "holds no usable level" not in none.stderr.splitlines()[-1]:
        problems.append(f"no usable level: exit {none.returncode}, said {none.stderr[-400:]!r}")

    for p in problems:
        print(p)
    print(f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
