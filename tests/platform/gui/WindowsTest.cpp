// Windows: creation, destruction order, z-order, placement, text and focus.
#include "RecorderWnd.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace {

// Drives windows through CWnd calls and checks the results against the messages recorded on the
// way and, in several tests, the Qt widgets behind the handles. Sibling order is read from the top
// down and compared with the widget Qt finds at a point the siblings share. The tests keep their
// windows on the stack with parents declared before children, so a child object is destructed
// before its parent. A shared log is declared before the windows that write to it, for the same
// reason.
std::vector<HWND> ChildOrder(CWnd& parent) {
    std::vector<HWND> order;
    for (CWnd* p = parent.GetTopWindow(); p != nullptr; p = p->GetWindow(GW_HWNDNEXT))
        order.push_back(p->m_hWnd);
    return order;
}

// Qt's view of which sibling is on top at a point they all cover.
HWND TopmostAt(CWnd& parent, QPoint point) {
    return AfxWindowFromWidget(AfxClientWidgetOf(parent.m_hWnd)->childAt(point));
}

TEST(CoreZOrder, NewChildrenGoToTheBottomAndActivationBringsToTop) {
    CRecorderWnd parent, a, b, c;
    ASSERT_TRUE(parent.CreateTop(200, 150));
    // The three children have the same rectangle, so (10, 10) lies in each of them and the hit
    // test depends on the order alone.
    ASSERT_TRUE(a.CreateChild(&parent, 0, 0, 50, 50, 1));
    ASSERT_TRUE(b.CreateChild(&parent, 0, 0, 50, 50, 2));
    ASSERT_TRUE(c.CreateChild(&parent, 0, 0, 50, 50, 3));
    EXPECT_EQ(ChildOrder(parent), (std::vector<HWND>{a.m_hWnd, b.m_hWnd, c.m_hWnd}));
    EXPECT_EQ(TopmostAt(parent, QPoint(10, 10)), a.m_hWnd);
    EXPECT_EQ(c.GetWindow(GW_HWNDPREV), &b);
    EXPECT_EQ(parent.GetWindow(GW_CHILD), &a);

    c.BringWindowToTop();
    EXPECT_EQ(ChildOrder(parent), (std::vector<HWND>{c.m_hWnd, a.m_hWnd, b.m_hWnd}));
    EXPECT_EQ(TopmostAt(parent, QPoint(10, 10)), c.m_hWnd);

    // The two flags make the zero position and size ignored, so only the order changes: c, a, b
    // becomes a, b, c.
    c.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(ChildOrder(parent), (std::vector<HWND>{a.m_hWnd, b.m_hWnd, c.m_hWnd}));
    EXPECT_EQ(TopmostAt(parent, QPoint(10, 10)), a.m_hWnd);

    b.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); // null is the top
    EXPECT_EQ(ChildOrder(parent), (std::vector<HWND>{b.m_hWnd, a.m_hWnd, c.m_hWnd}));
    EXPECT_EQ(TopmostAt(parent, QPoint(10, 10)), b.m_hWnd);

    c.SetWindowPos(&b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); // right below b
    EXPECT_EQ(ChildOrder(parent), (std::vector<HWND>{b.m_hWnd, c.m_hWnd, a.m_hWnd}));
}

TEST(CoreZOrder, ActivatingATopLevelWindowPutsItFirst) {
    CRecorderWnd one, two;
    ASSERT_TRUE(one.CreateTop(100, 100));
    ASSERT_TRUE(two.CreateTop(100, 100));
    EXPECT_EQ(::GetTopWindow(nullptr), two.m_hWnd); // the newest top-level window
    SetActiveWindow(one.m_hWnd);
    EXPECT_EQ(::GetTopWindow(nullptr), one.m_hWnd);
    EXPECT_EQ(::GetWindow(one.m_hWnd, GW_HWNDNEXT), two.m_hWnd);
    // The counts cover the whole life of both windows: creating them sent no WM_ACTIVATE, and two
    // hears nothing when one is activated.
    EXPECT_EQ(one.Count(WM_ACTIVATE), 1);
    EXPECT_EQ(two.Count(WM_ACTIVATE), 0);
}

