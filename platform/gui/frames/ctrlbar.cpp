/*
 * Gives control bars their window, background, border lines and idle updates, and leaves the items
 * to subclasses. Creating, showing or hiding a bar only marks the docking frame's layout as out of
 * date; the frame places the bar when it next lays itself out. Painting runs from OnPaint to the
 * virtual DoPaint, and the idle message runs to OnUpdateCmdUI with the docking frame as target.
 */
#include "platform/gui/frames/ctrlbar.h"

#include "platform/gui/frames/frame.h"
#include "platform/gui/gdi.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SHOWWINDOW()
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

BOOL CControlBar::CreateBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    // Stored before the window is created, so that handlers running during creation already see
    // the bar's style.
    m_dwStyle = dwStyle & CBRS_ALL;
    // The CBRS_* bits live in the low word, where window classes keep their
    // own style bits; the window gets only the window styles.
    DWORD dwWndStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD;
    // The size starts empty because the frame's layout sets the real one.
    CRect rect(0, 0, 0, 0);
    if (!CWnd::Create(nullptr, nullptr, dwWndStyle, rect, pParentWnd, nID)) {
        return FALSE;
    }
    if (CFrameWnd* pFrame = GetDockingFrame()) {
        pFrame->DelayRecalcLayout();
    }
    return TRUE;
}

// The direct parent is tried first; a bar nested in some other window falls back to
// GetParentFrame. The result can be null, so callers test it.
CFrameWnd* CControlBar::GetDockingFrame() const {
    CWnd* pParent = GetParent();
    if (pParent != nullptr && pParent->IsFrameWnd()) {
        return static_cast<CFrameWnd*>(pParent);
    }
    return GetParentFrame();
}

// The 32767 stands in the direction the frame ignores: RecalcLayout reads only cy for a horizontal
// bar and only cx for a vertical one.
CSize CControlBar::CalcFixedLayout(BOOL, BOOL bHorz) {
    CRect rect;
    GetClientRect(rect);
    return bHorz ? CSize(32767, rect.Height()) : CSize(rect.Width(), 32767);
}

// Shrinks rect by the lines it draws, so the caller gets back the room inside them. With top and
// bottom borders, a rect from 0 to 28 comes back as 2 to 27: the top border takes two rows, the
// others one. The side lines are drawn last and span only what is left between top and bottom.
void CControlBar::DrawBorders(CDC* pDC, CRect& rect) {
    const COLORREF clrShadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF clrHilite = GetSysColor(COLOR_BTNHIGHLIGHT);
    // A dark line on the bar's side towards the pane, a light one inside it,
    // so the bar looks raised against the frame.
    if (m_dwStyle & CBRS_BORDER_TOP) {
        pDC->FillSolidRect(CRect(rect.left, rect.top, rect.right, rect.top + 1), clrShadow);
        pDC->FillSolidRect(CRect(rect.left, rect.top + 1, rect.right, rect.top + 2), clrHilite);
        rect.top += 2;
    }
    if (m_dwStyle & CBRS_BORDER_BOTTOM) {
        pDC->FillSolidRect(CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), clrShadow);
        rect.bottom -= 1;
    }
    if (m_dwStyle & CBRS_BORDER_LEFT) {
        pDC->FillSolidRect(CRect(rect.left, rect.top, rect.left + 1, rect.bottom), clrShadow);
        rect.left += 1;
    }
    if (m_dwStyle & CBRS_BORDER_RIGHT) {
        pDC->FillSolidRect(CRect(rect.right - 1, rect.top, rect.right, rect.bottom), clrShadow);
        rect.right -= 1;
    }
}

void CControlBar::DoPaint(CDC* pDC) {
    CRect rect;
    GetClientRect(rect);
    pDC->FillSolidRect(rect, GetSysColor(COLOR_BTNFACE));
    DrawBorders(pDC, rect);
}

void CControlBar::OnPaint() {
    CPaintDC dc(this);
    DoPaint(&dc);
}

BOOL CControlBar::OnEraseBkgnd(CDC* pDC) {
    CRect rect;
    GetClientRect(rect);
    pDC->FillSolidRect(rect, GetSysColor(COLOR_BTNFACE));
    // TRUE reports the background as erased.
    return TRUE;
}

void CControlBar::OnShowWindow(BOOL bShow, UINT nStatus) {
    Default();
    // Showing counts as much as hiding, because RecalcLayout skips hidden bars and gives their
    // room to the pane.
    if (CFrameWnd* pFrame = GetDockingFrame()) {
        pFrame->DelayRecalcLayout();
    }
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
    // A command that no handler takes always shows disabled.
    if (IsWindowVisible()) {
        if (CFrameWnd* pTarget = GetDockingFrame()) {
            OnUpdateCmdUI(pTarget, TRUE);
        }
    }
    return 0;
}
