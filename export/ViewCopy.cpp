#include "ViewCopy.h"

#include "DSurfaceMorph.h"
#include "DSurfaceParam.h"

std::unique_ptr<DSurface> copyOfView(const DSurface& view, int width, int height, const DSurface* morphInto)
{
    std::unique_ptr<DSurface> copy;
    if (morphInto != nullptr) {
        auto morph = std::make_unique<DSurfaceMorph>(view.nu, view.nv);
        morph->copyFrom(view);
        morph->setDestination(*morphInto);
        copy = std::move(morph);
    } else {
        copy = std::make_unique<DSurfaceParam>(view.nu, view.nv);
        copy->copyFrom(view);
    }
    // copyFrom keeps an angle of exactly -1 as it was, and its own light and preview.
    copy->setViewAngles(view.angleX, view.angleY, view.angleZ);
    copy->setLight(view.light());
    copy->setPreviewStyle(view.previewWire);
    copy->setPreviewGrid(view.previewNu);
    copy->appearance = view.appearance;
    copy->setViewSize(width, height);
    centreSquare(*copy, width, height);
    return copy;
}
