// Destroying windows.
//
// The order is the classic one: WM_DESTROY goes to the window first and then
// down to its children (a parent's handler still finds its children alive);
// then the children are finished before their parent, each with WM_NCDESTROY
// followed by PostNcDestroy, so a parent's WM_NCDESTROY sees no children.
// When the application's main window gets WM_NCDESTROY, WM_QUIT is posted and
// the message loop ends.
#include "platform/gui/app.h"
#include "platform/gui/windowrecord_p.h"

namespace {

void MarkDestroying(AfxWindowRecord* pRec) {
    pRec->bDestroying = TRUE;
    for (HWND h : pRec->children) {
        if (AfxWindowRecord* child = AfxRecordOf(h))
            MarkDestroying(child);
    }
}

void SendDestroyDown(HWND hWnd) {
    ::SendMessage(hWnd, WM_DESTROY, 0, 0);
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr)
        return;
    std::vector<HWND> children = rec->children;
    for (HWND h : children) {
        if (::IsWindow(h))
            SendDestroyDown(h);
    }
}

void Finish(HWND hWnd) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr)
        return;
    std::vector<HWND> children = rec->children;
    for (HWND h : children)
        Finish(h);
    rec = AfxRecordOf(hWnd);
    if (rec == nullptr)
        return;
    ::SendMessage(hWnd, WM_NCDESTROY, 0, 0);
    rec = AfxRecordOf(hWnd);
    if (rec == nullptr)
        return;
    CWnd* pWnd = rec->pWnd;
    AfxForgetFocusAndCapture(hWnd);
    AfxRemoveZOrder(rec);
    AfxPurgeQueue(hWnd);
    AfxDestroyWidgets(rec);
    AfxDeleteWindowRecord(hWnd);
    if (pWnd != nullptr) {
        pWnd->m_hWnd = nullptr;
        CWinApp* pApp = AfxGetApp();
        if (pApp != nullptr && pApp->m_pMainWnd == pWnd) {
            pApp->m_pMainWnd = nullptr;
            PostQuitMessage(0);
        }
        pWnd->PostNcDestroy();
    }
}

} // namespace

BOOL DestroyWindow(HWND hWnd) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    if (rec == nullptr)
        return FALSE;
    if (rec->bDestroying)
        return TRUE; // already on its way (a WM_DESTROY handler destroying again)
    // Windows it owns go first, as their widgets live inside its own; so do
    // the windows created for it or for a window inside it (a modeless
    // dialog of a child window), which would have nobody to work for.
    std::vector<HWND> owned;
    for (HWND h : AfxTopLevelWindows()) {
        AfxWindowRecord* r = AfxRecordOf(h);
        if (r && !r->bChild &&
            (r->hParent == hWnd ||
             (r->hCreator != nullptr && (r->hCreator == hWnd || ::IsChild(hWnd, r->hCreator)))))
            owned.push_back(h);
    }
    for (HWND h : owned)
        ::DestroyWindow(h);
    rec = AfxRecordOf(hWnd);
    if (rec == nullptr || rec->bDestroying)
        return TRUE;
    MarkDestroying(rec);
    if (rec->outer && rec->outer->isWindow())
        rec->outer->hide();
    SendDestroyDown(hWnd);
    Finish(hWnd);
    return TRUE;
}

void AfxSetWindowCreator(HWND hWnd, HWND hCreator) {
    if (AfxWindowRecord* rec = AfxRecordOf(hWnd); rec != nullptr && !rec->bChild)
        rec->hCreator = hCreator;
}

BOOL CWnd::DestroyWindow() {
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}
