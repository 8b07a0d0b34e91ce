#include "platform/gui/app.h"
#include "platform/gui/frames/accel.h"
#include "platform/gui/frames/frames_p.h"
#include "platform/gui/frames/mdi.h"
#include "platform/gui/qtwindow_p.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
ON_WM_INITMENUPOPUP()
ON_WM_DESTROY()
ON_WM_SETFOCUS()
ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
ON_COMMAND(ID_WINDOW_CASCADE, OnWindowCascade)
ON_COMMAND(ID_WINDOW_TILE_HORZ, OnWindowTile)
ON_COMMAND(ID_WINDOW_ARRANGE, OnWindowArrange)
ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, OnUpdateMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, OnUpdateMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, OnUpdateMDIWindowCmd)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() = default;
CMDIFrameWnd::~CMDIFrameWnd() = default;

CWnd* CMDIFrameWnd::GetMDIClient() const {
    return CWnd::FromHandle(m_hWndMDIClient);
}

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext) {
    return CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) {
    return CreateClient(lpcs, nullptr);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu*) {
    // The first child of the frame, so it is the topmost in z-order; bars
    // created later go below it.
    CWnd* pClient = AfxCreateMDIClient(this, 0);
    if (pClient == nullptr) {
        return FALSE;
    }
    m_hWndMDIClient = pClient->GetSafeHwnd();
    return TRUE;
}

void CMDIFrameWnd::OnDestroy() {
    m_bClosing = TRUE;
    m_pActiveChild = nullptr;
    m_hWndActiveChild = nullptr;
    CFrameWnd::OnDestroy();
}

// The keyboard belongs to the active child (and its view).
void CMDIFrameWnd::OnSetFocus(CWnd* pOldWnd) {
    if (CMDIChildWnd* pActive = MDIGetActive()) {
        pActive->SetFocus();
    } else {
        CFrameWnd::OnSetFocus(pOldWnd);
    }
}

// --- The active child -----------------------------------------------------------------------

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
    if (pbMaximized != nullptr) {
        *pbMaximized = FALSE;
    }
    // The child's handle tells whether the object still exists (handles are
    // never reused), whatever its class did with WM_DESTROY.
    if (m_pActiveChild == nullptr || !::IsWindow(m_hWndActiveChild)) {
        return nullptr;
    }
    if (pbMaximized != nullptr) {
        *pbMaximized = m_pActiveChild->IsZoomed();
    }
    return m_pActiveChild;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
    CMDIChildWnd* pActive = MDIGetActive();
    return pActive != nullptr ? static_cast<CFrameWnd*>(pActive) : this;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
    CMDIChildWnd* pNew = nullptr;
    if (pWndActivate != nullptr) {
        if (!pWndActivate->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) ||
            pWndActivate->GetParent() != GetMDIClient()) {
            return;
        }
        pNew = static_cast<CMDIChildWnd*>(pWndActivate);
    }
    OnChildActivated(pNew);
}

void CMDIFrameWnd::OnChildActivated(CMDIChildWnd* pNew) {
    if (m_bClosing) {
        return;
    }
    if (pNew != nullptr) {
        // The active child is on top of the MDI client's z-order.
        pNew->BringWindowToTop();
    }
    if (pNew == MDIGetActive()) {
        return;
    }
    CMDIChildWnd* pOld = MDIGetActive();
    m_pActiveChild = pNew; // first, so that Qt's echo of the change finds it done
    m_hWndActiveChild = pNew != nullptr ? pNew->GetSafeHwnd() : nullptr;
    const HWND hOld = pOld != nullptr ? pOld->GetSafeHwnd() : nullptr;
    const HWND hNew = pNew != nullptr ? pNew->GetSafeHwnd() : nullptr;
    if (pNew != nullptr) {
        if (QMdiArea* pArea = AfxMdiAreaOf(m_hWndMDIClient)) {
            if (auto* pSub = qobject_cast<QMdiSubWindow*>(AfxWidgetOf(hNew))) {
                if (pArea->activeSubWindow() != pSub && pSub->isVisible()) {
                    pArea->setActiveSubWindow(pSub);
                }
            }
        }
    }
    // The one losing and the one gaining the activation hear of it, in that
    // order: wParam is the window deactivated, lParam the one activated.
    if (hOld != nullptr && ::IsWindow(hOld)) {
        ::SendMessage(hOld, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hOld),
                      reinterpret_cast<LPARAM>(hNew));
    }
    if (hNew != nullptr && ::IsWindow(hNew)) {
        ::SendMessage(hNew, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hOld),
                      reinterpret_cast<LPARAM>(hNew));
    }
    OnUpdateFrameTitle(TRUE);
}

