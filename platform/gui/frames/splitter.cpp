/*
 * Divides a window into a grid of child panes and lets the mouse move the bars between them.
 * CreateStatic must come first, since it sizes the row and column tables that CreateView and the
 * layout index. LayoutSizes turns ideal sizes into current ones, and PaneRect, OnPaint and
 * HitTestBars add up those same current sizes, so panes, drawn bars and mouse hits agree. A drag
 * changes only an ideal size and then runs RecalcLayout. Panes are looked up by child id, not
 * through stored pointers, so a destroyed pane simply stops being found.
 */
#include "platform/gui/frames/splitter.h"

#include "platform/gui/frames/frame.h"
#include "platform/gui/frames/frames_p.h"
#include "platform/gui/gdi.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CSplitterWnd::CSplitterWnd() = default;
CSplitterWnd::~CSplitterWnd() = default;

// The limit of 16 columns keeps pane ids unique: IdFromRowCol multiplies the row by 16, so a
// column of 16 would share its id with column 0 of the next row.
BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID) {
    if (pParentWnd == nullptr || nRows < 1 || nCols < 1 || nRows > 16 || nCols > 16) {
        return FALSE;
    }
    m_nRows = nRows;
    m_nCols = nCols;
    // The tables are filled before the window is made, because a size message during creation can
    // already lead to RecalcLayout, which reads them.
    m_rows.assign(static_cast<size_t>(nRows), RowColInfo{});
    m_cols.assign(static_cast<size_t>(nCols), RowColInfo{});
    // The splitter starts as large as its parent's client, where the frame's
    // layout puts its pane anyway, so panes are made at their real size.
    CRect rect;
    pParentWnd->GetClientRect(rect);
    return Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

// Row 1, column 2 gives AFX_IDW_PANE_FIRST + 18. GetPane depends on this formula to find the
// windows CreateView made.
int CSplitterWnd::IdFromRowCol(int row, int col) const {
    return static_cast<int>(AFX_IDW_PANE_FIRST) + row * 16 + col;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const {
    if (row < 0 || col < 0 || row >= m_nRows || col >= m_nCols) {
        return nullptr;
    }
    return GetDlgItem(IdFromRowCol(row, col));
}

// The outputs are written only on a match, so a caller's values survive a FALSE result. Either
// pointer may be null.
BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol) {
    for (int row = 0; row < m_nRows; ++row) {
        for (int col = 0; col < m_nCols; ++col) {
            if (pWnd != nullptr && GetPane(row, col) == pWnd) {
                if (pRow != nullptr) {
                    *pRow = row;
                }
                if (pCol != nullptr) {
                    *pCol = col;
                }
                return TRUE;
            }
        }
    }
    return FALSE;
}

// An index outside the table throws std::out_of_range here and in the two setters, unlike GetPane,
// which answers null.
void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const {
    const RowColInfo& info = m_rows.at(static_cast<size_t>(row));
    cyCur = info.nCurSize;
    cyMin = info.nMinSize;
}

// This only stores the wish, with negative values raised to 0; nothing moves until RecalcLayout or
// CreateView runs LayoutSizes.
void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin) {
    RowColInfo& info = m_rows.at(static_cast<size_t>(row));
    info.nIdealSize = std::max(0, cyIdeal);
    info.nMinSize = std::max(0, cyMin);
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin) {
    RowColInfo& info = m_cols.at(static_cast<size_t>(col));
    info.nIdealSize = std::max(0, cxIdeal);
    info.nMinSize = std::max(0, cxMin);
}

// Every row but the last keeps its ideal size while there is room; the last
// takes what is left.
void CSplitterWnd::LayoutSizes(std::vector<RowColInfo>& infos, int nTotal) {
    // With three rows, a total of 300 and ideals of 100 and 50, the two bars take 12 and leave
    // 288; the rows become 100, 50 and 138. With a total of 80 only 68 is left, so the first row
    // gets 68 and the others 0. A total smaller than the bars makes nLeft negative, which is why
    // each use of it is raised to 0; std::clamp also needs an upper bound not below its lower one.
    int nLeft = nTotal - kBarSize * (static_cast<int>(infos.size()) - 1);
    for (size_t i = 0; i < infos.size(); ++i) {
        if (i + 1 == infos.size()) {
            infos[i].nCurSize = std::max(0, nLeft);
        } else {
            infos[i].nCurSize = std::clamp(infos[i].nIdealSize, 0, std::max(0, nLeft));
            nLeft -= infos[i].nCurSize;
        }
    }
}

// The sizes must come from a LayoutSizes run for the present client area. With a first row of 100,
// row 1 starts at y = 106, past the 6-pixel bar.
CRect CSplitterWnd::PaneRect(int row, int col) const {
    int y = 0;
    for (int r = 0; r < row; ++r) {
        y += m_rows[static_cast<size_t>(r)].nCurSize + kBarSize;
    }
    int x = 0;
    for (int c = 0; c < col; ++c) {
        x += m_cols[static_cast<size_t>(c)].nCurSize + kBarSize;
    }
    return CRect(x, y, x + m_cols[static_cast<size_t>(col)].nCurSize,
                 y + m_rows[static_cast<size_t>(row)].nCurSize);
}

BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit,
                              CCreateContext* pContext) {
    // An occupied cell is refused, since a second window with the same id would make GetPane
    // ambiguous.
    if (row < 0 || col < 0 || row >= m_nRows || col >= m_nCols || pViewClass == nullptr ||
        GetPane(row, col) != nullptr) {
        return FALSE;
    }
    if (!pViewClass->IsDerivedFrom(RUNTIME_CLASS(CWnd))) {
        return FALSE;
    }
    // Sizes belong to the whole row and column, so the pane created last decides them: making
    // (0,1) after (0,0) replaces the height given for row 0. Panes that already exist are not
    // moved here; that waits for RecalcLayout.
    SetRowInfo(row, sizeInit.cy, 0);
    SetColumnInfo(col, sizeInit.cx, 0);
    CRect client;
    GetClientRect(client);
    LayoutSizes(m_rows, client.Height());
    LayoutSizes(m_cols, client.Width());
    CObject* pObject = pViewClass->CreateObject();
    if (pObject == nullptr) {
        return FALSE;
    }
    auto* pWnd = static_cast<CWnd*>(pObject);
    CRect rect = PaneRect(row, col);
    // A window that fails to be made deletes itself when it owns itself
    // (views); a plain window object would be left to us.
    const bool bSelfDeleting = AfxWindowAsView(pWnd) != nullptr;
    // Whether the object deletes itself had to be asked before this call, because after a failed
    // creation a view's pointer may no longer be usable.
    if (!pWnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, this, IdFromRowCol(row, col),
                      pContext)) {
        if (!bSelfDeleting) {
            delete pWnd;
        }
        return FALSE;
    }
    if (!bSelfDeleting) {
        // Views must stay out of this list: they delete themselves with their windows, and the
        // unique_ptr would then delete them a second time.
        m_ownedPanes.emplace_back(pWnd);
    }
    return TRUE;
}

void CSplitterWnd::RecalcLayout() {
    if (m_hWnd == nullptr) {
        return;
    }
    CRect client;
    GetClientRect(client);
    LayoutSizes(m_rows, client.Height());
    LayoutSizes(m_cols, client.Width());
    for (int row = 0; row < m_nRows; ++row) {
        for (int col = 0; col < m_nCols; ++col) {
            if (CWnd* pPane = GetPane(row, col)) {
                CRect rect = PaneRect(row, col);
                CRect now;
                // GetWindowRect answers in screen coordinates, while PaneRect works in the
                // splitter's client area, so the rectangle is converted before the two are
                // compared.
                pPane->GetWindowRect(now);
                ScreenToClient(now);
                // Panes already in place are left alone, which spares them needless move and size
                // messages during a drag.
                if (now != rect) {
                    pPane->MoveWindow(rect);
                }
            }
        }
    }
    Invalidate();
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy) {
    Default();
    RecalcLayout();
}

void CSplitterWnd::OnPaint() {
    CPaintDC dc(this);
    // The bars between the panes, raised: light top and left, dark bottom and right.
    const COLORREF clrFace = GetSysColor(COLOR_BTNFACE);
    const COLORREF clrHilite = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF clrShadow = GetSysColor(COLOR_BTNSHADOW);
    CRect client;
    GetClientRect(client);
    dc.FillSolidRect(client, clrFace);
    int y = 0;
    for (int row = 0; row + 1 < m_nRows; ++row) {
        y += m_rows[static_cast<size_t>(row)].nCurSize;
        dc.Draw3dRect(CRect(client.left, y, client.right, y + kBarSize), clrHilite, clrShadow);
        y += kBarSize;
    }
    int x = 0;
    for (int col = 0; col + 1 < m_nCols; ++col) {
        x += m_cols[static_cast<size_t>(col)].nCurSize;
        dc.Draw3dRect(CRect(x, client.top, x + kBarSize, client.bottom), clrHilite, clrShadow);
        x += kBarSize;
    }
}

// A first row of 100 puts its bar at y 100 to 105; y = 106 already belongs to the next pane. Where
// a row bar crosses a column bar, both outputs are set.
void CSplitterWnd::HitTestBars(CPoint point, int& nRowBar, int& nColBar) const {
    nRowBar = -1;
    nColBar = -1;
    int y = 0;
    for (int row = 0; row + 1 < m_nRows; ++row) {
        y += m_rows[static_cast<size_t>(row)].nCurSize;
        if (point.y >= y && point.y < y + kBarSize) {
            nRowBar = row;
        }
        y += kBarSize;
    }
    int x = 0;
    for (int col = 0; col + 1 < m_nCols; ++col) {
        x += m_cols[static_cast<size_t>(col)].nCurSize;
        if (point.x >= x && point.x < x + kBarSize) {
            nColBar = col;
        }
        x += kBarSize;
    }
}

