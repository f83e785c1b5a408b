// PNG pictures: 8-bit RGB (RGBA for a transparent background), or indexed when the picture holds at most 256 colours (wire
// previews, flat pictures), decoding to exactly the picture's pixels either way.
//
// The rows go unfiltered into one zlib stream at level 1, which by measurement is the fastest
// setting and still small for these flat-shaded pictures. The stream is made of bands of about
// 128 KiB of rows, compressed on all cores at once, each primed with the 32 KiB of rows before
// it and ended with a sync flush, so that the bands join into one stream; the bands are the
// same for any number of threads, and so are the bytes. libpng writes the file's chunks.
#pragma once

#include <optional>
#include <string>

class DrawingSurface;

// The bytes of a PNG file of the width by height picture at the top-left of picture; nothing
// for a picture of no pixels. With alpha, 8-bit RGBA, each pixel's alpha its top byte. Throws
// std::bad_alloc when memory runs short.
std::optional<std::string> encodePng(const DrawingSurface& picture, int width, int height, bool withAlpha = false);
