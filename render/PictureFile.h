// Picture files on disk: the 8-bit bitmap or the PNG of a picture, encoded and written in one
// step, so that a picture that cannot be encoded is reported like a file that cannot be written
// and the old file stays as it was.
#pragma once

#include "FileIO.h"
#include "ShadePalette.h"

#include <optional>
#include <string>
#include <string_view>

class DrawingSurface;

enum class PictureFormat { bitmap, png };

// The format a file's name asks for by its extension (.bmp or .png, in any case).
std::optional<PictureFormat> pictureFormatOf(std::string_view path);
// Whether a file's name ends in lowerExtension (".svg"), in any case.
bool hasExtension(std::string_view path, std::string_view lowerExtension);

// The file's bytes of the width by height picture at the top-left of picture; none when it
// cannot be encoded. The palette serves the bitmap.
std::optional<std::string> encodePicture(PictureFormat format, const DrawingSurface& picture, int width, int height,
                                         const ShadePalette& palette);

// The same into the file at path.
FileOutcome writePicture(const std::string& path, PictureFormat format, const DrawingSurface& picture, int width,
                         int height, const ShadePalette& palette);
