// Surfaces with arbitrary intervals, view and expressions drawn into a small picture, shaded
// and in both preview styles: whatever the coordinates (infinities, NaN, huge values), no crash,
// no hang.
#include "DSurfaceParam.h"
#include "DrawingSurface.h"
#include "FuzzBytes.h"
#include "Messages.h"
#include "PreviewRenderer.h"
#include "SurfaceRenderer.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

class Reader : public FuzzBytes {
public:
    using FuzzBytes::FuzzBytes;

    // Takes bytes up to the next newline, which is consumed but left out of the result. At the end
    // of the input it returns an empty string, so short inputs still supply three expressions.
    std::string line()
    {
        std::string text;
        while (at < size && data[at] != '\n')
            text += static_cast<char>(data[at++]);
        if (at < size)
            ++at;
        return text;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Reader in(data, size);
    const int grid = 1 + in.take<std::uint8_t>() % 12;
    // Keeps the preview count from 1 to grid: a grid byte of 29 gives 29 % 12 + 1 = 6, so preview
    // lies in 1 to 6.
    const int preview = 1 + in.take<std::uint8_t>() % grid;
    DSurfaceParam s(grid, grid);
    s.previewNu = s.previewNv = preview;
    s.uMin = in.take<float>();
    s.uMax = in.take<float>();
    s.vMin = in.take<float>();
    s.vMax = in.take<float>();
    // Separate declarators are read in order; take calls written as arguments of setAngles would
    // have no fixed order, so one input could mean different angles.
    const float ax = in.take<float>(), ay = in.take<float>(), az = in.take<float>();
    s.setAngles(ax, ay, az);
    // Any 16-bit value, zero and negatives included.
    s.eyeDistance = in.take<std::int16_t>();
    s.xMin = in.take<float>();
    s.xMax = in.take<float>();
    const int width = 1 + in.take<std::uint8_t>() % 80, height = 1 + in.take<std::uint8_t>() % 60;
    s.setViewSize(width, height);
    s.offsetX = in.take<std::int8_t>();
    s.offsetY = in.take<std::int8_t>();
    s.exprX = std::make_unique<fonction>(in.line().c_str());
    s.exprY = std::make_unique<fonction>(in.line().c_str());
    s.exprZ = std::make_unique<fonction>(in.line().c_str());

    // One surface serves all three drawings, each made over the one before.
    DrawingSurface picture(width, height);
    draw(s, picture, width, height);
    s.previewWire = 1;
    drawPreview(s, picture, width, height);
    s.previewWire = 0;
    drawPreview(s, picture, width, height);
    s.shadeFaces();
    return 0;
}
