// The picture formats a file's name asks for, and a picture's bytes in either.
#pragma once

#include "Palette.h"

#include <optional>
#include <string>
#include <string_view>

class DrawingSurface;

enum class PictureFormat { bitmap, png };

// The format a file's name asks for by its extension (.bmp or .png, in any case).
std::optional<PictureFormat> pictureFormatOf(std::string_view path);
// Whether a file's name ends in lowerExtension (".svg"), in any case.
bool hasExtension(std::string_view path, std::string_view lowerExtension);

// The file's bytes of the width by height picture at the top-left of picture, none for a
// picture of no pixels; the palette serves the bitmap. Throws std::bad_alloc when memory runs
// short.
std::optional<std::string> encodePicture(PictureFormat format, const DrawingSurface& picture, int width, int height,
                          PaletteColors palette);
