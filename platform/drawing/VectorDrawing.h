// A picture as filled polygons and lines over a background, in drawing order (each over the
// ones before), with integer pixel corners: what a drawing file (SVG) holds.
#pragma once

#include "DrawingSurface.h"

#include <cstdint>
#include <vector>

struct VectorDrawing {
    struct Shape {
        std::uint32_t first, count;  // its corners in points
        ColorRef color;
        int lineWidth = 0;  // 0: filled by the even-odd rule; else a line through the pixel
                            // centres of its two points, that many pixels wide
    };

    int width = 0, height = 0;
    ColorRef background = 0;
    std::vector<Point> points;
    std::vector<Shape> shapes;

    void add(const Point* corners, std::uint32_t count, ColorRef color)
    {
        shapes.push_back({static_cast<std::uint32_t>(points.size()), count, color});
        points.insert(points.end(), corners, corners + count);
    }
    void addLine(const Point& from, const Point& to, ColorRef color, int pixelsWide)
    {
        shapes.push_back({static_cast<std::uint32_t>(points.size()), 2, color, pixelsWide});
        points.push_back(from);
        points.push_back(to);
    }
};
