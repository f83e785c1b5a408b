#include "VideoFile.h"

#include "DrawingSurface.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The encoders' own threads: fixed, so that the bytes are the same on any machine.
constexpr int encoderThreads = 4;
constexpr int ioBufferSize = 1 << 16;

// The file in memory, written and sought in as the muxer goes (MP4 writes its index last and
// goes back for the sizes).
struct MemoryFile {
    std::string bytes;
    std::int64_t at = 0;
};

int writeBytes(void* opaque, std::uint8_t* data, int size)
{
    MemoryFile& file = *static_cast<MemoryFile*>(opaque);
    const std::size_t end = static_cast<std::size_t>(file.at) + static_cast<std::size_t>(size);
    // No exception may cross FFmpeg's C frames: memory short is its own error code.
    try {
        if (end > file.bytes.size())
            file.bytes.resize(end);
    } catch (const std::bad_alloc&) {
        return AVERROR(ENOMEM);
    }
    std::memcpy(file.bytes.data() + file.at, data, static_cast<std::size_t>(size));
    file.at = static_cast<std::int64_t>(end);
    return size;
}

std::int64_t seekBytes(void* opaque, std::int64_t offset, int whence)
{
    MemoryFile& file = *static_cast<MemoryFile*>(opaque);
    const std::int64_t size = static_cast<std::int64_t>(file.bytes.size());
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return size;
    case SEEK_SET:
        break;
    case SEEK_CUR:
        offset += file.at;
        break;
    case SEEK_END:
        offset += size;
        break;
    default:
        return -1;
    }
    if (offset < 0)
        return -1;
    file.at = offset;
    return offset;
}

// What the encoders said last (they report on FFmpeg's log, not in their error codes): the
// reason given for an encoder that will not start. Quiet otherwise: nothing reaches stderr.
std::mutex lastWordsLock;
std::string lastWords;

void keepLastWords(void*, int level, const char* format, va_list arguments)
{
    if (level > AV_LOG_ERROR)
        return;
    char line[256];
    std::vsnprintf(line, sizeof line, format, arguments);
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    const std::lock_guard<std::mutex> hold(lastWordsLock);
    lastWords = text;
}

std::string takeLastWords()
{
    const std::lock_guard<std::mutex> hold(lastWordsLock);
    return std::exchange(lastWords, std::string());
}

// An error code for want of memory, or an encoder that said it could not allocate. x264 tells a
// failed allocation only on stderr, past FFmpeg's log, and then fails without a reason: a
// failure without one counts as memory short when memory is short now (32 MiB cannot be had).
void throwIfMemoryShort(int result, const std::string& said)
{
    if (result == AVERROR(ENOMEM) || said.find("alloc") != std::string::npos || said.find("memory") != std::string::npos)
        throw std::bad_alloc();
    if (result < 0 && said.empty()) {
        void* const room = std::malloc(32 << 20);
        if (room == nullptr)
            throw std::bad_alloc();
        std::free(room);
    }
}

// The most of encoderThreads, 2 and 1 threads that can be made now, with one more for the
// encoder's own lookahead: each is made and ended again.
int threadsToBeHad()
{
    for (const int threads : {encoderThreads, 2}) {
        std::vector<std::thread> made;
        std::mutex gate;
        std::unique_lock<std::mutex> held(gate);
        try {
            for (int k = 0; k <= threads; ++k)
                made.emplace_back([&gate] { const std::lock_guard<std::mutex> pass(gate); });
        } catch (const std::system_error&) {
        }
        const bool all = static_cast<int>(made.size()) == threads + 1;
        held.unlock();
        for (std::thread& t : made)
            t.join();
        if (all)
            return threads;
    }
    return 1;
}

