#include "SurfaceRenderer.h"

#include "DSurface.h"
#include "DrawingSurface.h"
#include "Projection.h"
#include "CheckedMath.h"
#include "ShadePalette.h"

#include <vector>

namespace {

// shadeColor for every shade pair of one surface colour, with c * d / 255.0 worked out once
// per diffuse shade: the same values, without three divisions per face.
class ShadeColors {
public:
    explicit ShadeColors(const DSurface& s)
    {
        for (int d = 0; d < 256; ++d) {
            red[d] = s.surfRed * d / 255.0;
            green[d] = s.surfGreen * d / 255.0;
            blue[d] = s.surfBlue * d / 255.0;
        }
    }
    ColorRef operator()(int d, int s) const
    {
        return paletteColor(truncateToInt(red[d] + s), truncateToInt(green[d] + s), truncateToInt(blue[d] + s));
    }

private:
    double red[256], green[256], blue[256];
};

}  // namespace

void paintFaces(const DSurface& surface, DrawingSurface& target)
{
    // Each grid point is rotated and projected once: the same pixels as doing it per face.
    // Points that are no number are rare: they are marked apart, keeping the points compact
    // for the face loop, which reads them in painting order.
    const int vertexCount = (surface.nu + 1) * (surface.nv + 1);
    std::vector<Point> points(static_cast<std::size_t>(vertexCount));
    std::vector<std::uint8_t> undefined;
    for (int i = 0; i < vertexCount; ++i) {
        if (!projectPoint(surface, surface.rotatePoint(surface.vertices[i]), &points[i])) {
            undefined.resize(static_cast<std::size_t>(vertexCount));
            undefined[i] = 1;
        }
    }

    const ShadeColors colors(surface);
    const int row = surface.nu + 1;
    const int faceCount = surface.nu * surface.nv;
    for (int k = 0; k < faceCount; ++k) {
        const DFace& face = surface.sortedFaces[k];
        const int a = face.vertexIndex;
        if (!undefined.empty() && (undefined[a] | undefined[a + 1] | undefined[a + row + 1] | undefined[a + row]))
            continue;
        const Point quad[4] = {points[a], points[a + 1], points[a + row + 1], points[a + row]};
        target.selectBrush(solidBrush(colors(face.diffuseShade, face.specularShade)));
        target.polygon(quad, 4);
        target.selectBrush(blackBrush);
    }
}

void draw(DSurface& surface, DrawingSurface& target, int clientWidth, int clientHeight)
{
    const Brush background = solidBrush(paletteColor(surface.backRed, surface.backGreen, surface.backBlue));
    target.selectPen(nullPen);
    surface.bringUpToDate();
    target.selectBrush(background);
    target.rectangle(0, 0, clientWidth + 1, clientHeight + 1);
    paintFaces(surface, target);
    target.selectBrush(blackBrush);
}
