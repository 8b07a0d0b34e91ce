// A window's relations, text, styles, id, enabled state, font and menu.
#include "platform/gui/frames/frames_p.h"
#include "platform/gui/frames/menu.h"
#include "platform/gui/gdi.h"
#include "platform/gui/windowrecord_p.h"

#include <algorithm>

// --- Relations -------------------------------------------------------------------------

HWND GetParent(HWND hWnd) {
    // For a window that is not a child, hParent holds its owner, so a dialog reports the window
    // that owns it. An unknown handle gives null.
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    return rec ? rec->hParent : nullptr;
}

CWnd* CWnd::GetParent() const {
    return CWnd::FromHandle(::GetParent(m_hWnd));
}

BOOL IsChild(HWND hWndParent, HWND hWnd) {
    // Climbs from hWnd towards the root and stops at the first window that is not a child, so an
    // owned dialog does not count as a child of its owner. The test looks at parents only, so a
    // window is not its own child.
    for (AfxWindowRecord* rec = AfxRecordOf(hWnd); rec != nullptr && rec->bChild;
         rec = AfxRecordOf(rec->hParent)) {
        if (rec->hParent == hWndParent)
            return TRUE;
    }
    return FALSE;
}

BOOL CWnd::IsChild(const CWnd* pWnd) const {
    return pWnd && ::IsChild(m_hWnd, pWnd->m_hWnd);
}

HWND GetDlgItem(HWND hDlg, int nID) {
    AfxWindowRecord* rec = AfxRecordOf(hDlg);
    if (rec == nullptr)
        return nullptr;
    // Searches direct children only, in z-order from the top; if two siblings share an id, the
    // upper one is found, and raising a window can change the answer.
    for (HWND h : rec->children) {
        AfxWindowRecord* child = AfxRecordOf(h);
        if (child && child->nID == nID)
            return h;
    }
    return nullptr;
}

CWnd* CWnd::GetDlgItem(int nID) const {
    return CWnd::FromHandle(::GetDlgItem(m_hWnd, nID));
}

int CWnd::GetDlgCtrlID() const {
    AfxWindowRecord* rec = AfxRecordOf(m_hWnd);
    // 0 also stands for a window without a record, so it does not prove that the id is 0.
    return rec ? rec->nID : 0;
}

// Frames are known only by IsFrameWnd, so the core needs no frames; CWnd
// is the first and only base on the way to CFrameWnd.
CFrameWnd* CWnd::GetParentFrame() const {
    // Starts at the parent, so a frame does not find itself. GetParent also yields owners, so the
    // walk can leave a dialog and reach the frame that owns it.
    for (CWnd* p = GetParent(); p != nullptr; p = p->GetParent()) {
        if (p->IsFrameWnd())
            return reinterpret_cast<CFrameWnd*>(p);
    }
    return nullptr;
}

CWnd* CWnd::GetTopLevelParent() const {
    AfxWindowRecord* rec = AfxRecordOf(m_hWnd);
    // Unlike GetParentFrame, this stops at a window that is not a child and does not go on to its
    // owner. A top-level window returns itself.
    while (rec != nullptr && rec->bChild && AfxRecordOf(rec->hParent) != nullptr)
        rec = AfxRecordOf(rec->hParent);
    return rec ? rec->pWnd : nullptr;
}

// --- Text ------------------------------------------------------------------------------------

BOOL SetWindowText(HWND hWnd, LPCSTR lpString) {
    // Text travels as messages, so a control can keep its text in its own way by handling them.
    return ::SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) != 0;
}

int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount) {
    return static_cast<int>(::SendMessage(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount),
                                          reinterpret_cast<LPARAM>(lpString)));
}

void CWnd::SetWindowText(LPCSTR lpszString) {
    ::SetWindowText(m_hWnd, lpszString);
}

int CWnd::GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const {
    return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
}

int CWnd::GetWindowTextLength() const {
    return static_cast<int>(::SendMessage(m_hWnd, WM_GETTEXTLENGTH, 0, 0));
}

void CWnd::GetWindowText(CString& rString) const {
    // The length excludes the terminator: for 5 characters the buffer and the limit are 6. The
    // count actually copied then sets the string's length.
    int n = GetWindowTextLength();
    LPSTR buf = rString.GetBuffer(n + 1);
    int got = ::GetWindowText(m_hWnd, buf, n + 1);
    rString.ReleaseBuffer(got);
}

// --- State and styles -------------------------------------------------------------------------

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr)
        return FALSE;
    const BOOL bWasDisabled = (rec->dwStyle & WS_DISABLED) != 0;
    // Nothing changes when the state already matches: enabling an enabled window compares true
    // with !FALSE and returns FALSE, without sending WM_ENABLE. The cast makes any nonzero bEnable
    // count as true.
    if (static_cast<bool>(bEnable) == !bWasDisabled)
        return bWasDisabled;
    if (bEnable)
        rec->dwStyle &= ~static_cast<DWORD>(WS_DISABLED);
    else
        rec->dwStyle |= WS_DISABLED;
    if (rec->outer)
        rec->outer->setEnabled(bEnable != 0);
    // A disabled window must not keep the keyboard, nor may a descendant of it. Focus is dropped
    // before WM_ENABLE, so its handler sees the final state.
    if (!bEnable && (::GetFocus() == hWnd || ::IsChild(hWnd, ::GetFocus())))
        ::SetFocus(nullptr);
    ::SendMessage(hWnd, WM_ENABLE, bEnable != 0, 0);
    return bWasDisabled;
}

BOOL IsWindowEnabled(HWND hWnd) {
    // Tests the window's own style bit only; a disabled parent does not show here.
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    return rec != nullptr && !(rec->dwStyle & WS_DISABLED);
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    return ::EnableWindow(m_hWnd, bEnable);
}
BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}

LONG GetWindowLong(HWND hWnd, int nIndex) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr)
        return 0;
    switch (nIndex) {
    case GWL_STYLE:
        return static_cast<LONG>(rec->dwStyle);
    case GWL_EXSTYLE:
        return static_cast<LONG>(rec->dwExStyle);
    case GWL_ID:
        return rec->nID;
    default:
        return 0;
    }
}

DWORD CWnd::GetStyle() const {
    return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE));
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const {
    HGDIOBJ h = reinterpret_cast<HGDIOBJ>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0));
    // The cast is unchecked, so the WM_GETFONT answer must be a font's handle or null.
    return static_cast<CFont*>(CGdiObject::FromHandle(h));
}

// --- Menus (CMenu and the menu bar, platform/gui/frames) -------------------------------------

CMenu* CWnd::GetMenu() const {
    AfxWindowRecord* rec = AfxRecordOf(m_hWnd);
    return rec != nullptr && rec->hMenu != nullptr ? CMenu::FromHandle(rec->hMenu) : nullptr;
}

BOOL CWnd::SetMenu(CMenu* pMenu) {
    AfxWindowRecord* rec = AfxRecordOf(m_hWnd);
    // Child windows are refused and their record stays untouched.
    if (rec == nullptr || rec->bChild)
        return FALSE;
    rec->hMenu = pMenu != nullptr ? pMenu->GetSafeHmenu() : nullptr;
    AfxShowWindowMenu(m_hWnd, rec->hMenu);
    return TRUE;
}
