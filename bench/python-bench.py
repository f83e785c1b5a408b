#!/usr/bin/env python3
"""The Python module's figures beside their targets: render against the same picture drawn
inside velmora-render (its --time stages), against matplotlib's plot_surface and savefig in
the same process, and a grid-1024 mesh without a copy per vertex.

    PYTHONPATH=build/python python3 bench/python-bench.py
"""
import os
import statistics
import subprocess
import tempfile
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt
import numpy

import velmora

RENDER = os.environ.get("VELMORA_RENDER", "build/app/velmora-render")
RUNS = int(os.environ.get("RUNS", "7"))


def best(work, runs=RUNS):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def stages_inside_velmora_render(arguments):
    """The median of velmora-render's fill, rotate-and-order and paint stages, in seconds."""
    totals = []
    with tempfile.TemporaryDirectory() as work:
        for _ in range(RUNS):
            out = subprocess.run([RENDER, *arguments, "--time", "-o", os.path.join(work, "p.png")], check=True,
                                 capture_output=True, text=True).stdout
            total = 0.0
            for line in out.splitlines():
                stage = line.rsplit(None, 2)[0].strip()
                if stage in ("fill", "rotate and order", "paint"):
                    total += float(line.split()[-2]) / 1000
            totals.append(total)
    return statistics.median(totals)


def line(label, measured, target):
    print(f"{label:<66} {measured:>14}   {target}")


surface = velmora.Surface()
surface.render(grid=256, size=(800, 800))  # the threads started
ours = best(lambda: surface.render(grid=256, size=(800, 800)))
inside = stages_inside_velmora_render(["--grid", "256", "--size", "800x800"])
print(f"on {os.cpu_count()} cores")
line("render(grid=256, size=(800, 800))", f"{ours * 1000:.1f} ms", "")
line("the same picture inside velmora-render (fill, rotate, paint)", f"{inside * 1000:.1f} ms", "")
line("  render against velmora-render", f"{ours / inside:.2f}x", "<= 1.2x " + ("met" if ours / inside <= 1.2 else "MISSED"))

with tempfile.TemporaryDirectory() as work:
    def velmora_file():
        surface.save_picture(os.path.join(work, "v.png"), grid=256, size=(800, 800))

    def matplotlib_file():
        u, v = numpy.meshgrid(numpy.linspace(0, 12, 257), numpy.linspace(-numpy.pi, numpy.pi, 257))
        x, y, z = u * numpy.sin(v), u * numpy.cos(v), -7 * numpy.sin(u + 0.0001) / (u + 0.0001)
        figure = plt.figure(figsize=(8, 8), dpi=100)
        axes = figure.add_subplot(projection="3d")
        axes.plot_surface(x, y, z, rstride=1, cstride=1, color=(0.25, 0.82, 0.5), shade=True)
        axes.set_axis_off()
        figure.savefig(os.path.join(work, "m.png"))
        plt.close(figure)

    ours_file = best(velmora_file)
    theirs = best(matplotlib_file, max(3, RUNS // 2))
line("save_picture, grid 256, 800 x 800 PNG", f"{ours_file * 1000:.1f} ms", "")
line("matplotlib plot_surface + savefig, the same grid and size", f"{theirs * 1000:.0f} ms", "")
line("  faster than matplotlib", f"{theirs / ours_file:.0f}x", ">= 80x " + ("met" if theirs / ours_file >= 80 else "MISSED"))

vertices, faces = surface.mesh(grid=1024)
took = best(lambda: surface.mesh(grid=1024), 3)
shared = not vertices.flags.owndata and not faces.flags.owndata
line("mesh(grid=1024): 1 050 625 vertices, 1 048 576 faces", f"{took * 1000:.1f} ms",
     "no copy per vertex: " + ("met (the arrays own the engine's buffers)" if shared else "MISSED"))
