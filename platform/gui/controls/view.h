// CView: a window that shows something inside a frame and serves commands
// while it is the frame's active view; CCreateContext: what a frame hands to
// the views it creates.
//
// Documents do not exist in this program; the context keeps their fields so
// that frames and splitters pass it on unchanged. A view is released with its
// window (PostNcDestroy deletes it). Clicking into a view, or giving it the
// focus, makes it its frame's active view; outside a frame nothing happens.
#pragma once

#include "platform/gui/wnd.h"

class CDC;
class CDocument;
class CDocTemplate;
class CView;

struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;
    ~CView() override = default;

    // Draws the view's contents (WM_PAINT).
    virtual void OnDraw(CDC* pDC) = 0;
    // Called by the frame when the view becomes or stops being active.
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    // Called once after the frame has made its views.
    virtual void OnInitialUpdate() {}

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    void PostNcDestroy() override; // delete this
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Asks the parent frame to make this view active.
    void ActivateInFrame();
};
