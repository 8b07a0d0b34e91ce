/*
 * Keeps a list of panes, each with an id, style, text width and text, and paints them along the
 * bar. SetIndicators builds the list; texts then change through SetPaneText or the window text
 * messages, and the lock-key state through OnUpdateCmdUI. No rectangle is stored: CalcPaneRects
 * lays out all panes afresh from the client size whenever one is needed, so painting and
 * invalidation use the same geometry. Changes only mark areas for repaint, and DoPaint draws them
 * later.
 */
#include "platform/gui/frames/statusbar.h"

#include "platform/gui/accessibility.h"
#include "platform/gui/frames/barlayout.h"
#include "platform/gui/frames/frames_p.h"
#include "platform/gui/gdi.h"
#include "platform/gui/windowrecord_p.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_MESSAGE(WM_GETTEXT, OnGetText)
ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// The lock key whose state an indicator shows; 0 for other panes.
int LockKeyOf(UINT nID) {
    switch (nID) {
    case ID_INDICATOR_CAPS:
        return VK_CAPITAL;
    case ID_INDICATOR_NUM:
        return VK_NUMLOCK;
    case ID_INDICATOR_SCRL:
        return VK_SCROLL;
    default:
        return 0;
    }
}

// The low bit of GetKeyState is the toggle state, while the high bit would tell whether the key is
// held down. Ids without a lock key count as on, so their text is not hidden.
BOOL IsKeyOn(UINT nID) {
    int vk = LockKeyOf(nID);
    return vk != 0 ? static_cast<BOOL>((GetKeyState(vk) & 1) != 0) : TRUE;
}

} // namespace

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return CreateBar(pParentWnd, dwStyle, nID);
}

// A null m_hWnd makes GetDC return the screen's context, so measuring also works before the bar
// has a window.
int CStatusBar::TextHeight() const {
    TEXTMETRIC tm{};
    HDC hDC = ::GetDC(m_hWnd);
    ::GetTextMetrics(hDC, &tm);
    ::ReleaseDC(m_hWnd, hDC);
    return tm.tmHeight;
}

int CStatusBar::TextWidth(LPCSTR lpsz) const {
    SIZE size{0, 0};
    HDC hDC = ::GetDC(m_hWnd);
    ::GetTextExtentPoint(hDC, lpsz, static_cast<int>(std::strlen(lpsz)), &size);
    ::ReleaseDC(m_hWnd, hDC);
    return size.cx;
}

// The new list is built to the side and replaces m_panes only at the end, so the old message text
// can still be read from it. A missing string turns the result to FALSE but does not stop the
// loop, and the pane count still equals nIDCount.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    BOOL bOk = TRUE;
    const AfxLockKeysScope lockKeys;
    std::vector<Pane> panes;
    panes.reserve(static_cast<size_t>(std::max(nIDCount, 0)));
    for (int i = 0; i < nIDCount; ++i) {
        // A null lpIDArray makes every pane a separator, to be set up afterwards through
        // SetPaneInfo.
        Pane pane{lpIDArray != nullptr ? lpIDArray[i] : ID_SEPARATOR, SBPS_NORMAL, 0, CString(),
                  TRUE};
        if (pane.nID == ID_SEPARATOR) {
            // Room for a message: a quarter of the screen.
            pane.cxText = GetSystemMetrics(SM_CXSCREEN) / 4;
            // Only a separator in first place stretches and loses its border; a later one keeps
            // the normal style and its width.
            if (i == 0) {
                pane.nStyle = SBPS_NOBORDERS | SBPS_STRETCH;
            }
        } else {
            LPCSTR psz = AfxFindString(pane.nID);
            if (psz == nullptr) {
                bOk = FALSE;
            } else {
                pane.strText = psz;
                pane.cxText = TextWidth(psz);
            }
            pane.bOn = IsKeyOn(pane.nID);
        }
        panes.push_back(std::move(pane));
    }
    // The message pane keeps its text across a change of the indicators.
    if (!panes.empty() && !m_panes.empty() && panes[0].nID == ID_SEPARATOR &&
        m_panes[0].nID == ID_SEPARATOR) {
        // The text is carried over only when both the old and the new pane 0 are separators, so an
        // indicator's caption cannot end up as the message.
        panes[0].strText = m_panes[0].strText;
    }
    m_panes = std::move(panes);
    if (m_hWnd != nullptr) {
        Invalidate();
    }
    AfxNotifyAccessible(m_hWnd, AfxAccessChange::ItemsChanged);
    return bOk;
}

