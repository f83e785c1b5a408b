// Text over a picture, from the glyph atlas (GlyphAtlas.h): the same pixels on every front.
#pragma once

#include "DrawingSurface.h"
#include "GlyphAtlas.h"

#include <cstdint>
#include <string_view>

// The width in pixels of text set in face: the sum of its characters' advances.
int textWidth(const GlyphFace& face, std::string_view text);

// Text set in face with its line's top-left corner at (x, y), in the colour 0xRRGGBB: each pixel
// it covers by a (of 255) becomes (c (255 - a) + colour a + 127) / 255 per channel. On a picture
// with alpha in the top byte, a pixel's alpha becomes the larger of its own and a. A character
// outside printable ASCII is set as '?'; pixels outside the picture are left out.
void drawText(DrawingSurface& picture, const GlyphFace& face, std::string_view text, int x, int y,
              std::uint32_t colour, bool withAlpha);
