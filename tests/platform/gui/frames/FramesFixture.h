// Shared pieces of the frames widget tests: the application object, a main
// frame with a tool bar and a status bar, child frames that load their own
// menu and keys, and a log of who received which command.
#pragma once

#include "platform/gui/app.h"
#include "platform/gui/frames/afxframes.h"
#include "tests/platform/gui/frames/TestResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Commands of the routing table; each is handled where its name says.
constexpr UINT ID_R_VIEW_CHILD_APP = 32900;
constexpr UINT ID_R_CHILD_MAIN_APP = 32901;
constexpr UINT ID_R_MAIN_APP = 32902;
constexpr UINT ID_R_MAIN = 32903;
constexpr UINT ID_R_APP = 32904;
constexpr UINT ID_R_NONE = 32905;
constexpr UINT ID_R_CHILD_DISABLED = 32906;
constexpr UINT ID_R_VIEW_DISABLED_CHILD = 32907;

// Who received commands, in order ("child:32900").
std::vector<std::string>& CommandLog();
void LogCommand(const char* who, UINT nID);

class CTestMainFrame : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CTestMainFrame)
public:
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnMainMainApp();
    void OnMain();
    void OnChildMainApp();
    DECLARE_MESSAGE_MAP()
};

class CTestChild : public CMDIChildWnd {
    DECLARE_DYNAMIC(CTestChild)
public:
    // Loads the child's menu and keys after the window, as the program's
    // frames do.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                   CCreateContext* pContext) override;
    // The activations this child received: "+" activated, "-" deactivated,
    // with the other window's presence.
    std::vector<std::string> m_activations;
    BOOL m_bMakeView = FALSE;
    CWnd* m_pParentSeen = nullptr; // cs.hwndParent in PreCreateWindow

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    void OnAlpha();
    void OnExpand();
    void OnViewChildApp();
    void OnChildMainApp();
    void OnChildDisabled();
    void OnUpdateChildDisabled(CCmdUI* pCmdUI);
    void OnViewDisabledChild();
    DECLARE_MESSAGE_MAP()
};

// A view that takes one routed command and refuses another.
class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)
public:
    void OnDraw(CDC* pDC) override;

protected:
    void OnViewChildApp();
    void OnViewDisabledChild();
    void OnUpdateViewDisabledChild(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

// A main frame shown at a known size, its bars made, the app's main window.
class FramesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    CTestChild* OpenChild(UINT nIDResource = IDR_TEST_CHILD);
    CString PaneText(int nIndex = 0) const;
    void Idle();

    CTestMainFrame* m_pMain = nullptr;
};

// Runs what is queued (posted messages).
void PumpPosted();
