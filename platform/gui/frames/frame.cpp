#include "platform/gui/frames/frame.h"

#include "platform/gui/accessible/accessible.h"
#include "platform/gui/app.h"
#include "platform/gui/frames/accel.h"
#include "platform/gui/frames/barlayout.h"
#include "platform/gui/frames/ctrlbar.h"
#include "platform/gui/frames/frames_p.h"
#include "platform/gui/qtwindow_p.h"

#include <vector>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_SETFOCUS()
ON_WM_INITMENUPOPUP()
ON_WM_MENUSELECT()
ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_COMMAND(ID_VIEW_TOOLBAR, OnViewToolBar)
ON_COMMAND(ID_VIEW_STATUS_BAR, OnViewStatusBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateViewToolBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateViewStatusBar)
ON_COMMAND(ID_NEXT_PANE, OnNextPane)
ON_COMMAND(ID_PREV_PANE, OnPrevPane)
ON_UPDATE_COMMAND_UI(ID_NEXT_PANE, OnUpdateNextPane)
ON_UPDATE_COMMAND_UI(ID_PREV_PANE, OnUpdateNextPane)
END_MESSAGE_MAP()

namespace {

// Shown unless explicitly hidden: the frame itself may not be on screen yet
// while its bars are laid out.
BOOL IsShownInParent(const CWnd* pWnd) {
    QWidget* pWidget = AfxWidgetOf(pWnd->GetSafeHwnd());
    return pWidget != nullptr && !pWidget->isHidden();
}

} // namespace

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
    if (m_hMenuShared != nullptr && m_hMenuShared != m_hMenuDefault) {
        ::DestroyMenu(m_hMenuShared);
    }
    if (m_hMenuDefault != nullptr) {
        ::DestroyMenu(m_hMenuDefault);
    }
    if (m_hAccelTable != nullptr) {
        ::DestroyAcceleratorTable(m_hAccelTable);
    }
}

// --- Creation ---------------------------------------------------------------------------

BOOL CFrameWnd::LoadFrameResources(UINT nIDResource, CString& rTitle) {
    m_nIDHelp = nIDResource;
    rTitle = AfxFirstLineOfString(nIDResource);
    m_strTitle = rTitle;
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
    CString strTitle;
    LoadFrameResources(nIDResource, strTitle);
    // The menu and keys of a top-level frame; they belong to the frame.
    if (m_hMenuDefault == nullptr) {
        m_hMenuDefault = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
    }
    if (m_hAccelTable == nullptr) {
        m_hAccelTable = ::LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
    }
    if (!Create(nullptr, strTitle, dwDefaultStyle, rectDefault, pParentWnd, nullptr, 0, pContext)) {
        return FALSE; // the frame is gone (PostNcDestroy)
    }
    if (HICON hIcon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource))) {
        if (QWidget* pOuter = AfxWidgetOf(m_hWnd)) {
            pOuter->setWindowIcon(AfxQIconOf(hIcon));
        }
    }
    RecalcLayout();
    return TRUE;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle,
                       CCreateContext* pContext) {
    // Before the frame's widgets exist, so that Qt asks our factory about them.
    AfxInstallAccessibility();
    if (lpszMenuName != nullptr && m_hMenuDefault == nullptr) {
        m_hMenuDefault = ::LoadMenu(AfxGetResourceHandle(), lpszMenuName);
        if (m_hMenuDefault == nullptr) {
            PostNcDestroy();
            return FALSE;
        }
    }
    if (m_strTitle.IsEmpty() && lpszWindowName != nullptr) {
        m_strTitle = lpszWindowName;
    }
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                  AfxCreateWidth(rect), AfxCreateHeight(rect),
                  pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, nullptr, pContext)) {
        return FALSE;
    }
    if (!(GetStyle() & WS_CHILD) && m_hMenuDefault != nullptr) {
        if (m_hMenuShared == nullptr) {
            m_hMenuShared = m_hMenuDefault;
        }
        AfxShowFrameMenu(this, m_hMenuDefault);
    }
    OnUpdateFrameTitle(TRUE);
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs);
}

