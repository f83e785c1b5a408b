// A vector drawing as a PDF document of one page, the picture's size in points (a point a
// pixel at 72 dpi), drawn through cairo: the background, then each shape in its exact colour,
// filled by the even-odd rule, moved as the SVG is (SvgFile.h) so that a rasteriser gives edge
// centres to the faces the picture gives them to. The title goes into the document's
// information.
#pragma once

#include "VectorDrawing.h"

#include <string>

// Throws std::bad_alloc when memory runs short.
std::string encodePdf(const VectorDrawing& drawing, const std::string& title);
