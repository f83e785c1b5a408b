// The exact hidden surfaces as a vector drawing: what the exact picture shows, as polygons.
// Each triangle keeps what no other triangle covers in front of it: in (x, y, w), with w the
// nearness that the exact picture interpolates across a triangle's pixels, triangles are plane
// pieces, so the part of another triangle in front of this one is that triangle cut along one
// line, and what is left is this one less the union of such parts: hidden-surface removal by
// polygon clipping (Weiler and Atherton), the boolean operations done in whole 1/16 pixels by
// Vatti's clipping algorithm. Equal depths go to the later triangle, as in the picture.
//
// The faces come in painter's order, each as one path of all its visible pieces. A face that
// nothing hides is its polygon through its whole pixel corners, as the painter's drawing has it,
// so where nothing hides anything both drawings are the same.
#pragma once

#include "DrawnTriangles.h"
#include "VectorDrawing.h"

#include <vector>

// Pieces' corners are in 1 / exactDrawingUnit pixel.
inline constexpr int exactDrawingUnit = 16;

// The faces of triangles (in painter's order, a grid face's two as (A, B, C), (A, C, D) one
// after the other) added to drawing, each face's visible part in its colour. A face with no
// pixel centre of the width by height picture inside it is left out.
void addVisibleFaces(const std::vector<DrawnTriangle>& triangles, int width, int height, VectorDrawing& drawing);
