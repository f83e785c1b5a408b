#include "PngFile.h"

#include "DrawingSurface.h"

#include <QBuffer>
#include <QImage>

std::string encodePng(const DrawingSurface& picture, int width, int height)
{
    // The drawing surface has QImage's RGB32 layout: wrap it without a copy.
    const QImage image(reinterpret_cast<const uchar*>(picture.row(0)), picture.width(), picture.height(),
                       static_cast<qsizetype>(picture.width()) * 4, QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.copy(0, 0, width, height).save(&buffer, "PNG");
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
