#include "Animation.h"
#include "Antialias.h"
#include "DSurface.h"
#include "DrawingSurface.h"
#include "ExportRequests.h"
#include "FrameSeries.h"
#include "GifFile.h"
#include "ShadePalette.h"
#include "SurfaceRenderer.h"
#include "ViewCopy.h"

#include <vector>

std::unique_ptr<DSurface> copyForExport(const DSurface& view, const AnimationRequest& request)
{
    return copyOfView(view, request.width * request.antialias, request.height * request.antialias, request.morphInto);
}

ExportOutcome exportAnimation(const DSurface& view, const AnimationRequest& request)
{
    return exportAnimation(copyForExport(view, request), request);
}

bool drawFrames(DSurface& copy, const AnimationRequest& request,
                const std::function<bool(const DrawingSurface& frame, int i)>& each)
{
    const int scale = request.antialias;
    DrawingSurface picture(request.width * scale, request.height * scale);
    for (int i = 0; i < animationFrameCount; ++i) {
        if (request.morphInto != nullptr)
            copy.setMorphFactor(morphFactorOf(i));
        else
            setTurnFrame(copy, request.turnAxis, i);
        draw(copy, picture, picture.width(), picture.height(), request.appearance, scale);
        const DrawingSurface averaged =
            scale > 1 ? averageBlocks(picture, scale, request.width, request.height) : DrawingSurface(0, 0);
        if (!each(scale > 1 ? averaged : picture, i))
            return false;
    }
    return true;
}

ExportOutcome exportAnimation(std::unique_ptr<DSurface> copy, const AnimationRequest& request)
{
    ExportOutcome outcome;
    const std::optional<FrameSeries> series =
        request.kind == AnimationKind::gif ? std::nullopt : FrameSeries::of(request.path);
    if (request.kind != AnimationKind::gif && !series) {
        outcome.result = ExportOutcome::Result::refused;
        outcome.refusal = "The name of a series of frames holds one %d at most.";
        return outcome;
    }
    if (!copy) {
        outcome.result = ExportOutcome::Result::refused;
        outcome.refusal = "These two surfaces cannot be blended: the Transform goes between two parametric "
                          "surfaces, or two implicit ones with the same box and cells.";
        return outcome;
    }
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
                                             shown, request.width, request.height, palette));
    };
    const bool finished = drawFrames(*copy, request, [&](const DrawingSurface& shown, int i) {
        outcome.mathErrors = outcome.mathErrors || copy->mathErrorSeen != 0;
        if (keepFrames)
            kept.push_back(shown);
        else
            encode(shown);
        return request.progress(i + 1);
    });
    if (!finished) {
        outcome.result = ExportOutcome::Result::cancelled;
        return outcome;
    }
    if (keepFrames) {
        std::vector<const DrawingSurface*> frames;
        for (const DrawingSurface& frame : kept)
            frames.push_back(&frame);
        palette = eightBitPalette(*copy, request.appearance, frames, request.width, request.height);
        startGif();
        for (const DrawingSurface& frame : kept)
            encode(frame);
    }
    // Files are written once every frame is drawn: an export that is stopped writes nothing,
    // and a series is replaced whole or not at all.
    std::vector<FileToWrite> files;
    std::string gifBytes;
    if (gif) {
        gifBytes = gif->finish();
        files.push_back({request.path, gifBytes});
    }
    for (std::size_t i = 0; i < encoded.size(); ++i)
        files.push_back({series->name(static_cast<int>(i)), encoded[i]});
    std::size_t failed = 0;
    outcome.file = writeWholeFiles(files, &failed);
    if (!outcome.file.ok()) {
        outcome.result = ExportOutcome::Result::notWritten;
        outcome.path = files[failed].path;
    }
    return outcome;
}
