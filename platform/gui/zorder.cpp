// The z-order of sibling windows, kept here and mirrored into Qt's stacking.
//
// A new child goes to the bottom of its siblings; activation,
// BringWindowToTop and SetWindowPos(&wndTop) bring a window to the top.
// GetTopWindow and GetWindow(GW_HWNDNEXT) walk the list from the top.
#include "platform/gui/windowrecord_p.h"

#include <QGuiApplication>

#include <algorithm>

namespace {

// Qt stacks later siblings above earlier ones; raise() and stackUnder()
// move one widget, so each change costs one call.
void MirrorStacking(AfxWindowRecord* pRec, const std::vector<HWND>& list) {
    QWidget* w = pRec->outer;
    if (w == nullptr || w->isWindow())
        return;
    auto it = std::find(list.begin(), list.end(), pRec->hWnd);
    if (it == list.begin()) {
        w->raise();
        return;
    }
    AfxWindowRecord* above = AfxRecordOf(*(it - 1));
    if (above && above->outer && above->outer->parentWidget() == w->parentWidget())
        w->stackUnder(above->outer);
}

void RaiseOwnedWindows(HWND hOwner) {
    if (hOwner == nullptr)
        return;
    // Bottom first, so that their order among themselves stays.
    const std::vector<HWND> list = AfxTopLevelWindows();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        AfxWindowRecord* rec = AfxRecordOf(*it);
        if (rec != nullptr && !rec->bChild && rec->hParent == hOwner && rec->outer != nullptr &&
            rec->outer->isVisible()) {
            rec->outer->raise();
            RaiseOwnedWindows(rec->hWnd);
        }
    }
}

} // namespace

// Qt's offscreen platform cannot raise windows and says so on every call.
//
// The windows a raised window owns (its dialogs) go up with it, above it, as
// the classic system keeps owned windows above their owner; a window manager
// does the same for transient windows, but without one nobody else would.
void AfxRaiseTopLevel(QWidget* pWidget, BOOL bActivate) {
    if (pWidget == nullptr || !pWidget->isVisible())
        return;
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        pWidget->raise();
        RaiseOwnedWindows(AfxHandleOf(pWidget));
    }
    if (bActivate)
        pWidget->activateWindow();
}

void AfxRemoveZOrder(AfxWindowRecord* pRec) {
    std::vector<HWND>& list = AfxSiblingList(pRec);
    list.erase(std::remove(list.begin(), list.end(), pRec->hWnd), list.end());
}

void AfxInsertZOrder(AfxWindowRecord* pRec, HWND hWndInsertAfter) {
    std::vector<HWND>& list = AfxSiblingList(pRec);
    list.erase(std::remove(list.begin(), list.end(), pRec->hWnd), list.end());
    if (hWndInsertAfter == HWND_TOP) {
        list.insert(list.begin(), pRec->hWnd);
    } else if (hWndInsertAfter == HWND_BOTTOM) {
        list.push_back(pRec->hWnd);
    } else {
        auto it = std::find(list.begin(), list.end(), hWndInsertAfter);
        list.insert(it == list.end() ? list.end() : it + 1, pRec->hWnd);
    }
    MirrorStacking(pRec, list);
}

HWND GetTopWindow(HWND hWnd) {
    const std::vector<HWND>* list = &AfxTopLevelWindows();
    if (hWnd != nullptr) {
        AfxWindowRecord* rec = AfxRecordOf(hWnd);
        if (rec == nullptr)
            return nullptr;
        list = &rec->children;
    }
    return list->empty() ? nullptr : list->front();
}

HWND GetWindow(HWND hWnd, UINT uCmd) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr)
        return nullptr;
    if (uCmd == GW_CHILD)
        return rec->children.empty() ? nullptr : rec->children.front();
    if (uCmd == GW_OWNER)
        return rec->bChild ? nullptr : rec->hParent;
    const std::vector<HWND>& list = AfxSiblingList(rec);
    auto it = std::find(list.begin(), list.end(), hWnd);
    if (it == list.end())
        return nullptr;
    switch (uCmd) {
    case GW_HWNDFIRST:
        return list.front();
    case GW_HWNDLAST:
        return list.back();
    case GW_HWNDNEXT:
        return it + 1 == list.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV:
        return it == list.begin() ? nullptr : *(it - 1);
    default:
        return nullptr;
    }
}

BOOL BringWindowToTop(HWND hWnd) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr)
        return FALSE;
    AfxInsertZOrder(rec, HWND_TOP);
    if (!rec->bChild)
        AfxRaiseTopLevel(rec->outer, TRUE);
    return TRUE;
}

CWnd* CWnd::GetTopWindow() const {
    return CWnd::FromHandle(::GetTopWindow(m_hWnd));
}
CWnd* CWnd::GetWindow(UINT nCmd) const {
    return CWnd::FromHandle(::GetWindow(m_hWnd, nCmd));
}
void CWnd::BringWindowToTop() {
    ::BringWindowToTop(m_hWnd);
}
