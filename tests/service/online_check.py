#!/usr/bin/env python3
"""A match played through the service outlives the service: the game,
headless and kept to the clock, plays a match while `tessaro serve` is
killed (SIGKILL) and started again. Started again before the match ends,
the replay goes in when it is back and is verified; kept down until the
game has gone, the replay waits in the game's outbox on disk and goes in
at the game's next start, and is verified too. Nothing is lost.

usage: online_check.py PROGRAM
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

MATCH_SECONDS = 12
CATALOGUE = {"tournaments": [
    {"name": "Practice", "isCash": False,
     "rules": {"time": MATCH_SECONDS, "lives": 5, "moves": 50, "isCash": False}},
]}


def kill(service):
    """The service and its workers, at once, as a crash would."""
    children = workers_of(service.pid)
    service.send_signal(signal.SIGKILL)
    service.wait()
    for child in children:
        try:
            os.kill(child, signal.SIGKILL)
        except ProcessLookupError:
            pass


def get(url):
    with urllib.request.urlopen(url, timeout=10) as answer:
        return json.load(answer)


def client(program, url, folder, *more):
    return subprocess.Popen([program, "--headless", "--server", url, "--bot", "perfect",
                             "--tournament", "Practice", "--data-dir", str(folder), *more],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


def wait_for(what, test, seconds):
    until = time.monotonic() + seconds
    while not test():
        if time.monotonic() > until:
            raise SystemExit(f"online_check: {what} did not happen in {seconds} s")
        time.sleep(0.2)


def dealt(url):
    try:
        return get(f"{url}/v1/tournaments")[0]["matches"]
    except OSError:
        return 0


def verdicts(out):
    """The client's "service:" lines: match id -> (status, score)."""
    found = {}
    for line in out.splitlines():
        words = line.split()
        if len(words) >= 5 and words[0] == "service:":
            found[words[3]] = (words[4], int(words[5]) if len(words) > 5 and words[5].isdigit() else None)
    return found


def final_scores(out):
    return [int(line.rsplit(" ", 1)[1]) for line in out.splitlines()
            if line.strip().startswith("match ") and "final score" in line]


def main():
    program = sys.argv[1]
    problems = []
    with tempfile.TemporaryDirectory(prefix="tessaro-online-") as work:
        folder = Path(work)
        (folder / "catalogue.json").write_text(json.dumps(CATALOGUE))
        service, port = start(program, folder, workers=1)
        url = f"http://127.0.0.1:{port}"

        # 1. Down for a while in the middle of the match, back before its end.
        game = client(program, url, folder / "back-in-time")
        wait_for("a deal", lambda: dealt(url) >= 1, 30)
        time.sleep(4)
        kill(service)
        time.sleep(MATCH_SECONDS)
        service, _ = start(program, folder, port, workers=1)
        out, _ = game.communicate(timeout=180)
        heard = verdicts(out)
        scores = final_scores(out)
        if game.returncode != 0 or len(heard) != 1 or len(scores) != 1:
            problems.append(f"the first game did not play one match through: {out[-600:]}")
        else:
            (match, (status, score)), = heard.items()
            state = get(f"{url}/v1/matches/{match}")
            if status != "verified" or state["status"] != "verified" or state["score"] != scores[0]:
                problems.append(f"the match played across the cut is {state}, the game scored {scores[0]}")
            print(f"online_check: cut off mid-match and back: {match} {state['status']} {state['score']}")

        # 2. Down from the middle of the match until the game has gone:
        # the replay waits on disk, and the next start hands it in.
        second = folder / "next-start"
        game = client(program, url, second)
        wait_for("a second deal", lambda: dealt(url) >= 2, 30)
        time.sleep(4)
        kill(service)
        outbox = second / "service-outbox.json"

        def waiting():
            try:
                return len(json.loads(outbox.read_text())["matches"]) == 1
            except (OSError, ValueError, KeyError):
                return False
        wait_for("the replay kept in the outbox", waiting, MATCH_SECONDS + 60)
        game.send_signal(signal.SIGKILL)
        first_out, _ = game.communicate()
        match = json.loads(outbox.read_text())["matches"][0]["match"]
        service, _ = start(program, folder, port, workers=1)
        game = client(program, url, second, "--max-seconds", "2")
        out, _ = game.communicate(timeout=180)
        state = get(f"{url}/v1/matches/{match}")
        if verdicts(out).get(match, ("",))[0] != "verified" or state["status"] != "verified":
            problems.append(f"the kept replay was not verified at the next start ({state}): {out[-600:]}")
        elif json.loads(outbox.read_text())["matches"]:
            problems.append("the outbox still holds a match the service took")
        else:
            print(f"online_check: kept on disk and handed in at the next start: {match} "
                  f"{state['status']} {state['score']}")
        # Two games of their own (two data folders): two players, each ranked once.
        board = get(f"{url}/v1/tournaments/practice/leaderboard?limit=10")
        if len(board) != 2 or [e["score"] for e in board] != sorted((e["score"] for e in board), reverse=True):
            problems.append(f"the two players do not rank once each, in order: {board}")
        service.send_signal(signal.SIGTERM)
        service.wait(timeout=30)
    for p in problems:
        print(f"online_check: {p}")
    print(f"online_check: {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