void CMDIFrameWnd::OnChildCreated(CMDIChildWnd* pChild) {
    m_childOrder.push_back(pChild->GetSafeHwnd());
}

void CMDIFrameWnd::OnChildClosing(CMDIChildWnd* pChild) {
    const HWND hChild = pChild->GetSafeHwnd();
    m_childOrder.erase(std::remove(m_childOrder.begin(), m_childOrder.end(), hChild),
                       m_childOrder.end());
    if (m_bClosing || pChild != MDIGetActive()) {
        return;
    }
    // The next child in z-order takes over; without one the frame's own
    // menu comes back (the closing child's deactivation shows it).
    CMDIChildWnd* pNext = nullptr;
    if (CWnd* pClient = GetMDIClient()) {
        for (CWnd* p = pClient->GetTopWindow(); p != nullptr; p = p->GetWindow(GW_HWNDNEXT)) {
            if (p != pChild && p->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) && p->IsWindowVisible()) {
                pNext = static_cast<CMDIChildWnd*>(p);
                break;
            }
        }
    }
    OnChildActivated(pNext);
}

// The children take turns as on the classic system (Ctrl+F6): the next one
// is the child just below the active one, which goes to the bottom of the
// z-order; the previous one (Ctrl+Shift+F6) is the bottom child, which comes
// to the top. Either way every child is reached in turn.
void CMDIFrameWnd::MDINext(BOOL bPrevious) {
    CWnd* pClient = GetMDIClient();
    if (pClient == nullptr) {
        return;
    }
    std::vector<CMDIChildWnd*> children; // top to bottom
    for (CWnd* p = pClient->GetTopWindow(); p != nullptr; p = p->GetWindow(GW_HWNDNEXT)) {
        if (p->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) && p->IsWindowVisible()) {
            children.push_back(static_cast<CMDIChildWnd*>(p));
        }
    }
    CMDIChildWnd* pActive = MDIGetActive();
    if (children.size() < 2 || pActive == nullptr) {
        return;
    }
    if (bPrevious) {
        MDIActivate(children.back());
        return;
    }
    auto it = std::find(children.begin(), children.end(), pActive);
    CMDIChildWnd* pNext =
        (it == children.end() || it + 1 == children.end()) ? children.front() : *(it + 1);
    if (pNext == pActive) {
        return;
    }
    MDIActivate(pNext);
    pActive->SetWindowPos(&wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// --- Arranging the children ------------------------------------------------------------------

std::vector<CMDIChildWnd*> CMDIFrameWnd::VisibleChildren(BOOL bIconic) const {
    std::vector<CMDIChildWnd*> children;
    CWnd* pClient = GetMDIClient();
    if (pClient == nullptr) {
        return children;
    }
    // Bottom to top, so the active child ends up in front.
    for (CWnd* p = pClient->GetTopWindow(); p != nullptr; p = p->GetWindow(GW_HWNDNEXT)) {
        if (p->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) && p->IsWindowVisible() &&
            (p->IsIconic() != 0) == (bIconic != 0)) {
            children.insert(children.begin(), static_cast<CMDIChildWnd*>(p));
        }
    }
    return children;
}

void CMDIFrameWnd::MDICascade() {
    CWnd* pClient = GetMDIClient();
    if (pClient == nullptr) {
        return;
    }
    CRect area;
    pClient->GetClientRect(area);
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    const int cx = std::max(area.Width() * 3 / 4, 1);
    const int cy = std::max(area.Height() * 3 / 4, 1);
    int n = 0;
    for (CMDIChildWnd* pChild : VisibleChildren(FALSE)) {
        if (n * step + cx > area.Width() || n * step + cy > area.Height()) {
            n = 0;
        }
        if (pChild->IsZoomed()) {
            pChild->ShowWindow(SW_RESTORE);
        }
        pChild->MoveWindow(n * step, n * step, cx, cy);
        ++n;
    }
}

