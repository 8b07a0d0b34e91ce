/*
 * Gives views their common window behaviour: painting goes through OnDraw, and a click or the
 * focus first activates the view in its frame and then gets the default handling. The object
 * deletes itself with its window, so it must be allocated with new.
 */
#include "platform/gui/controls/view.h"

#include "platform/gui/frames/frames_p.h"
#include "platform/gui/gdi.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CWnd::PreCreateWindow(cs))
        return FALSE;
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

void CView::PostNcDestroy() {
    delete this;
}

void CView::OnActivateView(BOOL, CView*, CView*) {}

void CView::ActivateInFrame() {
    AfxActivateViewInFrame(this);
}

LRESULT CView::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        // Returns without the base call, which would begin and end a paint of its own.
        CPaintDC dc(this);
        OnDraw(&dc);
        return 0;
    }
    case WM_MOUSEACTIVATE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_SETFOCUS:
        ActivateInFrame();
        break;
    default:
        break;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}
