#include "ViewSettings.h"

#include "CheckedMath.h"
#include "DSurface.h"

void centreSquare(DSurface& surface, int width, int height)
{
    if (height < width) {
        surface.offsetX = (width - height) / 2;
        surface.offsetY = 0;
    } else {
        surface.offsetX = 0;
        surface.offsetY = (height - width) / 2;
    }
}

LightSettings lightFromDialog(int x, int y, int z, int ambient, int rate, int power)
{
    const auto field = [](int position) { return static_cast<float>(position / 100.0 - 1.0); };
    return {field(x), field(y), field(z), ambient, 255 - ambient, rate, power};
}

int positionFromLight(float light)
{
    return truncateToInt(light * 100.0 + 100.0);
}

const char* const mathWarningText =
    "   Some points of the surface \n have generated mathematical exceptions. \n\n Velmora have put them in (0,0,0) ";
const char* const mathWarningCaption = "Math Error :";
