#include "Drawing.h"

#include "Animation.h"
#include "Antialias.h"
#include "DSurface.h"
#include "DrawingCopy.h"
#include "DrawingSurface.h"
#include "PreviewRenderer.h"
#include "SurfaceRenderer.h"

std::unique_ptr<DSurface> copyForExport(const DSurface& view, const PictureRequest& request)
{
    const int scale = request.kind == PictureKind::png ? request.antialias : 1;
    return copyForDrawing(view, request.width * scale, request.height * scale);
}

std::unique_ptr<DSurface> copyForExport(const DSurface& view, const AnimationRequest& request)
{
    return copyForDrawing(view, request.width * request.antialias, request.height * request.antialias, request.morphInto);
}

DrawingSurface drawPicture(DSurface& copy, const PictureRequest& request)
{
    const auto stageDone = [&](const char* stage, std::optional<double> milliseconds = std::nullopt) {
        if (request.stageDone)
            request.stageDone(stage, milliseconds);
    };
    const int scale = request.kind == PictureKind::png ? request.antialias : 1;
    const int width = request.width * scale, height = request.height * scale;
    DrawingSurface picture(width, height);
    if (request.preview) {
        copy.setPreviewStyle(*request.preview ? 1 : 0);
        drawPreview(copy, picture, width, height, request.appearance.hidden);
        stageDone("preview");
    } else {
        // The stages draw would go through, one by one.
        copy.bringVerticesUpToDate();
        const std::vector<std::pair<const char*, double>> fillStages = copy.fillStages();
        for (const auto& [stage, milliseconds] : fillStages)
            stageDone(stage, milliseconds);
        if (fillStages.empty()) {
            stageDone("fill");
            copy.bringUpToDate();
            stageDone("rotate and order");
        }
        draw(copy, picture, width, height, request.appearance, scale);
        stageDone(fillStages.empty() ? "paint" : "drawing");
    }
    if (scale > 1) {
        picture = averageBlocks(picture, scale, request.width, request.height);
        stageDone("antialias");
    }
    return picture;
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

