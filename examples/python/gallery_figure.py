#!/usr/bin/env python3
"""Draws every surface of Velmora's gallery into one figure, gallery.png, each under its name.

    PYTHONPATH=build/python python3 examples/python/gallery_figure.py [COLUMNS]
"""
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt

import velmora

columns = int(sys.argv[1]) if len(sys.argv) > 1 else 10
names = velmora.gallery_names()
rows = (len(names) + columns - 1) // columns
figure, axes = plt.subplots(rows, columns, figsize=(columns * 1.6, rows * 1.8))
for axis in axes.flat:
    axis.axis("off")
for axis, name in zip(axes.flat, names):
    surface = velmora.gallery(name)
    # The view, grid and colours each entry's file gives; small cells are enough at this size.
    options = {"cells": 47} if surface.implicit else {}
    axis.imshow(surface.render(size=(160, 160), **options))
    axis.set_title(name, fontsize=6)
figure.tight_layout()
figure.savefig("gallery.png", dpi=150)
print(f"gallery.png: {len(names)} surfaces")
