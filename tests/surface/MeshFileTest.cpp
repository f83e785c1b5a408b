#include "CheckedMath.h"
#include "DSurfaceParam.h"
#include "MeshFile.h"

#include <cmath>
#include <cstring>
#include <map>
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

// A surface without seams: a piece of a saddle.
void saddle(DSurfaceParam& s)
{
    s.setDefinition(std::make_unique<fonction>("u"), std::make_unique<fonction>("v"), std::make_unique<fonction>("u*v"),
                    -1.0f, 1.0f, -2.0f, 2.0f);
}

TEST(MeshFile, ObjHoldsEveryPointNormalAndQuadrilateral)
{
    DSurfaceParam s(8, 6);
    saddle(s);
    const PolygonMesh mesh = gridPolygonMesh(s);
    EXPECT_EQ(mesh.pointsJoined, 0);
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
    // u = 0, 3, 6, 9, 12: fails in columns 0 and 1
    s.setDefinition(std::make_unique<fonction>("sqrt(u-4)"), std::make_unique<fonction>("v"),
                    std::make_unique<fonction>("u*v"), 0.0f, 12.0f, -2.0f, 2.0f);
    const PolygonMesh failing = gridPolygonMesh(s);
    EXPECT_EQ(failing.leftOut, 8);
    EXPECT_EQ(failing.faces.size(), 8u);
    EXPECT_EQ(parseObj(encodeObj(failing)).vertices.size(), 3u * 5u) << "only the points of exported faces";

    s.exprX = std::make_unique<fonction>("1/u");  // infinite in column 0
    const PolygonMesh infinite = gridPolygonMesh(s);
    EXPECT_EQ(infinite.leftOut, 4);
    EXPECT_EQ(mathErrorFlag, 0);
}

TEST(MeshFile, StlHasTwoTrianglesPerFace)
{
    DSurfaceParam s(5, 3);
    saddle(s);
    const PolygonMesh mesh = gridPolygonMesh(s);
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

// Closed surfaces export closed: their seams and poles joined, every edge on two faces.
TEST(MeshFile, ClosedSurfacesExportWithoutBoundaryEdges)
{
    struct Case {
        const char* file;
        int grid;
        bool dropsFaces;
    } const cases[] = {{"sphere", 24, false}, {"torus", 32, false}, {"klein-bottle", 40, false}};
    for (const Case& c : cases) {
        DSurfaceParam s(c.grid, c.grid);
        ASSERT_TRUE(s.load((std::string(VELMORA_EXAMPLES_DIR) + "/" + c.file + ".vlm").c_str())) << c.file;
        const PolygonMesh mesh = gridPolygonMesh(s);
        EXPECT_GT(mesh.pointsJoined, 0) << c.file;
        EXPECT_EQ(mesh.facesDropped > 0, c.dropsFaces) << c.file;
        const ParsedObj obj = parseObj(encodeObj(mesh));
        std::map<std::pair<int, int>, int> edges;
        for (const auto& f : obj.faces)
            for (std::size_t k = 0; k < f.size(); ++k) {
                const int p = f[k], q = f[(k + 1) % f.size()];
                ++edges[{std::min(p, q), std::max(p, q)}];
            }
        int boundary = 0, overShared = 0;
        for (const auto& [edge, count] : edges) {
            boundary += count == 1 ? 1 : 0;
            overShared += count > 2 ? 1 : 0;
        }
        EXPECT_EQ(boundary, 0) << c.file;
        EXPECT_EQ(overShared, 0) << c.file;
        // The STL holds a triangle for each triangle and two for each quadrilateral.
        std::size_t triangles = 0;
        for (const auto& f : obj.faces)
            triangles += f.size() - 2;
        EXPECT_EQ(encodeStl(mesh).size(), 84 + 50 * triangles) << c.file;
    }
}

}  // namespace
