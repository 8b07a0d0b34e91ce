// Frames: caption from the resource string, bars and pane laid out, the
// idle prompt, prompts drained before they arrive.
#include "tests/platform/gui/frames/FramesFixture.h"

#include "platform/gui/frames/barlayout.h"
#include "platform/gui/qtwindow_p.h"

#include <QMdiSubWindow>

namespace {

CRect RectInParent(CWnd* pWnd, CWnd* pParent) {
    CRect rect;
    pWnd->GetWindowRect(rect);
    pParent->ScreenToClient(rect);
    return rect;
}

TEST(FrameDefaults, RectDefaultIsConstantInitialised) {
    // Usable in constant expressions, so static objects can copy it before
    // any constructor runs.
    static_assert(CFrameWnd::rectDefault.left == CW_USEDEFAULT);
    static_assert(CFrameWnd::rectDefault.right == 0 && CFrameWnd::rectDefault.bottom == 0);
    EXPECT_EQ(FWS_ADDTOTITLE, 0x00008000u);
}

TEST_F(FramesTest, CaptionIsTheFirstLineOfTheResourceString) {
    CString caption;
    m_pMain->GetWindowText(caption);
    EXPECT_EQ(caption, "Main Caption");
    CTestChild* pChild = OpenChild();
    ASSERT_NE(pChild, nullptr);
    pChild->GetWindowText(caption);
    EXPECT_EQ(caption, "Child Caption");
    // FWS_ADDTOTITLE: the active child's caption follows the main one's.
    m_pMain->GetWindowText(caption);
    EXPECT_EQ(caption, "Main Caption - Child Caption");
    pChild->SetWindowText("Renamed");
    m_pMain->GetWindowText(caption);
    EXPECT_EQ(caption, "Main Caption - Renamed");
    // The child's caption is its sub-window's title.
    auto* pSub = qobject_cast<QMdiSubWindow*>(AfxWidgetOf(pChild->GetSafeHwnd()));
    ASSERT_NE(pSub, nullptr);
    EXPECT_EQ(pSub->windowTitle(), QStringLiteral("Renamed"));
}

TEST_F(FramesTest, BarsSitAtTheirEdgesAndTheClientFillsTheRest) {
    for (CSize size : {CSize(640, 480), CSize(500, 300)}) {
        m_pMain->MoveWindow(0, 0, size.cx, size.cy);
        CRect client;
        m_pMain->GetClientRect(client);
        CRect tool = RectInParent(&m_pMain->m_wndToolBar, m_pMain);
        CRect status = RectInParent(&m_pMain->m_wndStatusBar, m_pMain);
        CRect mdi = RectInParent(m_pMain->GetMDIClient(), m_pMain);
        EXPECT_EQ(tool, CRect(0, 0, client.right, AfxToolBarHeight(CSize(14, 12))));
        EXPECT_EQ(status.bottom, client.bottom);
        EXPECT_EQ(status.Width(), client.Width());
        EXPECT_GT(status.Height(), 0);
        EXPECT_EQ(mdi, CRect(0, tool.bottom, client.right, status.top));
    }
    // The MDI client was made first: it is the topmost child.
    EXPECT_EQ(m_pMain->GetTopWindow(), m_pMain->GetMDIClient());
    EXPECT_EQ(m_pMain->GetMDIClient()->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
}

TEST_F(FramesTest, HidingABarGivesItsRoomToTheClient) {
    CRect before = RectInParent(m_pMain->GetMDIClient(), m_pMain);
    m_pMain->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR, 0);
    EXPECT_FALSE(m_pMain->m_wndToolBar.IsWindowVisible());
    CRect after = RectInParent(m_pMain->GetMDIClient(), m_pMain);
    EXPECT_EQ(after.top, 0);
    EXPECT_EQ(after.bottom, before.bottom);
    EXPECT_EQ(m_pMain->IsCommandEnabled(ID_VIEW_TOOLBAR), TRUE);
    m_pMain->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR, 0);
    EXPECT_EQ(RectInParent(m_pMain->GetMDIClient(), m_pMain), before);
    // Showing a bar again keeps the MDI client the topmost child.
    EXPECT_EQ(m_pMain->GetTopWindow(), m_pMain->GetMDIClient());
}

TEST_F(FramesTest, IdlePromptArrivesWhenTheLoopRuns) {
    EXPECT_TRUE(PaneText().IsEmpty()); // queued, not shown yet
    PumpPosted();
    EXPECT_EQ(PaneText(), "For Help, press F1");
}

TEST_F(FramesTest, APromptDrainedFromTheQueueNeverArrives) {
    m_pMain->m_wndStatusBar.SetWindowText("Reading line 3 of newsrc...");
    MSG msg;
    int nDrained = 0;
    while (PeekMessage(&msg, m_pMain->GetSafeHwnd(), 0x0362, 0x0362, PM_REMOVE)) {
        ++nDrained;
    }
    EXPECT_GE(nDrained, 1);
    PumpPosted();
    EXPECT_EQ(PaneText(), "Reading line 3 of newsrc...");
    // A child's idle prompt goes to the main window too, so it shows once
    // the loop runs after start-up.
    ASSERT_NE(OpenChild(), nullptr);
    PumpPosted();
    EXPECT_EQ(PaneText(), "For Help, press F1");
}

TEST_F(FramesTest, MessageStringsTakeTheFirstLineOrTheText) {
    m_pMain->SendMessage(WM_SETMESSAGESTRING, ID_TEST_ALPHA, 0);
    EXPECT_EQ(PaneText(), "Do alpha");
    m_pMain->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>("Plain"));
    EXPECT_EQ(PaneText(), "Plain");
    m_pMain->SendMessage(WM_SETMESSAGESTRING, 4711, 0); // no such string
    EXPECT_TRUE(PaneText().IsEmpty());
}

} // namespace
