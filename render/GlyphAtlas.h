// The characters the pictures' texts are drawn with: printable ASCII (32 to 126) of DejaVu
// Sans, rasterised by FreeType at two sizes into 8-bit coverage (scripts/glyph-atlas.py).
#pragma once

#include <cstdint>

struct Glyph {
    int left, top;       // of its coverage box, from the pen and from the line's top
    int width, height;   // of the box
    int advance;         // whole pixels to the next character
    int offset;          // of its first byte in the face's coverage, rows top first
};

struct GlyphFace {
    int size, ascent, descent;
    Glyph glyphs[95];
    const std::uint8_t* coverage;
};

// Tick labels and the colour bar's numbers; the title.
extern const GlyphFace labelFace, titleFace;
