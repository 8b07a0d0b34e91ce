// Tool bar: buttons, pictures in order, update handlers, clicks. Status bar:
// panes, indicators, SetWindowText, a DoPaint override.
#include "tests/platform/gui/frames/FramesFixture.h"

#include "platform/gui/frames/barlayout.h"
#include "platform/gui/gdi.h"
#include "platform/gui/qtwindow_p.h"

#include <QImage>

namespace {

// Invalidate followed by UpdateWindow makes the window paint at once, so the backing image shows
// its present state without running the message loop. The mask drops the alpha byte, which leaves
// 0xRRGGBB: pure red reads 0xFF0000. A COLORREF holds its bytes the other way round, so the two
// must not be compared directly.
QRgb PixelOf(CWnd* pWnd, int x, int y) {
    pWnd->Invalidate();
    pWnd->UpdateWindow();
    return AfxBackingImageOf(pWnd->GetSafeHwnd()).pixel(x, y) & 0xFFFFFF;
}

// Right and bottom are exclusive and the halves are cut to whole pixels: edges 10 and 24 give 17.
CPoint Center(const CRect& r) {
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

TEST_F(FramesTest, ToolBarButtonsTakeThePicturesInOrderSkippingSeparators) {
    CToolBar& bar = m_pMain->m_wndToolBar;
    // Five entries but three pictures: a separator takes an index and no picture, so ID_APP_EXIT
    // is button 4 and shows picture 2.
    const UINT ids[] = {ID_TEST_ALPHA, ID_SEPARATOR, ID_R_MAIN, ID_SEPARATOR, ID_APP_EXIT};
    ASSERT_TRUE(bar.SetButtons(ids, 5));
    EXPECT_EQ(bar.GetCount(), 5);
    EXPECT_EQ(bar.GetItemID(1), static_cast<UINT>(ID_SEPARATOR));
    EXPECT_EQ(bar.CommandToIndex(ID_APP_EXIT), 4);
    // An id that no button carries gives -1, which cannot be mistaken for index 0.
    EXPECT_EQ(bar.CommandToIndex(4711), -1);
    CRect r0, r1, r2, r4;
    bar.GetItemRect(0, r0);
    bar.GetItemRect(1, r1);
    bar.GetItemRect(2, r2);
    bar.GetItemRect(4, r4);
    EXPECT_EQ(r0.Size(), CSize(14, 12));
    EXPECT_EQ(r1.Width(), AFX_TB_CXSEPARATOR);
    EXPECT_EQ(r2.left, r0.right + AFX_TB_CXSEPARATOR);
    // Red, green and blue pictures go to buttons 0, 2 and 4.
    EXPECT_EQ(PixelOf(&bar, Center(r0).x, Center(r0).y), 0xFF0000u);
    EXPECT_EQ(PixelOf(&bar, Center(r2).x, Center(r2).y), 0x00FF00u);
    EXPECT_EQ(PixelOf(&bar, Center(r4).x, Center(r4).y), 0x0000FFu);
    // A bitmap that does not exist changes nothing.
    EXPECT_FALSE(bar.LoadBitmap(999));
    // The strip loaded in the frame's OnCreate stays in use after the failed load.
    EXPECT_EQ(PixelOf(&bar, Center(r2).x, Center(r2).y), 0x00FF00u);
}

TEST_F(FramesTest, EmptyToolBarButtonsTakeTheirIdsPicturesAndGapsLater) {
    CToolBar& bar = m_pMain->m_wndToolBar;
    // With a null id array the call only makes room for three buttons, with id 0 until
    // SetButtonInfo fills them in. The picture is then named outright, so the order of the buttons
    // no longer decides it.
    ASSERT_TRUE(bar.SetButtons(nullptr, 3));
    EXPECT_EQ(bar.GetItemID(0), 0u);
    bar.SetButtonInfo(0, ID_TEST_ALPHA, TBBS_BUTTON, 2); // the blue picture
    bar.SetButtonInfo(1, ID_SEPARATOR, TBBS_SEPARATOR, -1);
    bar.SetButtonInfo(2, ID_APP_EXIT, TBBS_BUTTON, 0); // the red one
    // With three buttons the last valid index is 2. The count and the lookup of ID_R_MAIN below
    // show that this call neither added a button nor changed one.
    bar.SetButtonInfo(3, ID_R_MAIN, TBBS_BUTTON, 1);   // no such button: ignored
    EXPECT_EQ(bar.GetCount(), 3);
    EXPECT_EQ(bar.CommandToIndex(ID_APP_EXIT), 2);
    EXPECT_EQ(bar.CommandToIndex(ID_R_MAIN), -1);
    UINT nID = 0, nStyle = 0;
    // Starts at 0, so the -1 expected below can only come from the call.
    int iImage = 0;
    bar.GetButtonInfo(1, nID, nStyle, iImage);
    EXPECT_EQ(nID, static_cast<UINT>(ID_SEPARATOR));
    EXPECT_EQ(nStyle, static_cast<UINT>(TBBS_SEPARATOR));
    EXPECT_EQ(iImage, -1);
    // The gap is a separator's width, and each button shows the picture given.
    CRect r0, r1, r2;
    bar.GetItemRect(0, r0);
    bar.GetItemRect(1, r1);
    bar.GetItemRect(2, r2);
    EXPECT_EQ(r1.Width(), AFX_TB_CXSEPARATOR);
    EXPECT_EQ(r2.left, r0.right + AFX_TB_CXSEPARATOR);
    EXPECT_EQ(PixelOf(&bar, Center(r0).x, Center(r0).y), 0x0000FFu);
    EXPECT_EQ(PixelOf(&bar, Center(r2).x, Center(r2).y), 0xFF0000u);
}

TEST_F(FramesTest, ToolBarStatesComeFromUpdateHandlersInIdleTime) {
    CToolBar& bar = m_pMain->m_wndToolBar;
    const UINT ids[] = {ID_TEST_ALPHA, ID_R_MAIN, ID_TEST_BETA};
    bar.SetButtons(ids, 3);
    // The main frame handles ID_R_MAIN, so button 1 stays enabled. Nothing handles ID_TEST_BETA,
    // and ID_TEST_ALPHA is handled by a child frame, which does not exist yet.
    Idle(); // no child: Alpha has no handler
    EXPECT_TRUE(bar.GetButtonStyle(0) & TBBS_DISABLED);
    EXPECT_FALSE(bar.GetButtonStyle(1) & TBBS_DISABLED);
    EXPECT_TRUE(bar.GetButtonStyle(2) & TBBS_DISABLED);
    CRect r0;
    bar.GetItemRect(0, r0);
    // Disabled: the picture is grey, no longer red.
    EXPECT_NE(PixelOf(&bar, Center(r0).x, Center(r0).y), 0xFF0000u);
    ASSERT_NE(OpenChild(), nullptr);
    // Opening the child alone is not what the test relies on: the update pass asks the route
    // again, finds the child's OnAlpha and clears TBBS_DISABLED.
    Idle();
    EXPECT_FALSE(bar.GetButtonStyle(0) & TBBS_DISABLED);
    EXPECT_EQ(PixelOf(&bar, Center(r0).x, Center(r0).y), 0xFF0000u);
}

TEST_F(FramesTest, ClickingAButtonSendsItsCommandUnlessDisabled) {
    CToolBar& bar = m_pMain->m_wndToolBar;
    const UINT ids[] = {ID_R_MAIN, ID_TEST_BETA};
    bar.SetButtons(ids, 2);
    // This pass disables button 1, since no message map has ID_TEST_BETA. The second click below
    // depends on it.
    Idle();
    CRect r0, r1;
    bar.GetItemRect(0, r0);
    bar.GetItemRect(1, r1);
    // Press and release at one point in the bar's client coordinates, x in the low word and y in
    // the high word. SendMessage returns after the bar has handled each message.
    auto click = [&](CPoint pt) {
        LPARAM lp = MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lp);
        bar.SendMessage(WM_LBUTTONUP, 0, lp);
    };
    click(Center(r0));
    // 32903 is ID_R_MAIN, logged by the main frame's OnMain.
    EXPECT_EQ(CommandLog(), (std::vector<std::string>{"main:32903"}));
    click(Center(r1)); // disabled
    EXPECT_EQ(CommandLog().size(), 1u);
    // Released outside the button: no command.
    LPARAM down = MAKELPARAM(static_cast<WORD>(Center(r0).x), static_cast<WORD>(Center(r0).y));
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, down);
    EXPECT_EQ(PaneText(), ""); // ID_R_MAIN has no prompt string
    // The two buttons are 14 pixels wide, so x = 200 is well past both. The log still holds just
    // the entry of the first click.
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 5));
    EXPECT_EQ(CommandLog().size(), 1u);
}

