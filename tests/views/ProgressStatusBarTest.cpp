// The status bar's lamp and progress mode: the state table, the repaints it
// asks for, and the pixels of the lamp and of the bar.
#include "views/ProgressStatusBar.h"

#include "platform/gui/frames/frame.h"
#include "platform/gui/qtwindow_p.h"
#include "resources/resource.h"

#include <QImage>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts the paints, so a test can see whether a call repainted.
class CCountingStatusBar : public CProgressStatusBar {
public:
    // Counts before handing on to the base class, so the bar still draws its real pixels and the
    // pixel tests can read them from the same object.
    void DoPaint(CDC* pDC) override {
        ++m_nPaints;
        CProgressStatusBar::DoPaint(pDC);
    }
    int m_nPaints = 0;
};

// Pane 0 takes the message and pane 4 the lamp. ID_SEPARATOR stands for both, so the tests address
// panes by index and not by ID.
const UINT s_indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL,
                             ID_SEPARATOR};

// qRgb sets the alpha byte to 255. A pixel read from the image must get the same alpha before it
// is compared with these, which is why the readers below OR in 0xFF000000.
constexpr QRgb s_blue = qRgb(0, 0, 255);
constexpr QRgb s_lampGreen = qRgb(0, 255, 0);
constexpr QRgb s_lampRed = qRgb(255, 0, 0);

class ProgressStatusBarTest : public ::testing::Test {
protected:
    // The order matters: the bar needs the created frame as its parent, and the lamp pane must
    // exist before its width is set. Layout and a forced paint come last, so that no set-up paint
    // is still pending when a test begins.
    void SetUp() override {
        m_pFrame = new CFrameWnd; // deletes itself with its window
        ASSERT_TRUE(
            m_pFrame->Create(nullptr, "Status", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 200)));
        ASSERT_TRUE(m_bar.Create(m_pFrame));
        ASSERT_TRUE(m_bar.SetIndicators(s_indicators, 5));
        m_bar.SetLampPaneWidth();
        m_pFrame->ShowWindow(SW_SHOW);
        m_pFrame->RecalcLayout();
        m_bar.UpdateWindow();
        // Cleared after the forced paint, so a test counts only the paints it causes itself.
        m_bar.m_nPaints = 0;
    }
    // Destroying the window also frees the frame object, so there is no delete here.
    void TearDown() override {
        if (m_pFrame->m_hWnd != nullptr)
            m_pFrame->DestroyWindow();
    }

    std::vector<UINT> PaneIDs() const {
        std::vector<UINT> ids;
        for (int i = 0; i < m_bar.GetCount(); ++i)
            ids.push_back(m_bar.GetItemID(i));
        return ids;
    }
    int PaneWidth(int nIndex) const {
        UINT nID = 0;
        UINT nStyle = 0;
        int cx = 0;
        m_bar.GetPaneInfo(nIndex, nID, nStyle, cx);
        return cx;
    }
    // Shows what has been painted so far. After a call that only invalidates, UpdateWindow must
    // run before the new look can be read here.
    const QImage& Pixels() const { return AfxBackingImageOf(m_bar.m_hWnd); }
    // The lamp's centre, where both cells of bitmap 107 have the lamp colour.
    QRgb LampCentre() const {
        // The lamp pane is 16 pixels wide, so 8 pixels from its left edge is the middle.
        CRect rect;
        m_bar.GetItemRect(4, &rect);
        return Pixels().pixel(rect.left + 8, rect.top + 8) | 0xFF000000;
    }

    CFrameWnd* m_pFrame = nullptr;
    CCountingStatusBar m_bar;
};

TEST_F(ProgressStatusBarTest, StartsIdleWithFivePanesAndASixteenPixelLamp) {
    EXPECT_FALSE(m_bar.IsProgressMode());
    EXPECT_FALSE(m_bar.m_bBusy);
    EXPECT_EQ(m_bar.m_nSavedCount, 0);
    EXPECT_EQ(m_bar.m_nPercent, 0);
    EXPECT_EQ(PaneIDs(), std::vector<UINT>(std::begin(s_indicators), std::end(s_indicators)));
    EXPECT_EQ(PaneWidth(4), 16);
    EXPECT_EQ(LampCentre(), s_lampGreen);
}

