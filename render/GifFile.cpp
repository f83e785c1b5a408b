#include "GifFile.h"

#include "BitmapFile.h"
#include "DrawingSurface.h"

#include <gif_lib.h>

GifEncoder::GifEncoder(int pictureWidth, int pictureHeight, const ShadePalette& entries, int delayCentiseconds)
    : width(pictureWidth), height(pictureHeight), delay(delayCentiseconds), palette(entries),
      indices(static_cast<std::size_t>(pictureWidth) * pictureHeight)
{
    int error = 0;
    gif = EGifOpen(this, &GifEncoder::write, &error);
    if (gif == nullptr) {
        failed = true;
        return;
    }
    EGifSetGifVersion(gif, true);
    ColorMapObject* const map = GifMakeMapObject(256, nullptr);
    if (map == nullptr) {
        failed = true;
        return;
    }
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry e = i < paletteSize ? palette[i] : PaletteEntry{0, 0, 0, 0};
        map->Colors[i] = GifColorType{static_cast<GifByteType>(e.red), static_cast<GifByteType>(e.green),
                                      static_cast<GifByteType>(e.blue)};
    }
    failed = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_ERROR;
    GifFreeMapObject(map);
    // The application extension that makes players loop forever.
    static const unsigned char loopForever[3] = {1, 0, 0};
    failed = failed || EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
             EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_ERROR ||
             EGifPutExtensionBlock(gif, 3, loopForever) == GIF_ERROR || EGifPutExtensionTrailer(gif) == GIF_ERROR;
}

GifEncoder::~GifEncoder()
{
    if (gif != nullptr)
        EGifCloseFile(gif, nullptr);
}

int GifEncoder::write(GifFileType* file, const unsigned char* data, int count)
{
    static_cast<GifEncoder*>(file->UserData)->bytes.append(reinterpret_cast<const char*>(data),
                                                           static_cast<std::size_t>(count));
    return count;
}

void GifEncoder::addFrame(const DrawingSurface& picture)
{
    if (failed)
        return;
    writePaletteIndices(picture, width, height, palette, indices.data(), static_cast<std::size_t>(width), false);
    GraphicsControlBlock control{DISPOSE_DO_NOT, false, delay, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    failed = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_ERROR ||
             EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_ERROR;
    for (int y = 0; y < height && !failed; ++y)
        failed = EGifPutLine(gif, indices.data() + static_cast<std::size_t>(y) * width, width) == GIF_ERROR;
}

std::optional<std::string> GifEncoder::finish()
{
    if (gif == nullptr)
        return std::nullopt;
    int error = 0;
    const bool closed = EGifCloseFile(gif, &error) != GIF_ERROR;
    gif = nullptr;
    if (failed || !closed)
        return std::nullopt;
    return std::move(bytes);
}
