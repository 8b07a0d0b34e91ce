// The static splitter: panes made from a run-time class at their initial
// sizes, the bar moved with the mouse, F6 between the panes.
#include "tests/platform/gui/frames/FramesFixture.h"

namespace {

// A plain pane window made by its run-time class; it counts its sizes.
class CTestPane : public CWnd {
    // Dynamic creation is what lets the splitter build the pane from its CRuntimeClass alone.
    DECLARE_DYNCREATE(CTestPane)
public:
    // Counts the objects alive, so a test can tell whether the panes were deleted with their
    // splitter.
    static int s_nLive;
    CTestPane() { ++s_nLive; }
    ~CTestPane() override { --s_nLive; }
    // Sizes in the order they arrived: front() is the first one heard, back() the latest.
    std::vector<CSize> m_sizes;

protected:
    void OnSize(UINT nType, int cx, int cy) {
        Default();
        m_sizes.emplace_back(cx, cy);
    }
    DECLARE_MESSAGE_MAP()
};
int CTestPane::s_nLive = 0;
IMPLEMENT_DYNCREATE(CTestPane, CWnd)
BEGIN_MESSAGE_MAP(CTestPane, CWnd)
ON_WM_SIZE()
END_MESSAGE_MAP()

// A child frame whose client is a splitter of two rows.
class CSplitChild : public CMDIChildWnd {
public:
    CSplitterWnd m_wndSplitter;
    // Set this before LoadFrame, which runs OnCreateClient and so creates the panes; a later
    // change has no effect.
    CRuntimeClass* m_pTopClass = RUNTIME_CLASS(CTestPane);
    BOOL m_bCreated = FALSE;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override {
        if (!m_wndSplitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) {
            return FALSE;
        }
        // The first failure stops the chain, so the lower pane is not even tried if the upper one
        // fails. The result is kept in m_bCreated while the function still returns TRUE, so the
        // frame survives and a test can look at the splitter afterwards.
        m_bCreated =
            m_wndSplitter.CreateView(0, 0, m_pTopClass, CSize(130, 50), pContext) &&
            m_wndSplitter.CreateView(1, 0, RUNTIME_CLASS(CTestView), CSize(0, 0), pContext);
        return TRUE;
    }
};

// GetWindowRect answers in screen coordinates; converting them to the splitter's client area makes
// the result independent of where the frame stands.
CRect PaneRect(CSplitterWnd& splitter, int row) {
    CRect rect;
    splitter.GetPane(row, 0)->GetWindowRect(rect);
    splitter.ScreenToClient(rect);
    return rect;
}

TEST_F(FramesTest, StaticSplitterMakesPanesFromTheirClassAtTheirSizes) {
    auto* pChild = new CSplitChild;
    ASSERT_TRUE(pChild->LoadFrame(IDR_TEST_CHILD, WS_OVERLAPPEDWINDOW, m_pMain, nullptr));
    pChild->MoveWindow(0, 0, 300, 260);
    pChild->ActivateFrame(-1);
    ASSERT_TRUE(pChild->m_bCreated);
    CSplitterWnd& splitter = pChild->m_wndSplitter;
    CWnd* pTop = splitter.GetPane(0, 0);
    ASSERT_NE(pTop, nullptr);
    EXPECT_TRUE(pTop->IsKindOf(RUNTIME_CLASS(CTestPane)));
    EXPECT_EQ(pTop->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    // Pane ids step by 16 from row to row, so row 1, column 0 is the first id plus 16.
    EXPECT_EQ(splitter.GetPane(1, 0)->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST + 16));
    EXPECT_EQ(splitter.IdFromRowCol(1, 0), static_cast<int>(AFX_IDW_PANE_FIRST + 16));
    // The first size the pane heard was its initial height at full width.
    auto* pPane = static_cast<CTestPane*>(pTop);
    // Must be fatal, since front() on an empty vector is undefined.
    ASSERT_FALSE(pPane->m_sizes.empty());
    EXPECT_EQ(pPane->m_sizes.front().cy, 50);
    CRect client;
    splitter.GetClientRect(client);
    EXPECT_EQ(PaneRect(splitter, 0), CRect(0, 0, client.Width(), 50));
    // The lower pane was created with size 0, 0 but takes all that is left below the upper pane
    // and the bar.
    EXPECT_EQ(PaneRect(splitter, 1),
              CRect(0, 50 + CSplitterWnd::kBarSize, client.Width(), client.Height()));
    // Drag the bar 20 pixels down.
    const int y = 50 + CSplitterWnd::kBarSize / 2;
    // The press has to hit the bar, so y is its middle. Moving by 20 turns the upper height of 50
    // into 70, and the lower pane then starts at 70 plus the bar.
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, y));
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, y + 20));
    splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, y + 20));
    EXPECT_EQ(PaneRect(splitter, 0).Height(), 70);
    EXPECT_EQ(PaneRect(splitter, 1).top, 70 + CSplitterWnd::kBarSize);
    EXPECT_EQ(pPane->m_sizes.back(), CSize(client.Width(), 70));
}

