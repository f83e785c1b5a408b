#include "DrawingCopy.h"

#include "DSurface.h"

std::unique_ptr<DSurface> copyForDrawing(const DSurface& view, int width, int height, const DSurface* morphInto)
{
    std::string whyNot;
    std::unique_ptr<DSurface> copy =
        morphInto != nullptr ? view.morphTowards(*morphInto, &whyNot) : view.copyOfDefinition();
    if (!copy)
        return nullptr;
    // The Transform's copyFrom keeps an angle of exactly -1 as it was, and its own light and
    // preview.
    copy->setViewAngles(view.angleX, view.angleY, view.angleZ);
    copy->setLight(view.light());
    copy->setPreviewStyle(view.previewWire);
    copy->setPreviewGrid(view.previewNu);
    copy->appearance = view.appearance;
    copy->setFraming(view.zoom(), view.fitted(), view.zUp());
    copy->setViewSize(width, height);
    centreSquare(*copy, width, height);
    return copy;
}
