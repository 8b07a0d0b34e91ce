// The keyboard focus, the mouse capture and the active window.
//
// The focus is ours: SetFocus sends WM_KILLFOCUS to the old window and
// WM_SETFOCUS to the new one at once (GetFocus already names the new one
// in both), and moves Qt's focus along. Focus that Qt moves by itself (a
// click into an edit control) is taken over the same way.
#include "platform/gui/windowrecord_p.h"

#include <QApplication>

namespace {

// These handles can name a window that has since gone, so the getters check them with IsWindow,
// and AfxForgetFocusAndCapture clears them when a window is destroyed.
HWND g_hFocus = nullptr;
HWND g_hCapture = nullptr;
HWND g_hActive = nullptr;
// True while ChangeFocus itself calls Qt's setFocus, so that AfxFocusChangedByQt does not take the
// resulting change for one made by the user.
bool g_bMovingQtFocus = false;

// Returns the previous focus window. bMoveQtFocus is false when Qt's focus has already moved and
// just the messages are due.
HWND ChangeFocus(HWND hWnd, bool bMoveQtFocus) {
    const HWND hOld = g_hFocus;
    if (hWnd == hOld)
        return hOld;
    g_hFocus = hWnd;
    if (hOld != nullptr && ::IsWindow(hOld))
        ::SendMessage(hOld, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
    if (g_hFocus != hWnd)
        return hOld; // a WM_KILLFOCUS handler moved it elsewhere
    if (hWnd != nullptr) {
        // Looked up only now, as the WM_KILLFOCUS handler may have destroyed hWnd.
        AfxWindowRecord* rec = AfxRecordOf(hWnd);
        if (bMoveQtFocus && rec && rec->client && !rec->client->hasFocus()) {
            g_bMovingQtFocus = true;
            rec->client->setFocus(Qt::OtherFocusReason);
            g_bMovingQtFocus = false;
        }
        ::SendMessage(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(hOld), 0);
    }
    return hOld;
}

} // namespace

HWND SetFocus(HWND hWnd) {
    // Null is allowed and takes the focus from every window; a dead handle leaves the focus where
    // it is.
    if (hWnd != nullptr && !::IsWindow(hWnd))
        return nullptr;
    return ChangeFocus(hWnd, true);
}

HWND GetFocus() {
    return ::IsWindow(g_hFocus) ? g_hFocus : nullptr;
}

void AfxFocusChangedByQt(HWND hWnd) {
    if (!g_bMovingQtFocus)
        ChangeFocus(hWnd, false);
}

CWnd* CWnd::SetFocus() {
    return CWnd::FromHandle(::SetFocus(m_hWnd));
}
CWnd* CWnd::GetFocus() {
    return CWnd::FromHandle(::GetFocus());
}

HWND SetCapture(HWND hWnd) {
    const HWND hOld = g_hCapture;
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr)
        return hOld;
    g_hCapture = hWnd;
    // Qt can grab the mouse only for a visible widget. For a hidden one the capture is still
    // recorded, but no grab is made.
    if (rec->client && rec->client->isVisible())
        rec->client->grabMouse();
    return hOld;
}

BOOL ReleaseCapture() {
    AfxWindowRecord* rec = AfxRecordOf(g_hCapture);
    if (rec && rec->client)
        rec->client->releaseMouse();
    g_hCapture = nullptr;
    return TRUE;
}

HWND GetCapture() {
    return ::IsWindow(g_hCapture) ? g_hCapture : nullptr;
}

CWnd* CWnd::SetCapture() {
    return CWnd::FromHandle(::SetCapture(m_hWnd));
}
CWnd* CWnd::GetCapture() {
    return CWnd::FromHandle(::GetCapture());
}

// Finish calls this while the window's record still exists, because ReleaseCapture needs the
// record to find the widget holding Qt's mouse grab. No focus or activation messages are sent.
void AfxForgetFocusAndCapture(HWND hWnd) {
    if (g_hFocus == hWnd)
        g_hFocus = nullptr;
    if (g_hCapture == hWnd)
        ReleaseCapture();
    if (g_hActive == hWnd)
        g_hActive = nullptr;
}

HWND GetActiveWindow() {
    if (::IsWindow(g_hActive))
        return g_hActive;
    // With no live window recorded, Qt's active window answers instead.
    if (QWidget* w = QApplication::activeWindow())
        return AfxWindowFromWidget(w);
    return nullptr;
}

HWND SetActiveWindow(HWND hWnd) {
    const HWND hOld = GetActiveWindow();
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr || rec->bChild)
        return hOld;
    // Set before raising and before the messages, so handlers already see the new window and an
    // activation report from Qt for it finds nothing left to do.
    g_hActive = hWnd;
    AfxInsertZOrder(rec, HWND_TOP);
    AfxRaiseTopLevel(rec->outer, TRUE);
    // A window that is already active is raised but gets no second WM_ACTIVATE.
    if (hOld != hWnd) {
        if (hOld != nullptr)
            ::SendMessage(hOld, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hWnd));
        ::SendMessage(hWnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(hOld));
    }
    return hOld;
}

void AfxActivatedByQt(HWND hWnd, BOOL bActive) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr)
        return;
    // A deactivation counts only for the recorded window. If Qt reports B active before A
    // inactive, the first report has already told A, and the second is ignored.
    if (bActive && g_hActive != hWnd) {
        const HWND hOld = ::IsWindow(g_hActive) ? g_hActive : nullptr;
        g_hActive = hWnd;
        AfxInsertZOrder(rec, HWND_TOP);
        if (hOld != nullptr)
            ::SendMessage(hOld, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hWnd));
        ::SendMessage(hWnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(hOld));
    } else if (!bActive && g_hActive == hWnd) {
        // Cleared before the message, whose zero lParam says that no window of the program takes
        // over.
        g_hActive = nullptr;
        ::SendMessage(hWnd, WM_ACTIVATE, WA_INACTIVE, 0);
    }
}
