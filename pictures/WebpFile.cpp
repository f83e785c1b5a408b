#include "WebpFile.h"

#include "DrawingSurface.h"
#include "Parallel.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <new>

namespace {

// One frame as a still lossless WebP; none when libwebp refused it.
std::optional<std::string> encodeFrame(const std::vector<std::uint32_t>& pixels, int width, int height, bool alpha)
{
    WebPConfig config;
    if (!WebPConfigInit(&config))
        return std::nullopt;
    config.lossless = 1;
    // Lossless at any effort; by measurement, less effort than this doubles the files, more saves
    // a few per cent at twice the time.
    config.method = 1;
    config.quality = 25;
    config.exact = alpha ? 1 : 0;  // the colours under transparent pixels kept
    WebPPicture picture;
    if (!WebPPictureInit(&picture))
        return std::nullopt;
    picture.use_argb = 1;
    picture.width = width;
    picture.height = height;
    // 0xAARRGGBB in memory is B, G, R, A.
    const auto* const samples = reinterpret_cast<const std::uint8_t*>(pixels.data());
    if (!(alpha ? WebPPictureImportBGRA(&picture, samples, width * 4) : WebPPictureImportBGRX(&picture, samples, width * 4))) {
        WebPPictureFree(&picture);
        throw std::bad_alloc();
    }
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    const bool ok = WebPEncode(&config, &picture) != 0;
    const bool noMemory = picture.error_code == VP8_ENC_ERROR_OUT_OF_MEMORY ||
                          picture.error_code == VP8_ENC_ERROR_BITSTREAM_OUT_OF_MEMORY;
    WebPPictureFree(&picture);
    std::optional<std::string> bytes;
    if (ok)
        bytes.emplace(reinterpret_cast<const char*>(writer.mem), writer.size);
    WebPMemoryWriterClear(&writer);
    if (noMemory)
        throw std::bad_alloc();
    return bytes;
}

}  // namespace

WebpAnimation::WebpAnimation(int w, int h, int delayMilliseconds, bool withAlpha)
    : width(w), height(h), delay(delayMilliseconds), alpha(withAlpha)
{
}

void WebpAnimation::addFrame(const DrawingSurface& frame)
{
    waiting.emplace_back(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        std::copy(frame.row(y), frame.row(y) + width, waiting.back().begin() + static_cast<std::ptrdiff_t>(y) * width);
    if (static_cast<int>(waiting.size()) >= threadCount())
        encodeWaiting();
}

void WebpAnimation::encodeWaiting()
{
    // Frames apart from one another, each on a core of its own: the same bytes in any order.
    std::vector<std::optional<std::string>> encoded(waiting.size());
    parallelEach(static_cast<std::int64_t>(waiting.size()), [&](std::int64_t i) {
        encoded[static_cast<std::size_t>(i)] = encodeFrame(waiting[static_cast<std::size_t>(i)], width, height, alpha);
    });
    waiting.clear();
    for (std::optional<std::string>& frame : encoded) {
        if (!frame) {
            failure = "libwebp could not encode a frame";
            return;
        }
        frames.push_back(std::move(*frame));
    }
}

std::optional<std::string> WebpAnimation::finish()
{
    encodeWaiting();
    if (failure)
        return std::nullopt;
    WebPMux* const mux = WebPMuxNew();
    if (mux == nullptr)
        throw std::bad_alloc();
    WebPMuxAnimParams params;
    params.bgcolor = 0xFFFFFFFF;
    params.loop_count = 0;  // forever
    bool ok = WebPMuxSetAnimationParams(mux, &params) == WEBP_MUX_OK;
    for (const std::string& frame : frames) {
        WebPMuxFrameInfo info{};
        info.bitstream.bytes = reinterpret_cast<const std::uint8_t*>(frame.data());
        info.bitstream.size = frame.size();
        info.id = WEBP_CHUNK_ANMF;
        info.duration = delay;
        info.dispose_method = WEBP_MUX_DISPOSE_NONE;
        info.blend_method = WEBP_MUX_NO_BLEND;
        ok = ok && WebPMuxPushFrame(mux, &info, 0) == WEBP_MUX_OK;
    }
    WebPData assembled;
    WebPDataInit(&assembled);
    ok = ok && WebPMuxAssemble(mux, &assembled) == WEBP_MUX_OK;
    std::optional<std::string> bytes;
    if (ok)
        bytes.emplace(reinterpret_cast<const char*>(assembled.bytes), assembled.size);
    else
        failure = "libwebp could not assemble the frames";
    WebPDataClear(&assembled);
    WebPMuxDelete(mux);
    return bytes;
}
