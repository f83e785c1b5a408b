#!/usr/bin/python3
"""The drawings and animation files, each figure beside its target: the exact drawing of Boy's
surface rasterised against the exact picture, its size against the painter's drawing, its time;
36 frames of a turn as MP4, WebM and WebP, whole process.

    VELMORA_RENDER=build/app/velmora-render bench/export-files.py
"""
import os
import re
import subprocess
import sys
import tempfile
import time

import numpy
from PIL import Image

RENDER = os.environ.get("VELMORA_RENDER", "build/app/velmora-render")
BOY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples", "boy-surface.vlm")


def run(*arguments):
    subprocess.run([RENDER, *arguments], check=True, capture_output=True)


def best_of(count, *arguments):
    times = []
    for _ in range(count):
        start = time.perf_counter()
        run(*arguments)
        times.append(time.perf_counter() - start)
    return min(times)


def share_close(raster_path, picture_path):
    raster = numpy.asarray(Image.open(raster_path).convert("RGB")).astype(int)
    picture = numpy.asarray(Image.open(picture_path).convert("RGB")).astype(int)
    return float((numpy.abs(raster - picture).max(axis=2) <= 40).mean())


def main():
    print(f"machine: {os.cpu_count()} cores")
    with tempfile.TemporaryDirectory() as work:
        path = lambda name: os.path.join(work, name)
        view = [BOY, "--grid", "48", "--size", "480x480", "--angles", "60,20,10"]
        run(*view, "--hidden", "exact", "-o", path("exact.png"))
        run(*view, "--hidden", "exact", "-o", path("exact.svg"))
        run(*view, "--hidden", "exact", "-o", path("exact.pdf"))
        run(*view, "-o", path("painter.svg"))
        subprocess.run(["rsvg-convert", path("exact.svg"), "-o", path("exact-svg.png")], check=True)
        subprocess.run(["rsvg-convert", path("painter.svg"), "-o", path("painter-svg.png")], check=True)
        subprocess.run(["pdftoppm", "-r", "72", "-png", "-singlefile", path("exact.pdf"), path("exact-pdf")],
                       check=True)
        svg = share_close(path("exact-svg.png"), path("exact.png"))
        pdf = share_close(path("exact-pdf.png"), path("exact.png"))
        painter = share_close(path("painter-svg.png"), path("exact.png"))
        print(f"Boy grid 48, 480x480: exact SVG rasterised, pixels within 40 of the exact PNG: {100 * svg:.3f} %"
              f"   target >= 99 %")
        print(f"                      exact PDF at 72 dpi: {100 * pdf:.3f} %   target >= 97 %")
        print(f"                      the painter's SVG: {100 * painter:.3f} %   (no target)")
        for name in ("exact.svg", "painter.svg"):
            text = open(path(name)).read()
            print(f"  {name}: {os.path.getsize(path(name))} bytes, {text.count('<path')} paths, "
                  f"{len(re.findall('M', text))} rings")
        exact64 = best_of(5, BOY, "--grid", "64", "--size", "480x480", "--hidden", "exact", "-o", path("e64.svg"))
        print(f"exact SVG of Boy at grid 64, whole process: {exact64:.3f} s   target <= 1 s")
        turn = ["--turn", "y", "--grid", "64", "--size", "640x480"]
        for name, target in (("turn.mp4", 0.8), ("turn.webm", 0.8), ("turn.webp", 1.5), ("turn.gif", 0.5)):
            seconds = best_of(5, *turn, "-o", path(name))
            print(f"36 frames of --turn y, grid 64, 640x480, {name}: {seconds:.3f} s, "
                  f"{os.path.getsize(path(name))} bytes   target <= {target} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