void CSplitterWnd::OnLButtonDown(UINT nFlags, CPoint point) {
    HitTestBars(point, m_nDragRow, m_nDragCol);
    if (m_nDragRow < 0 && m_nDragCol < 0) {
        Default();
        return;
    }
    m_ptDragStart = point;
    // At a crossing the row bar wins, here and in OnMouseMove, so the start size and the mouse
    // axis belong to the same bar.
    m_nDragStartSize = m_nDragRow >= 0 ? m_rows[static_cast<size_t>(m_nDragRow)].nCurSize
                                       : m_cols[static_cast<size_t>(m_nDragCol)].nCurSize;
    // Capture keeps the mouse messages coming here while the pointer is over a pane or outside the
    // window.
    SetCapture();
}

// The size is worked out from the start of the drag, not from the last move. A row of 100 grabbed
// at y = 102 and dragged to y = 132 becomes 130. After an overshoot past zero, the bar therefore
// meets the mouse again at the point where it was grabbed.
void CSplitterWnd::OnMouseMove(UINT nFlags, CPoint point) {
    int nRowBar = -1;
    int nColBar = -1;
    if (m_nDragRow >= 0 || m_nDragCol >= 0) {
        nRowBar = m_nDragRow;
        nColBar = m_nDragCol;
        // The bar follows the mouse; the panes follow the bar.
        if (m_nDragRow >= 0) {
            m_rows[static_cast<size_t>(m_nDragRow)].nIdealSize =
                std::max(0, m_nDragStartSize + static_cast<int>(point.y - m_ptDragStart.y));
        } else {
            m_cols[static_cast<size_t>(m_nDragCol)].nIdealSize =
                std::max(0, m_nDragStartSize + static_cast<int>(point.x - m_ptDragStart.x));
        }
        RecalcLayout();
    } else {
        HitTestBars(point, nRowBar, nColBar);
    }
    if (nRowBar >= 0) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
    } else if (nColBar >= 0) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
    } else {
        Default();
    }
}

void CSplitterWnd::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_nDragRow < 0 && m_nDragCol < 0) {
        Default();
        return;
    }
    // Index -1 in both fields means no drag, so later moves go back to hit testing for the cursor
    // shape.
    m_nDragRow = -1;
    m_nDragCol = -1;
    ReleaseCapture();
}

// --- The active pane ------------------------------------------------------------------------

CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol) {
    // The focus may sit in a control deep inside a pane, so the search climbs the parents until it
    // meets a pane or the splitter itself.
    CWnd* pFocus = CWnd::GetFocus();
    for (CWnd* p = pFocus; p != nullptr && p != this; p = p->GetParent()) {
        if (IsChildPane(p, pRow, pCol)) {
            return p;
        }
    }
    // When the focus is elsewhere, the frame's active view still tells which pane was in use.
    if (CFrameWnd* pFrame = GetParentFrame()) {
        CWnd* pView = AfxViewAsWindow(pFrame->GetActiveView());
        for (CWnd* p = pView; p != nullptr && p != this; p = p->GetParent()) {
            if (IsChildPane(p, pRow, pCol)) {
                return p;
            }
        }
    }
    return nullptr;
}

void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd) {
    // A given pWnd takes precedence, and row and col are then not looked at.
    CWnd* pPane = pWnd != nullptr ? pWnd : GetPane(row, col);
    if (pPane == nullptr) {
        return;
    }
    // A pane that is a view, or holds one, becomes the frame's active view.
    CView* pView = AfxWindowAsView(pPane);
    if (pView == nullptr) {
        // Only direct children are searched, in z-order, and the first view found is taken.
        for (CWnd* p = pPane->GetTopWindow(); p != nullptr && pView == nullptr;
             p = p->GetWindow(GW_HWNDNEXT)) {
            pView = AfxWindowAsView(p);
        }
    }
    CFrameWnd* pFrame = GetParentFrame();
    if (pView != nullptr && pFrame != nullptr) {
        pFrame->SetActiveView(pView, TRUE);
    } else {
        pPane->SetFocus();
    }
}

BOOL CSplitterWnd::CanActivateNext(BOOL) {
    int nPanes = 0;
    for (int row = 0; row < m_nRows; ++row) {
        for (int col = 0; col < m_nCols; ++col) {
            nPanes += GetPane(row, col) != nullptr ? 1 : 0;
        }
    }
    return nPanes > 1;
}

void CSplitterWnd::ActivateNext(BOOL bPrev) {
    int row = 0;
    int col = 0;
    if (GetActivePane(&row, &col) == nullptr) {
        row = bPrev ? 0 : m_nRows - 1; // start before the first (or after the last)
        col = bPrev ? 0 : m_nCols - 1;
    }
    const int nPanes = m_nRows * m_nCols;
    int index = row * m_nCols + col;
    for (int step = 0; step < nPanes; ++step) {
        // Adding nPanes - 1 steps back without a negative remainder: in a 2 by 2 grid, going back
        // from index 0 gives 3, the pane at (1,1). Empty cells are passed over, and the last
        // possible step returns to the starting cell, so a lone pane activates itself again.
        index = (index + (bPrev ? nPanes - 1 : 1)) % nPanes;
        if (GetPane(index / m_nCols, index % m_nCols) != nullptr) {
            SetActivePane(index / m_nCols, index % m_nCols);
            return;
        }
    }
}
