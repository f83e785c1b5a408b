#include "CheckedMath.h"
#include "DSurfaceParam.h"
#include "MeshFile.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <sstream>

namespace {

struct ParsedObj {
    std::vector<std::array<float, 3>> vertices, normals;
    std::vector<std::vector<int>> faces;
};

ParsedObj parseObj(const std::string& text)
{
    ParsedObj obj;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "v" || kind == "vn") {
            std::array<float, 3> p{};
            words >> p[0] >> p[1] >> p[2];
            (kind == "v" ? obj.vertices : obj.normals).push_back(p);
        } else if (kind == "f") {
            std::vector<int> face;
            std::string corner;
            while (words >> corner) {
                const int v = std::stoi(corner.substr(0, corner.find('/')));
                const int n = std::stoi(corner.substr(corner.rfind('/') + 1));
                EXPECT_EQ(v, n);
                face.push_back(v);
            }
            obj.faces.push_back(face);
        }
    }
    return obj;
}

TEST(MeshFile, ObjHoldsEveryPointNormalAndQuadrilateral)
{
    DSurfaceParam s(8, 6);
    const GridMesh mesh = sampleGridMesh(s);
    EXPECT_EQ(mesh.leftOut, 0);
    const ParsedObj obj = parseObj(encodeObj(mesh));
    EXPECT_EQ(obj.vertices.size(), 9u * 7u);
    EXPECT_EQ(obj.normals.size(), obj.vertices.size());
    EXPECT_EQ(obj.faces.size(), 48u);
    for (const auto& n : obj.normals)
        EXPECT_NEAR(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1.0, 1e-5);
    for (const auto& f : obj.faces) {
        ASSERT_EQ(f.size(), 4u);
        for (const int i : f) {
            EXPECT_GE(i, 1);
            EXPECT_LE(i, static_cast<int>(obj.vertices.size()));
        }
    }
    // the points are the surface's own, as a fill computes them
    s.fillVertices();
    EXPECT_EQ(obj.vertices[10][0], s.vertices[10].x);
    EXPECT_EQ(obj.vertices[10][2], s.vertices[10].z);
}

TEST(MeshFile, FailedAndInfinitePointsLeaveTheirFacesOut)
{
    DSurfaceParam s(4, 4);
    s.exprX = std::make_unique<fonction>("sqrt(u-4)");  // u = 0, 3, 6, 9, 12: fails in columns 0 and 1
    const GridMesh failing = sampleGridMesh(s);
    EXPECT_EQ(failing.leftOut, 8);
    EXPECT_EQ(failing.faces.size(), 8u);
    EXPECT_EQ(parseObj(encodeObj(failing)).vertices.size(), 3u * 5u) << "only the points of exported faces";

    s.exprX = std::make_unique<fonction>("1/u");  // infinite in column 0
    const GridMesh infinite = sampleGridMesh(s);
    EXPECT_EQ(infinite.leftOut, 4);
    EXPECT_EQ(mathErrorFlag, 0);
}

TEST(MeshFile, StlHasTwoTrianglesPerFace)
{
    DSurfaceParam s(5, 3);
    const GridMesh mesh = sampleGridMesh(s);
    const std::string stl = encodeStl(mesh);
    ASSERT_EQ(stl.size(), 84u + 50u * 2u * 15u);
    std::uint32_t count = 0;
    std::memcpy(&count, stl.data() + 80, 4);
    EXPECT_EQ(count, 30u);
    for (std::uint32_t t = 0; t < count; ++t) {
        float n[3];
        std::memcpy(n, stl.data() + 84 + 50 * t, 12);
        const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        EXPECT_NEAR(length, 1.0, 1e-5) << t;
    }
}

}  // namespace