void CFrameWnd::PostNcDestroy() {
    delete this;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
    if (static_cast<int>(Default()) == -1) {
        return -1;
    }
    auto* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    PrepareClientArea();
    if (!OnCreateClient(lpcs, pContext)) {
        return -1;
    }
    PostIdlePrompt();
    DelayRecalcLayout();
    return 0;
}

CFrameWnd* CFrameWnd::GetTopLevelFrame() const {
    CFrameWnd* pTop = const_cast<CFrameWnd*>(this);
    for (CFrameWnd* p = GetParentFrame(); p != nullptr; p = p->GetParentFrame()) {
        pTop = p;
    }
    return pTop;
}

// The idle prompt is queued for the frame itself: it appears once the
// message loop runs. A child frame's prompt reaches the main frame's message
// pane through GetMessageBar but waits in the child's own queue, so whoever
// sets a text that must stay drains the queues of every frame whose prompts
// land in that pane, the children's included.
void CFrameWnd::PostIdlePrompt() {
    if (m_hWnd != nullptr) {
        PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
    }
}

void CFrameWnd::OnDestroy() {
    if (m_bHelpMode) {
        ExitHelpMode(FALSE);
    }
    if (!(GetStyle() & WS_CHILD)) {
        AfxForgetFrameMenu(this);
    }
    Default();
}

void CFrameWnd::OnClose() {
    DestroyWindow();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
    // The focus belongs in the active view.
    CView* pView = GetActiveView();
    CWnd* pViewWnd = AfxViewAsWindow(pView);
    if (pViewWnd != nullptr && pViewWnd->GetSafeHwnd() != nullptr) {
        pViewWnd->SetFocus();
    } else {
        Default();
    }
}

// --- Layout ---------------------------------------------------------------------------------

void CFrameWnd::DelayRecalcLayout(BOOL) {
    m_bDelayLayout = TRUE;
}

void CFrameWnd::RecalcLayout(BOOL) {
    m_bDelayLayout = FALSE;
    if (m_hWnd == nullptr) {
        return;
    }
    CRect client;
    GetClientRect(client);
    std::vector<AFX_BARPLACE> places;
    std::vector<CControlBar*> bars;
    for (CWnd* p = GetTopWindow(); p != nullptr; p = p->GetWindow(GW_HWNDNEXT)) {
        if (!p->IsKindOf(RUNTIME_CLASS(CControlBar)) || !IsShownInParent(p)) {
            continue;
        }
        auto* pBar = static_cast<CControlBar*>(p);
        DWORD dwAlign = pBar->GetBarStyle() & CBRS_ALIGN_ANY;
        if (dwAlign == 0) {
            continue;
        }
        const BOOL bHorz = (dwAlign & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
        CSize size = pBar->CalcFixedLayout(FALSE, bHorz);
        places.push_back(AFX_BARPLACE{dwAlign, static_cast<int>(bHorz ? size.cy : size.cx), {}});
        bars.push_back(pBar);
    }
    RECT rcPane;
    AfxLayoutFrameBars(client, places.data(), static_cast<int>(places.size()), &rcPane);
    for (size_t i = 0; i < bars.size(); ++i) {
        CRect now;
        bars[i]->GetWindowRect(now);
        ScreenToClient(now);
        if (now != places[i].rect) {
            bars[i]->MoveWindow(&places[i].rect);
        }
    }
    if (CWnd* pPane = GetDlgItem(AFX_IDW_PANE_FIRST)) {
        CRect now;
        pPane->GetWindowRect(now);
        ScreenToClient(now);
        if (now != rcPane) {
            pPane->MoveWindow(&rcPane);
        }
    }
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
    Default();
    if (nType != SIZE_MINIMIZED) {
        RecalcLayout();
    }
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) {
    CWnd* pWnd = GetDlgItem(static_cast<int>(nID));
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CControlBar))
               ? static_cast<CControlBar*>(pWnd)
               : nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) {
    if (pBar == nullptr) {
        return;
    }
    pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    if (bDelay) {
        DelayRecalcLayout();
    } else {
        RecalcLayout();
    }
}