void CMDIFrameWnd::MDITile() {
    CWnd* pClient = GetMDIClient();
    if (pClient == nullptr) {
        return;
    }
    CRect area;
    pClient->GetClientRect(area);
    // Room at the bottom for the minimised ones.
    std::vector<CMDIChildWnd*> icons = VisibleChildren(TRUE);
    if (!icons.empty()) {
        CRect rcIcon;
        icons.front()->GetWindowRect(rcIcon);
        area.bottom = std::max(area.top, area.bottom - rcIcon.Height());
    }
    std::vector<CMDIChildWnd*> children = VisibleChildren(FALSE);
    const int n = static_cast<int>(children.size());
    for (int i = 0; i < n; ++i) {
        // Full width, one above the other: the active one at the top.
        CMDIChildWnd* pChild = children[static_cast<size_t>(n - 1 - i)];
        if (pChild->IsZoomed()) {
            pChild->ShowWindow(SW_RESTORE);
        }
        const int top = area.top + area.Height() * i / n;
        const int bottom = area.top + area.Height() * (i + 1) / n;
        pChild->MoveWindow(area.left, top, area.Width(), bottom - top);
    }
}

void CMDIFrameWnd::MDIIconArrange() {
    CWnd* pClient = GetMDIClient();
    if (pClient == nullptr) {
        return;
    }
    CRect area;
    pClient->GetClientRect(area);
    int x = area.left;
    int y = -1;
    for (CMDIChildWnd* pChild : VisibleChildren(TRUE)) {
        CRect rect;
        pChild->GetWindowRect(rect);
        if (y < 0) {
            y = area.bottom - rect.Height();
        }
        if (x > area.left && x + rect.Width() > area.right) {
            x = area.left; // a new row above the full one
            y -= rect.Height();
        }
        if (auto* pSub = qobject_cast<QMdiSubWindow*>(AfxWidgetOf(pChild->GetSafeHwnd()))) {
            pSub->move(x, y); // keeps the minimised size
        }
        x += rect.Width();
    }
}

void CMDIFrameWnd::OnWindowCascade() {
    MDICascade();
}
void CMDIFrameWnd::OnWindowTile() {
    MDITile();
}
void CMDIFrameWnd::OnWindowArrange() {
    MDIIconArrange();
}

// The framework's handler opens another window on the active child's
// document. This layer has no documents, so, as the framework does when
// there is no active document, it says the command failed rather than do
// nothing without a word.
void CMDIFrameWnd::OnWindowNew() {
    AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) {
    pCmdUI->Enable(MDIGetActive() != nullptr);
}

// --- Menus
// --------------------------------------------------------------------------------------------

void CMDIFrameWnd::MDISetMenu(HMENU hMenu) {
    if (m_bClosing || m_hWnd == nullptr) {
        return;
    }
    AfxShowFrameMenu(this, hMenu != nullptr ? hMenu : m_hMenuDefault);
}

HMENU CMDIFrameWnd::FindWindowPopup(HMENU hMenuBar) {
    const int nCount = ::GetMenuItemCount(hMenuBar);
    for (int i = nCount - 1; i >= 0; --i) {
        HMENU hPopup = ::GetSubMenu(hMenuBar, i);
        if (hPopup == nullptr) {
            continue;
        }
        const int nItems = ::GetMenuItemCount(hPopup);
        for (int j = 0; j < nItems; ++j) {
            UINT nID = ::GetMenuItemID(hPopup, j);
            if (nID >= ID_WINDOW_NEW && nID <= AFX_IDM_WINDOW_LAST) {
                return hPopup;
            }
        }
    }
    return nullptr;
}