TEST(CoreCreation, SizeArrivesDuringCreationAfterCreate) {
    CRecorderWnd parent, child;
    ASSERT_TRUE(parent.CreateTop(300, 200));
    ASSERT_TRUE(child.CreateChild(&parent, 5, 6, 100, 40));
    auto& log = child.Log();
    // Gives the index of the first such message, or -1 if there was none.
    auto find = [&](UINT m) {
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i].message == m)
                return static_cast<int>(i);
        return -1;
    };
    // Has to come before the next check: without a WM_CREATE its index would be -1, and any
    // WM_SIZE would pass as later.
    ASSERT_GE(find(WM_CREATE), 0);
    ASSERT_GT(find(WM_SIZE), find(WM_CREATE));
    const RecordedMessage& size = log[static_cast<size_t>(find(WM_SIZE))];
    // The low word of lParam is the client width and the high word the height. The child has no
    // border, so they equal the 100 by 40 it was created with.
    EXPECT_EQ(LOWORD(size.lParam), 100);
    EXPECT_EQ(HIWORD(size.lParam), 40);
    CRect rc;
    child.GetClientRect(&rc);
    EXPECT_EQ(rc, CRect(0, 0, 100, 40));
    EXPECT_EQ(child.GetDlgCtrlID(), 1);
    EXPECT_EQ(parent.GetDlgItem(1), &child);
    EXPECT_EQ(child.GetParent(), &parent);

    child.MoveWindow(0, 0, 60, 30);
    // One WM_SIZE came from creation and one from the move, with no event pump in between.
    EXPECT_EQ(child.Count(WM_SIZE), 2); // at once, though nothing is on screen
}

