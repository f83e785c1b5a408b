// An animation as an animated WebP: every frame whole and lossless (each decodes to exactly the
// picture drawn, full colour where a GIF has 256), one every delay milliseconds, looping forever.
// Frames are encoded a core's worth at a time, each apart; the mux then lays them end to end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class DrawingSurface;

class WebpAnimation {
public:
    // With alpha, each pixel's top byte is its alpha (a transparent background).
    WebpAnimation(int width, int height, int delayMilliseconds, bool withAlpha = false);

    // The top-left width by height pixels of frame, as the next frame. Throws std::bad_alloc
    // when memory runs short.
    void addFrame(const DrawingSurface& frame);
    // The file's bytes; none when libwebp failed (problem() says how).
    std::optional<std::string> finish();
    const std::optional<std::string>& problem() const { return failure; }

private:
    void encodeWaiting();

    int width, height, delay;
    bool alpha;
    std::vector<std::vector<std::uint32_t>> waiting;  // frames not yet encoded
    std::vector<std::string> frames;  // each a still lossless WebP
    std::optional<std::string> failure;
};
