#include "AnimationExport.h"

#include "Animation.h"
#include "Antialias.h"
#include "DSurface.h"
#include "DrawingSurface.h"
#include "FrameSeries.h"
#include "GifFile.h"
#include "PictureFile.h"

#include <optional>
#include <vector>

AnimationOutcome exportAnimation(DSurface& surface, const AnimationExport& request)
{
    AnimationOutcome outcome;
    const int scale = request.antialias;
    const ShadePalette palette = buildPalette(surface);
    // A GIF by its extension, whatever its name holds; any other name is a series.
    const bool toGif = hasExtension(request.output, ".gif");
    const std::optional<PictureFormat> seriesFormat = toGif ? std::nullopt : pictureFormatOf(request.output);
    const std::optional<FrameSeries> series = toGif ? std::nullopt : FrameSeries::of(request.output);
    if (!toGif && (!seriesFormat || !series)) {
        outcome.file = {FileStatus::cannotOpen, "Not a .gif, nor a series of .png or .bmp files with one %d"};
        outcome.path = request.output;
        return outcome;
    }
    std::optional<GifEncoder> gif;
    if (toGif)
        gif.emplace(request.width, request.height, palette, (request.delayMilliseconds + 5) / 10);
    std::vector<std::string> encoded;  // the series' files
    DrawingSurface picture(request.width * scale, request.height * scale);
    for (int i = 0; i < animationFrameCount; ++i) {
        request.setFrame(i);
        draw(surface, picture, picture.width(), picture.height(), request.hidden);
        outcome.mathErrors = outcome.mathErrors || surface.mathErrorSeen != 0;
        const DrawingSurface averaged =
            scale > 1 ? averageBlocks(picture, scale, request.width, request.height) : DrawingSurface(0, 0);
        const DrawingSurface& shown = scale > 1 ? averaged : picture;
        if (gif)
            gif->addFrame(shown);
        else
            encoded.push_back(*encodePicture(*seriesFormat, shown, request.width, request.height, palette));
        if (!request.progress(i + 1)) {
            outcome.cancelled = true;
            return outcome;
        }
    }
    // Files are written once every frame is drawn: an export that is stopped writes nothing,
    // and a series is replaced whole or not at all.
    if (gif) {
        outcome.file = writeWholeFile(request.output, gif->finish());
        if (!outcome.file.ok())
            outcome.path = request.output;
        return outcome;
    }
    std::vector<FileToWrite> files;
    for (std::size_t i = 0; i < encoded.size(); ++i)
        files.push_back({series->name(static_cast<int>(i)), encoded[i]});
    std::size_t failed = 0;
    outcome.file = writeWholeFiles(files, &failed);
    if (!outcome.file.ok())
        outcome.path = files[failed].path;
    return outcome;
}
