#!/usr/bin/python3
"""compare_pictures.py LINUX_FOLDER WINDOWS_FOLDER REPORT

The pictures gauge_pictures drew on Linux (Cairo) and on Windows (GDI+,
under Wine), named in REPORT (its output: "NAME.png W x H", then a line
"  needle N at X, Y points D degrees, tip T" for each needle it shows),
must agree:

- the same size;
- pixel by pixel, premultiplied, by the largest difference of any channel:
  a gauge's every pixel within GAUGE_CLOSE; a picture with text and
  strokes (the captioned sheet, the lettering card) at least
  LETTERED_SHARE of its pixels within LETTERED_CLOSE;
- each needle on the same ray: at every tenth of its length from 0.3 to
  0.9 of the way to its tip, the two pixels within ON_THE_RAY.

Measured under Debian's Wine (its GDI+): gauges at their own size and
enlarged three times, bilinear, differ by at most 4 in any channel (most
pixel on pixel are identical). Text and strokes differ more: Wine's GDI+
draws lines without antialiasing and letters glyphs its own way, so the
sheet and the card have 95.7 and 94.2 % of pixels within 16, the rest
along glyph and line edges.
"""
import math
import re
import sys
from pathlib import Path

from PIL import Image, ImageChops

GAUGE_CLOSE = 8
LETTERED_CLOSE = 16
LETTERED_SHARE = 0.90
ON_THE_RAY = 48


def premultiplied(path):
    return Image.open(path).convert("RGBA").convert("RGBa")


def largest_difference(a, b):
    channels = ImageChops.difference(a, b).split()
    largest = channels[0]
    for channel in channels[1:]:
        largest = ImageChops.lighter(largest, channel)
    return largest


def pictures(report):
    """Each picture's name with its needles: (x, y, degrees, tip)."""
    listed = []
    for line in report.read_text().splitlines():
        if m := re.fullmatch(r"(\S+\.png) (\d+) x (\d+)", line):
            listed.append((m[1], []))
        elif m := re.fullmatch(r"  needle \d+ at (\S+), (\S+) points (\S+) degrees, tip (\d+)", line):
            listed[-1][1].append(tuple(float(v) for v in m.groups()))
    return listed


def compare(name, needles, linux_folder, windows_folder):
    linux = premultiplied(linux_folder / name)
    windows = premultiplied(windows_folder / name)
    if linux.size != windows.size:
        return [f"{name}: {linux.size} on Linux, {windows.size} on Windows"]
    counts = largest_difference(linux, windows).histogram()
    lettered = name.endswith("_sheet.png") or name == "lettering.png"
    close, wanted = (LETTERED_CLOSE, LETTERED_SHARE) if lettered else (GAUGE_CLOSE, 1.0)
    share = sum(counts[: close + 1]) / sum(counts)
    worst = max(v for v, n in enumerate(counts) if n)
    print(f"{name}: {100 * share:.2f} % of pixels within {close} (at least {100 * wanted:g} %),"
          f" largest difference {worst}")
    faults = []
    if share < wanted:
        faults.append(f"{name}: only {100 * share:.2f} % of pixels within {close}")
    for number, (x, y, degrees, tip) in enumerate(needles, 1):
        turn = math.radians(degrees)
        for tenth in range(3, 10):
            distance = tip * tenth / 10
            px = int(x + distance * math.sin(turn))
            py = int(y - distance * math.cos(turn))
            a, b = linux.getpixel((px, py)), windows.getpixel((px, py))
            if max(abs(p - q) for p, q in zip(a, b)) > ON_THE_RAY:
                faults.append(f"{name}: needle {number} at {px}, {py}: {a} on Linux, {b} on Windows")
    return faults


if __name__ == "__main__":
    linux_folder, windows_folder, report = map(Path, sys.argv[1:4])
    faults = []
    for name, needles in pictures(report):
        faults += compare(name, needles, linux_folder, windows_folder)
    for fault in faults:
        print(fault, file=sys.stderr)
    sys.exit(1 if faults else 0)