void CMDIFrameWnd::UpdateWindowList(HMENU hWindowPopup) {
    // Take out the old list and the separator before it.
    int nCount = ::GetMenuItemCount(hWindowPopup);
    for (int i = nCount - 1; i >= 0; --i) {
        UINT nID = ::GetMenuItemID(hWindowPopup, i);
        if (nID >= AFX_IDM_FIRST_MDICHILD && nID != static_cast<UINT>(-1)) {
            ::DeleteMenu(hWindowPopup, static_cast<UINT>(i), MF_BYPOSITION);
            if (i > 0 &&
                ::GetMenuState(hWindowPopup, static_cast<UINT>(i - 1), MF_BYPOSITION) ==
                    MF_SEPARATOR &&
                (i - 1 == 0 || ::GetMenuItemID(hWindowPopup, i - 2) < AFX_IDM_FIRST_MDICHILD ||
                 ::GetMenuItemID(hWindowPopup, i - 2) == static_cast<UINT>(-1))) {
                ::DeleteMenu(hWindowPopup, static_cast<UINT>(i - 1), MF_BYPOSITION);
                --i;
            }
        }
    }
    m_windowList.clear();
    for (HWND hChild : m_childOrder) {
        CWnd* pChild = CWnd::FromHandle(hChild);
        if (pChild != nullptr && pChild->IsWindowVisible()) {
            m_windowList.push_back(hChild);
        }
    }
    if (m_windowList.empty()) {
        return;
    }
    ::AppendMenu(hWindowPopup, MF_SEPARATOR, 0, nullptr);
    CMDIChildWnd* pActive = MDIGetActive();
    for (size_t i = 0; i < m_windowList.size(); ++i) {
        CString caption;
        CWnd::FromHandle(m_windowList[i])->GetWindowText(caption);
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, i < 9 ? "&%zu " : "%zu ", i + 1);
        CString text = CString(prefix) + caption;
        UINT nFlags = MF_STRING;
        if (pActive != nullptr && m_windowList[i] == pActive->GetSafeHwnd()) {
            nFlags |= MF_CHECKED;
        }
        ::AppendMenu(hWindowPopup, nFlags, AFX_IDM_FIRST_MDICHILD + i, text);
    }
}

void CMDIFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
    if (!bSysMenu && pPopupMenu != nullptr &&
        pPopupMenu->GetSafeHmenu() == FindWindowPopup(AfxGetFrameMenu(this))) {
        UpdateWindowList(pPopupMenu->GetSafeHmenu());
    }
    CFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT nID = LOWORD(wParam);
    if (lParam == 0 && nID >= AFX_IDM_FIRST_MDICHILD) {
        // A window chosen in the Window popup.
        size_t nIndex = nID - AFX_IDM_FIRST_MDICHILD;
        if (nIndex < m_windowList.size()) {
            if (CWnd* pChild = CWnd::FromHandle(m_windowList[nIndex])) {
                if (pChild->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) {
                    static_cast<CMDIChildWnd*>(pChild)->ActivateFrame(-1);
                }
            }
        }
        return TRUE;
    }
    return CFrameWnd::OnCommand(wParam, lParam);
}

// --- Keys, caption
// ---------------------------------------------------------------------------------

HACCEL CMDIFrameWnd::GetDefaultAccelerator() {
    return m_hAccelTable;
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_bHelpMode) {
        ExitHelpMode(FALSE);
        return TRUE;
    }
    if (pMsg->message < WM_KEYDOWN || pMsg->message > WM_SYSCHAR) {
        return FALSE;
    }
    // The MDI keys of the system come before any table: Ctrl+F6 goes to the
    // next child window, Ctrl+Shift+F6 to the previous one.
    if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) && pMsg->wParam == VK_F6 &&
        (::GetKeyState(VK_CONTROL) & 0x8000) && !(::GetKeyState(VK_MENU) & 0x8000)) {
        MDINext((::GetKeyState(VK_SHIFT) & 0x8000) != 0);
        return TRUE;
    }
    // The active child's keys first, then the main window's; either way the
    // command goes to this frame, which routes it to the child.
    CMDIChildWnd* pActive = MDIGetActive();
    if (pActive != nullptr && pActive->m_hAccelTable != nullptr &&
        ::TranslateAccelerator(m_hWnd, pActive->m_hAccelTable, pMsg)) {
        return TRUE;
    }
    HACCEL hAccel = GetDefaultAccelerator();
    return hAccel != nullptr && ::TranslateAccelerator(m_hWnd, hAccel, pMsg);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    if (m_hWnd == nullptr || m_bClosing) {
        return;
    }
    CString caption = m_strTitle;
    CMDIChildWnd* pActive = MDIGetActive();
    if (bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) && pActive != nullptr) {
        CString child;
        pActive->GetWindowText(child);
        if (!child.IsEmpty()) {
            caption += " - ";
            caption += child;
        }
    }
    SetCaption(caption);
}

void CMDIFrameWnd::RecalcLayout(BOOL bNotify) {
    CFrameWnd::RecalcLayout(bNotify);
}