// --- Activation and caption --------------------------------------------------------------------

void CFrameWnd::ActivateFrame(int nCmdShow) {
    if (nCmdShow == -1) {
        nCmdShow = IsWindowVisible() ? (IsIconic() ? SW_RESTORE : SW_SHOW) : SW_SHOWNORMAL;
    }
    ShowWindow(nCmdShow);
    if (IsWindowVisible()) {
        BringWindowToTop();
    }
    RecalcLayout();
}

CFrameWnd* CFrameWnd::GetActiveFrame() {
    return this;
}

void CFrameWnd::SetCaption(const CString& strCaption) {
    CString now;
    GetWindowText(now);
    if (now != strCaption) {
        SetWindowText(strCaption);
    }
}

// A frame's caption is its title from creation on; what the program sets
// with SetWindowText stays. An MDI frame adds the active child's caption.
void CFrameWnd::OnUpdateFrameTitle(BOOL) {}

// --- Prompts in the message bar
// ---------------------------------------------------------------------

CWnd* CFrameWnd::GetMessageBar() {
    if (CWnd* pBar = GetDlgItem(AFX_IDW_STATUS_BAR)) {
        return pBar;
    }
    CFrameWnd* pTop = GetTopLevelFrame();
    return pTop != this ? pTop->GetMessageBar() : nullptr;
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const {
    rMessage = AfxFirstLineOfString(nID);
}

void CFrameWnd::SetMessageText(LPCSTR lpszText) {
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID) {
    SendMessage(WM_SETMESSAGESTRING, nID, 0);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
    UINT nPrevious = m_nIDLastMessage;
    if (CWnd* pBar = GetMessageBar()) {
        CString text;
        if (lParam != 0) {
            text = reinterpret_cast<LPCSTR>(lParam);
        } else if (wParam != 0) {
            GetMessageString(static_cast<UINT>(wParam), text);
        }
        pBar->SetWindowText(text);
    }
    m_nIDLastMessage = static_cast<UINT>(wParam);
    m_nIDTracking = static_cast<UINT>(wParam);
    return nPrevious;
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu) {
    if (nFlags == AFX_MENU_CLOSED && hSysMenu == nullptr) {
        // The menu closed: back to the idle (or help-mode) prompt.
        SetMessageText(m_bHelpMode ? AFX_IDS_HELPMODEMESSAGE : AFX_IDS_IDLEMESSAGE);
        return;
    }
    if (nFlags & (MF_POPUP | MF_SEPARATOR)) {
        SetMessageText(static_cast<UINT>(0));
        return;
    }
    if (nItemID >= AFX_IDM_FIRST_MDICHILD) {
        // A window of the Window popup has the framework's prompt for all of them.
        SetMessageText(AFX_IDS_MDICHILD);
        return;
    }
    SetMessageText(nItemID);
}

// --- Update handlers
// ----------------------------------------------------------------------------------

void CFrameWnd::UpdateMenuItems(CMenu* pMenu) {
    if (pMenu == nullptr) {
        return;
    }
    CMenuCmdUI state;
    state.m_pMenu = pMenu;
    const int nCount = static_cast<int>(pMenu->GetMenuItemCount());
    for (int i = 0; i < nCount; ++i) {
        UINT nID = pMenu->GetMenuItemID(i);
        if (nID == 0 || nID == static_cast<UINT>(-1) || nID >= AFX_IDM_FIRST_MDICHILD) {
            continue; // separators, popups and the windows of the Window popup
        }
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = nID;
        state.m_bEnableChanged = FALSE;
        state.m_bContinueRouting = FALSE;
        state.DoUpdate(this, TRUE);
    }
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
    if (!bSysMenu) {
        UpdateMenuItems(pPopupMenu);
    }
}

BOOL CFrameWnd::IsCommandEnabled(UINT nID) {
    CTestCmdUI state;
    state.m_nID = nID;
    state.DoUpdate(this, TRUE);
    return state.m_bEnabled;
}

void CFrameWnd::UpdateControlBars() {
    for (CWnd* p = GetTopWindow(); p != nullptr; p = p->GetWindow(GW_HWNDNEXT)) {
        if (p->IsKindOf(RUNTIME_CLASS(CControlBar))) {
            p->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        }
    }
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
    if (m_bDelayLayout) {
        RecalcLayout();
    }
    UpdateControlBars();
    OnUpdateFrameTitle(TRUE);
    return 0;
}

// --- Routing
// ---------------------------------------------------------------------------------------------

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    return RouteCommand(nID, nCode, pExtra, pHandlerInfo);
}