// Only 0 opens progress mode. Any other percentage on an idle bar is dropped without changing the
// stored value, the panes or the screen.
TEST_F(ProgressStatusBarTest, PercentWithoutStartChangesNothing) {
    m_bar.SetPercent(50);
    EXPECT_FALSE(m_bar.IsProgressMode());
    EXPECT_EQ(m_bar.m_nPercent, 0);
    EXPECT_EQ(m_bar.GetCount(), 5);
    EXPECT_EQ(m_bar.m_nPaints, 0);
}

TEST_F(ProgressStatusBarTest, StartSavesThePanesAndShowsTwoAtOnce) {
    m_bar.SetPercent(0);
    ASSERT_TRUE(m_bar.IsProgressMode());
    EXPECT_EQ(m_bar.m_nSavedCount, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m_bar.m_pSavedIDs[i], s_indicators[i]);
    EXPECT_EQ(PaneIDs(), (std::vector<UINT>{ID_SEPARATOR, ID_SEPARATOR}));
    // The bar's pane takes a quarter of the screen width, for example 480 pixels on a screen 1920
    // wide.
    EXPECT_EQ(PaneWidth(1), ::GetSystemMetrics(SM_CXSCREEN) / 4);
    EXPECT_EQ(m_bar.m_nPaints, 1); // updated before returning
}

// The count goes 1 for the change to 30, stays 1 for the repeated 30 and becomes 2 for 31. A long
// operation may thus report the same percentage often without repainting.
TEST_F(ProgressStatusBarTest, SamePercentTwicePaintsOnce) {
    m_bar.SetPercent(0);
    m_bar.m_nPaints = 0;
    m_bar.SetPercent(30);
    EXPECT_EQ(m_bar.m_nPercent, 30);
    EXPECT_EQ(m_bar.m_nPaints, 1);
    m_bar.SetPercent(30);
    EXPECT_EQ(m_bar.m_nPaints, 1);
    m_bar.SetPercent(31);
    EXPECT_EQ(m_bar.m_nPaints, 2);
}

// 0 a second time and any value above 100 both end progress mode.
TEST_F(ProgressStatusBarTest, EndRestoresTheFivePanesWithTheLampWidth) {
    // 101 is the smallest value that ends the mode by being too large; 250 shows that the distance
    // above 100 does not matter.
    for (int nEnd : {0, 101, 250}) {
        SCOPED_TRACE(nEnd);
        m_bar.SetPercent(0);
        m_bar.SetPercent(40);
        ASSERT_TRUE(m_bar.IsProgressMode());
        m_bar.SetPercent(nEnd);
        EXPECT_FALSE(m_bar.IsProgressMode());
        EXPECT_EQ(m_bar.m_nSavedCount, 0);
        EXPECT_EQ(PaneIDs(), std::vector<UINT>(std::begin(s_indicators), std::end(s_indicators)));
        EXPECT_EQ(PaneWidth(4), 16);
        // After the end the bar must be idle in full: a late 60 may not reopen progress mode, only
        // a new 0 can.
        m_bar.SetPercent(60); // ignored again
        EXPECT_FALSE(m_bar.IsProgressMode());
    }
}

// Starting paints before it returns, but ending only invalidates: the count stays 0 until
// UpdateWindow carries out the pending paint.
TEST_F(ProgressStatusBarTest, TheEndRepaintsAtTheNextPaintOnly) {
    m_bar.SetPercent(0);
    m_bar.m_nPaints = 0;
    m_bar.SetPercent(0);
    EXPECT_EQ(m_bar.m_nPaints, 0);
    m_bar.UpdateWindow();
    EXPECT_EQ(m_bar.m_nPaints, 1);
}

TEST_F(ProgressStatusBarTest, LampTurnsRedAtOnceAndGreenAtTheNextPaint) {
    m_bar.SetBusy(TRUE);
    EXPECT_TRUE(m_bar.m_bBusy);
    // One paint without an UpdateWindow call in the test shows that SetBusy(TRUE) paints by itself
    // before returning.
    EXPECT_EQ(m_bar.m_nPaints, 1);
    EXPECT_EQ(LampCentre(), s_lampRed);

    m_bar.SetBusy(FALSE);
    EXPECT_EQ(m_bar.m_nPaints, 1); // only invalidated
    m_bar.UpdateWindow();
    EXPECT_EQ(LampCentre(), s_lampGreen);
}

