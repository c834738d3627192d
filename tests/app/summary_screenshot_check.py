#!/usr/bin/env python3
"""Checks that a saved frame shows the match summary: the purple panel over
the upper two thirds, gold digits of the total in it, and the orange Submit
button below it, wherever the window put the letterboxed 9:16 view.
usage: summary_screenshot_check.py PNG"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length = struct.unpack(">I", data[pos:pos + 4])[0]
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError(f"unexpected PNG format {depth}/{colour}")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw, stride = zlib.decompress(idat), width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, lambda x, y: tuple(rows[y][x * channels:x * channels + 3])


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    width, height, pixel = read_png(sys.argv[1])
    # The letterboxed view: 9:16, centred.
    view_w, view_h = (width, width * 16 // 9) if width * 16 // 9 <= height else (height * 9 // 16, height)
    left, top = (width - view_w) // 2, (height - view_h) // 2

    def share(x0, y0, x1, y1, test):
        hits = total = 0
        for fy in range(20):
            for fx in range(20):
                x = left + int((x0 + (x1 - x0) * (fx + 0.5) / 20) * view_w)
                y = top + int((y0 + (y1 - y0) * (fy + 0.5) / 20) * view_h)
                hits += test(pixel(x, y))
                total += 1
        return hits / total

    purple = lambda p: p[2] > 70 and p[2] > p[1] + 25 and p[0] > 30
    gold = lambda p: p[0] > 200 and p[1] > 130 and p[2] < 140
    orange = lambda p: p[0] > 200 and 90 < p[1] < 210 and p[2] < 110
    checks = [("the summary's panel", share(0.2, 0.30, 0.8, 0.36, purple), 0.5),
              ("the total's gold digits", share(0.3, 0.50, 0.7, 0.56, gold), 0.1),
              ("the orange Submit button", share(0.45, 0.80, 0.55, 0.86, orange), 0.5)]
    problems = [f"{what}: {found:.2f} of the region, wanted {wanted}" for what, found, wanted in checks if found < wanted]
    for p in problems:
        print(p)
    print(f"{width}x{height}: " + ", ".join(f"{what} {found:.2f}" for what, found, _ in checks))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