// The encoder's settings: fixed, and FFmpeg's bit-exact flags, so that the bytes are the same on
// any machine.
void configure(AVCodecContext& c, VideoCodec kind, int width, int height, int delayMilliseconds, int threads,
               bool globalHeader)
{
    c.width = width;
    c.height = height;
    c.pix_fmt = AV_PIX_FMT_YUV420P;
    c.time_base = AVRational{delayMilliseconds, 1000};  // one tick a frame
    c.framerate = AVRational{1000, delayMilliseconds};
    c.gop_size = 36;
    c.thread_count = threads;
    c.flags |= AV_CODEC_FLAG_BITEXACT;
    // What swscale's conversion makes: BT.601, limited range; said so, players need not guess.
    c.colorspace = AVCOL_SPC_SMPTE170M;
    c.color_primaries = AVCOL_PRI_SMPTE170M;
    c.color_trc = AVCOL_TRC_SMPTE170M;
    c.color_range = AVCOL_RANGE_MPEG;
    if (globalHeader)
        c.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (kind == VideoCodec::h264) {
        av_opt_set(c.priv_data, "preset", "fast", 0);
        av_opt_set(c.priv_data, "crf", "18", 0);
        // x264's AVX-512 routines read memory a previous encoder of the process left behind, so
        // that one encode may differ from the next: where the processor has them, up to AVX2.
        if (__builtin_cpu_supports("avx512f"))
            av_opt_set(c.priv_data, "x264-params", "asm=avx2", 0);
    } else {
        av_opt_set(c.priv_data, "deadline", "realtime", 0);
        av_opt_set(c.priv_data, "cpu-used", "8", 0);
        av_opt_set(c.priv_data, "row-mt", "1", 0);
        av_opt_set(c.priv_data, "crf", "20", 0);
        c.bit_rate = 0;
    }
}

}  // namespace

class FfmpegVideo final : public VideoEncoder {
public:
    FfmpegVideo(VideoCodec codec, int width, int height, int delayMilliseconds);
    ~FfmpegVideo() override;
    FfmpegVideo(const FfmpegVideo&) = delete;
    FfmpegVideo& operator=(const FfmpegVideo&) = delete;

    const std::optional<std::string>& problem() const override { return failure; }
    void addFrame(const DrawingSurface& frame) override;
    std::optional<std::string> finish() override;

private:
    struct State;
    // The encoder on that many threads; failure says when it will not start.
    void start(int threads);

    VideoCodec kind;
    int pictureWidth, pictureHeight, delayMilliseconds;
    std::unique_ptr<State> state;
    std::optional<std::string> failure;
};

struct FfmpegVideo::State {
    MemoryFile file;
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    SwsContext* scale = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    std::int64_t next = 0;  // the next frame's number
    int width = 0, height = 0;  // the pictures'
    int encodedWidth = 0, encodedHeight = 0;  // the video's: even
    std::vector<std::uint32_t> padded;  // a picture with an odd side, its last column or row repeated

    ~State()
    {
        av_packet_free(&packet);
        av_frame_free(&frame);
        sws_freeContext(scale);
        avcodec_free_context(&codec);
        if (format != nullptr)
            avformat_free_context(format);
        if (io != nullptr)
            av_freep(&io->buffer);
        avio_context_free(&io);
    }

    // Every packet the encoder has ready, into the file; false when one could not be written.
    // Throws std::bad_alloc when memory runs short.
    bool drain()
    {
        for (;;) {
            const int got = avcodec_receive_packet(codec, packet);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
                return true;
            throwIfMemoryShort(got, takeLastWords());
            if (got < 0)
                return false;
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            const int written = av_interleaved_write_frame(format, packet);
            throwIfMemoryShort(written, takeLastWords());
            if (written < 0)
                return false;
        }
    }
};

FfmpegVideo::FfmpegVideo(VideoCodec videoKind, int width, int height, int delay)
    : kind(videoKind), pictureWidth(width), pictureHeight(height), delayMilliseconds(delay)
{
    // The encoders' reports on stderr are not the user's: what fails is told as a problem.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_callback(keepLastWords); });
    // With fewer threads to be had than the encoder's own (ulimit -u, or too little address
    // space for their stacks), it runs on fewer: the video is as good, its bytes those of that
    // many threads. The threads are counted first, since VP9 finds out only at a later frame.
    for (int threads = threadsToBeHad();; threads /= 2) {
        start(threads);
        if (!failure || threads == 1)
            break;
    }
}