namespace {

// One frame's part of the route: its active view, then its own message map
// chain (not its OnCmdMsg, which would start the whole route again).
BOOL OfferToViewAndFrame(CFrameWnd* pFrame, UINT nID, int nCode, void* pExtra,
                         AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CCmdTarget* pView = AfxViewAsTarget(pFrame->GetActiveView())) {
        if (pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
            return TRUE;
        }
    }
    return pFrame->CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

} // namespace

BOOL CFrameWnd::RouteCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    CFrameWnd* pChild = GetActiveFrame();
    if (pChild == this) {
        pChild = nullptr;
    }
    // 1. and 2. The active child frame's view, then the child frame; with no
    // active child, this frame's own view, then this frame.
    if (OfferToViewAndFrame(pChild != nullptr ? pChild : this, nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    // 3. The application.
    if (CWinApp* pApp = AfxGetApp()) {
        if (pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
            return TRUE;
        }
    }
    // 4. Behind an active child: this frame, its own view first.
    return pChild != nullptr && OfferToViewAndFrame(this, nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (m_bHelpMode && lParam == 0) {
        // In help mode a chosen command asks for its help instead of running.
        ExitHelpMode(TRUE);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

// --- Accelerators
// ----------------------------------------------------------------------------------------

HACCEL CFrameWnd::GetDefaultAccelerator() {
    return m_hAccelTable;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_bHelpMode) {
        ExitHelpMode(FALSE);
        return TRUE;
    }
    if (pMsg->message < WM_KEYDOWN || pMsg->message > WM_SYSCHAR) {
        return FALSE;
    }
    if (GetStyle() & WS_CHILD) {
        return FALSE; // a child's keys are translated by its top-level frame
    }
    HACCEL hAccel = GetDefaultAccelerator();
    return hAccel != nullptr && ::TranslateAccelerator(m_hWnd, hAccel, pMsg);
}

// --- Control bars on and off
// ------------------------------------------------------------------------------

// The bar with id nIDBar of this frame or else of the frame that shows the
// bars (a child frame's commands reach the main window's bars).
static CControlBar* FindBar(CFrameWnd* pFrame, UINT nIDBar) {
    if (CControlBar* pBar = pFrame->GetControlBar(nIDBar)) {
        return pBar;
    }
    CFrameWnd* pTop = pFrame->GetTopLevelFrame();
    return pTop != pFrame ? pTop->GetControlBar(nIDBar) : nullptr;
}

void CFrameWnd::ToggleBar(UINT nIDBar) {
    CControlBar* pBar = FindBar(this, nIDBar);
    if (pBar == nullptr) {
        return;
    }
    CFrameWnd* pOwner = pBar->GetDockingFrame();
    (pOwner != nullptr ? pOwner : this)->ShowControlBar(pBar, !IsShownInParent(pBar), FALSE);
}

void CFrameWnd::OnViewToolBar() {
    ToggleBar(AFX_IDW_TOOLBAR);
}
void CFrameWnd::OnViewStatusBar() {
    ToggleBar(AFX_IDW_STATUS_BAR);
}

void CFrameWnd::OnUpdateViewToolBar(CCmdUI* pCmdUI) {
    CControlBar* pBar = FindBar(this, AFX_IDW_TOOLBAR);
    if (pBar == nullptr) {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(IsShownInParent(pBar) ? 1 : 0);
}

void CFrameWnd::OnUpdateViewStatusBar(CCmdUI* pCmdUI) {
    CControlBar* pBar = FindBar(this, AFX_IDW_STATUS_BAR);
    if (pBar == nullptr) {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(IsShownInParent(pBar) ? 1 : 0);
}
