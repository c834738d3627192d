#!/usr/bin/env python3
"""Checks that one data folder has one game: while another process holds the
folder's lock, a run says so in one line and exits 3 before it reads or
writes anything there, also when the lock file was deleted under a running
game; once the lock is free, it plays.
usage: data_folder_lock_check.py TESSARO WORK_DIR"""
import fcntl
import os
import shutil
import subprocess
import sys
import time


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1])
        return 2
    tessaro, folder = sys.argv[1:]
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    problems = []
    command = [tessaro, "--headless", "--quiet", "--data-dir", folder]
    with open(os.path.join(folder, "lock"), "w") as lock:
        lock.write("4242\n")
        lock.flush()
        fcntl.flock(lock, fcntl.LOCK_EX)
        refused = subprocess.run(command, capture_output=True, text=True, timeout=120)
        lines = refused.stderr.strip().splitlines()
        if refused.returncode != 3 or len(lines) != 1 or "in use by another run of the game (process 4242)" not in lines[0]:
            problems.append(f"with the lock held: exit {refused.returncode}, said {refused.stderr!r}")
        touched = sorted(set(os.listdir(folder)) - {"lock"})
        if touched:
            problems.append(f"the refused run touched the folder: {touched}")
    # A run holding the folder, its lock file deleted under it: a second run
    # is still refused.
    holding = subprocess.Popen([tessaro, "--headless", "--quiet", "--max-seconds", "100000",
                                "--matches", "1000", "--data-dir", folder],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 30
        lock_file = os.path.join(folder, "lock")
        while time.monotonic() < deadline:
            try:
                with open(lock_file) as f:
                    if f.read().strip() == str(holding.pid):
                        break
            except OSError:
                pass
            time.sleep(0.05)
        os.remove(lock_file)
        second = subprocess.run(command, capture_output=True, text=True, timeout=120)
        if second.returncode != 3 or "in use by another run of the game" not in second.stderr:
            problems.append(f"with the lock file deleted under a run: exit {second.returncode}, "
                            f"said {second.stderr!r}")
    finally:
        holding.kill()
        holding.wait()
    played = subprocess.run(command, capture_output=True, text=True, timeout=120)
    if played.returncode != 0 or "final score" not in played.stdout:
        problems.append(f"with the lock free: exit {played.returncode}, printed {played.stdout!r} {played.stderr!r}")
    for p in problems:
        print(p)
    print(f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
