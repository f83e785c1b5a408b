#include "DButtonDraw2.h"

#include "CheckedMath.h"
#include "DrawingSurface.h"

std::array<int, 64> DButtonDraw2::lobeRows(int power)
{
    std::array<int, 64> rows{};
    for (int i = 0; i < 64; ++i) {
        const double angle = i * 3.141592653589793 / 2 / 64;
        const double p = checkedPow(checkedCos(angle), power);
        rows[i] = truncateToInt(63.0 - p * 63.0);
    }
    return rows;
}

void DButtonDraw2::PaintFace(DrawingSurface& dc)
{
    dc.selectBrush(whiteBrush);
    dc.rectangle(0, 0, 64, 64);  // outlined with the pen the surface holds
    dc.selectPen(blackPen);
    dc.moveTo(0, 0);
    const std::array<int, 64> rows = lobeRows(lobePower);
    for (int i = 0; i < 64; ++i)
        dc.lineTo(i, rows[i]);
}