// --- Status bar --------------------------------------------------------------------------------

TEST_F(FramesTest, StatusPanesHaveTheirWidthsAndIndicatorsTheirStrings) {
    CStatusBar& bar = m_pMain->m_wndStatusBar;
    ASSERT_EQ(bar.GetCount(), 5);
    UINT nID, nStyle;
    int cx;
    bar.GetPaneInfo(0, nID, nStyle, cx);
    EXPECT_EQ(nStyle, SBPS_NOBORDERS | SBPS_STRETCH);
    // A separator at index 0 becomes the stretching pane; its nominal width is a quarter of the
    // screen, whatever it is stretched to.
    EXPECT_EQ(cx, GetSystemMetrics(SM_CXSCREEN) / 4);
    bar.GetPaneInfo(1, nID, nStyle, cx);
    EXPECT_EQ(nID, static_cast<UINT>(ID_INDICATOR_CAPS));
    EXPECT_EQ(bar.GetPaneText(1), "CAP");
    CRect client, r0, r3, r4;
    bar.GetClientRect(client);
    bar.GetItemRect(0, r0);
    bar.GetItemRect(3, r3);
    bar.GetItemRect(4, r4);
    // The frame's OnCreate set this pane to 16. That is the width of the content, and the
    // rectangle adds a border on either side.
    EXPECT_EQ(r4.Width(), 16 + 2 * AFX_SB_CXBORDER);
    EXPECT_EQ(r4.right, client.right - AFX_SB_CXRIGHT);
    EXPECT_EQ(r4.left, r3.right + AFX_SB_CXGAP);
    EXPECT_EQ(r0.left, AFX_SB_CXLEFT);
    // Pane 0 gets what the fixed panes leave over, so this also shows that they fit at the
    // fixture's window width.
    EXPECT_GT(r0.Width(), 0);
    // Two separator panes, as the progress display uses, then five again.
    const UINT two[] = {ID_SEPARATOR, ID_SEPARATOR};
    ASSERT_TRUE(bar.SetIndicators(two, 2));
    EXPECT_EQ(bar.GetCount(), 2);
    CRect p1;
    bar.GetItemRect(1, p1);
    // A separator after index 0 does not stretch: it keeps the quarter of the screen as content
    // width, with both borders added.
    EXPECT_EQ(p1.Width(), GetSystemMetrics(SM_CXSCREEN) / 4 + 2 * AFX_SB_CXBORDER);
    EXPECT_EQ(p1.right, client.right - AFX_SB_CXRIGHT);
    // r4 still holds the old pane's rectangle, so the call has to overwrite it for the next check
    // to pass.
    bar.GetItemRect(4, r4);
    EXPECT_TRUE(r4.IsRectEmpty()); // no such pane now
    const UINT five[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL,
                         ID_SEPARATOR};
    ASSERT_TRUE(bar.SetIndicators(five, 5));
    EXPECT_EQ(bar.GetCount(), 5);
    const UINT missing[] = {ID_SEPARATOR, ID_INDICATOR_OVR}; // no string in the tests
    // A single indicator without a string makes the whole call fail.
    EXPECT_FALSE(bar.SetIndicators(missing, 2));
}

