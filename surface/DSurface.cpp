#include "DSurface.h"

#include "CheckedMath.h"
#include "GridStepping.h"
#include "Messages.h"

#include <climits>

DSurface::DSurface(int cellsU, int cellsV) : nu(cellsU), nv(cellsV)
{
    setAngles(angleX, angleY, angleZ);
    allocateArrays("ERREUR #1");
    exprX = std::make_unique<fonction>("u*sin(v)");
    exprY = std::make_unique<fonction>("u*cos(v)");
    exprZ = std::make_unique<fonction>("-7*sin(u+0.0001)/(u+0.0001)");
}

DSurface::~DSurface() = default;

void DSurface::allocateArrays(const char* failureCaption)
{
    faces.reset();
    sortedFaces.reset();
    vertices.reset();
    rotated.reset();
    orderedNu = orderedNv = 0;
    // Sizes are computed without wrap-around; a grid whose vertex indices do not fit the
    // 32-bit index of a face cannot be held either.
    std::size_t faceCount = 0, vertexCount = 0, faceBytes = 0, vertexBytes = 0;
    const bool sizable = nu >= 1 && nv >= 1 &&
                         !__builtin_mul_overflow(static_cast<std::size_t>(nu), static_cast<std::size_t>(nv), &faceCount) &&
                         !__builtin_mul_overflow(static_cast<std::size_t>(nu) + 1, static_cast<std::size_t>(nv) + 1,
                                                 &vertexCount) &&
                         vertexCount <= static_cast<std::size_t>(INT_MAX) &&
                         !__builtin_mul_overflow(faceCount, sizeof(DFace), &faceBytes) &&
                         !__builtin_mul_overflow(vertexCount, sizeof(DVertex), &vertexBytes);
    if (sizable) {
        faces.reset(static_cast<DFace*>(std::malloc(faceBytes)));
        sortedFaces.reset(static_cast<DFace*>(std::malloc(faceBytes)));
        vertices.reset(static_cast<DVertex*>(std::malloc(vertexBytes)));
        rotated.reset(static_cast<DVertex*>(std::malloc(vertexBytes)));
    }
    if (!sizable || !faces || !sortedFaces || !vertices || !rotated)
        memoryFullStop(failureCaption);
}

void DSurface::evaluatePoints(const fonction& fx, const fonction& fy, const fonction& fz, float uLow, float uHigh,
                              float vLow, float vHigh, DVertex* points)
{
    const std::vector<double> us = gridParameters(uLow, uHigh, nu);
    const std::vector<double> vs = gridParameters(vLow, vHigh, nv);
    const int columns = nu + 1, rows = nv + 1;
    std::vector<std::uint8_t> failed(static_cast<std::size_t>(columns) * rows, 0);
    fx.evaluateGrid(us.data(), columns, vs.data(), rows, &points[0].x, 3, failed.data());
    fy.evaluateGrid(us.data(), columns, vs.data(), rows, &points[0].y, 3, failed.data());
    fz.evaluateGrid(us.data(), columns, vs.data(), rows, &points[0].z, 3, failed.data());
    for (std::size_t k = 0; k < failed.size(); ++k) {
        if (failed[k] != 0) {
            points[k] = {0.0f, 0.0f, 0.0f};
            mathErrorSeen = 1;
        }
    }
}

void DSurface::setViewSize(int width, int height)
{
    viewScaleX = viewScaleY = static_cast<float>(height > width ? width : height);
    viewWidth = static_cast<float>(width);
    viewHeight = static_cast<float>(height);
}

void DSurface::setPrecision(int newNu, int newNv)
{
    nu = newNu;
    if (nu < previewNu)
        previewNu = nu;
    nv = newNv;
    if (nv < previewNv)
        previewNv = nv;
    allocateArrays("ERREUR #1");
    verticesValid = 0;
}

void DSurface::copyFrom(const DSurface& source)
{
    exprX = std::make_unique<fonction>(source.exprX->print().c_str());
    exprY = std::make_unique<fonction>(source.exprY->print().c_str());
    exprZ = std::make_unique<fonction>(source.exprZ->print().c_str());
    verticesValid = 0;
    uMin = source.uMin;
    uMax = source.uMax;
    vMin = source.vMin;
    vMax = source.vMax;
    setAngles(source.angleX, source.angleY, source.angleZ);
    eyeDistance = source.eyeDistance;
    backRed = source.backRed;
    backGreen = source.backGreen;
    backBlue = source.backBlue;
    surfRed = source.surfRed;
    surfGreen = source.surfGreen;
    surfBlue = source.surfBlue;
    ambient = source.ambient;
    reflexionRate = source.reflexionRate;
    diffuse = source.diffuse;
    reflexionPower = source.reflexionPower;
}
