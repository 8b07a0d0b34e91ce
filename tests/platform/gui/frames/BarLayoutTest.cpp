// Geometry of status-bar panes, tool-bar buttons and a frame's bars.
#include "platform/gui/frames/barlayout.h"
#include "platform/gui/frames/frmconst.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CRect R(int l, int t, int r, int b) {
    return CRect(l, t, r, b);
}

TEST(StatusPanes, StretchPaneTakesTheRestAndIndicatorsSitAtTheRight) {
    // Pane 0 is the one that stretches; the other four keep the width of their texts.
    const UINT styles[] = {SBPS_NOBORDERS | SBPS_STRETCH, 0, 0, 0, 0};
    const int widths[] = {200, 30, 30, 40, 16};
    RECT rects[5];
    AfxLayoutStatusPanes(styles, widths, 5, 600, 22, rects);
    // Fixed panes: text width plus a border pixel on each side, a gap apart.
    EXPECT_EQ(CRect(rects[1]).Width(), 32);
    // A text width of 16 plus 2 border pixels makes 18, just as 30 gave 32 for pane 1.
    EXPECT_EQ(CRect(rects[4]).Width(), 18);
    EXPECT_EQ(rects[0].left, AFX_SB_CXLEFT);
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(rects[i].left, rects[i - 1].right + AFX_SB_CXGAP) << i;
        EXPECT_EQ(rects[i].top, AFX_SB_CYTOP);
        EXPECT_EQ(rects[i].bottom, 22 - AFX_SB_CYBOTTOM);
    }
    EXPECT_EQ(rects[4].right, 600 - AFX_SB_CXRIGHT);
    // Narrower than the texts: the stretch pane shrinks to nothing first.
    AfxLayoutStatusPanes(styles, widths, 5, 100, 22, rects);
    // The four fixed panes need 32 + 32 + 42 + 18 = 124 pixels, more than the whole bar of 100.
    // The stretch pane gives up all its width, and pane 1 still keeps its 32.
    EXPECT_EQ(CRect(rects[0]).Width(), 0);
    EXPECT_EQ(CRect(rects[1]).Width(), 32);
}

TEST(StatusPanes, WithoutStretchPanesStandFromTheLeft) {
    const UINT styles[] = {0, 0};
    const int widths[] = {50, 20};
    RECT rects[2];
    AfxLayoutStatusPanes(styles, widths, 2, 600, 20, rects);
    // The text of 50 becomes 52 wide, from 2 to 54. After a gap of 2 the next pane runs from 56 to
    // 78, which is 20 + 2 wide.
    EXPECT_EQ(CRect(rects[0]), R(2, 2, 54, 19));
    EXPECT_EQ(CRect(rects[1]), R(56, 2, 78, 19));
}

TEST(StatusPanes, BarIsHighEnoughForTextAndSixteenPixelPictures) {
    // A low font of 8 does not set the height, as at least 17 pixels must remain between the
    // margins. A font of 20 does, and gets 4 pixels more than its own height.
    EXPECT_GE(AfxStatusBarHeight(8) - AFX_SB_CYTOP - AFX_SB_CYBOTTOM, 17);
    EXPECT_EQ(AfxStatusBarHeight(20), AFX_SB_CYTOP + 24 + AFX_SB_CYBOTTOM);
}

TEST(ToolButtons, SeparatorsAreEightPixelGapsBetweenButtons) {
    const BOOL separators[] = {0, 1, 0, 0, 1, 1, 0};
    RECT rects[7];
    AfxLayoutToolButtons(separators, 7, CSize(54, 30), rects);
    const int x0 = AFX_TB_CXLEFT;
    EXPECT_EQ(CRect(rects[0]), R(x0, AFX_TB_CYTOP, x0 + 54, AFX_TB_CYTOP + 30));
    EXPECT_EQ(CRect(rects[1]).Width(), AFX_TB_CXSEPARATOR);
    EXPECT_EQ(rects[2].left, x0 + 54 + 8);
    EXPECT_EQ(rects[3].left, x0 + 54 + 8 + 54);
    // Items 0, 2 and 3 are buttons and items 1, 4 and 5 separators, so item 6 starts 162 + 24 =
    // 186 pixels after the first. Two separators in a row each add their own gap.
    EXPECT_EQ(rects[6].left, x0 + 3 * 54 + 3 * 8);
    EXPECT_EQ(AfxToolBarHeight(CSize(54, 30)), AFX_TB_CYTOP + 30 + AFX_TB_CYBOTTOM);
}

TEST(FrameBars, TopBarsStackDownBottomBarsStackUpPaneTakesTheRest) {
    // Bars at the same edge are stacked in list order, though the edges are mixed in the list.
    // From the top, 36 and then 10 reach 46; from the bottom, 20 and then 5 reach up to 275. The
    // left bar gets just the height between, 46 to 275.
    std::vector<AFX_BARPLACE> bars = {
        {CBRS_ALIGN_TOP, 36, {}},   {CBRS_ALIGN_BOTTOM, 20, {}}, {CBRS_ALIGN_TOP, 10, {}},
        {CBRS_ALIGN_BOTTOM, 5, {}}, {CBRS_ALIGN_LEFT, 40, {}},
    };
    RECT pane;
    AfxLayoutFrameBars(RECT{0, 0, 400, 300}, bars.data(), static_cast<int>(bars.size()), &pane);
    EXPECT_EQ(CRect(bars[0].rect), R(0, 0, 400, 36));
    EXPECT_EQ(CRect(bars[2].rect), R(0, 36, 400, 46));
    EXPECT_EQ(CRect(bars[1].rect), R(0, 280, 400, 300));
    EXPECT_EQ(CRect(bars[3].rect), R(0, 275, 400, 280));
    EXPECT_EQ(CRect(bars[4].rect), R(0, 46, 40, 275));
    EXPECT_EQ(CRect(pane), R(40, 46, 400, 275));
    // Too small for the bars: the pane is empty, not inverted.
    AfxLayoutFrameBars(RECT{0, 0, 400, 30}, bars.data(), static_cast<int>(bars.size()), &pane);
    // The top and bottom bars need 46 + 25 = 71 pixels, but the frame is only 30 high.
    EXPECT_GE(pane.bottom, pane.top);
    EXPECT_GE(pane.right, pane.left);
}

} // namespace
