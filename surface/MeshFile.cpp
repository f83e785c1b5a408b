#include "MeshFile.h"

#include "DSurface.h"
#include "GridSampling.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

struct Vector {
    double x, y, z;
};

Vector minus(const DVertex& a, const DVertex& b)
{
    return {static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y, static_cast<double>(a.z) - b.z};
}

Vector cross(const Vector& a, const Vector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Unit length; (0, 0, 1) for a vector too short to have a direction.
DVertex unit(const Vector& v)
{
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (!(length > 1e-30) || !std::isfinite(length))
        return {0.0f, 0.0f, 1.0f};
    return {static_cast<float>(v.x / length), static_cast<float>(v.y / length), static_cast<float>(v.z / length)};
}

void appendNumber(std::string& out, float value)
{
    char buffer[32];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// "v x y z" or "vn x y z".
void appendVectorLine(std::string& out, const char* kind, const DVertex& p)
{
    out += kind;
    for (const float c : {p.x, p.y, p.z}) {
        out += ' ';
        appendNumber(out, c);
    }
    out += '\n';
}

void appendFloat32(std::string& out, float value)
{
    char bytes[4];
    std::memcpy(bytes, &value, 4);  // little-endian, as STL files are
    out.append(bytes, 4);
}

void appendUint32(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

GridMesh sampleGridMesh(const DSurface& s)
{
    GridMesh mesh;
    mesh.nu = s.nu;
    mesh.nv = s.nv;
    const std::size_t count = static_cast<std::size_t>(s.nu + 1) * (s.nv + 1);
    mesh.points.resize(count);
    mesh.usable.resize(count);
    std::vector<std::uint8_t> failed(count, 0);
    sampleGrid(*s.exprX, *s.exprY, *s.exprZ, s.uMin, s.uMax, s.vMin, s.vMax, s.nu, s.nv, mesh.points.data(),
               failed.data());
    for (std::size_t k = 0; k < count; ++k) {
        const DVertex& p = mesh.points[k];
        mesh.usable[k] = failed[k] == 0 && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
    }
    const int row = s.nu + 1;
    for (int i = 0; i < s.nv; ++i) {
        for (int j = 0; j < s.nu; ++j) {
            const int a = i * row + j;
            if (mesh.usable[a] && mesh.usable[a + 1] && mesh.usable[a + row + 1] && mesh.usable[a + row])
                mesh.faces.push_back(a);
            else
                ++mesh.leftOut;
        }
    }
    return mesh;
}

std::string encodeObj(const GridMesh& mesh)
{
    const int row = mesh.nu + 1;
    // Vertex normals: the sum of the normals of the faces around, each as long as its face is
    // large (the cross product of its diagonals), made unit.
    std::vector<Vector> normals(mesh.points.size(), Vector{0, 0, 0});
    std::vector<int> index(mesh.points.size(), 0);  // 1-based position in the file, 0 unused
    for (const int a : mesh.faces) {
        const int corners[4] = {a, a + 1, a + row + 1, a + row};
        const Vector n = cross(minus(mesh.points[corners[2]], mesh.points[corners[0]]),
                               minus(mesh.points[corners[3]], mesh.points[corners[1]]));
        for (const int c : corners) {
            normals[c] = {normals[c].x + n.x, normals[c].y + n.y, normals[c].z + n.z};
            index[c] = 1;
        }
    }
    std::string out = "# Velmora surface mesh\n";
    int next = 0;
    for (std::size_t k = 0; k < mesh.points.size(); ++k) {
        if (index[k] == 0)
            continue;
        index[k] = ++next;
        appendVectorLine(out, "v", mesh.points[k]);
    }
    for (std::size_t k = 0; k < mesh.points.size(); ++k) {
        if (index[k] == 0)
            continue;
        appendVectorLine(out, "vn", unit(normals[k]));
    }
    for (const int a : mesh.faces) {
        out += 'f';
        for (const int c : {a, a + 1, a + row + 1, a + row}) {
            const std::string i = std::to_string(index[c]);
            out += ' ';
            out += i;
            out += "//";
            out += i;
        }
        out += '\n';
    }
    return out;
}

std::string encodeStl(const GridMesh& mesh)
{
    const int row = mesh.nu + 1;
    std::string out(80, '\0');
    const char title[] = "Velmora surface mesh";
    std::memcpy(out.data(), title, sizeof title - 1);
    appendUint32(out, static_cast<std::uint32_t>(2 * mesh.faces.size()));
    const auto triangle = [&](int p, int q, int r) {
        const DVertex& a = mesh.points[p];
        const DVertex& b = mesh.points[q];
        const DVertex& c = mesh.points[r];
        const DVertex n = unit(cross(minus(b, a), minus(c, a)));
        for (const float f : {n.x, n.y, n.z, a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z})
            appendFloat32(out, f);
        out += '\0';
        out += '\0';
    };
    for (const int a : mesh.faces) {
        triangle(a, a + 1, a + row + 1);
        triangle(a, a + row + 1, a + row);
    }
    return out;
}
