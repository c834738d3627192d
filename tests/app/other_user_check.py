#!/usr/bin/env python3
"""Plays the installed game as a user who may not write or read what it
needs, from a fresh prefix in the system's temporary folder, so that the
check holds wherever the checkout is (a folder only its owner may enter, as
root or not):

- a data folder it may not write to: the match plays, the player is told at
  the start and at the end that progress is not being saved and why, each
  trouble once (not at every attempt to save), and a bot's run exits 4;
- game data it may not read: one clear line and exit 1, from the game and
  from verify, never an abort.

usage: other_user_check.py CMAKE BUILD_DIR"""
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path


def as_other_user(command):
    # Root reads and writes anywhere: play as nobody, for whom the modes hold.
    if os.geteuid() == 0:
        return ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"] + command
    return command


def run(command):
    return subprocess.run(as_other_user(command), capture_output=True, text=True, timeout=120,
                          cwd="/")


def read_only_folder(tessaro, work, problems):
    folder = work / "read-only"
    folder.mkdir()
    folder.chmod(0o555)
    done = run([str(tessaro), "--headless", "--quiet", "--data-dir", str(folder)])
    folder.chmod(0o755)
    if done.returncode != 4:
        problems.append(f"read-only folder: exit {done.returncode}, not 4")
    if "final score" not in done.stdout:
        problems.append(f"read-only folder: no match was played: {done.stdout!r}")
    if "your progress is NOT being saved: the data folder" not in done.stderr:
        problems.append(f"read-only folder: not told at the start: {done.stderr!r}")
    if "progress NOT saved: the data folder" not in done.stdout or "history:" in done.stdout:
        problems.append(f"read-only folder: not told at the end, or a history claimed: "
                        f"{done.stdout!r}")
    lines = [line for line in done.stderr.splitlines() if line.startswith("[")]
    repeated = sorted({line for line in lines if lines.count(line) > 1})
    if repeated:
        problems.append(f"read-only folder: told more than once: {repeated}")
    if os.listdir(folder):
        problems.append(f"read-only folder: the folder changed: {os.listdir(folder)}")


def unreadable_game_data(tessaro, data, work, problems):
    data.chmod(0o700 if os.geteuid() == 0 else 0o000)
    try:
        runs = {
            "the game": [str(tessaro), "--headless", "--quiet", "--data-dir", str(work / "unread")],
            "verify": [str(tessaro), "verify", str(work / "none.tsr")],
        }
        for what, command in runs.items():
            done = run(command)
            said = [line for line in done.stderr.splitlines() if line.strip()]
            if done.returncode != 1:
                problems.append(f"unreadable data, {what}: exit {done.returncode}, not 1: "
                                f"{done.stderr!r}")
            if len(said) != 1 or "the game's data cannot be read" not in said[0]:
                problems.append(f"unreadable data, {what}: not one clear line: {done.stderr!r}")
    finally:
        data.chmod(0o755)


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1])
        return 2
    cmake, build = sys.argv[1], sys.argv[2]
    work = Path(tempfile.mkdtemp(prefix="tessaro-other-user-"))
    try:
        work.chmod(0o755)
        prefix = work / "prefix"
        install = subprocess.run([cmake, "--install", build, "--prefix", str(prefix)],
                                 capture_output=True, text=True)
        if install.returncode != 0:
            print(f"cmake --install failed:\n{install.stdout}{install.stderr}")
            return 1
        tessaro = prefix / "bin" / "tessaro"
        problems = []
        read_only_folder(tessaro, work, problems)
        unreadable_game_data(tessaro, prefix / "share" / "tessaro", work, problems)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for p in problems:
        print(p)
    print(f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
