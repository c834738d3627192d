#!/usr/bin/env python3
"""Checks a data folder the game may not write to: the match plays, the
player is told at the start and at the end that progress is not being saved
and why, each trouble once (not at every attempt to save), and a bot's run
exits 4 instead of 0.
usage: read_only_folder_check.py TESSARO WORK_DIR"""
import os
import shutil
import subprocess
import sys


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1])
        return 2
    tessaro, folder = sys.argv[1:]
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    os.chmod(folder, 0o555)
    command = [tessaro, "--headless", "--quiet", "--data-dir", folder]
    # Root writes anywhere: play as nobody, for whom the folder is read-only.
    if os.geteuid() == 0:
        command = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"] + command
    done = subprocess.run(command, capture_output=True, text=True, timeout=120, cwd="/")
    os.chmod(folder, 0o755)
    problems = []
    if done.returncode != 4:
        problems.append(f"exit {done.returncode}, not 4")
    if "final score" not in done.stdout:
        problems.append(f"no match was played: {done.stdout!r}")
    if "your progress is NOT being saved: the data folder" not in done.stderr:
        problems.append(f"not told at the start: {done.stderr!r}")
    if "progress NOT saved: the data folder" not in done.stdout or "history:" in done.stdout:
        problems.append(f"not told at the end, or a history claimed: {done.stdout!r}")
    lines = [line for line in done.stderr.splitlines() if line.startswith("[")]
    repeated = sorted({line for line in lines if lines.count(line) > 1})
    if repeated:
        problems.append(f"told more than once: {repeated}")
    if os.listdir(folder):
        problems.append(f"the folder changed: {os.listdir(folder)}")
    for p in problems:
        print(p)
    print(f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
