#!/usr/bin/env python3
"""Checks the README's screenshots as tools/screenshots writes them: the five
screens are there, each 540 x 960, none blank and no two alike (a step that
shot the wrong moment tends to repeat the screen before it).
usage: readme_shots_check.py FOLDER"""
import itertools
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from summary_screenshot_check import read_png  # noqa: E402

NAMES = ["home", "knives", "match", "pause", "summary"]
WIDTH, HEIGHT = 540, 960
# Mean difference per channel, 0..255, over a grid of samples.
MIN_DIFFERENCE = 12
GRID = 60


def samples(pixel):
    return [pixel(int((x + 0.5) * WIDTH / GRID), int((y + 0.5) * HEIGHT / GRID))
            for y in range(GRID) for x in range(GRID)]


def mean_difference(a, b):
    return sum(abs(p - q) for pa, pb in zip(a, b) for p, q in zip(pa, pb)) / (3 * len(a))


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    problems, shots = [], {}
    for name in NAMES:
        path = os.path.join(sys.argv[1], name + ".png")
        if not os.path.exists(path):
            problems.append(f"{name}.png is missing")
            continue
        width, height, pixel = read_png(path)
        if (width, height) != (WIDTH, HEIGHT):
            problems.append(f"{name}.png is {width} x {height}, wanted {WIDTH} x {HEIGHT}")
            continue
        shots[name] = samples(pixel)
        if len(set(shots[name])) < 50:
            problems.append(f"{name}.png is nearly blank")
    for (a, pa), (b, pb) in itertools.combinations(shots.items(), 2):
        difference = mean_difference(pa, pb)
        print(f"{a} / {b}: {difference:.1f}")
        if difference < MIN_DIFFERENCE:
            problems.append(f"{a}.png and {b}.png are nearly the same ({difference:.1f})")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
