#include "GifFile.h"

#include "BitmapFile.h"
#include "DrawingSurface.h"

#include <gif_lib.h>

#include <new>

namespace {

void check(bool failed)
{
    if (failed)
        throw std::bad_alloc();
}

}  // namespace

GifEncoder::GifEncoder(int pictureWidth, int pictureHeight, PaletteColors entries, int delayCentiseconds)
    : width(pictureWidth), height(pictureHeight), delay(delayCentiseconds), palette(entries.begin(), entries.end()),
      indices(static_cast<std::size_t>(pictureWidth) * pictureHeight)
{
    int error = 0;
    gif = EGifOpen(this, &GifEncoder::write, &error);
    check(gif == nullptr);
    EGifSetGifVersion(gif, true);
    ColorMapObject* const map = GifMakeMapObject(256, nullptr);
    if (map == nullptr) {
        EGifCloseFile(gif, nullptr);
        throw std::bad_alloc();
    }
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry e = i < static_cast<int>(palette.size()) ? palette[static_cast<std::size_t>(i)] : PaletteEntry{0, 0, 0, 0};
        map->Colors[i] = GifColorType{static_cast<GifByteType>(e.red), static_cast<GifByteType>(e.green),
                                      static_cast<GifByteType>(e.blue)};
    }
    const bool described = EGifPutScreenDesc(gif, width, height, 8, 0, map) != GIF_ERROR;
    GifFreeMapObject(map);
    // The application extension that makes players loop forever.
    static const unsigned char loopForever[3] = {1, 0, 0};
    const bool looped = described && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_ERROR &&
                        EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") != GIF_ERROR &&
                        EGifPutExtensionBlock(gif, 3, loopForever) != GIF_ERROR &&
                        EGifPutExtensionTrailer(gif) != GIF_ERROR;
    if (!looped) {
        EGifCloseFile(gif, nullptr);
        throw std::bad_alloc();
    }
}

GifEncoder::~GifEncoder()
{
    if (gif != nullptr)
        EGifCloseFile(gif, nullptr);
}

int GifEncoder::write(GifFileType* file, const unsigned char* data, int count)
{
    try {
        static_cast<GifEncoder*>(file->UserData)->bytes.append(reinterpret_cast<const char*>(data),
                                                               static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        return 0;  // giflib reports a short write: no exception crosses its C frames
    }
    return count;
}

void GifEncoder::addFrame(const DrawingSurface& picture)
{
    writePaletteIndices(picture, width, height, palette, indices.data(), static_cast<std::size_t>(width), false);
    GraphicsControlBlock control{DISPOSE_DO_NOT, false, delay, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_ERROR ||
          EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_ERROR);
    for (int y = 0; y < height; ++y)
        check(EGifPutLine(gif, indices.data() + static_cast<std::size_t>(y) * width, width) == GIF_ERROR);
}

std::string GifEncoder::finish()
{
    int error = 0;
    const bool closed = EGifCloseFile(gif, &error) != GIF_ERROR;
    gif = nullptr;
    check(!closed);
    return std::move(bytes);
}
