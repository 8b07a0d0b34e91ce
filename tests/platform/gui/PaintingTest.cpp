// Window painting: WM_PAINT from invalid areas, UpdateWindow inside a loop
// that never returns to the event loop, erasing with the class brush,
// redraw switched off.
#include "RecorderWnd.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace {

class CPainterWnd : public CRecorderWnd {
public:
    int m_nPaints = 0;
    CRect m_rcLastPaint;
    BOOL m_bLastErase = FALSE;
    COLORREF m_crFill = RGB(0, 0, 255);
    BOOL m_bFillAll = FALSE;
    void OnPaint() {
        CPaintDC dc(this);
        ++m_nPaints;
        m_rcLastPaint = dc.m_ps.rcPaint;
        m_bLastErase = dc.m_ps.fErase;
        CRect rc(4, 4, 8, 8);
        if (m_bFillAll)
            GetClientRect(&rc);
        dc.FillSolidRect(&rc, m_crFill);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPainterWnd, CRecorderWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

QRgb At(const CWnd& wnd, int x, int y) {
    return AfxBackingImageOf(wnd.m_hWnd).pixel(x, y);
}

TEST(CorePainting, UpdateWindowPaintsInsideALoopWithoutTheEventLoop) {
    CPainterWnd wnd;
    ASSERT_TRUE(wnd.CreateTop(40, 30));
    wnd.ShowWindow(SW_SHOW);
    wnd.UpdateWindow();
    const int base = wnd.m_nPaints;
    EXPECT_GE(base, 1);
    for (int i = 1; i <= 5; ++i) {
        wnd.m_crFill = RGB(i * 40, 0, 0);
        CRect rc(4, 4, 8, 8);
        wnd.InvalidateRect(&rc, FALSE);
        wnd.UpdateWindow();
        ASSERT_EQ(wnd.m_nPaints, base + i);
        EXPECT_EQ(wnd.m_rcLastPaint, rc);
        EXPECT_EQ(At(wnd, 5, 5), qRgb(i * 40, 0, 0));
    }
    wnd.UpdateWindow(); // nothing invalid: no paint
    EXPECT_EQ(wnd.m_nPaints, base + 5);
}

TEST(CorePainting, InvalidatingAloneWaitsForTheEventLoop) {
    CPainterWnd wnd;
    ASSERT_TRUE(wnd.CreateTop(40, 30));
    wnd.ShowWindow(SW_SHOW);
    wnd.UpdateWindow();
    const int base = wnd.m_nPaints;
    wnd.Invalidate();
    EXPECT_EQ(wnd.m_nPaints, base);
    ProcessEvents();
    EXPECT_EQ(wnd.m_nPaints, base + 1);
}

TEST(CorePainting, RedrawOffPaintsNothingUntilOnAgain) {
    CPainterWnd wnd;
    ASSERT_TRUE(wnd.CreateTop(40, 30));
    wnd.ShowWindow(SW_SHOW);
    wnd.UpdateWindow();
    const int base = wnd.m_nPaints;
    wnd.SendMessage(WM_SETREDRAW, FALSE);
    wnd.Invalidate();
    wnd.UpdateWindow();
    ProcessEvents();
    EXPECT_EQ(wnd.m_nPaints, base);
    wnd.SendMessage(WM_SETREDRAW, TRUE);
    wnd.UpdateWindow();
    EXPECT_EQ(wnd.m_nPaints, base + 1);
}

TEST(CorePainting, TheClassBrushErasesTheInvalidArea) {
    LPCSTR cls = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW),
                                     static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    EXPECT_STREQ(cls, AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW),
                                          static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH))));
    EXPECT_STRNE(cls, AfxRegisterWndClass(CS_DBLCLKS));
    CPainterWnd wnd;
    ASSERT_TRUE(wnd.CreateTop(40, 30, cls));
    wnd.m_bFillAll = TRUE;
    wnd.ShowWindow(SW_SHOW);
    wnd.UpdateWindow();
    EXPECT_EQ(At(wnd, 20, 20), qRgb(0, 0, 255));
    wnd.m_bFillAll = FALSE;
    wnd.m_crFill = RGB(255, 0, 0);
    wnd.Invalidate(TRUE); // erase first: the grey brush, then the small red square
    wnd.UpdateWindow();
    EXPECT_FALSE(wnd.m_bLastErase); // erased by WM_ERASEBKGND's default
    EXPECT_EQ(At(wnd, 20, 20), qRgb(192, 192, 192));
    EXPECT_EQ(At(wnd, 5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(wnd.Count(WM_ERASEBKGND), 2);
}

TEST(CorePainting, ClientDcDrawsIntoTheWindowOutsidePaint) {
    CPainterWnd wnd;
    ASSERT_TRUE(wnd.CreateTop(40, 30));
    wnd.ShowWindow(SW_SHOW);
    wnd.UpdateWindow();
    const int base = wnd.m_nPaints;
    {
        CClientDC dc(&wnd);
        CRect rc(30, 20, 35, 25);
        dc.FillSolidRect(&rc, RGB(0, 255, 0));
    }
    EXPECT_EQ(At(wnd, 32, 22), qRgb(0, 255, 0));
    EXPECT_EQ(wnd.m_nPaints, base); // no WM_PAINT for it
}

TEST(CorePainting, PaintDcClipsToTheInvalidArea) {
    CPainterWnd wnd;
    ASSERT_TRUE(wnd.CreateTop(40, 30));
    wnd.m_bFillAll = TRUE;
    wnd.ShowWindow(SW_SHOW);
    wnd.UpdateWindow();
    wnd.m_crFill = RGB(255, 255, 0);
    CRect rc(0, 0, 10, 10);
    wnd.InvalidateRect(&rc, FALSE);
    wnd.UpdateWindow();
    EXPECT_EQ(At(wnd, 9, 9), qRgb(255, 255, 0));
    EXPECT_EQ(At(wnd, 10, 10), qRgb(0, 0, 255)); // outside: last paint's colour
}

} // namespace

