// What of an appearance a vector drawing's polygons cannot show: smooth shading, mesh lines
// where the drawing does not draw them (over the exact hidden surfaces, on an implicit surface),
// the title and the colour bar.
#pragma once

#include "Appearance.h"

#include <optional>

enum class VectorDrawingProblem { smoothShading, meshLinesExact, meshLinesImplicit, texts };

inline std::optional<VectorDrawingProblem> vectorDrawingProblem(const Appearance& appearance, bool implicitSurface)
{
    if (appearance.shading == Shading::smooth)
        return VectorDrawingProblem::smoothShading;
    if (appearance.meshLines > 0 && appearance.hidden == HiddenSurfaces::exact)
        return VectorDrawingProblem::meshLinesExact;
    if (appearance.meshLines > 0 && implicitSurface)
        return VectorDrawingProblem::meshLinesImplicit;
    if (appearance.colorBar || !appearance.title.empty())
        return VectorDrawingProblem::texts;  // their glyphs are the picture's
    return std::nullopt;
}
