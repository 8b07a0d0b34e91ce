// The list box's geometry, scrolling and painting.
//
// Painting is one loop over the rows from the top index down to the bottom of
// the area being painted, each row clipped to itself and drawn by DrawItem.
// Selection and focus changes draw the rows they touch at once
// (ODA_SELECT, ODA_FOCUS), as the classic control does; row insertions,
// deletions and scrolling invalidate, and the next paint draws whole rows.
#include "platform/gui/controls/listbox.h"

#include "platform/gui/accessibility.h"

#include "platform/gui/gdi.h"

#include <algorithm>
#include <climits>

// Posted to the list box itself so that a burst of row changes updates the
// scroll bar once.
UINT CListBox::LayoutMessage() {
    static const UINT s_nMsg = RegisterWindowMessage("PelixListBoxLayout");
    return s_nMsg;
}

// The client size is kept from WM_SIZE: row operations ask for it on every
// row, and asking the window each time cost more than the row itself.
int CListBox::ClientHeight() const {
    return m_hWnd ? m_cyClient : 0;
}
int CListBox::ClientWidth() const {
    return m_hWnd ? m_cxClient : 0;
}

void CListBox::NoteClientSize() {
    CRect rc;
    GetClientRect(&rc);
    m_cxClient = rc.Width();
    m_cyClient = rc.Height();
}

int CListBox::LastFullyVisible() const {
    const int count = m_rows.Count();
    if (count == 0)
        return -1;
    const int height = ClientHeight();
    if (m_rows.HeightsUniform() && m_rows.UniformHeight() > 0) {
        int n = height / m_rows.UniformHeight();
        return std::min(count - 1, m_nTop + std::max(n, 1) - 1);
    }
    int y = 0, i = m_nTop;
    for (; i < count; ++i) {
        y += m_rows.Height(i);
        if (y > height)
            break;
    }
    return std::max(i - 1, m_nTop);
}

int CListBox::RowsPerPage() const {
    if (m_rows.Count() == 0) {
        int h = m_nItemHeight > 0 ? m_nItemHeight : 16;
        return std::max(ClientHeight() / h, 1);
    }
    return LastFullyVisible() - m_nTop + 1;
}

int CListBox::MaxTopIndex() const {
    const int count = m_rows.Count();
    if (count == 0)
        return 0;
    const int height = ClientHeight();
    if (m_rows.HeightsUniform() && m_rows.UniformHeight() > 0)
        return std::max(count - std::max(height / m_rows.UniformHeight(), 1), 0);
    int sum = m_rows.Height(count - 1);
    int t = count - 1;
    while (t > 0 && sum + m_rows.Height(t - 1) <= height) {
        --t;
        sum += m_rows.Height(t);
    }
    return t;
}

CRect CListBox::RowRect(int nIndex) const {
    const int top = static_cast<int>(m_rows.Offset(m_nTop, nIndex));
    const int height =
        m_rows.IsValid(nIndex) ? m_rows.Height(nIndex) : (m_nItemHeight > 0 ? m_nItemHeight : 16);
    return CRect(0, top, ClientWidth(), top + height);
}

int CListBox::RowAt(int y, bool* pOutside) const {
    const int count = m_rows.Count();
    *pOutside = y < 0 || y >= ClientHeight();
    if (count == 0)
        return -1;
    if (y < 0)
        return m_nTop;
    if (m_rows.HeightsUniform() && m_rows.UniformHeight() > 0) {
        long long row = m_nTop + y / m_rows.UniformHeight();
        if (row >= count) {
            *pOutside = true;
            return count - 1;
        }
        return static_cast<int>(row);
    }
    int top = 0;
    for (int i = m_nTop; i < count; ++i) {
        top += m_rows.Height(i);
        if (y < top)
            return i;
    }
    *pOutside = true;
    return count - 1;
}

// --- Scrolling -------------------------------------------------------------------------

void CListBox::ClampTop() {
    int maxTop = MaxTopIndex();
    if (m_nTop > maxTop)
        m_nTop = maxTop;
    if (m_nTop < 0)
        m_nTop = 0;
}

void CListBox::SetTop(int nIndex) {
    int top = std::clamp(nIndex, 0, MaxTopIndex());
    if (top == m_nTop)
        return;
    m_nTop = top;
    if (m_hWnd == nullptr)
        return;
    if (m_bHasVScroll)
        SetScrollPos(SB_VERT, m_nTop, TRUE);
    if (m_bRedraw)
        Invalidate(FALSE);
    else
        m_bPaintPending = true;
}

void CListBox::EnsureVisible(int nIndex) {
    if (!m_rows.IsValid(nIndex))
        return;
    ClampTop();
    if (nIndex < m_nTop) {
        SetTop(nIndex);
        return;
    }
    const int height = ClientHeight();
    if (m_rows.Offset(m_nTop, nIndex + 1) <= height)
        return;
    // The topmost top index that still shows the whole row at the bottom.
    int t = nIndex;
    long long sum = m_rows.Height(nIndex);
    while (t > m_nTop && sum + m_rows.Height(t - 1) <= height) {
        --t;
        sum += m_rows.Height(t);
    }
    SetTop(t);
}

