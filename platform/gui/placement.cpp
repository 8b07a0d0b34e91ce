// Showing, moving and sizing windows; rectangles and coordinates.
//
// An overlapped top-level window's rectangle is its outer one, as on the
// classic system: the window manager's caption and borders are part of it,
// so a frame placed at (x, y, cx, cy) has its caption's top-left corner at
// (x, y) and its bottom border at y + cy. The extents of the frame are known
// only once the window manager has framed the window; until then the
// rectangle is kept and fitted when they are (AfxFitPendingOuter). Without a
// window manager there is no frame and the two rectangles are one. Other
// windows (children, dialogs, whose templates give their client area) are
// placed by their widget's own rectangle.
#include "platform/gui/windowrecord_p.h"

#include <QGuiApplication>
#include <QTimer>

#include <algorithm>

namespace {

QRect ToQRect(int x, int y, int cx, int cy) {
    return QRect(x, y, cx < 0 ? 0 : cx, cy < 0 ? 0 : cy);
}

// The area of the parent's client that a child covered before it moved or
// shrank, in the parent's client coordinates.
CRect ChildRectInParent(HWND hWnd, HWND hParent) {
    CRect r;
    ::GetWindowRect(hWnd, &r);
    if (CWnd* pParent = CWnd::FromHandle(hParent))
        pParent->ScreenToClient(&r);
    return r;
}

// The frame's extents around the client (zero while it is not framed).
QMargins FrameMargins(const QWidget* w) {
    const QRect frame = w->frameGeometry();
    const QRect inner = w->geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                    frame.right() - inner.right(), frame.bottom() - inner.bottom());
}

// Looks again shortly after showing: the window manager frames a window
// after it is mapped, and Qt learns the extents without an event of ours.
void ScheduleFit(HWND hWnd) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return; // nothing frames a window there
    QTimer::singleShot(50, [hWnd] {
        if (AfxWindowRecord* rec = AfxRecordOf(hWnd))
            AfxFitPendingOuter(rec);
    });
}

void SetGeometry(AfxWindowRecord* rec, const QRect& r) {
    if (rec->outer == nullptr)
        return;
    if (AfxHasOuterRect(rec)) {
        AfxPlaceWindow(rec, r);
        return;
    }
    const HWND hWnd = rec->hWnd;
    const HWND hParent = rec->bChild ? rec->hParent : nullptr;
    const bool bUncovers =
        hParent != nullptr && rec->outer->isVisible() && !r.contains(rec->outer->geometry());
    const CRect rcOld = bUncovers ? ChildRectInParent(hWnd, hParent) : CRect();
    rec->outer->setGeometry(r);
    // As on the classic system, what a child uncovers in its parent becomes
    // invalid there, so the parent repaints it (a pane's frame lines after
    // its edit view shrank, for example).
    if (bUncovers && ::IsWindow(hParent))
        ::InvalidateRect(hParent, &rcOld, TRUE);
    // Qt defers resize events of hidden widgets; the classic system sends
    // WM_SIZE at once, so the layout and WM_SIZE happen here.
    AfxLayoutNonClient(rec);
    if ((rec = AfxRecordOf(hWnd)) != nullptr)
        AfxSyncPosition(rec);
}

} // namespace

BOOL AfxHasOuterRect(const AfxWindowRecord* rec) {
    return rec != nullptr && !rec->bChild && !(rec->dwStyle & WS_POPUP) && rec->outer != nullptr &&
           rec->outer->isWindow();
}

void AfxPlaceWindow(AfxWindowRecord* rec, const QRect& r) {
    QWidget* w = rec->outer;
    if (w == nullptr)
        return;
    const HWND hWnd = rec->hWnd;
    if (!AfxHasOuterRect(rec)) {
        w->setGeometry(r);
    } else {
        const QMargins m = FrameMargins(w);
        rec->pendingOuter = QRect();
        if (m.isNull()) {
            // Not framed (yet): the frame's position is the widget's, and the
            // size is fitted once the window manager has framed it.
            rec->pendingOuter = r;
            rec->nFitTries = 0;
        }
        w->move(r.topLeft()); // a window's position includes its frame
        w->resize(QSize(std::max(0, r.width() - m.left() - m.right()),
                        std::max(0, r.height() - m.top() - m.bottom())));
        if (w->isVisible() && m.isNull())
            ScheduleFit(hWnd);
    }
    if ((rec = AfxRecordOf(hWnd)) == nullptr)
        return;
    AfxLayoutNonClient(rec);
    if ((rec = AfxRecordOf(hWnd)) != nullptr)
        AfxSyncPosition(rec);
}

void AfxFitPendingOuter(AfxWindowRecord* rec) {
    if (rec->pendingOuter.isNull() || !AfxHasOuterRect(rec) || !rec->outer->isVisible())
        return;
    const QMargins m = FrameMargins(rec->outer);
    if (m.isNull()) {
        // Perhaps no window manager at all; look a few more times, then stop.
        if (++rec->nFitTries < 40)
            ScheduleFit(rec->hWnd);
        return;
    }
    const QRect r = rec->pendingOuter;
    AfxPlaceWindow(rec, r);
}

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr || rec->outer == nullptr)
        return FALSE;
    const BOOL bWasVisible = (rec->dwStyle & WS_VISIBLE) != 0;
    const bool bShow = nCmdShow != SW_HIDE;
    if (bShow != static_cast<bool>(bWasVisible)) {
        ::SendMessage(hWnd, WM_SHOWWINDOW, bShow, 0);
        if ((rec = AfxRecordOf(hWnd)) == nullptr || rec->outer == nullptr)
            return bWasVisible;
    }
    QWidget* w = rec->outer;
    bool bActivate = !rec->bChild;
    switch (nCmdShow) {
    case SW_HIDE:
        rec->dwStyle &= ~static_cast<DWORD>(WS_VISIBLE);
        w->hide();
        return bWasVisible;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        bActivate = false;
        w->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        w->showMaximized();
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        if (w->isMinimized() || w->isMaximized())
            w->showNormal();
        else
            w->show();
        break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
        bActivate = false;
        w->show();
        break;
    default:
        w->show();
        break;
    }
    rec->dwStyle |= WS_VISIBLE;
    if (!rec->pendingOuter.isNull())
        AfxFitPendingOuter(rec);
    if ((rec = AfxRecordOf(hWnd)) == nullptr)
        return bWasVisible;
    if (bActivate)
        ::SetActiveWindow(hWnd);
    if ((rec = AfxRecordOf(hWnd)) != nullptr)
        AfxLayoutNonClient(rec);
    return bWasVisible;
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    return ::ShowWindow(m_hWnd, nCmdShow);
}

BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr)
        return FALSE;
    SetGeometry(rec, ToQRect(x, y, nWidth, nHeight));
    return TRUE;
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                 lpRect->bottom - lpRect->top, bRepaint);
}

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr || rec->outer == nullptr)
        return FALSE;
    if (!(uFlags & SWP_NOZORDER)) {
        AfxInsertZOrder(rec, hWndInsertAfter);
        if (!rec->bChild && hWndInsertAfter == HWND_TOP)
            AfxRaiseTopLevel(rec->outer, FALSE);
    }
    if ((uFlags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
        QRect r = rec->outer->geometry();
        if (!(uFlags & SWP_NOMOVE))
            r.moveTopLeft(QPoint(x, y));
        if (!(uFlags & SWP_NOSIZE))
            r.setSize(QSize(cx < 0 ? 0 : cx, cy < 0 ? 0 : cy));
        SetGeometry(rec, r);
    }
    if (uFlags & SWP_SHOWWINDOW)
        ::ShowWindow(hWnd, (uFlags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    else if (uFlags & SWP_HIDEWINDOW)
        ::ShowWindow(hWnd, SW_HIDE);
    return TRUE;
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    HWND hAfter = HWND_TOP;
    if (pWndInsertAfter == &wndBottom)
        hAfter = HWND_BOTTOM;
    else if (pWndInsertAfter != nullptr && pWndInsertAfter != &wndTop)
        hAfter = pWndInsertAfter->m_hWnd;
    return ::SetWindowPos(m_hWnd, hAfter, x, y, cx, cy, nFlags);
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr || rec->client == nullptr || lpRect == nullptr)
        return FALSE;
    *lpRect = RECT{0, 0, rec->client->width(), rec->client->height()};
    return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr || rec->outer == nullptr || lpRect == nullptr)
        return FALSE;
    if (AfxHasOuterRect(rec)) {
        const QRect r = rec->outer->frameGeometry();
        *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        return TRUE;
    }
    QPoint tl = rec->outer->isWindow() ? rec->outer->geometry().topLeft()
                                       : rec->outer->mapToGlobal(QPoint(0, 0));
    *lpRect = RECT{tl.x(), tl.y(), tl.x() + rec->outer->width(), tl.y() + rec->outer->height()};
    return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr || rec->client == nullptr || lpPoint == nullptr)
        return FALSE;
    QPoint p = rec->client->mapToGlobal(QPoint(lpPoint->x, lpPoint->y));
    *lpPoint = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr || rec->client == nullptr || lpPoint == nullptr)
        return FALSE;
    QPoint p = rec->client->mapFromGlobal(QPoint(lpPoint->x, lpPoint->y));
    *lpPoint = POINT{p.x(), p.y()};
    return TRUE;
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    ::GetClientRect(m_hWnd, lpRect);
}
void CWnd::GetWindowRect(LPRECT lpRect) const {
    ::GetWindowRect(m_hWnd, lpRect);
}
void CWnd::ClientToScreen(LPPOINT lpPoint) const {
    ::ClientToScreen(m_hWnd, lpPoint);
}
void CWnd::ScreenToClient(LPPOINT lpPoint) const {
    ::ScreenToClient(m_hWnd, lpPoint);
}

void CWnd::ClientToScreen(LPRECT lpRect) const {
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

// Visible when it and every parent have WS_VISIBLE, as the classic system
// decides it; this holds also where Qt shows nothing (offscreen).
BOOL IsWindowVisible(HWND hWnd) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    for (; rec != nullptr; rec = rec->bChild ? AfxRecordOf(rec->hParent) : nullptr) {
        if (!(rec->dwStyle & WS_VISIBLE))
            return FALSE;
        if (!rec->bChild)
            return TRUE;
    }
    return FALSE;
}

BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::IsIconic() const {
    AfxWindowRecord* rec = AfxRecordOf(m_hWnd);
    return rec && rec->outer && rec->outer->isMinimized();
}

BOOL CWnd::IsZoomed() const {
    AfxWindowRecord* rec = AfxRecordOf(m_hWnd);
    return rec && rec->outer && rec->outer->isMaximized();
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    AfxWindowRecord* rec = AfxRecordOf(m_hWnd);
    if (rec == nullptr || rec->outer == nullptr)
        return;
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    HWND hOwner = pAlternateOwner ? pAlternateOwner->m_hWnd : rec->hParent;
    if (hOwner != nullptr) {
        if (rec->bChild)
            ::GetClientRect(hOwner, &area);
        else
            ::GetWindowRect(hOwner, &area);
    }
    const int w = rec->outer->width();
    const int h = rec->outer->height();
    const int x = (area.left + area.right - w) / 2;
    const int y = (area.top + area.bottom - h) / 2;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
