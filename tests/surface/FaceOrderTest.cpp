#include "DSurfaceParam.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// The winner tree exactly as described: one array per level, indices only, keys read from
// the faces. The oracle for the tight version.
std::vector<DFace> referenceOrder(std::vector<DFace>& faces)
{
    const int count = static_cast<int>(faces.size());
    std::vector<DFace> out(count);
    if (count == 1) {
        out[0] = faces[0];
        return out;
    }
    int a = 1, levels = 0;
    while (a < count) {
        a *= 2;
        ++levels;
    }
    const auto winner = [&](int p, int q) {
        if (p >= count)
            return q;
        if (q >= count)
            return p;
        return faces[p].depth > faces[q].depth ? p : q;
    };
    std::vector<std::vector<int>> level(levels);
    for (int l = 0; l < levels; ++l)
        level[l].resize(a >> (l + 1));
    for (int k = 0; k < a / 2; ++k)
        level[0][k] = winner(2 * k, 2 * k + 1);
    for (int l = 1; l < levels; ++l)
        for (std::size_t m = 0; m < level[l].size(); ++m)
            level[l][m] = winner(level[l - 1][2 * m], level[l - 1][2 * m + 1]);
    for (int o = 0; o <= count - 2; ++o) {
        const int w = level[levels - 1][0];
        out[o] = faces[w];
        faces[w].depth = -INFINITY;
        int b = w & ~1;
        level[0][b / 2] = winner(b, b + 1);
        for (int l = 1; l < levels; ++l) {
            const int p = (b / 2) & ~1;
            level[l][p / 2] = winner(level[l - 1][p], level[l - 1][p + 1]);
            b = p;
        }
    }
    out[count - 1] = faces[level[levels - 1][0]];
    return out;
}

// Loads depths into a 1 x n surface's faces and sorts them.
std::vector<int> sortDepths(DSurfaceParam& s, const std::vector<float>& depths)
{
    for (std::size_t i = 0; i < depths.size(); ++i)
        s.faces[i] = DFace{static_cast<int>(i), depths[i], static_cast<std::uint8_t>(i), 0};
    EXPECT_EQ(s.sortFaces(static_cast<int>(depths.size())), 0);
    std::vector<int> order;
    for (std::size_t i = 0; i < depths.size(); ++i)
        order.push_back(s.sortedFaces[i].vertexIndex);
    return order;
}

TEST(SortFaces, FarthestFirstAndTiesToTheLaterFace)
{
    const struct {
        std::vector<float> depths;
        std::vector<int> order;
    } cases[] = {
        {{3, 1, 2}, {0, 2, 1}},
        {{5, 5}, {1, 0}},
        {{4, 4, 4, 4}, {3, 2, 1, 0}},
        {{7}, {0}},
        {{1, 9, 9, 3, 9}, {4, 2, 1, 3, 0}},
    };
    for (const auto& c : cases) {
        DSurfaceParam s(static_cast<int>(c.depths.size()), 1);
        EXPECT_EQ(sortDepths(s, c.depths), c.order);
    }
}

TEST(SortFaces, ConsumesTheDepthsOfFacesButKeepsThemInSortedFaces)
{
    DSurfaceParam s(5, 1);
    const std::vector<float> depths{2.5f, -1.0f, 8.0f, 0.0f, 3.0f};
    const std::vector<int> order = sortDepths(s, depths);
    int remaining = 0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.sortedFaces[i].depth, depths[order[i]]);
        EXPECT_EQ(s.sortedFaces[i].diffuseShade, order[i]) << "whole records are copied";
        if (s.faces[i].depth != -INFINITY)
            ++remaining;
    }
    EXPECT_EQ(remaining, 1);
}

// Random depths with ties, infinities and NaN (which never wins a match): the tight version
// gives record for record what the plain tree gives, and leaves faces as it leaves them.
TEST(SortFaces, AgreesWithThePlainWinnerTree)
{
    std::mt19937 random(3);
    const float special[] = {NAN, -INFINITY, INFINITY, 0.0f, -0.0f, 1.0f};
    for (int trial = 0; trial < 400; ++trial) {
        const int count = 1 + static_cast<int>(random() % (trial < 300 ? 70 : 3000));
        std::vector<DFace> faces(count);
        for (int i = 0; i < count; ++i) {
            const unsigned r = random() % 10;
            // odd trials have no NaN or -inf: the order is then a plain descending sort
            const float depth = r == 0 && trial % 2 == 0 ? special[random() % 6] : static_cast<float>(random() % (r < 5 ? 4 : 1000));
            faces[i] = DFace{i, depth, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8)};
        }
        DSurfaceParam s(count, 1);
        for (int i = 0; i < count; ++i)
            s.faces[i] = faces[i];
        ASSERT_EQ(s.sortFaces(count), 0);
        const std::vector<DFace> expected = referenceOrder(faces);
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(s.sortedFaces[i].vertexIndex, expected[i].vertexIndex) << "trial " << trial << " at " << i;
            ASSERT_EQ(std::memcmp(&s.faces[i].depth, &faces[i].depth, sizeof(float)), 0);
        }
    }
}

}  // namespace
