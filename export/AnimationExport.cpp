#include "DSurface.h"
#include "Drawing.h"
#include "DrawingSurface.h"
#include "ExportRequests.h"
#include "PictureEncoding.h"
#include "FrameSeries.h"
#include "Parallel.h"
#include "GifFile.h"
#include "ShadePalette.h"
#include "EncoderLibrary.h"
#include "WebpFile.h"

#include <vector>

ExportOutcome exportAnimation(const DSurface& view, const AnimationRequest& request)
{
    return exportAnimation(copyForExport(view, request), request);
}

namespace {

ExportOutcome refusedFor(std::string why)
{
    ExportOutcome outcome;
    outcome.result = ExportOutcome::Result::refused;
    outcome.refusal = std::move(why);
    return outcome;
}

ExportOutcome cancelled()
{
    ExportOutcome outcome;
    outcome.result = ExportOutcome::Result::cancelled;
    return outcome;
}

// Files are written once every frame is drawn: an export that is stopped writes nothing, and a
// series is replaced whole or not at all.
void writeAll(const std::vector<FileToWrite>& files, ExportOutcome& outcome)
{
    std::size_t failed = 0;
    outcome.file = writeWholeFiles(files, &failed);
    if (!outcome.file.ok()) {
        outcome.result = ExportOutcome::Result::notWritten;
        outcome.path = files[failed].path;
    }
}

void encoderFailed(const std::string& path, const std::string& problem, ExportOutcome& outcome)
{
    outcome.result = ExportOutcome::Result::notWritten;
    outcome.path = path;
    outcome.file = FileOutcome{FileStatus::cannotWrite, problem};
}

// A video or an animated WebP: full colour, each frame encoded as it is drawn.
template <class Encoder>
ExportOutcome exportFullColour(DSurface& copy, const AnimationRequest& request, Encoder& encoder)
{
    ExportOutcome outcome;
    if (encoder.problem()) {
        encoderFailed(request.path, *encoder.problem(), outcome);
        return outcome;
    }
    bool anyDrawn = false;
    const bool finished = drawFrames(copy, request, [&](const DrawingSurface& shown, int i) {
        outcome.mathErrors = outcome.mathErrors || copy.mathErrorSeen != 0;
        anyDrawn = anyDrawn || copy.anyFaceFinite();
        encoder.addFrame(shown);
        return request.progress(i + 1);
    });
    if (!finished)
        return cancelled();
    outcome.nothingToDraw = !anyDrawn;
    // Stopped after the last frame (Ctrl+C in a script, a newer request): nothing is written.
    throwIfStopRequested();
    const std::optional<std::string> bytes = encoder.finish();
    if (!bytes) {
        encoderFailed(request.path, encoder.problem().value_or("the encoder failed"), outcome);
        return outcome;
    }
    writeAll({{request.path, *bytes}}, outcome);
    return outcome;
}

}  // namespace

ExportOutcome exportAnimation(std::unique_ptr<DSurface> copy, const AnimationRequest& request)
{
    const bool series = request.kind == AnimationKind::pngFrames || request.kind == AnimationKind::bitmapFrames;
    const std::optional<FrameSeries> names = series ? FrameSeries::of(request.path) : std::nullopt;
    if (series && !names)
        return refusedFor("The name of a series of frames holds one %d at most.");
    // A folder that takes no file is said before a frame is drawn.
    const std::string first = names ? names->name(0) : request.path;
    if (FileOutcome folder = folderTakesFiles(first); !folder.ok()) {
        ExportOutcome outcome;
        encoderFailed(first, folder.reason, outcome);
        return outcome;
    }
    if (!copy)
        return refusedFor("These two surfaces cannot be blended: the Transform goes between two parametric "
                          "surfaces, or two implicit ones with the same box and cells.");
    if (request.kind == AnimationKind::mp4 || request.kind == AnimationKind::webm) {
        std::string whyNot;
        const EncoderLibrary* const encoders = encoderLibrary(whyNot);
        ExportOutcome outcome;
        if (encoders == nullptr) {
            encoderFailed(request.path, whyNot, outcome);
            return outcome;
        }
        const std::unique_ptr<VideoEncoder> video =
            encoders->startVideo(request.kind == AnimationKind::mp4 ? VideoCodec::h264 : VideoCodec::vp9,
                                 request.width, request.height, request.delayMilliseconds);
        return exportFullColour(*copy, request, *video);
    }
    if (request.kind == AnimationKind::webp) {
        WebpAnimation webp(request.width, request.height, request.delayMilliseconds, request.transparent);
        return exportFullColour(*copy, request, webp);
    }
    ExportOutcome outcome;
    // A plain animation's 8-bit frames take the shade palette as they come; others are kept
    // until all are drawn, for one palette made for them all.
    const bool eightBit = request.kind != AnimationKind::pngFrames;
    const bool keepFrames = eightBit && !request.appearance.plain();
    std::vector<PaletteEntry> palette;
    if (!keepFrames)
        palette = eightBitPalette(*copy, request.appearance, {}, request.width, request.height);
    std::optional<GifEncoder> gif;
    const auto startGif = [&] {
        if (request.kind == AnimationKind::gif)
            gif.emplace(request.width, request.height, palette, (request.delayMilliseconds + 5) / 10);
    };
    if (!keepFrames)
        startGif();
    std::vector<std::string> encoded;  // the series' files
    std::vector<DrawingSurface> kept;
    const auto encode = [&](const DrawingSurface& shown) {
        if (gif)
            gif->addFrame(shown);
        else
            encoded.push_back(*encodePicture(request.kind == AnimationKind::pngFrames ? PictureFormat::png
                                                                                    : PictureFormat::bitmap,
                                             shown, request.width, request.height, palette, request.transparent));
    };
    bool anyDrawn = false;
    const bool finished = drawFrames(*copy, request, [&](const DrawingSurface& shown, int i) {
        outcome.mathErrors = outcome.mathErrors || copy->mathErrorSeen != 0;
        anyDrawn = anyDrawn || copy->anyFaceFinite();
        if (keepFrames)
            kept.push_back(shown);
        else
            encode(shown);
        return request.progress(i + 1);
    });
    if (!finished)
        return cancelled();
    if (keepFrames) {
        std::vector<const DrawingSurface*> frames;
        for (const DrawingSurface& frame : kept)
            frames.push_back(&frame);
        palette = eightBitPalette(*copy, request.appearance, frames, request.width, request.height);
        startGif();
        for (const DrawingSurface& frame : kept)
            encode(frame);
    }
    outcome.nothingToDraw = !anyDrawn;
    throwIfStopRequested();
    std::vector<FileToWrite> files;
    std::string gifBytes;
    if (gif) {
        gifBytes = gif->finish();
        files.push_back({request.path, gifBytes});
    }
    for (std::size_t i = 0; i < encoded.size(); ++i)
        files.push_back({names->name(static_cast<int>(i)), encoded[i]});
    writeAll(files, outcome);
    return outcome;
}
