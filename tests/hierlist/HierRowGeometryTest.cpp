// The layout of one row: picture, text box and tree-line positions.
#include "hierlist/HierRowGeometry.h"

#include <gtest/gtest.h>

namespace {

struct GeometryCase {
    const char* name;
    RECT rc;
    int level, cxCell, cyCell, cyFont;
    int xPicture, yPicture, textLeft, xText, yText;
};

void PrintTo(const GeometryCase& c, std::ostream* os) {
    *os << c.name;
}

class RowGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(RowGeometry, Layout) {
    const GeometryCase& c = GetParam();
    const HIERROWGEOMETRY g = HierRowGeometry(c.rc, c.level, c.cxCell, c.cyCell, c.cyFont);
    EXPECT_EQ(g.xPicture, c.xPicture);
    EXPECT_EQ(g.yPicture, c.yPicture);
    EXPECT_EQ(g.rcText.left, c.textLeft);
    EXPECT_EQ(g.rcText.top, c.rc.top);
    EXPECT_EQ(g.rcText.right, c.rc.right);
    EXPECT_EQ(g.rcText.bottom, c.rc.bottom);
    EXPECT_EQ(g.xText, c.xText);
    EXPECT_EQ(g.yText, c.yText);
}

INSTANTIATE_TEST_SUITE_P(
    Hier, RowGeometry,
    ::testing::Values(
        // Sheet 105's 16-pixel cells: level 0 at +2, text box at +18.
        GeometryCase{"Level0", {0, 0, 200, 16}, 0, 16, 16, 13, 2, 0, 18, 19, 2},
        GeometryCase{"Level2", {0, 32, 200, 48}, 2, 16, 16, 16, 34, 32, 50, 51, 32},
        // The row rect's left edge moves picture and text box along.
        GeometryCase{"Offset", {5, 0, 100, 16}, 1, 16, 16, 16, 23, 0, 39, 40, 0},
        // A row taller than a cell centres picture and text on its height.
        GeometryCase{"TallRow", {0, 100, 50, 121}, 0, 16, 16, 21, 2, 102, 18, 19, 100},
        // Odd cell height: 15 / 2 is 7.
        GeometryCase{"OddCell", {0, 0, 50, 16}, 0, 16, 15, 16, 2, 1, 18, 19, 0},
        // A rect of negative height: -3 / 2 truncates to -1, not -2.
        GeometryCase{"NegativeHeight", {0, 10, 50, 7}, 0, 16, 16, 16, 2, 1, 18, 19, 1}),
    [](const ::testing::TestParamInfo<GeometryCase>& info) { return info.param.name; });

TEST(RowGeometry, TreeLinesOfSheet105) {
    // Level 1's line and a level-2 row's elbow stand at 8 + 2 + 16.
    EXPECT_EQ(HierTreeLineX(16, 0), 10);
    EXPECT_EQ(HierTreeLineX(16, 1), 26);
    // The elbow's stroke, 8 wide from x 26, ends at the level-2 picture (34).
    EXPECT_EQ(HierTreeLineX(16, 1) + 16 / 2,
              HierRowGeometry({0, 0, 100, 16}, 2, 16, 16, 16).xPicture);
    EXPECT_EQ(HierElbowY({0, 16, 100, 32}, 16), 24);
    EXPECT_EQ(HierElbowY({0, 16, 100, 35}, 19), 26); // 19 / 2 is 9
}

} // namespace
