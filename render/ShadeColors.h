#pragma once

#include "CheckedMath.h"
#include "DSurface.h"
#include "ShadePalette.h"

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
