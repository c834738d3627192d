#!/usr/bin/env python3
"""The service as it runs: `tessaro serve` on loopback with two workers and a
catalogue of five-second matches, three load clients playing through it,
and meanwhile its workers killed with SIGKILL and the service itself killed
and started again. Every match a client handed in is verified once, the
leaderboard ranks the clients by the scores their own games reached, and a
bot's match in the cash tournament is refused.

usage: service_check.py PROGRAM SOURCE_DIR
"""
import json
import os
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request
from pathlib import Path

from service_process import start, workers_of

CATALOGUE = {"tournaments": [
    {"name": "Practice", "isCash": False, "rules": {"time": 5, "lives": 5, "moves": 50, "isCash": False}},
    {"name": "Pro Cup", "isCash": True, "cashEntryFee": 2.5,
     "rules": {"time": 5, "lives": 3, "moves": 45, "isCash": True}},
]}


def get(url):
    with urllib.request.urlopen(url, timeout=10) as answer:
        return json.load(answer)


def main():
    program, source = sys.argv[1], Path(sys.argv[2])
    problems = []
    with tempfile.TemporaryDirectory(prefix="tessaro-service-") as work:
        folder = Path(work)
        (folder / "catalogue.json").write_text(json.dumps(CATALOGUE))
        service, port = start(program, folder)
        url = f"http://127.0.0.1:{port}"
        load = subprocess.Popen([sys.executable, str(source / "tools" / "load"), "--server", url,
                                 "--clients", "3", "--program", program, "--keep",
                                 str(folder / "clients")],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        cash = subprocess.Popen([program, "--server", url, "--headless", "--quiet", "--bot",
                                 "perfect", "--tournament", "Pro Cup", "--data-dir",
                                 str(folder / "cash")],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        # Kills while the clients play, deal and hand in: the workers twice
        # (the service starts new ones), then the service with its workers.
        deadline = time.monotonic() + 120
        for pause in (4.0, 5.0):
            time.sleep(pause)
            for worker in workers_of(service.pid):
                os.kill(worker, signal.SIGKILL)
        # About when the clients hand their matches in.
        time.sleep(11.5)
        orphans = workers_of(service.pid)
        service.send_signal(signal.SIGKILL)
        service.wait()
        for worker in orphans:
            os.kill(worker, signal.SIGKILL)
        time.sleep(0.5)
        service, _ = start(program, folder, port)
        out, _ = load.communicate(timeout=max(1, deadline - time.monotonic() + 60))
        cash_out, _ = cash.communicate(timeout=120)
        print(out.strip())
        if load.returncode != 0:
            problems.append(f"the load clients failed: {out[-400:]}")
        heard = {}
        for line in out.splitlines():
            if line.startswith("client ") and " verified " in line:
                words = line.split()
                heard[words[3]] = int(words[5])
        if len(heard) != 3:
            problems.append(f"{len(heard)} of the 3 matches verified: {out[-400:]}")
        board = get(f"{url}/v1/tournaments/practice/leaderboard?limit=10")
        scores = [entry["score"] for entry in board]
        if scores != sorted(scores, reverse=True) or [e["rank"] for e in board] != list(range(1, len(board) + 1)):
            problems.append(f"the leaderboard is not in order: {board}")
        if {e["match"]: e["score"] for e in board} != heard:
            problems.append(f"the leaderboard {board} is not the verdicts {heard}")
        for match in heard:
            state = get(f"{url}/v1/matches/{match}")
            if state["status"] != "verified":
                problems.append(f"{match} is {state['status']}")
        if "refused (it was played by the built-in player perfect" not in cash_out:
            problems.append(f"a bot's cash match was not refused: {cash_out[-300:]}")
        if get(f"{url}/v1/tournaments/pro-cup/leaderboard"):
            problems.append("a refused match ranks")
        service.send_signal(signal.SIGTERM)
        if service.wait(timeout=30) != 0:
            problems.append(f"the service exited {service.returncode} on SIGTERM")
    for p in problems:
        print(f"service_check: {p}")
    print(f"service_check: {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
