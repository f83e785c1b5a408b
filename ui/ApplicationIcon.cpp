#include "ApplicationIcon.h"

#include "DSurfaceParam.h"
#include "DrawingSurface.h"
#include "SurfaceRenderer.h"

#include <QImage>
#include <QPixmap>

QIcon applicationIcon()
{
    QIcon icon;
    for (const int side : {32, 64, 128}) {
        DSurfaceParam surface(24, 24);
        surface.setViewSize(side, side);
        DrawingSurface picture(side, side);
        draw(surface, picture, side, side);
        const QImage image(reinterpret_cast<const uchar*>(picture.row(0)), side, side, side * 4, QImage::Format_RGB32);
        icon.addPixmap(QPixmap::fromImage(image.copy()));
    }
    return icon;
}