// What the screen shows, read back from the platform's composition of the
// windows (the offscreen platform composes their backing stores).
QRgb OnScreen(const CWnd& wnd, int x, int y) {
    QWidget* pClient = AfxClientWidgetOf(wnd.m_hWnd);
    const QPoint at = pClient->mapToGlobal(QPoint(x, y));
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    return screen.pixel(at) | 0xFF000000u;
}

// A repaint at once inside a loop that never returns to the event loop
// reaches the screen each time, pixel for pixel, and never over a window
// that stands above the one painted, beside it or over the changed pixels.
TEST(CorePainting, UpdateWindowShowsEachRepaintOnTheScreenButNotOverWindowsAbove) {
    CRecorderWnd top;
    ASSERT_TRUE(top.CreateTop(80, 60));
    // A new child goes to the bottom of its siblings: "above", made first,
    // stands above "below".
    CPainterWnd above;
    ASSERT_TRUE(above.CreateChild(&top, 8, 0, 20, 30, 2));
    above.m_crFill = RGB(0, 255, 0);
    above.m_bFillAll = TRUE;
    CPainterWnd below;
    ASSERT_TRUE(below.CreateChild(&top, 0, 0, 40, 30, 1));
    below.m_bFillAll = TRUE;
    top.ShowWindow(SW_SHOW);
    top.UpdateWindow();
    below.UpdateWindow();
    above.UpdateWindow();
    ProcessEvents();
    ASSERT_EQ(OnScreen(above, 1, 5), qRgb(0, 255, 0));
    below.m_bFillAll = FALSE; // from now on the square at 4..7 only
    for (int i = 1; i <= 6; ++i) {
        if (i == 4) // now over the square's right half
            above.MoveWindow(6, 0, 20, 30);
        below.m_crFill = RGB(i * 40, 0, 0);
        CRect rc(4, 4, 8, 8);
        below.InvalidateRect(&rc, FALSE);
        below.UpdateWindow();
        EXPECT_EQ(OnScreen(below, 5, 5), qRgb(i * 40, 0, 0)) << "repaint " << i;
        EXPECT_EQ(OnScreen(below, 2, 2), qRgb(0, 0, 255)) << "repaint " << i;
        EXPECT_EQ(OnScreen(above, 1, 5), qRgb(0, 255, 0)) << "repaint " << i;
    }
}