void CListBox::UpdateScrollBar() {
    if (m_hWnd == nullptr || !m_bHasVScroll)
        return;
    // An empty range hides the bar; LBS_DISABLENOSCROLL keeps it.
    const int maxTop = MaxTopIndex();
    SetScrollRange(SB_VERT, 0, maxTop, FALSE);
    if (maxTop == 0 && (m_dwLbStyle & LBS_DISABLENOSCROLL))
        ShowScrollBar(SB_VERT, TRUE);
    SetScrollPage(SB_VERT, RowsPerPage());
    SetScrollPos(SB_VERT, m_nTop, TRUE);
}

void CListBox::FlushLayout() {
    m_bLayoutPending = false;
    ClampTop();
    UpdateScrollBar();
}

void CListBox::AfterRowsChanged(int nFirstChanged, bool bShrank) {
    if (m_rows.Count() == 0)
        m_nTop = 0;
    else if (m_nTop >= m_rows.Count())
        m_nTop = m_rows.Count() - 1;
    if (m_hWnd == nullptr)
        return;
    if (!m_bRedraw) {
        m_bPaintPending = true;
        m_bLayoutPending = true;
        return;
    }
    // A row that comes below the window changes nothing that shows; the
    // scroll bar's update is on its way.
    if (!bShrank && m_bLayoutPending && nFirstChanged > m_nTop && m_rows.HeightsUniform() &&
        static_cast<long long>(nFirstChanged - m_nTop) * m_rows.UniformHeight() >= m_cyClient)
        return;
    // Rows gone from the end pull the top back, so the window stays full.
    const int top = m_nTop;
    if (bShrank)
        ClampTop();
    InvalidateFrom(top == m_nTop ? nFirstChanged : 0);
    if (!m_bLayoutPending) {
        m_bLayoutPending = true;
        PostMessage(LayoutMessage());
    }
}

void CListBox::InvalidateFrom(int nIndex) {
    // Rows below a change move, so everything from its top down is redrawn.
    int y = nIndex <= m_nTop
                ? 0
                : static_cast<int>(std::min<long long>(m_rows.Offset(m_nTop, nIndex), INT_MAX));
    if (y >= m_nInvalidFromY || y >= ClientHeight())
        return;
    m_nInvalidFromY = y;
    CRect rc(0, y, ClientWidth(), ClientHeight());
    InvalidateRect(&rc, FALSE);
}

void CListBox::InvalidateRows(int nFirst, int nLast) {
    nFirst = std::max(nFirst, m_nTop);
    nLast = std::min(nLast, m_rows.Count() - 1);
    if (nFirst > nLast || m_hWnd == nullptr)
        return;
    const int height = ClientHeight();
    long long top = m_rows.Offset(m_nTop, nFirst);
    if (top >= height)
        return;
    long long bottom = std::min<long long>(m_rows.Offset(m_nTop, nLast + 1), height);
    CRect rc(0, static_cast<int>(top), ClientWidth(), static_cast<int>(bottom));
    InvalidateRect(&rc, FALSE);
}

void CListBox::OnRedrawChanged(BOOL bRedraw) {
    const bool was = m_bRedraw;
    m_bRedraw = bRedraw != 0;
    if (!m_bRedraw || was)
        return;
    if (m_bLayoutPending)
        FlushLayout();
    if (m_bPaintPending) {
        m_bPaintPending = false;
        m_nInvalidFromY = 0;
        Invalidate(FALSE);
    }
}

// --- Painting --------------------------------------------------------------------------

void CListBox::Paint() {
    CPaintDC dc(this);
    m_nInvalidFromY = INT_MAX;
    if (!m_bRedraw) {
        m_bPaintPending = true;
        return;
    }
    if (m_bLayoutPending)
        ClampTop();
    CRect rcPaint = dc.m_ps.rcPaint;
    const int width = ClientWidth();
    CFont* pFont = GetFont();
    CFont* pOldFont = pFont ? dc.SelectObject(pFont) : nullptr;
    dc.FillSolidRect(&rcPaint, GetSysColor(COLOR_WINDOW));

    const int count = m_rows.Count();
    int y = 0;
    int firstDrawn = -1, lastDrawn = -1;
    for (int i = m_nTop; i < count && y < rcPaint.bottom; ++i) {
        const int h = m_rows.Height(i);
        if (y + h > rcPaint.top) {
            DrawRow(&dc, i, CRect(0, y, width, y + h), ODA_DRAWENTIRE);
            if (firstDrawn < 0)
                firstDrawn = i;
            lastDrawn = i;
        }
        y += h;
    }
    // A row drawn anew may show another text or state (a folder opened):
    // what a screen reader has been told of it is checked again.
    if (firstDrawn >= 0)
        AfxNotifyAccessible(m_hWnd, AfxAccessChange::RowsRedrawn, firstDrawn,
                            lastDrawn - firstDrawn + 1);
    if (count == 0 && m_bFocus)
        DrawRow(&dc, -1, RowRect(0), ODA_FOCUS);
    if (pOldFont)
        dc.SelectObject(pOldFont);
}

