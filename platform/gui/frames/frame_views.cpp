// A frame's views: the default client, the active view, and moving between
// the panes of a splitter.
#include "platform/gui/controls/view.h"
#include "platform/gui/frames/frame.h"
#include "platform/gui/frames/frames_p.h"
#include "platform/gui/frames/mdi.h"
#include "platform/gui/frames/splitter.h"

// The conversion to a base class needs the full definition of CView, so callers that only have its
// forward declaration come through here. Null stays null.
CWnd* AfxViewAsWindow(CView* pView) {
    return pView;
}
CCmdTarget* AfxViewAsTarget(CView* pView) {
    return pView;
}

CView* AfxWindowAsView(CWnd* pWnd) {
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CView)) ? static_cast<CView*>(pWnd)
                                                                   : nullptr;
}

// The class only has to derive from CWnd, not CView, so a client such as a splitter can be made
// here too. The same test is what makes the cast of the new object below valid.
CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr ||
        !pContext->m_pNewViewClass->IsDerivedFrom(RUNTIME_CLASS(CWnd))) {
        return nullptr;
    }
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    if (pObject == nullptr) {
        return nullptr;
    }
    auto* pView = static_cast<CWnd*>(pObject);
    // Sized by RecalcLayout; a view deletes itself if its window fails.
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this,
                       nID, pContext)) {
        return nullptr;
    }
    return pView;
}

// A missing context or view class counts as success and leaves the frame without a client; only a
// failed creation returns FALSE.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr) {
        CWnd* pView = CreateView(pContext, AFX_IDW_PANE_FIRST);
        if (pView == nullptr) {
            return FALSE;
        }
        // A client that is no CView leaves the active view as it was.
        if (CView* pNew = AfxWindowAsView(pView)) {
            SetActiveView(pNew, FALSE);
        }
    }
    return TRUE;
}

CView* CFrameWnd::GetActiveView() const {
    // A view whose window has gone (and with it the view object) is no longer
    // active; handles are never reused, so the handle tells.
    return m_pViewActive != nullptr && ::IsWindow(m_hWndViewActive) ? m_pViewActive : nullptr;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
    // Read through GetActiveView, so a view whose window has gone counts as null and is not called
    // below.
    CView* pViewOld = GetActiveView();
    if (pViewNew != pViewOld) {
        // Stored before the notifications, so a handler that calls GetActiveView already gets the
        // new view. A view without a window stores a null handle and GetActiveView keeps returning
        // null.
        m_pViewActive = pViewNew;
        m_hWndViewActive = pViewNew != nullptr ? pViewNew->GetSafeHwnd() : nullptr;
        if (pViewOld != nullptr) {
            pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
        }
        if (pViewNew != nullptr) {
            pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
        }
    }
    // Outside the change test: setting the view that is already active sends no notifications but
    // can still give it the focus.
    if (bNotify && pViewNew != nullptr && pViewNew->GetSafeHwnd() != nullptr) {
        pViewNew->SetFocus();
    }
}

void AfxActivateViewInFrame(CView* pView) {
    if (pView == nullptr) {
        return;
    }
    CFrameWnd* pFrame = pView->GetParentFrame();
    if (pFrame == nullptr) {
        return;
    }
    // FALSE leaves the focus alone, as the call may itself come from a focus change.
    pFrame->SetActiveView(pView, FALSE);
    if (pFrame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) {
        if (CMDIFrameWnd* pMDIFrame = static_cast<CMDIChildWnd*>(pFrame)->GetMDIFrame()) {
            pMDIFrame->MDIActivate(pFrame);
        }
    }
}

// --- Next and previous pane --------------------------------------------------------------

static CSplitterWnd* FrameSplitter(CFrameWnd* pFrame) {
    CWnd* pPane = pFrame->GetDlgItem(AFX_IDW_PANE_FIRST);
    return pPane != nullptr && pPane->IsKindOf(RUNTIME_CLASS(CSplitterWnd))
               ? static_cast<CSplitterWnd*>(pPane)
               : nullptr;
}

void CFrameWnd::MovePane(BOOL bPrev) {
    if (CSplitterWnd* pSplitter = FrameSplitter(this)) {
        pSplitter->ActivateNext(bPrev);
    }
}

void CFrameWnd::OnNextPane() {
    MovePane(FALSE);
}
void CFrameWnd::OnPrevPane() {
    MovePane(TRUE);
}

void CFrameWnd::OnUpdateNextPane(CCmdUI* pCmdUI) {
    CSplitterWnd* pSplitter = FrameSplitter(this);
    if (pSplitter == nullptr) {
        pCmdUI->Enable(FALSE); // no panes to move between
        return;
    }
    // The command id picks the direction: ID_PREV_PANE gives TRUE, as OnPrevPane passes to
    // MovePane, and other ids give FALSE.
    pCmdUI->Enable(pSplitter->CanActivateNext(pCmdUI->m_nID == ID_PREV_PANE));
}
