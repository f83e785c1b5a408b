#include "PictureEncoding.h"

#include "BitmapFile.h"
#include "DrawingSurface.h"
#include "PngFile.h"

std::optional<std::string> encodePicture(PictureFormat format, const DrawingSurface& picture, int width, int height,
                                         PaletteColors palette, bool withAlpha)
{
    if (format == PictureFormat::png)
        return encodePng(picture, width, height, withAlpha);
    if (width <= 0 || height <= 0 || width > picture.width() || height > picture.height())
        return std::nullopt;
    return encodeBitmap(picture, width, height, palette);
}