TEST_F(FramesTest, SetWindowTextWritesPaneZero) {
    CStatusBar& bar = m_pMain->m_wndStatusBar;
    // The bar's window text and the text of pane 0 are one and the same, so it can be read back
    // either way.
    bar.SetWindowText("Load complete.");
    EXPECT_EQ(bar.GetPaneText(0), "Load complete.");
    CString text;
    bar.GetWindowText(text);
    EXPECT_EQ(text, "Load complete.");
}

TEST_F(FramesTest, IndicatorTextShowsOnlyWhileTheLockKeyIsOn) {
    CStatusBar& bar = m_pMain->m_wndStatusBar;
    CRect r1;
    bar.GetItemRect(1, r1);
    // Repaints, then counts the dark pixels of pane 1. Two pixels are left out along each edge so
    // that the border does not count as text.
    auto darkPixels = [&] {
        bar.Invalidate();
        bar.UpdateWindow();
        const QImage& image = AfxBackingImageOf(bar.GetSafeHwnd());
        int n = 0;
        for (int y = r1.top + 2; y < r1.bottom - 2; ++y) {
            for (int x = r1.left + 2; x < r1.right - 2; ++x) {
                n += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
            }
        }
        return n;
    };
    // The low bit of a key state means toggled. The pane follows at the next idle pass, so Idle
    // must come between setting the key and counting.
    AfxSetKeyStateForTest(VK_CAPITAL, 0);
    Idle();
    EXPECT_EQ(darkPixels(), 0);
    AfxSetKeyStateForTest(VK_CAPITAL, 1);
    Idle();
    EXPECT_GT(darkPixels(), 5); // "CAP" is drawn
    // The forced key state is not part of the fixture, so it would otherwise last into later
    // tests.
    AfxClearKeyStatesForTest();
}