// Progress mode has no lamp pane, so SetBusy may change the flag but must not ask for a repaint.
// The flag shows once the five panes are back.
TEST_F(ProgressStatusBarTest, BusyDuringProgressIsOnlyRecorded) {
    m_bar.SetPercent(0);
    m_bar.m_nPaints = 0;
    m_bar.SetBusy(TRUE);
    EXPECT_TRUE(m_bar.m_bBusy);
    EXPECT_EQ(m_bar.m_nPaints, 0);
    m_bar.UpdateWindow();
    EXPECT_EQ(m_bar.m_nPaints, 0); // nothing was invalidated

    m_bar.SetPercent(0);
    m_bar.UpdateWindow();
    EXPECT_EQ(LampCentre(), s_lampRed); // the flag kept through progress mode
}

// The bar is (width - 1) * percent / 100 wide and (height - 2) high, from
// the top-left of the pane's inside. A pane of 400 pixels overflows 16-bit
// arithmetic at 100 percent (399 * 100 > 32767), so it is used here.
class ProgressBarPixelsTest : public ProgressStatusBarTest,
                              public ::testing::WithParamInterface<int> {};

TEST_P(ProgressBarPixelsTest, BarCoversItsShareOfTheInside) {
    const int nPercent = GetParam();
    // Progress mode must be open first, because pane 1 is the bar's pane only then. Its width is
    // changed next and painted, so the percentage is drawn into the 400-pixel pane.
    m_bar.SetPercent(0);
    UINT nID = 0;
    UINT nStyle = 0;
    int cx = 0;
    m_bar.GetPaneInfo(1, nID, nStyle, cx);
    m_bar.SetPaneInfo(1, nID, nStyle, 400);
    m_bar.UpdateWindow();
    m_bar.SetPercent(nPercent);

    CRect inside;
    m_bar.GetItemRect(1, &inside);
    ASSERT_GT(inside.Width(), 327);
    // Repeats the bar's own geometry. An item rectangle (0,0,404,20) shrinks to (2,2,402,18) and
    // moves to (3,3,403,19), 400 by 16. At 50 percent the bar is 399 * 50 / 100 = 199 wide and 14
    // high.
    inside.DeflateRect(2, 2);
    inside.OffsetRect(1, 1);
    const int cxBar = (inside.Width() - 1) * nPercent / 100;
    const int cyBar = inside.Height() - 2;
    ASSERT_GT(cxBar, 0);

    const QImage& image = Pixels();
    auto pixel = [&](int x, int y) { return image.pixel(x, y) | 0xFF000000; };
    // The first and last pixels of the bar must be blue and the neighbours just outside its four
    // sides must not be, so an error of one pixel in position or size fails.
    EXPECT_EQ(pixel(inside.left, inside.top), s_blue);
    EXPECT_EQ(pixel(inside.left + cxBar - 1, inside.top + cyBar - 1), s_blue);
    EXPECT_NE(pixel(inside.left + cxBar, inside.top), s_blue);
    EXPECT_NE(pixel(inside.left, inside.top + cyBar), s_blue);
    EXPECT_NE(pixel(inside.left, inside.top - 1), s_blue);
    EXPECT_NE(pixel(inside.left - 1, inside.top), s_blue);
    if (nPercent == 100) {
        // All but the last column and the bottom two rows.
        EXPECT_EQ(cxBar, inside.Width() - 1);
        EXPECT_EQ(pixel(inside.right - 2, inside.bottom - 3), s_blue);
        EXPECT_NE(pixel(inside.right - 1, inside.top), s_blue);
        EXPECT_NE(pixel(inside.left, inside.bottom - 2), s_blue);
    }
}

INSTANTIATE_TEST_SUITE_P(Percentages, ProgressBarPixelsTest, ::testing::Values(50, 100));

} // namespace
