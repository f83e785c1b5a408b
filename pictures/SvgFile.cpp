#include "SvgFile.h"

#include <cstdio>
#include <map>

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

std::string encodeSvg(const VectorDrawing& drawing)
{
    // One class a fill colour, and one a line colour and width.
    std::map<std::pair<ColorRef, int>, std::size_t> classes;
    std::vector<std::pair<ColorRef, int>> classStyles;
    std::string faces;
    for (const VectorDrawing::Shape& shape : drawing.shapes) {
        const Point* const corner = drawing.points.data() + shape.first;
        const auto found = classes.try_emplace({shape.color, shape.lineWidth}, classStyles.size());
        if (found.second)
            classStyles.push_back({shape.color, shape.lineWidth});
        if (shape.lineWidth > 0) {
            // Through the pixel centres the line rule paints.
            faces += "<path class=\"" + className(found.first->second) + "\" d=\"M" + std::to_string(corner[0].x) +
                     ".5 " + std::to_string(corner[0].y) + ".5L" + std::to_string(corner[1].x) + ".5 " +
                     std::to_string(corner[1].y) + ".5\"/>\n";
            continue;
        }
        // The first corner, then each next one relative to the one before: short numbers, and
        // a minus sign needs no blank before it.
        faces += "<path class=\"" + className(found.first->second) + "\" d=\"M" + std::to_string(corner[0].x) + ' ' +
                 std::to_string(corner[0].y) + 'l';
        for (std::uint32_t i = 1; i < shape.count; ++i) {
            for (const long long step : {static_cast<long long>(corner[i].x) - corner[i - 1].x,
                                         static_cast<long long>(corner[i].y) - corner[i - 1].y}) {
                if (step >= 0 && faces.back() != 'l')
                    faces += ' ';
                faces += std::to_string(step);
            }
        }
        faces += "z\"/>\n";
    }
    const std::string w = std::to_string(drawing.width), h = std::to_string(drawing.height);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                      "version=\"1.1\" width=\"" +
                      w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + ' ' + h +
                      "\" shape-rendering=\"crispEdges\" fill-rule=\"evenodd\">\n<style>";
    for (std::size_t i = 0; i < classStyles.size(); ++i) {
        const auto& [colour, width] = classStyles[i];
        out += '.' + className(i) +
               (width == 0 ? "{fill:" + hexColour(colour) + '}'
                           : "{fill:none;stroke:" + hexColour(colour) + ";stroke-width:" + std::to_string(width) + '}');
    }
    out += "</style>\n<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"" +
           hexColour(drawing.background) + "\"/>\n";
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
