#include "SvgFile.h"

#include "DSurface.h"
#include "DrawingSurface.h"
#include "ProjectedGrid.h"
#include "ShadeColors.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace {

std::string hexColour(ColorRef c)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<unsigned>(c & 0xFF),
                  static_cast<unsigned>(c >> 8 & 0xFF), static_cast<unsigned>(c >> 16 & 0xFF));
    return text;
}

// Short class names: a, b, ..., z, ba, bb, ...
std::string className(std::size_t index)
{
    std::string name;
    do {
        name.insert(name.begin(), static_cast<char>('a' + index % 26));
        index /= 26;
    } while (index > 0);
    return name;
}

}  // namespace

std::string encodeSvg(const DSurface& surface, int width, int height)
{
    const ProjectedGrid grid(surface);
    const ShadeColors colors(surface);
    std::unordered_map<ColorRef, std::size_t> classes;
    std::vector<ColorRef> classColours;
    std::string faces;
    const int faceCount = surface.nu * surface.nv;
    for (int k = 0; k < faceCount; ++k) {
        const DFace& face = surface.sortedFaces[k];
        Point quad[4];
        if (!grid.faceCorners(face.vertexIndex, quad))
            continue;
        int left = quad[0].x, right = quad[0].x, top = quad[0].y, bottom = quad[0].y;
        for (const Point& p : quad) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        if (right <= 0 || bottom <= 0 || left >= width || top >= height || left == right || top == bottom)
            continue;  // no pixel centre inside
        const ColorRef colour = colors(face.diffuseShade, face.specularShade);
        const auto found = classes.try_emplace(colour, classColours.size());
        if (found.second)
            classColours.push_back(colour);
        // The first corner, then each next one relative to the one before: short numbers, and
        // a minus sign needs no blank before it.
        faces += "<path class=\"" + className(found.first->second) + "\" d=\"M" + std::to_string(quad[0].x) + ' ' +
                 std::to_string(quad[0].y) + 'l';
        for (int i = 1; i < 4; ++i) {
            for (const long long step : {static_cast<long long>(quad[i].x) - quad[i - 1].x,
                                         static_cast<long long>(quad[i].y) - quad[i - 1].y}) {
                if (step >= 0 && faces.back() != 'l')
                    faces += ' ';
                faces += std::to_string(step);
            }
        }
        faces += "z\"/>\n";
    }
    const std::string w = std::to_string(width), h = std::to_string(height);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                      "version=\"1.1\" width=\"" +
                      w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + ' ' + h +
                      "\" shape-rendering=\"crispEdges\" fill-rule=\"evenodd\">\n<style>";
    for (std::size_t i = 0; i < classColours.size(); ++i)
        out += '.' + className(i) + "{fill:" + hexColour(classColours[i]) + '}';
    out += "</style>\n<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"" +
           hexColour(paletteColor(surface.backRed, surface.backGreen, surface.backBlue)) + "\"/>\n";
    // Corners are whole pixels and centres halves, so edges often run through a centre: the
    // picture gives it to the face on the edge's right or below (top-left rule), a rasteriser
    // may give it either way. Moved up and left by whole steps of the common 1/256 pixel grid
    // (more to the left, so that the move is along no short edge), the faces take such centres
    // as the picture's do; the move is too small to carry a centre across any other edge but
    // a long one's, rarely.
    out += "<g transform=\"translate(-0.0078125 -0.00390625)\">\n";
    out += faces;
    out += "</g>\n</svg>\n";
    return out;
}
