/*
 * Switches the status bar between its normal panes and a progress display, and paints the lamp or
 * the bar itself. SetPercent drives the switch: StartProgress saves the pane ids and EndProgress
 * puts them back. The saved ids double as the mode flag, which SetBusy, GetSpecialRect and DoPaint
 * consult, so they must change together with the panes.
 */
#include "views/ProgressStatusBar.h"

#include "platform/gui/gdi.h"
#include "resources/resource.h"

#include <algorithm>
#include <new>

BEGIN_MESSAGE_MAP(CProgressStatusBar, CStatusBar)
END_MESSAGE_MAP()

namespace {
// Progress mode shows two panes, both holding texts of their own.
const UINT s_progressIDs[] = {ID_SEPARATOR, ID_SEPARATOR};

// The inside of the progress pane: 2 pixels in from its border, then moved
// 1 pixel right and down, past the pane's sunken highlight.
CRect InsideOfPane(CRect rect) {
    rect.DeflateRect(2, 2);
    rect.OffsetRect(1, 1);
    return rect;
}
} // namespace

void CProgressStatusBar::SetLampPaneWidth() {
    UINT nID = 0;
    UINT nStyle = 0;
    int cxWidth = 0;
    GetPaneInfo(s_nLampPane, nID, nStyle, cxWidth);
    SetPaneInfo(s_nLampPane, nID, nStyle, s_cxLamp);
}

void CProgressStatusBar::SetBusy(BOOL bBusy) {
    m_bBusy = bBusy;
    // Progress mode has no lamp pane to repaint. The state is already recorded and shows once the
    // normal panes return.
    if (IsProgressMode() || m_hWnd == nullptr)
        return;
    CRect rect;
    GetItemRect(s_nLampPane, &rect);
    InvalidateRect(&rect, FALSE);
    if (bBusy)
        UpdateWindow();
}

void CProgressStatusBar::SetPercent(int nPercent) {
    // A second 0 becomes 101 so that it reaches the ending branch below instead of starting again.
    if (nPercent == 0 && IsProgressMode())
        nPercent = 101;
    if (nPercent != 0 && !IsProgressMode())
        return;
    if (nPercent == 0) {
        StartProgress();
        return;
    }
    if (nPercent > 100) {
        EndProgress();
        return;
    }
    if (nPercent == m_nPercent)
        return;
    m_nPercent = static_cast<SHORT>(nPercent);
    CRect rect;
    GetItemRect(s_nProgressPane, &rect);
    rect = InsideOfPane(rect);
    InvalidateRect(&rect, FALSE);
    UpdateWindow();
}

void CProgressStatusBar::StartProgress() {
    m_nPercent = 0;
    const int nCount = GetCount();
    // If memory runs out, m_pSavedIDs stays null: the normal panes remain and later percentages
    // are ignored.
    std::unique_ptr<UINT[]> pIDs(new (std::nothrow) UINT[nCount > 0 ? nCount : 1]());
    if (!pIDs)
        return;
    m_nSavedCount = static_cast<SHORT>(nCount);
    for (int i = 0; i < nCount; i++)
        pIDs[i] = GetItemID(i);
    // The ids must be read before SetIndicators replaces the panes, and stored before
    // UpdateWindow, so that DoPaint already sees progress mode.
    m_pSavedIDs = std::move(pIDs);
    SetIndicators(s_progressIDs, 2);
    Invalidate(TRUE);
    UpdateWindow();
}

void CProgressStatusBar::EndProgress() {
    // Reads the saved array, so the reset has to come after it.
    SetIndicators(m_pSavedIDs.get(), m_nSavedCount);
    // The restored panes need the lamp width set again.
    SetLampPaneWidth();
    m_pSavedIDs.reset();
    m_nSavedCount = 0;
    Invalidate(TRUE);
}

CRect CProgressStatusBar::GetSpecialRect() const {
    CRect rect;
    if (IsProgressMode()) {
        GetItemRect(s_nProgressPane, &rect);
        return InsideOfPane(rect);
    }
    GetItemRect(s_nLampPane, &rect);
    return rect;
}

void CProgressStatusBar::DoPaint(CDC* pDC) {
    const CRect rect = GetSpecialRect();
    const int nSavedDC = pDC->SaveDC();

    // Keeps the base class from painting over the special pane, which avoids flicker; the clip
    // region selected afterwards confines the drawing to that pane.
    pDC->ExcludeClipRect(&rect);
    CStatusBar::DoPaint(pDC);

    CRgn rgnSpecial;
    rgnSpecial.CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
    pDC->SelectClipRgn(&rgnSpecial);

    CBrush brushBar(RGB(0, 0, 255));
    CBrush* pOldBrush = nullptr;
    int nOldBkMode = 0;
    if (IsProgressMode()) {
        nOldBkMode = pDC->SetBkMode(TRANSPARENT);
        pOldBrush = pDC->SelectObject(&brushBar);
        // In 32 bits: a pane wider than 327 pixels overflows 16-bit
        // arithmetic at 100 percent.
        const int32_t cxBar = static_cast<int32_t>(rect.right - rect.left - 1) * m_nPercent / 100;
        // A pane interior 201 pixels wide at 50 percent gets a bar of 200 * 50 / 100 = 100 pixels.
        pDC->PatBlt(rect.left, rect.top, cxBar, rect.bottom - rect.top - 2, PATCOPY);
        // The brush must be out of the device context before brushBar is destroyed.
        pDC->SelectObject(pOldBrush);
        pDC->SetBkMode(nOldBkMode);
    } else {
        CBitmap bmLamp;
        if (bmLamp.LoadBitmap(IDB_LAMP)) {
            CDC dcMem;
            if (dcMem.CreateCompatibleDC(nullptr)) {
                CBitmap* pOldBitmap = dcMem.SelectObject(&bmLamp);
                const int cx = std::min<int>(rect.right - rect.left - 2, s_cxLamp);
                // The bitmap holds two lamp images side by side: the idle one starts at x = 0, the
                // busy one at x = 16.
                pDC->BitBlt(rect.left, rect.top, cx, rect.bottom - rect.top - 1, &dcMem,
                            m_bBusy ? s_cxLamp : 0, 0, SRCCOPY);
                dcMem.SelectObject(pOldBitmap);
            }
        }
    }
    pDC->RestoreDC(nSavedDC);
}
