/*
 * Gives the frame tests a main window with bars, child frames and a view, and records who handled
 * each routed command. The command handlers of the view, the child, the main frame and the
 * application append to one shared log, so a test reads the route from the entries. SetUp
 * registers the resources, empties the log and builds the main frame, whose OnCreate makes the
 * bars; OpenChild, PaneText and Idle all work through that frame. TearDown destroys it and runs
 * the queue, so posted messages do not reach the next test.
 */
#include "tests/platform/gui/frames/FramesFixture.h"

#include "platform/gui/qtwindow_p.h"

#include <QApplication>

namespace {

// The application object of the tests: it handles the commands that the
// routing table gives the application, and the framework's own.
class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("Frames Test") {}

protected:
    // The application comes last in the route. ID_R_VIEW_CHILD_APP is logged as "view:32900" with
    // a view present, "child:32900" with a child that has none, and "app:32900" with no child
    // open.
    void OnViewChildApp() { LogCommand("app", ID_R_VIEW_CHILD_APP); }
    void OnChildMainApp() { LogCommand("app", ID_R_CHILD_MAIN_APP); }
    void OnMainApp() { LogCommand("app", ID_R_MAIN_APP); }
    void OnAppOnly() { LogCommand("app", ID_R_APP); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
ON_COMMAND(ID_R_VIEW_CHILD_APP, OnViewChildApp)
ON_COMMAND(ID_R_CHILD_MAIN_APP, OnChildMainApp)
ON_COMMAND(ID_R_MAIN_APP, OnMainApp)
ON_COMMAND(ID_R_APP, OnAppOnly)
ON_COMMAND(ID_APP_EXIT, CWinApp::OnAppExit)
ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
ON_COMMAND(ID_HELP_INDEX, CWinApp::OnHelpIndex)
ON_COMMAND(ID_HELP_USING, CWinApp::OnHelpUsing)
ON_COMMAND(ID_HELP, CWinApp::OnHelp)
ON_COMMAND(ID_CONTEXT_HELP, CWinApp::OnContextHelp)
END_MESSAGE_MAP()

CTestApp s_app;

} // namespace

std::vector<std::string>& CommandLog() {
    // Made at the first call, so it does not depend on the order in which static objects are
    // built.
    static std::vector<std::string> s_log;
    return s_log;
}

void LogCommand(const char* who, UINT nID) {
    CommandLog().push_back(std::string(who) + ":" + std::to_string(nID));
}

void PumpPosted() {
    // Handling one message may post another, so a single pass might not be enough. The fixed
    // number of passes also ends when a message keeps posting itself again.
    for (int i = 0; i < 4; ++i) {
        AfxPumpPostedMessages();
    }
}

// --- The main frame ---------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CTestMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CTestMainFrame, CMDIFrameWnd)
ON_WM_CREATE()
ON_COMMAND(ID_R_MAIN_APP, OnMainMainApp)
ON_COMMAND(ID_R_MAIN, OnMain)
ON_COMMAND(ID_R_CHILD_MAIN_APP, OnChildMainApp)
END_MESSAGE_MAP()

int CTestMainFrame::OnCreate(LPCREATESTRUCT lpcs) {
    // The base runs first, which makes the MDI client the first child window. Returning -1 here or
    // below makes the creation fail, and SetUp's assertion with it.
    if (CMDIFrameWnd::OnCreate(lpcs) == -1) {
        return -1;
    }
    // Buttons of 14 x 12 with pictures of 8 x 6; the tests rely on these numbers. No buttons are
    // set here, as each test that needs them sets its own.
    m_wndToolBar.SetSizes(CSize(14, 12), CSize(8, 6));
    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadBitmap(IDB_TEST_STRIP)) {
        return -1;
    }
    static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                      ID_INDICATOR_SCRL, ID_SEPARATOR};
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(indicators, 5)) {
        return -1;
    }
    UINT nID, nStyle;
    int cx;
    // Reading the pane first keeps its id and style, so only the width changes, to 16.
    m_wndStatusBar.GetPaneInfo(4, nID, nStyle, cx);
    m_wndStatusBar.SetPaneInfo(4, nID, nStyle, 16);
    return 0;
}

void CTestMainFrame::OnMainMainApp() {
    LogCommand("main", ID_R_MAIN_APP);
}
void CTestMainFrame::OnMain() {
    LogCommand("main", ID_R_MAIN);
}
void CTestMainFrame::OnChildMainApp() {
    LogCommand("main", ID_R_CHILD_MAIN_APP);
}

// --- The child frame --------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CTestChild, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CTestChild, CMDIChildWnd)
ON_WM_MDIACTIVATE()
ON_COMMAND(ID_TEST_ALPHA, OnAlpha)
ON_COMMAND(ID_TEST_EXPAND, OnExpand)
ON_COMMAND(ID_R_VIEW_CHILD_APP, OnViewChildApp)
ON_COMMAND(ID_R_CHILD_MAIN_APP, OnChildMainApp)
ON_COMMAND(ID_R_CHILD_DISABLED, OnChildDisabled)
ON_UPDATE_COMMAND_UI(ID_R_CHILD_DISABLED, OnUpdateChildDisabled)
ON_COMMAND(ID_R_VIEW_DISABLED_CHILD, OnViewDisabledChild)
END_MESSAGE_MAP()

