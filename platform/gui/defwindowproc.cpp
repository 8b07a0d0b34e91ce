// The default handling of window messages (DefWindowProc) and the default
// handlers that message maps of derived classes call.
#include "platform/gui/gdi.h"
#include "platform/gui/windowrecord_p.h"

#include <QKeyEvent>

#include <cstring>

namespace {

// A key press whose text becomes WM_CHAR: the control's own handling runs
// at the WM_CHAR, not at the WM_KEYDOWN, so it runs once.
bool KeyGivesChar() {
    auto* key = dynamic_cast<QKeyEvent*>(AfxCurrentQtEvent());
    return key != nullptr && key->type() == QEvent::KeyPress && !key->text().isEmpty() &&
           key->key() != Qt::Key_Delete;
}

LRESULT EraseBackground(HWND hWnd, HDC hDC) {
    HBRUSH hbr = AfxClassBrushOf(hWnd);
    if (hbr == nullptr || hDC == nullptr)
        return 0;
    RECT rc;
    ::GetClipBox(hDC, &rc);
    ::FillRect(hDC, &rc, hbr);
    return 1;
}

} // namespace

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    AfxWindowRecord* rec = AfxRecordOf(m_hWnd);
    if (rec == nullptr)
        return 0;
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        ::BeginPaint(m_hWnd, &ps);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return EraseBackground(m_hWnd, reinterpret_cast<HDC>(wParam));
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_SETTEXT: {
        LPCSTR text = reinterpret_cast<LPCSTR>(lParam);
        rec->strText = text ? text : "";
        // Top-level windows and wrapped ones (MDI sub-windows) show it.
        if (rec->outer)
            rec->outer->setWindowTitle(AfxToQString(rec->strText));
        return TRUE;
    }
    case WM_GETTEXT: {
        int nMax = static_cast<int>(wParam);
        LPSTR buf = reinterpret_cast<LPSTR>(lParam);
        if (buf == nullptr || nMax <= 0)
            return 0;
        int n = rec->strText.GetLength();
        if (n > nMax - 1)
            n = nMax - 1;
        std::memcpy(buf, rec->strText.GetString(), static_cast<size_t>(n));
        buf[n] = '\0';
        return n;
    }
    case WM_GETTEXTLENGTH:
        return rec->strText.GetLength();
    case WM_SETFONT:
        rec->hFont = reinterpret_cast<HFONT>(wParam);
        if (rec->client)
            rec->client->setFont(AfxQFontOf(rec->hFont));
        if (LOWORD(lParam))
            Invalidate();
        return 0;
    case WM_CHARTOITEM:
    case WM_VKEYTOITEM:
        return -1; // no choice of its own: the list box does its default
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(rec->hFont);
    case WM_SETREDRAW:
        SetRedraw(static_cast<BOOL>(wParam));
        return 0;
    case WM_SYSCOLORCHANGE:
        // The children hear of it through their parent.
        SendMessageToDescendants(WM_SYSCOLORCHANGE, wParam, lParam, FALSE);
        return 0;
    case WM_MOUSEWHEEL:
        // A control that scrolls itself (an edit) takes the turn; one that
        // does not, or cannot scroll further, passes it to the parent, as
        // the classic system does.
        if (AfxDeliverNativeDefault(m_hWnd))
            return 0;
        if (rec->bChild)
            return ::SendMessage(rec->hParent, message, wParam, lParam);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !IsIconic()) {
            HWND hFocus = ::GetFocus();
            if (hFocus == nullptr || (hFocus != m_hWnd && !::IsChild(m_hWnd, hFocus)))
                ::SetFocus(m_hWnd);
        }
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (KeyGivesChar())
            return 0;
        AfxDeliverNativeDefault(m_hWnd);
        return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        AfxDeliverNativeDefault(m_hWnd);
        return 0;
    default:
        return 0;
    }
}

// The handlers of the classic message names; each is the default handling.
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnSysColorChange() {
    Default();
}
int CWnd::OnCharToItem(UINT, CListBox*, UINT) {
    return static_cast<int>(Default());
}
