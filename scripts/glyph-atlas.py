#!/usr/bin/env python3
"""Writes render/GlyphAtlas.cpp: the printable ASCII characters of DejaVu Sans rasterised by
FreeType (through Pillow) at the sizes the pictures' texts use, as 8-bit coverage. The pictures
draw their texts from it, so that every front (the page too, which has no FreeType) gives the
same bytes. Run again when the font or the sizes change; the test GlyphAtlasUpToDate compares.
    scripts/glyph-atlas.py [OUT]"""

import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
SIZES = {"labelFace": 11, "titleFace": 15}


def face(name, size):
    font = ImageFont.truetype(FONT, size)
    ascent, descent = font.getmetrics()
    glyphs, coverage = [], []
    for code in range(32, 127):
        ch = chr(code)
        advance = round(font.getlength(ch))
        canvas = Image.new("L", (advance + 2 * size, ascent + descent + size), 0)
        ImageDraw.Draw(canvas).text((size, 0), ch, font=font, fill=255)
        box = canvas.getbbox()
        if box is None:
            glyphs.append((0, 0, 0, 0, advance, len(coverage)))
            continue
        left, top, right, bottom = box
        crop = canvas.crop(box)
        glyphs.append((left - size, top, right - left, bottom - top, advance, len(coverage)))
        coverage.extend(crop.tobytes())
    lines = [f"const std::uint8_t {name}Coverage[] = {{"]
    for i in range(0, len(coverage), 24):
        lines.append("    " + ", ".join(str(b) for b in coverage[i:i + 24]) + ",")
    lines.append("};")
    lines.append(f"const GlyphFace {name} = {{{size}, {ascent}, {descent}, {{")
    for g in glyphs:
        lines.append("    {%d, %d, %d, %d, %d, %d}," % g)
    lines.append(f"}}, {name}Coverage}};")
    return "\n".join(lines)


out = ["// Written by scripts/glyph-atlas.py from DejaVu Sans through FreeType: do not edit.",
       '#include "GlyphAtlas.h"', "", "#include <cstdint>", ""]
for name, size in SIZES.items():
    out.append(face(name, size))
    out.append("")
text = "\n".join(out)
with open(sys.argv[1] if len(sys.argv) > 1 else "render/GlyphAtlas.cpp", "w") as f:
    f.write(text)
