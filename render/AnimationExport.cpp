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
    const std::optional<FrameSeries> series = FrameSeries::of(request.output);
    std::optional<GifEncoder> gif;
    if (!series)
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
        if (gif) {
            gif->addFrame(shown);
        } else {
            std::optional<std::string> bytes =
                encodePicture(*pictureFormatOf(request.output), shown, request.width, request.height, palette);
            if (!bytes) {
                outcome.file = {FileStatus::cannotWrite, "The picture could not be encoded"};
                outcome.path = series->name(i);
                return outcome;
            }
            encoded.push_back(std::move(*bytes));
        }
        if (!request.progress(i + 1)) {
            outcome.cancelled = true;
            return outcome;
        }
    }
    // Files are written once every frame is drawn: an export that is stopped writes nothing.
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        outcome.file = writeWholeFile(series->name(static_cast<int>(i)), encoded[i]);
        if (!outcome.file.ok()) {
            outcome.path = series->name(static_cast<int>(i));
            return outcome;
        }
    }
    if (!gif)
        return outcome;
    const std::optional<std::string> bytes = gif->finish();
    outcome.file = bytes ? writeWholeFile(request.output, *bytes)
                         : FileOutcome{FileStatus::cannotWrite, "The animation could not be encoded"};
    if (!outcome.file.ok())
        outcome.path = request.output;
    return outcome;
}