// A status bar that paints pane 1 itself, as the program's lamp does.
class CLampStatusBar : public CStatusBar {
public:
    // The order matters. Pane 1 is cut out of the clip before the base paints, so the base cannot
    // draw there. Selecting the region then replaces that clip with the pane alone, and the fill,
    // 5 pixels too large on each side, is cut to it. The last call lifts the clip for whatever
    // draws next.
    void DoPaint(CDC* pDC) override {
        CRect rect;
        GetItemRect(1, rect);
        pDC->ExcludeClipRect(rect);
        CStatusBar::DoPaint(pDC);
        CRgn region;
        region.CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
        pDC->SelectClipRgn(&region);
        pDC->FillSolidRect(CRect(rect.left - 5, rect.top - 5, rect.right + 5, rect.bottom + 5),
                           RGB(0, 0, 255));
        pDC->SelectClipRgn(nullptr);
    }
};

TEST_F(FramesTest, ADoPaintOverrideDrawsIntoItsPaneAndTheBaseLeavesItAlone) {
    CLampStatusBar bar;
    ASSERT_TRUE(bar.Create(m_pMain, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 4711));
    const UINT ids[] = {ID_SEPARATOR, ID_SEPARATOR};
    bar.SetIndicators(ids, 2);
    // The width must be set before RecalcLayout, which places the bar in the frame; the rectangles
    // are read after both.
    bar.SetPaneInfo(1, ID_SEPARATOR, SBPS_NORMAL, 16);
    m_pMain->RecalcLayout();
    CRect r0, r1;
    bar.GetItemRect(0, r0);
    bar.GetItemRect(1, r1);
    ASSERT_FALSE(r1.IsRectEmpty());
    // Inside pane 1, the border included: the override's blue.
    EXPECT_EQ(PixelOf(&bar, r1.left, r1.top), 0x0000FFu);
    // Right and bottom are exclusive, so this is the last pixel inside the pane.
    EXPECT_EQ(PixelOf(&bar, r1.right - 1, r1.bottom - 1), 0x0000FFu);
    // Outside it the clip held: the bar's own face.
    const QRgb face = AfxQColor(GetSysColor(COLOR_BTNFACE)).rgb() & 0xFFFFFF;
    // One pixel left of the pane lies within the 5 pixels of overshoot, so it would be blue if the
    // clip had not held.
    EXPECT_EQ(PixelOf(&bar, r1.left - 1, r1.top + 2), face);
    EXPECT_EQ(PixelOf(&bar, r0.left + 3, r0.top + 3), face);
    // The bar is a local object, so its window has to go before the object does.
    bar.DestroyWindow();
}

} // namespace