TEST_F(FramesTest, NextPaneMovesTheActiveViewAndNeedsASplitter) {
    auto* pChild = new CSplitChild;
    // Both panes must be views here, because the active view moves between them and the casts
    // below rely on it.
    pChild->m_pTopClass = RUNTIME_CLASS(CTestView);
    ASSERT_TRUE(pChild->LoadFrame(IDR_TEST_CHILD, WS_OVERLAPPEDWINDOW, m_pMain, nullptr));
    pChild->ActivateFrame(-1);
    CSplitterWnd& splitter = pChild->m_wndSplitter;
    auto* pTop = static_cast<CView*>(splitter.GetPane(0, 0));
    auto* pBottom = static_cast<CView*>(splitter.GetPane(1, 0));
    pChild->SetActiveView(pTop);
    EXPECT_TRUE(m_pMain->IsCommandEnabled(ID_NEXT_PANE));
    m_pMain->SendMessage(WM_COMMAND, ID_NEXT_PANE, 0);
    EXPECT_EQ(pChild->GetActiveView(), pBottom);
    m_pMain->SendMessage(WM_COMMAND, ID_PREV_PANE, 0);
    EXPECT_EQ(pChild->GetActiveView(), pTop);
    // A child without a splitter: disabled.
    ASSERT_NE(OpenChild(), nullptr);
    // The new child is now the active one, so the command is judged by it and not by the split
    // child, which is still open.
    EXPECT_FALSE(m_pMain->IsCommandEnabled(ID_NEXT_PANE));
}

TEST_F(FramesTest, PanesThatAreNoViewsGoWithTheSplitter) {
    // Counting from a baseline keeps the test independent of panes that exist already.
    const int nBefore = CTestPane::s_nLive;
    auto* pChild = new CSplitChild;
    ASSERT_TRUE(pChild->LoadFrame(IDR_TEST_CHILD, WS_OVERLAPPEDWINDOW, m_pMain, nullptr));
    // Only the upper pane is a CTestPane; the lower one is a CTestView and does not count.
    EXPECT_EQ(CTestPane::s_nLive, nBefore + 1);
    pChild->DestroyWindow();
    EXPECT_EQ(CTestPane::s_nLive, nBefore);
}

TEST_F(FramesTest, CreateViewFailsForAClassWithoutDynamicCreation) {
    auto* pChild = new CSplitChild;
    pChild->m_pTopClass = RUNTIME_CLASS(CMDIFrameWnd); // no dynamic creation
    // Loading still succeeds, because OnCreateClient reports a failed pane only through
    // m_bCreated.
    ASSERT_TRUE(pChild->LoadFrame(IDR_TEST_CHILD, WS_OVERLAPPEDWINDOW, m_pMain, nullptr));
    EXPECT_FALSE(pChild->m_bCreated);
    EXPECT_EQ(pChild->m_wndSplitter.GetPane(0, 0), nullptr);
}

} // namespace
