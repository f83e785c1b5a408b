// The appearance against what it must show: smooth shading near the finely sampled flat
// picture, a colour map that follows the height, the two sides of a one-sided surface, mesh
// lines hidden behind the surface; every new picture the same at every thread count.
#include "DSurfaceParam.h"
#include "DrawingSurface.h"
#include "SurfaceRenderer.h"
#include "ThreadCounts.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

constexpr int kSide = 400;

struct Definition {
    const char *x, *y, *z;
    float uMin, uMax, vMin, vMax;
};

const Definition kSphere{"8*cos(v)*cos(u)", "8*cos(v)*sin(u)", "8*sin(v)", 0, 6.28319f, -1.5708f, 1.5708f};
const Definition kTorus{"(6+2*cos(v))*cos(u)", "(6+2*cos(v))*sin(u)", "2*sin(v)", 0, 6.28319f, 0, 6.28319f};

DrawingSurface drawn(const Definition& d, int grid, const Appearance& appearance, int side = kSide,
                     void (*adjust)(DSurface&) = nullptr, int cellsAlongV = 0)
{
    DSurfaceParam s(grid, cellsAlongV > 0 ? cellsAlongV : grid);
    s.setDefinition(std::make_unique<fonction>(d.x), std::make_unique<fonction>(d.y), std::make_unique<fonction>(d.z),
                    d.uMin, d.uMax, d.vMin, d.vMax);
    if (adjust != nullptr)
        adjust(s);
    s.setViewSize(side, side);
    centreSquare(s, side, side);
    DrawingSurface picture(side, side);
    draw(s, picture, side, side, appearance);
    return picture;
}

std::vector<std::uint32_t> pixels(const DrawingSurface& p)
{
    std::vector<std::uint32_t> all;
    for (int y = 0; y < p.height(); ++y)
        all.insert(all.end(), p.row(y), p.row(y) + p.width());
    return all;
}

// Lit by the ambient light alone: every pixel is exactly its base colour.
void baseColoursOnly(DSurface& s)
{
    s.setLight({-0.5f, -0.5f, 1.0f, 255, 0, 0, 32});
}

// The mean colour error (sum of the channels' differences) of a against the reference, over
// the pixels whose 5 x 5 neighbourhood is surface in both (at least 2 pixels inside the
// outline, where the outlines agree).
double meanError(const DrawingSurface& a, const DrawingSurface& reference, std::uint32_t background)
{
    const int w = a.width(), h = a.height();
    double total = 0;
    long count = 0;
    for (int y = 2; y < h - 2; ++y)
        for (int x = 2; x < w - 2; ++x) {
            bool inside = true;
            for (int dy = -2; dy <= 2 && inside; ++dy)
                for (int dx = -2; dx <= 2 && inside; ++dx)
                    inside = a.pixel(x + dx, y + dy) != background && reference.pixel(x + dx, y + dy) != background;
            if (!inside)
                continue;
            const std::uint32_t p = a.pixel(x, y), q = reference.pixel(x, y);
            for (int shift : {0, 8, 16})
                total += std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
            ++count;
        }
    EXPECT_GT(count, 10000);
    return total / std::max(count, 1L);
}

// At grid 32 the smooth picture is at least 3 times nearer the flat picture at grid 1024 than
// the flat one at grid 32 is, for the sphere and the torus, in both hidden-surface modes.
TEST(Appearance, SmoothShadingComesNearTheFinelySampledSurface)
{
    const std::uint32_t background = pixelOf(rgbColor(61, 39, 72));
    for (const Definition* d : {&kSphere, &kTorus})
        for (const HiddenSurfaces hidden : {HiddenSurfaces::painter, HiddenSurfaces::exact}) {
            Appearance flat, smooth;
            flat.hidden = smooth.hidden = hidden;
            smooth.shading = Shading::smooth;
            const DrawingSurface fine = drawn(*d, 1024, flat);
            const double flatError = meanError(drawn(*d, 32, flat), fine, background);
            const double smoothError = meanError(drawn(*d, 32, smooth), fine, background);
            EXPECT_GE(flatError, 3 * smoothError) << d->x << " " << nameOf(hidden) << ": flat " << flatError
                                                  << ", smooth " << smoothError;
        }
}

// Coloured by height on a plane that rises to the right, seen from above: grey climbs
// steadily from left to right over the whole map, flat or smooth.
TEST(Appearance, AColourMapFollowsTheHeight)
{
    const Definition plane{"u", "v", "u", -8, 8, -8, 8};
    for (const Shading shading : {Shading::flat, Shading::smooth}) {
        Appearance a;
        a.shading = shading;
        a.colorBy = ColorBy::height;
        a.colorMap = ColorMap::grey;
        const DrawingSurface p = drawn(plane, 64, a, kSide, [](DSurface& s) {
            baseColoursOnly(s);
            s.setAngles(0, 0, 0);
        });
        const int y = kSide / 2;
        int previous = -1, lowest = 256, highest = -1;
        for (int x = 0; x < kSide; ++x) {
            const std::uint32_t v = p.pixel(x, y);
            if (v == pixelOf(rgbColor(61, 39, 72)))
                continue;
            const int grey = static_cast<int>(v & 0xFF);
            EXPECT_GE(grey, previous) << nameOf(shading) << " at " << x;
            previous = grey;
            lowest = std::min(lowest, grey);
            highest = std::max(highest, grey);
        }
        EXPECT_LE(lowest, 8) << nameOf(shading);
        EXPECT_GE(highest, 247) << nameOf(shading);
    }
}