void CListBox::DrawRow(CDC* pDC, int nIndex, const CRect& rc, UINT nAction) {
    const bool valid = m_rows.IsValid(nIndex);
    UINT state = 0;
    if (valid && m_sel.IsSelected(nIndex))
        state |= ODS_SELECTED;
    if (m_bFocus && (nIndex == m_sel.Caret() || !valid))
        state |= ODS_FOCUS;
    if (!IsWindowEnabled())
        state |= ODS_DISABLED;
    DRAWITEMSTRUCT dis{
        ODT_LISTBOX,       m_nCtlID, valid ? static_cast<UINT>(nIndex) : static_cast<UINT>(-1),
        nAction,           state,    m_hWnd,
        pDC->GetSafeHdc(), rc,       valid ? m_rows.Data(nIndex) : 0};
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(&rc);
    pDC->SetBkColor(GetSysColor(COLOR_WINDOW));
    pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    if (m_dwLbStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))
        DrawItem(&dis);
    else
        DrawTextRow(dis);
    pDC->RestoreDC(saved);
}

void CListBox::DrawTextRow(const DRAWITEMSTRUCT& dis) {
    CDC* pDC = CDC::FromHandle(dis.hDC);
    CRect rc(dis.rcItem);
    if (dis.itemAction == ODA_FOCUS) {
        pDC->DrawFocusRect(&rc);
        return;
    }
    if (!m_rows.IsValid(static_cast<int>(dis.itemID)))
        return;
    const bool selected = dis.itemState & ODS_SELECTED;
    pDC->SetBkColor(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    pDC->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const CString& text = m_rows.Text(static_cast<int>(dis.itemID));
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    const int y = rc.top + (rc.Height() - tm.tmHeight) / 2;
    pDC->ExtTextOut(rc.left + 2, y, ETO_OPAQUE | ETO_CLIPPED, &rc, text,
                    static_cast<UINT>(text.GetLength()), nullptr);
    if ((dis.itemState & ODS_FOCUS) && dis.itemAction != ODA_SELECT)
        pDC->DrawFocusRect(&rc);
}

bool CListBox::CanDrawNow() const {
    return m_hWnd != nullptr && m_bRedraw && IsWindowVisible();
}

void CListBox::DrawRowNow(int nIndex, UINT nAction) {
    if (nIndex >= 0 && (nIndex < m_nTop || nIndex > LastFullyVisible() + 1))
        return;
    CRect rc = RowRect(nIndex < 0 ? 0 : nIndex);
    if (rc.top >= ClientHeight())
        return;
    CClientDC dc(this);
    CFont* pFont = GetFont();
    CFont* pOldFont = pFont ? dc.SelectObject(pFont) : nullptr;
    DrawRow(&dc, nIndex, rc, nAction);
    if (pOldFont)
        dc.SelectObject(pOldFont);
}

void CListBox::FlushSelectionChanges() {
    ListBoxChanges c = m_sel.TakeChanges();
    if (c.selection.Empty() && !c.CaretMoved())
        return;
    if (!c.selection.Empty())
        AfxNotifyAccessible(m_hWnd, AfxAccessChange::Selection, c.selection.lo,
                            c.selection.hi - c.selection.lo + 1);
    if (c.CaretMoved() && m_bFocus && m_sel.Caret() >= 0)
        AfxNotifyAccessible(m_hWnd, AfxAccessChange::Focus, m_sel.Caret());
    if (!CanDrawNow()) {
        if (m_hWnd != nullptr && !m_bRedraw) {
            m_bPaintPending = true;
        } else {
            InvalidateRows(c.selection.lo, c.selection.hi);
            if (c.CaretMoved()) {
                InvalidateRows(c.oldCaret, c.oldCaret);
                InvalidateRows(c.newCaret, c.newCaret);
            }
        }
        return;
    }
    // The old focus goes first and the new one comes last, so that selection
    // drawing in between never covers a focus rectangle that should stay.
    if (m_bFocus && c.CaretMoved() && m_rows.IsValid(c.oldCaret))
        DrawRowNow(c.oldCaret, ODA_FOCUS);
    if (!c.selection.Empty()) {
        const int first = std::max(c.selection.lo, m_nTop);
        const int last = std::min(c.selection.hi, LastFullyVisible() + 1);
        for (int r = first; r <= last; ++r)
            if (m_rows.IsValid(r))
                DrawRowNow(r, ODA_SELECT);
    }
    const int caret = m_sel.Caret();
    if (m_bFocus && caret >= 0 &&
        (c.CaretMoved() || (caret >= c.selection.lo && caret <= c.selection.hi)))
        DrawRowNow(caret, ODA_FOCUS);
}