class CFailingWnd : public CRecorderWnd {
public:
    int m_nPostNcDestroy = 0;
    int OnCreate(LPCREATESTRUCT) { return -1; }
    // Only counts. The object lives on the test's stack, so it must not be deleted here.
    void PostNcDestroy() override { ++m_nPostNcDestroy; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFailingWnd, CRecorderWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(CoreCreation, MinusOneFromCreateFailsAndDestroysTheWindow) {
    CRecorderWnd parent;
    ASSERT_TRUE(parent.CreateTop(100, 100));
    CFailingWnd child;
    EXPECT_FALSE(child.CreateChild(&parent, 0, 0, 10, 10));
    EXPECT_EQ(child.m_hWnd, nullptr);
    std::vector<UINT> seen;
    // Reads the log directly, because Count compares with m_hWnd, which is null by now.
    for (const auto& m : child.Log())
        seen.push_back(m.message);
    // The -1 stops creation after WM_CREATE, so no WM_SIZE appears, but the window still gets both
    // destruction messages.
    EXPECT_EQ(seen, (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
    EXPECT_EQ(child.m_nPostNcDestroy, 1);
    EXPECT_EQ(parent.GetTopWindow(), nullptr);
}

TEST(CoreDestruction, DestroyGoesDownThenFinishesChildrenFirst) {
    std::vector<RecordedMessage> log;
    CRecorderWnd parent(&log), child(&log), grandchild(&log);
    ASSERT_TRUE(parent.CreateTop(100, 100));
    ASSERT_TRUE(child.CreateChild(&parent, 0, 0, 50, 50));
    ASSERT_TRUE(grandchild.CreateChild(&child, 0, 0, 20, 20));
    // Copied while the windows live: destruction sets m_hWnd to null, and the expected order is
    // written in handles.
    const HWND hp = parent.m_hWnd, hc = child.m_hWnd, hg = grandchild.m_hWnd;
    log.clear();
    ASSERT_TRUE(parent.DestroyWindow());
    std::vector<std::pair<HWND, UINT>> seen;
    for (const auto& m : log)
        if (m.message == WM_DESTROY || m.message == WM_NCDESTROY)
            seen.emplace_back(m.hWnd, m.message);
    // WM_DESTROY runs from the parent down, so a window can still reach its children while
    // handling it. WM_NCDESTROY comes back from the deepest window up, so by then the children are
    // finished.
    EXPECT_EQ(seen, (std::vector<std::pair<HWND, UINT>>{{hp, WM_DESTROY},
                                                        {hc, WM_DESTROY},
                                                        {hg, WM_DESTROY},
                                                        {hg, WM_NCDESTROY},
                                                        {hc, WM_NCDESTROY},
                                                        {hp, WM_NCDESTROY}}));
    EXPECT_FALSE(IsWindow(hp));
    EXPECT_FALSE(IsWindow(hg));
    EXPECT_EQ(grandchild.m_hWnd, nullptr);
}

TEST(CoreCreation, DefaultPlacementCascadesAtThreeQuartersOfTheParent) {
    CRecorderWnd parent, first, second;
    ASSERT_TRUE(parent.CreateTop(400, 200));
    ASSERT_TRUE(first.CreateEx(0, nullptr, "a", WS_CHILD, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, parent.m_hWnd, nullptr));
    ASSERT_TRUE(second.CreateEx(0, nullptr, "b", WS_CHILD, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, parent.m_hWnd, nullptr));
    CRect r1, r2;
    first.GetWindowRect(&r1);
    second.GetWindowRect(&r2);
    // GetWindowRect gives screen coordinates; the expected rectangles are relative to the parent's
    // client area.
    parent.ScreenToClient(&r1);
    parent.ScreenToClient(&r2);
    // Three quarters of 400 by 200 is 300 by 150.
    EXPECT_EQ(r1, CRect(0, 0, 300, 150));
    // The second child keeps that size and moves right and down by the same step, one caption
    // height plus one frame height.
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    EXPECT_EQ(r2, CRect(step, step, step + 300, step + 150));
}

TEST(CoreText, BytesAreKeptAndTheTitleShowsThemAsText) {
    CRecorderWnd top;
    ASSERT_TRUE(top.CreateTop(100, 100));
    top.SetWindowText("Caf\xE9"); // Windows-1252 bytes
    CString text;
    top.GetWindowText(text);
    EXPECT_EQ(text, "Caf\xE9");
    // Counts bytes: 0xE9 is one byte in Windows-1252, though the same letter takes two in UTF-8,
    // as the title check shows.
    EXPECT_EQ(top.GetWindowTextLength(), 4);
    EXPECT_EQ(AfxWidgetOf(top.m_hWnd)->windowTitle(), QString::fromUtf8("Caf\xC3\xA9"));
    char small[3];
    // The size of 3 includes the terminating null, so two characters fit, and the returned count
    // leaves the null out.
    EXPECT_EQ(top.GetWindowText(small, 3), 2);
    EXPECT_STREQ(small, "Ca");
}

TEST(CoreText, SetFontReachesTheClientAndGetFontGivesItBack) {
    QFont qfont(QStringLiteral("DejaVu Sans Mono"));
    qfont.setPixelSize(17);
    CFont font;
    ASSERT_TRUE(font.Attach(AfxCreateFont(qfont)));
    CRecorderWnd top;
    ASSERT_TRUE(top.CreateTop(100, 100));
    QWidget* client = AfxClientWidgetOf(top.m_hWnd);
    // If the default font were 17 pixels high too, the checks below could not tell the set font
    // from the default.
    ASSERT_NE(AfxQFontOf(nullptr).pixelSize(), 17);

    top.SetFont(&font, FALSE);
    EXPECT_EQ(top.GetFont(), &font);
    EXPECT_EQ(client->font().pixelSize(), 17);
    EXPECT_EQ(client->font().family(), QStringLiteral("DejaVu Sans Mono"));
    // The redraw flag travels in the message.
    ASSERT_EQ(top.Count(WM_SETFONT), 1);
    // The count asserted above guarantees a match, so sent can be dereferenced.
    auto sent = std::find_if(top.Log().begin(), top.Log().end(),
                             [](const RecordedMessage& m) { return m.message == WM_SETFONT; });
    EXPECT_EQ(sent->lParam, FALSE);

    // No font: the default one again.
    top.SetFont(nullptr);
    EXPECT_EQ(top.GetFont(), nullptr);
    EXPECT_EQ(client->font().pixelSize(), AfxQFontOf(nullptr).pixelSize());
}

TEST(CorePlacement, ClientAndScreenCoordinatesConvertBothWays) {
    CRecorderWnd top, child;
    ASSERT_TRUE(top.CreateTop(200, 150));
    ASSERT_TRUE(child.CreateChild(&top, 30, 20, 50, 40));
    CRect r(0, 0, 50, 40);
    child.ClientToScreen(&r);
    CRect window;
    child.GetWindowRect(&window);
    EXPECT_EQ(r, window); // no border: the client area is the whole child
    // The child's screen corner plus (5, 7) must come back as (5, 7) in its client coordinates.
    CPoint inside(r.left + 5, r.top + 7);
    child.ScreenToClient(&inside);
    EXPECT_EQ(inside.x, 5);
    EXPECT_EQ(inside.y, 7);
    // The same screen corner seen from the parent is the position the child was created at, (30,
    // 20).
    CPoint corner = r.TopLeft();
    top.ScreenToClient(&corner);
    EXPECT_EQ(corner.x, 30);
    EXPECT_EQ(corner.y, 20);
}

TEST(CoreFocus, SetFocusSendsKillThenSetWithTheOtherWindow) {
    std::vector<RecordedMessage> log;
    CRecorderWnd top(&log), a(&log), b(&log);
    ASSERT_TRUE(top.CreateTop(100, 100));
    ASSERT_TRUE(a.CreateChild(&top, 0, 0, 10, 10, 1));
    ASSERT_TRUE(b.CreateChild(&top, 20, 0, 10, 10, 2));
    a.SetFocus();
    // Drops the messages of creation and of the first focus change, so the size check below covers
    // just the switch from a to b, for all three windows.
    log.clear();
    CWnd* pOld = b.SetFocus();
    EXPECT_EQ(pOld, &a);
    EXPECT_EQ(CWnd::GetFocus(), &b);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].hWnd, a.m_hWnd);
    EXPECT_EQ(log[0].message, WM_KILLFOCUS);
    // Each message names the other window: the loser is told who gains the focus, the winner who
    // lost it.
    EXPECT_EQ(reinterpret_cast<HWND>(log[0].wParam), b.m_hWnd);
    EXPECT_EQ(log[1].hWnd, b.m_hWnd);
    EXPECT_EQ(log[1].message, WM_SETFOCUS);
    EXPECT_EQ(reinterpret_cast<HWND>(log[1].wParam), a.m_hWnd);
    b.DestroyWindow();
    // Destroying the focused window leaves no focus at all; it goes neither back to a nor up to
    // the parent.
    EXPECT_EQ(CWnd::GetFocus(), nullptr);
}

TEST(CoreVisibility, ChildIsVisibleOnlyWithItsParent) {
    CRecorderWnd top, child;
    ASSERT_TRUE(top.CreateTop(100, 100));
    ASSERT_TRUE(child.CreateChild(&top, 0, 0, 10, 10));
    // The child has WS_VISIBLE, but its parent was created without it and is not shown yet.
    EXPECT_FALSE(child.IsWindowVisible());
    top.ShowWindow(SW_SHOW);
    EXPECT_TRUE(child.IsWindowVisible());
    // ShowWindow returns whether the window was visible before the call, hence TRUE while hiding
    // it.
    EXPECT_EQ(child.ShowWindow(SW_HIDE), TRUE);
    EXPECT_FALSE(child.IsWindowVisible());
    EXPECT_FALSE(AfxWidgetOf(child.m_hWnd)->isVisible());
    top.ShowWindow(SW_SHOWMINIMIZED);
    EXPECT_TRUE(top.IsIconic());
}

TEST(CoreDestruction, ClosingATopLevelWindowDestroysIt) {
    CRecorderWnd top;
    ASSERT_TRUE(top.CreateTop(100, 100));
    top.ShowWindow(SW_SHOW);
    EXPECT_TRUE(AfxWidgetOf(top.m_hWnd)->close() == false); // the widget stays: WM_CLOSE decided
    // No events are pumped in between, so the window was destroyed before close() returned.
    EXPECT_EQ(top.m_hWnd, nullptr);
}

class CScrollingWnd : public CRecorderWnd {
public:
    std::vector<std::pair<UINT, UINT>> m_scrolls; // code, position
    // Notes the request without scrolling, so the test can tell a request from a move.
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) { m_scrolls.emplace_back(nSBCode, nPos); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CScrollingWnd, CRecorderWnd)
ON_WM_VSCROLL()
END_MESSAGE_MAP()

TEST(CoreScrollBars, TakeRoomFromTheClientAndMoveOnlyWhenTheWindowSaysSo) {
    CRecorderWnd top;
    CScrollingWnd list;
    ASSERT_TRUE(top.CreateTop(200, 200));
    ASSERT_TRUE(list.CreateChild(&top, 0, 0, 100, 80, 1, nullptr,
                                 WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER));
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    CRect rc;
    list.GetClientRect(&rc);
    // The border takes one pixel on each side, which leaves 78 of the 80 in height; the width also
    // loses the bar.
    EXPECT_EQ(rc, CRect(0, 0, 100 - 2 - cx, 78));
    list.SetScrollRange(SB_VERT, 0, 50);
    list.SetScrollPos(SB_VERT, 10);
    QScrollBar* bar = AfxWidgetOf(list.m_hWnd)->findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    // A plain QScrollBar would step its own value here. This one sends WM_VSCROLL and stays at 10
    // until SetScrollPos moves it.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_GE(list.m_scrolls.size(), 1u);
    EXPECT_EQ(list.m_scrolls[0], (std::pair<UINT, UINT>{SB_LINEDOWN, 10}));
    EXPECT_EQ(list.GetScrollPos(SB_VERT), 10); // nobody moved it
    EXPECT_EQ(bar->value(), 10);
    list.SetScrollPos(SB_VERT, 11);
    EXPECT_EQ(bar->value(), 11);
    const int sizes = list.Count(WM_SIZE);
    list.SetScrollRange(SB_VERT, 0, 0); // an empty range hides it
    list.GetClientRect(&rc);
    // With the bar gone only the border is taken off: 100 - 2 = 98. The wider client area brings
    // exactly one more WM_SIZE, and the style bit is cleared as well.
    EXPECT_EQ(rc.Width(), 98);
    EXPECT_EQ(list.Count(WM_SIZE), sizes + 1);
    EXPECT_FALSE(list.GetStyle() & WS_VSCROLL);
}

} // namespace
