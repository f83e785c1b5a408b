// A picture's bytes in the format a file's name asked for (PictureFormat.h).
#pragma once

#include "Palette.h"
#include "PictureFormat.h"

#include <optional>
#include <string>

class DrawingSurface;

// The file's bytes of the width by height picture at the top-left of picture, none for a
// picture of no pixels; the palette serves the bitmap; a PNG with alpha takes each pixel's top
// byte as its alpha. Throws std::bad_alloc when memory runs short.
std::optional<std::string> encodePicture(PictureFormat format, const DrawingSurface& picture, int width, int height,
                                         PaletteColors palette, bool withAlpha = false);
