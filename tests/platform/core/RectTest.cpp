// CRect's union and its comparisons with a plain RECT.
#include "platform/core/types.h"

#include <gtest/gtest.h>

namespace {

struct UnionCase {
    const char* name;
    CRect a, b;
    CRect expected;
    BOOL bNonEmpty;
};

// A rectangle counts as empty when its width or height is not positive. In the last row {3, 3, 3,
// 9} has no width and {7, 7, 2, 2} is inverted, so the result is all zeros and FALSE.
const UnionCase kUnionCases[] = {
    {"overlapping", {0, 0, 10, 10}, {5, 5, 20, 15}, {0, 0, 20, 15}, TRUE},
    {"apart: the bounding box", {0, 0, 5, 5}, {10, 10, 20, 20}, {0, 0, 20, 20}, TRUE},
    {"an empty first adds nothing", {100, 100, 100, 100}, {5, 5, 20, 15}, {5, 5, 20, 15}, TRUE},
    {"an inverted second adds nothing", {0, 0, 10, 10}, {30, 30, 20, 20}, {0, 0, 10, 10}, TRUE},
    {"the default rectangle adds nothing", {}, {5, 5, 20, 15}, {5, 5, 20, 15}, TRUE},
    {"two empty ones make an empty one", {3, 3, 3, 9}, {7, 7, 2, 2}, {0, 0, 0, 0}, FALSE},
};

TEST(RectUnion, CoversBothAndIgnoresEmptyRectangles) {
    for (const UnionCase& c : kUnionCases) {
        // Starts with edges that match no expected row, so a union that left the target untouched
        // would be noticed, even in the row that yields zeros.
        CRect r(1, 2, 3, 4);
        EXPECT_EQ(r.UnionRect(&c.a, &c.b), c.bNonEmpty) << c.name;
        EXPECT_EQ(r, c.expected) << c.name;
        // The same when the result is one of the sources.
        CRect a = c.a;
        // The target is also a source here, so an edge stored before both inputs are read would
        // spoil the rest.
        a.UnionRect(&a, &c.b);
        EXPECT_EQ(a, c.expected) << c.name << " (into the first)";
        CRect b = c.b;
        b.UnionRect(&c.a, &b);
        EXPECT_EQ(b, c.expected) << c.name << " (into the second)";
    }
}

TEST(RectComparison, APlainRectIsEqualOnlyWithTheSameFourEdges) {
    const RECT same{1, 2, 3, 4};
    // Differs in the last edge alone, which catches a comparison that stops early.
    const RECT otherBottom{1, 2, 3, 5};
    const CRect r(1, 2, 3, 4);
    EXPECT_TRUE(r == same);
    EXPECT_FALSE(r != same);
    EXPECT_FALSE(r == otherBottom);
    EXPECT_TRUE(r != otherBottom);
    // Reversed, as C++20 rewrites it.
    EXPECT_TRUE(same == r);
    EXPECT_TRUE(otherBottom != r);
}

} // namespace