BOOL CTestChild::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                           CCreateContext* pContext) {
    if (!CMDIChildWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) {
        return FALSE;
    }
    // One resource id names the menu and the key table as well as the frame.
    m_hMenuShared = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
    m_hAccelTable = ::LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
    return TRUE;
}

BOOL CTestChild::PreCreateWindow(CREATESTRUCT& cs) {
    // Noted before the base class gets a chance to change cs.
    m_pParentSeen = CWnd::FromHandle(cs.hwndParent);
    return CMDIChildWnd::PreCreateWindow(cs);
}

BOOL CTestChild::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
    // TRUE without a view lets the creation go on. This runs during LoadFrame, so a test must set
    // m_bMakeView before that call.
    if (!m_bMakeView) {
        return TRUE;
    }
    // The context passed in is not used, since OpenChild passes none; this one names the view
    // class and need only last for the call.
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CTestView);
    return CMDIChildWnd::OnCreateClient(lpcs, &context);
}

void CTestChild::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    // When a second child takes over from the first, the first logs "-to" and the second "+from".
    // A bare sign means there was no other window.
    m_activations.push_back(bActivate ? (pDeactivateWnd ? "+from" : "+")
                                      : (pActivateWnd ? "-to" : "-"));
}

void CTestChild::OnAlpha() {
    LogCommand("child", ID_TEST_ALPHA);
}
void CTestChild::OnExpand() {
    LogCommand("child", ID_TEST_EXPAND);
}
void CTestChild::OnViewChildApp() {
    LogCommand("child", ID_R_VIEW_CHILD_APP);
}
void CTestChild::OnChildMainApp() {
    LogCommand("child", ID_R_CHILD_MAIN_APP);
}
void CTestChild::OnChildDisabled() {
    // Disabled by the update handler below, so an entry "child:32906" would show that a refused
    // command got through.
    LogCommand("child", ID_R_CHILD_DISABLED);
}
void CTestChild::OnUpdateChildDisabled(CCmdUI* pCmdUI) {
    pCmdUI->Enable(FALSE);
}
void CTestChild::OnViewDisabledChild() {
    LogCommand("child", ID_R_VIEW_DISABLED_CHILD);
}

// --- The view ----------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CTestView, CView)

BEGIN_MESSAGE_MAP(CTestView, CView)
ON_COMMAND(ID_R_VIEW_CHILD_APP, OnViewChildApp)
ON_COMMAND(ID_R_VIEW_DISABLED_CHILD, OnViewDisabledChild)
ON_UPDATE_COMMAND_UI(ID_R_VIEW_DISABLED_CHILD, OnUpdateViewDisabledChild)
END_MESSAGE_MAP()

void CTestView::OnDraw(CDC*) {}
void CTestView::OnViewChildApp() {
    LogCommand("view", ID_R_VIEW_CHILD_APP);
}
void CTestView::OnViewDisabledChild() {
    LogCommand("view", ID_R_VIEW_DISABLED_CHILD);
}
// The view's update handler decides, so the child's handler never runs.
void CTestView::OnUpdateViewDisabledChild(CCmdUI* pCmdUI) {
    pCmdUI->Enable(FALSE);
}

// --- The fixture ---------------------------------------------------------------------------------

void FramesTest::SetUp() {
    // The caption, menu and picture strip are resources, so this must come before LoadFrame.
    AfxRegisterResources();
    CommandLog().clear();
    m_pMain = new CTestMainFrame;
    ASSERT_TRUE(m_pMain->LoadFrame(IDR_TEST_MAIN, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    AfxGetApp()->m_pMainWnd = m_pMain;
    m_pMain->MoveWindow(0, 0, 640, 480);
    m_pMain->ShowWindow(SW_SHOW);
    // Paints at once but does not run the queue, so the idle prompt is still waiting when a test
    // begins.
    m_pMain->UpdateWindow();
}

void FramesTest::TearDown() {
    if (m_pMain != nullptr && ::IsWindow(m_pMain->GetSafeHwnd())) {
        m_pMain->DestroyWindow(); // deletes the frame and its children
    }
    AfxGetApp()->m_pMainWnd = nullptr;
    PumpPosted();
}

CTestChild* FramesTest::OpenChild(UINT nIDResource) {
    auto* pChild = new CTestChild;
    if (!pChild->LoadFrame(nIDResource, WS_OVERLAPPEDWINDOW, m_pMain, nullptr)) {
        return nullptr;
    }
    // The child belongs to the main frame's window and goes with it, so a test does not delete it.
    pChild->ActivateFrame(-1);
    return pChild;
}

CString FramesTest::PaneText(int nIndex) const {
    return m_pMain->m_wndStatusBar.GetPaneText(nIndex);
}

void FramesTest::Idle() {
    // Sent directly, so the bars are up to date on return. TRUE asks for items without a handler
    // to be disabled.
    m_pMain->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
}