UINT CStatusBar::GetItemID(int nIndex) const {
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].nID
                                              : ID_SEPARATOR;
}

// Styles and widths are copied into parallel arrays, in pane order, for the layout call; entry i
// of rects belongs to pane i.
void CStatusBar::CalcPaneRects(std::vector<RECT>& rects) const {
    CRect client;
    GetClientRect(client);
    std::vector<UINT> styles;
    std::vector<int> widths;
    for (const Pane& pane : m_panes) {
        styles.push_back(pane.nStyle);
        widths.push_back(pane.cxText);
    }
    rects.assign(m_panes.size(), RECT{0, 0, 0, 0});
    AfxLayoutStatusPanes(styles.data(), widths.data(), GetCount(), client.Width(), client.Height(),
                         rects.data());
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    if (nIndex < 0 || nIndex >= GetCount()) {
        *lpRect = RECT{0, 0, 0, 0};
        return;
    }
    // Even a single rectangle needs the full layout, since a pane's place depends on the panes
    // around it.
    std::vector<RECT> rects;
    CalcPaneRects(rects);
    *lpRect = rects[static_cast<size_t>(nIndex)];
}

void CStatusBar::GetPaneText(int nIndex, CString& rString) const {
    rString = nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].strText
                                                 : CString();
}

CString CStatusBar::GetPaneText(int nIndex) const {
    CString text;
    GetPaneText(nIndex, text);
    return text;
}

// A null text clears the pane. An unchanged text returns TRUE early with no repaint or notice, so
// repeated calls with the same message cause no flicker. With bUpdate FALSE the text is stored and
// accessibility clients are told, but the area is not marked for repaint.
BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate) {
    if (nIndex < 0 || nIndex >= GetCount()) {
        return FALSE;
    }
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    CString text(lpszNewText != nullptr ? lpszNewText : "");
    if (pane.strText == text) {
        return TRUE;
    }
    pane.strText = text;
    if (bUpdate && m_hWnd != nullptr) {
        CRect rect;
        GetItemRect(nIndex, rect);
        InvalidateRect(rect, TRUE);
    }
    AfxNotifyAccessible(m_hWnd, AfxAccessChange::NameChanged, nIndex);
    return TRUE;
}

BOOL CStatusBar::IsPaneTextShown(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    const Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    return pane.bOn && !(pane.nStyle & SBPS_DISABLED);
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
    if (nIndex < 0 || nIndex >= GetCount()) {
        nID = ID_SEPARATOR;
        nStyle = 0;
        cxWidth = 0;
        return;
    }
    const Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    nID = pane.nID;
    nStyle = pane.nStyle;
    cxWidth = pane.cxText;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
    if (nIndex < 0 || nIndex >= GetCount()) {
        return;
    }
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    // The comparison has to come before the assignments, which overwrite the old values.
    BOOL bChanged = pane.nID != nID || pane.nStyle != nStyle || pane.cxText != cxWidth;
    pane.nID = nID;
    pane.nStyle = nStyle;
    pane.cxText = std::max(0, cxWidth);
    if (bChanged && m_hWnd != nullptr) {
        Invalidate(); // the panes after it move
    }
}

// Only the thickness is measured, from the font height; the length is a fixed 32767 whatever the
// panes need.
CSize CStatusBar::CalcFixedLayout(BOOL, BOOL bHorz) {
    int cy = AfxStatusBarHeight(TextHeight());
    return bHorz ? CSize(32767, cy) : CSize(cy, 32767);
}

