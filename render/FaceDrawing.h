// The shaded picture as a vector drawing: the background, then every face in painter's order
// as a polygon through its integer pixel corners (the corners the picture is painted from), in
// its exact colour (the appearance's flat colours: a colour map, a back colour), each followed
// by its mesh lines. Faces with no pixel in the picture are left out, and their lines. With
// the exact hidden surfaces, each face is what of it the exact picture shows (ExactDrawing.h).
#pragma once

#include "VectorDrawing.h"
#include "ViewSettings.h"

#include <optional>

class DSurface;

// What of an appearance polygons cannot show: smooth shading, or mesh lines where the drawing
// does not draw them (over the exact hidden surfaces, on an implicit surface).
enum class VectorDrawingProblem { smoothShading, meshLinesExact, meshLinesImplicit };
std::optional<VectorDrawingProblem> vectorDrawingProblem(const Appearance& appearance, bool implicitSurface);

// The width by height drawing of a flat appearance; the surface's faces must be up to date.
VectorDrawing faceDrawing(const DSurface& surface, int width, int height, const Appearance& appearance = {});
