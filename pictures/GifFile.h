// An animated GIF of the 8-bit pictures the bitmap holds (each pixel the nearest of the
// palette's entries, no dithering): one global palette, every frame a whole picture shown for
// the same delay, looping forever. Built frame by frame in memory; every step throws
// std::bad_alloc when giflib runs out of memory, its one way to fail here.
#pragma once

#include "Palette.h"

#include <cstdint>
#include <string>
#include <vector>

class DrawingSurface;
struct GifFileType;

class GifEncoder {
public:
    // delay in hundredths of a second.
    GifEncoder(int width, int height, PaletteColors palette, int delayCentiseconds);
    ~GifEncoder();
    GifEncoder(const GifEncoder&) = delete;
    GifEncoder& operator=(const GifEncoder&) = delete;

    // The width by height picture at the top-left of picture as the next frame.
    void addFrame(const DrawingSurface& picture);
    // The file's bytes.
    std::string finish();

private:
    static int write(GifFileType* gif, const unsigned char* bytes, int count);

    int width, height, delay;
    PaletteColors palette;
    GifFileType* gif = nullptr;
    std::string bytes;
    std::vector<std::uint8_t> indices;
};