void CStatusBar::DrawPane(CDC* pDC, const RECT& rcPane, const Pane& pane) {
    CRect rect(rcPane);
    if (rect.IsRectEmpty()) {
        return;
    }
    if (!(pane.nStyle & SBPS_NOBORDERS)) {
        // Sunken, or raised for SBPS_POPOUT.
        COLORREF clrTopLeft = GetSysColor(COLOR_BTNSHADOW);
        COLORREF clrBottomRight = GetSysColor(COLOR_BTNHIGHLIGHT);
        if (pane.nStyle & SBPS_POPOUT) {
            std::swap(clrTopLeft, clrBottomRight);
        }
        pDC->Draw3dRect(rect, clrTopLeft, clrBottomRight);
    }
    rect.DeflateRect(AFX_SB_CXBORDER, AFX_SB_CXBORDER);
    // The border is already drawn at this point, so an indicator whose key is off leaves an empty
    // box rather than a gap.
    if ((pane.nStyle & SBPS_DISABLED) || !pane.bOn || pane.strText.IsEmpty()) {
        return;
    }
    pDC->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    pDC->SetBkMode(TRANSPARENT);
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    // Text 14 high in an inner height of 20 starts 3 below the top. Text taller than the pane
    // gives a negative offset, which is raised to 0, and ETO_CLIPPED cuts off what hangs over.
    int y = rect.top + std::max(0, (rect.Height() - tm.tmHeight) / 2);
    pDC->ExtTextOut(rect.left + 1, y, ETO_CLIPPED, rect, pane.strText,
                    static_cast<UINT>(pane.strText.GetLength()), nullptr);
}

void CStatusBar::DoPaint(CDC* pDC) {
    const int nSaved = pDC->SaveDC(); // colours and modes go back as they were
    CControlBar::DoPaint(pDC);        // the face and the bar's border, within the clip
    std::vector<RECT> rects;
    CalcPaneRects(rects);
    CRect clip;
    pDC->GetClipBox(clip);
    for (size_t i = 0; i < m_panes.size(); ++i) {
        CRect overlap;
        // An empty clip box is taken to mean that everything is painted; otherwise panes outside
        // the clip are skipped.
        if (clip.IsRectEmpty() || overlap.IntersectRect(&clip, &rects[i])) {
            DrawPane(pDC, rects[i], m_panes[i]);
        }
    }
    pDC->RestoreDC(nSaved);
}

// The key state is polled here and compared with the stored bOn, so a pane is repainted only when
// its key has changed. The rectangles are computed at the first change, which leaves the usual run
// without a layout.
void CStatusBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {
    std::vector<RECT> rects;
    const AfxLockKeysScope lockKeys;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        Pane& pane = m_panes[i];
        if (LockKeyOf(pane.nID) == 0) {
            continue;
        }
        BOOL bOn = IsKeyOn(pane.nID);
        if (bOn != pane.bOn) {
            pane.bOn = bOn;
            if (rects.empty()) {
                CalcPaneRects(rects);
            }
            InvalidateRect(&rects[i], TRUE);
            AfxNotifyAccessible(m_hWnd, AfxAccessChange::NameChanged, static_cast<int>(i));
        }
    }
}

// The window text of the bar is the text of pane 0. Without panes there is nowhere to put it, and
// the answer is FALSE.
LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam) {
    if (GetCount() == 0) {
        return FALSE;
    }
    SetPaneText(0, reinterpret_cast<LPCSTR>(lParam));
    return TRUE;
}

// wParam counts the terminating zero, so one place is held back for it: a buffer of 5 and the text
// "Ready" give "Read" and a return value of 4.
LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam) {
    const int nMax = static_cast<int>(wParam);
    LPSTR lpsz = reinterpret_cast<LPSTR>(lParam);
    if (lpsz == nullptr || nMax <= 0) {
        return 0;
    }
    CString text = GetPaneText(0);
    int nCopy = std::min(text.GetLength(), nMax - 1);
    std::memcpy(lpsz, text.GetString(), static_cast<size_t>(nCopy));
    lpsz[nCopy] = '\0';
    return nCopy;
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM) {
    return GetPaneText(0).GetLength();
}

void CStatusBar::OnSize(UINT nType, int cx, int cy) {
    Default();
    Invalidate(); // the stretching pane changes, and with it every pane after it
}