void FfmpegVideo::start(int threads)
{
    failure.reset();
    state = std::make_unique<State>();
    State& s = *state;
    s.width = pictureWidth;
    s.height = pictureHeight;
    s.encodedWidth = pictureWidth + pictureWidth % 2;
    s.encodedHeight = pictureHeight + pictureHeight % 2;
    const bool h264 = kind == VideoCodec::h264;
    const AVCodec* const encoder = avcodec_find_encoder_by_name(h264 ? "libx264" : "libvpx-vp9");
    if (encoder == nullptr) {
        failure = std::string("FFmpeg has no ") + (h264 ? "H.264" : "VP9") + " encoder here";
        return;
    }
    if (avformat_alloc_output_context2(&s.format, nullptr, h264 ? "mp4" : "webm", nullptr) < 0)
        throw std::bad_alloc();
    s.format->flags |= AVFMT_FLAG_BITEXACT;
    auto* const buffer = static_cast<unsigned char*>(av_malloc(ioBufferSize));
    if (buffer == nullptr)
        throw std::bad_alloc();
    s.io = avio_alloc_context(buffer, ioBufferSize, 1, &s.file, nullptr, writeBytes, seekBytes);
    if (s.io == nullptr) {
        av_free(buffer);
        throw std::bad_alloc();
    }
    s.format->pb = s.io;
    s.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    s.stream = avformat_new_stream(s.format, nullptr);
    s.codec = avcodec_alloc_context3(encoder);
    s.frame = av_frame_alloc();
    s.packet = av_packet_alloc();
    if (s.stream == nullptr || s.codec == nullptr || s.frame == nullptr || s.packet == nullptr)
        throw std::bad_alloc();
    configure(*s.codec, kind, s.encodedWidth, s.encodedHeight, delayMilliseconds, threads,
              (s.format->oformat->flags & AVFMT_GLOBALHEADER) != 0);
    takeLastWords();
    const int opened = avcodec_open2(s.codec, encoder, nullptr);
    const std::string said = takeLastWords();
    throwIfMemoryShort(opened, said);
    if (opened < 0) {
        failure = "the video encoder would not start" + (said.empty() ? std::string() : ": " + said);
        return;
    }
    const AVCodecContext& c = *s.codec;
    if (avcodec_parameters_from_context(s.stream->codecpar, s.codec) < 0)
        throw std::bad_alloc();
    s.stream->time_base = c.time_base;
    s.stream->avg_frame_rate = c.framerate;
    const int header = avformat_write_header(s.format, nullptr);
    throwIfMemoryShort(header, takeLastWords());
    if (header < 0) {
        failure = "the video file could not be started";
        return;
    }
    s.scale = sws_getContext(c.width, c.height, AV_PIX_FMT_BGRA, c.width, c.height, AV_PIX_FMT_YUV420P,
                             SWS_BICUBIC | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr, nullptr);
    s.frame->format = AV_PIX_FMT_YUV420P;
    s.frame->width = c.width;
    s.frame->height = c.height;
    if (s.scale == nullptr || av_frame_get_buffer(s.frame, 0) < 0)
        throw std::bad_alloc();
}

FfmpegVideo::~FfmpegVideo() = default;

void FfmpegVideo::addFrame(const DrawingSurface& picture)
{
    if (failure)
        return;
    State& s = *state;
    if (av_frame_make_writable(s.frame) < 0)
        throw std::bad_alloc();
    const std::uint32_t* pixels = picture.row(0);
    int stride = picture.width();
    if (s.encodedWidth != s.width || s.encodedHeight != s.height) {
        s.padded.resize(static_cast<std::size_t>(s.encodedWidth) * s.encodedHeight);
        for (int y = 0; y < s.encodedHeight; ++y) {
            const std::uint32_t* const from = picture.row(std::min(y, s.height - 1));
            std::uint32_t* const to = s.padded.data() + static_cast<std::size_t>(y) * s.encodedWidth;
            std::copy(from, from + s.width, to);
            to[s.encodedWidth - 1] = from[s.width - 1];  // the same pixel again when the width is even
        }
        pixels = s.padded.data();
        stride = s.encodedWidth;
    }
    // 0xFFRRGGBB in memory is B, G, R, A.
    const std::uint8_t* const rows[1] = {reinterpret_cast<const std::uint8_t*>(pixels)};
    const int strides[1] = {stride * 4};
    sws_scale(s.scale, rows, strides, 0, s.encodedHeight, s.frame->data, s.frame->linesize);
    s.frame->pts = s.next++;
    const int sent = avcodec_send_frame(s.codec, s.frame);
    const std::string said = takeLastWords();
    throwIfMemoryShort(sent, said);
    if (sent < 0 || !s.drain())
        failure = "the video encoder failed" + (said.empty() ? std::string() : ": " + said);
}

std::optional<std::string> FfmpegVideo::finish()
{
    if (failure)
        return std::nullopt;
    State& s = *state;
    if (avcodec_send_frame(s.codec, nullptr) < 0 || !s.drain() || av_write_trailer(s.format) < 0) {
        throwIfMemoryShort(0, takeLastWords());
        failure = "the video encoder failed";
        return std::nullopt;
    }
    avio_flush(s.io);
    return std::move(s.file.bytes);
}

std::unique_ptr<VideoEncoder> startVideo(VideoCodec codec, int width, int height, int delayMilliseconds)
{
    return std::make_unique<FfmpegVideo>(codec, width, height, delayMilliseconds);
}
