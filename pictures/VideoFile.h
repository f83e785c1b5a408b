// An animation as a video file, encoded through FFmpeg's libraries into memory: H.264 in MP4
// (yuv420p, what browsers play) or VP9 in WebM, one frame every delay milliseconds. The
// encoders run with a fixed number of threads and FFmpeg's bit-exact flags, so the bytes do not
// depend on the machine or on --threads. yuv420p keeps one colour for each 2 x 2 pixels, so the
// sides must be even: an odd side is padded by one, the last column or row repeated.
// Made by the encoder library (EncoderLibrary.h).
#pragma once

#include <memory>
#include <optional>
#include <string>

class DrawingSurface;

enum class VideoCodec { h264, vp9 };

class VideoEncoder {
public:
    virtual ~VideoEncoder() = default;

    // What went wrong, in a few words; none while all is well.
    virtual const std::optional<std::string>& problem() const = 0;
    // The top-left width by height pixels of frame, as the next frame. Throws std::bad_alloc.
    virtual void addFrame(const DrawingSurface& frame) = 0;
    // The file's bytes, once every frame is in; none when the encoder failed.
    virtual std::optional<std::string> finish() = 0;
};

// A width by height video's encoder; problem() tells whether it started. Throws std::bad_alloc.
std::unique_ptr<VideoEncoder> startVideo(VideoCodec codec, int width, int height, int delayMilliseconds);
