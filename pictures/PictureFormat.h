// The picture formats a file's name asks for. Names only: the encoders are PictureEncoding.h's.
#pragma once

#include <optional>
#include <string_view>

enum class PictureFormat { bitmap, png };

// The format a file's name asks for by its extension (.bmp or .png, in any case).
std::optional<PictureFormat> pictureFormatOf(std::string_view path);
// Whether a file's name ends in lowerExtension (".svg"), in any case.
bool hasExtension(std::string_view path, std::string_view lowerExtension);