// A Moebius strip shows both of its colours, a sphere seen from outside one.
TEST(Appearance, TheBackColourShowsWhereTheOtherSideIsSeen)
{
    const Definition moebius{"(6+3*v*cos(u/2))*cos(u)", "(6+3*v*cos(u/2))*sin(u)", "3*v*sin(u/2)", 0, 6.28319f, -1, 1};
    const std::uint32_t front = pixelOf(rgbColor(64, 210, 127)), back = pixelOf(rgbColor(220, 60, 60));
    for (const HiddenSurfaces hidden : {HiddenSurfaces::painter, HiddenSurfaces::exact})
        for (const Shading shading : {Shading::flat, Shading::smooth}) {
            Appearance a;
            a.hidden = hidden;
            a.shading = shading;
            a.backColor = Rgb{220, 60, 60};
            const auto count = [&](const DrawingSurface& p, std::uint32_t colour) {
                const std::vector<std::uint32_t> all = pixels(p);
                return std::count(all.begin(), all.end(), colour);
            };
            const DrawingSurface strip = drawn(moebius, 48, a, kSide, [](DSurface& s) {
                baseColoursOnly(s);
                s.setAngles(1.0472f, 0.349f, 0.1745f);
            });
            EXPECT_GT(count(strip, front), 2000) << nameOf(hidden) << " " << nameOf(shading);
            EXPECT_GT(count(strip, back), 2000) << nameOf(hidden) << " " << nameOf(shading);
            const DrawingSurface sphere = drawn(kSphere, 48, a, kSide, baseColoursOnly);
            // Seen from outside, a closed surface turns its back only where a face at the
            // outline peeks out by a pixel.
            EXPECT_GT(count(sphere, front), 20000) << nameOf(hidden) << " " << nameOf(shading);
            EXPECT_LT(count(sphere, back) * 200, count(sphere, front)) << nameOf(hidden) << " " << nameOf(shading);
        }
}

// Mesh lines on the far half of a cylinder seen from the side are hidden by its near half:
// the lines drawn are those of the near half alone, in both hidden-surface modes.
TEST(Appearance, MeshLinesBehindTheSurfaceAreHidden)
{
    const Definition whole{"6*cos(u)", "v", "6*sin(u)", 0.1f, 6.38319f, -6, 6};
    const Definition nearHalf{"6*cos(u)", "v", "6*sin(u)", 3.24159f, 6.38319f, -6, 6};
    const Definition farHalf{"6*cos(u)", "v", "6*sin(u)", 0.1f, 3.24159f, -6, 6};
    const std::uint32_t red = pixelOf(rgbColor(255, 0, 0));
    // The halves keep the whole's steps: half the cells along u, all of them along v.
    const auto lines = [&](const Definition& d, int grid, HiddenSurfaces hidden) {
        Appearance a;
        a.hidden = hidden;
        a.meshLines = 2;
        a.meshColor = Rgb{255, 0, 0};
        const DrawingSurface p = drawn(
            d, grid, a, kSide,
            [](DSurface& s) {
                baseColoursOnly(s);
                s.setAngles(0, 0, 0);
            },
            24);
        std::set<std::pair<int, int>> marks;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (p.pixel(x, y) == red)
                    marks.insert({x, y});
        return marks;
    };
    for (const HiddenSurfaces hidden : {HiddenSurfaces::painter, HiddenSurfaces::exact}) {
        const auto all = lines(whole, 24, hidden), front = lines(nearHalf, 12, hidden), behind = lines(farHalf, 12, hidden);
        ASSERT_FALSE(front.empty());
        long stray = 0, hiddenOnes = 0;
        for (const auto& [x, y] : behind)
            hiddenOnes += all.count({x, y}) == 0 ? 1 : 0;
        for (const auto& [x, y] : all) {
            bool near = false;
            for (int dx = -1; dx <= 1 && !near; ++dx)
                near = front.count({x + dx, y}) != 0;
            stray += near ? 0 : 1;
        }
        EXPECT_GT(hiddenOnes, 500) << nameOf(hidden) << ": the far half's lines are hidden";
        EXPECT_LT(stray, 50) << nameOf(hidden) << ": only the near half's lines show";
    }
}

TEST(Appearance, EveryNewPictureIsTheSameAtEveryThreadCount)
{
    Appearance smooth, mapped, lined;
    smooth.shading = Shading::smooth;
    smooth.backColor = Rgb{200, 20, 20};
    mapped.colorBy = ColorBy::v;
    mapped.colorMap = ColorMap::turbo;
    lined.meshLines = 3;
    lined.shading = Shading::smooth;
    for (Appearance a : {smooth, mapped, lined})
        for (const HiddenSurfaces hidden : {HiddenSurfaces::painter, HiddenSurfaces::exact}) {
            a.hidden = hidden;
            expectSameAtEveryThreadCount([&] { return pixels(drawn(kTorus, 40, a, 160)); });
        }
}

}  // namespace
