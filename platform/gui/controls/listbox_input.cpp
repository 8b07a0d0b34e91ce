// The list box's mouse and keyboard: what each selection style does with a
// click, a drag, the navigation keys, Space, the wheel and the scroll bar.
#include "platform/gui/controls/listbox.h"

#include "platform/gui/accessibility.h"
#include "platform/gui/qtwindow_p.h"

#include <algorithm>

namespace {
CPoint PointOf(LPARAM lPos) {
    return CPoint(static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(lPos))),
                  static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(lPos))));
}
bool KeyDown(int nVirtKey) {
    return GetKeyState(nVirtKey) < 0;
}
// Rows scrolled by one notch of the wheel.
constexpr int s_nWheelRows = 3;
} // namespace

void CListBox::OnButtonDown(WPARAM nFlags, LPARAM lPos, bool bDouble) {
    // The first click of a double click gave the focus. A handler of the
    // double click may have moved it since (opening a window); taking it
    // back would activate this window's frame again.
    if (!bDouble && GetFocus() != this)
        SetFocus();
    bool outside = false;
    const int row = RowAt(PointOf(lPos).y, &outside);
    if (row < 0)
        return;
    bool changed = false;
    // The second click of a double click leaves the selection as the first
    // made it; in the multiple style it would toggle the row back.
    if (!bDouble || m_sel.Style() != ListBoxSelStyle::Multiple)
        changed = m_sel.Click(row, (nFlags & MK_SHIFT) != 0, (nFlags & MK_CONTROL) != 0);
    EnsureVisible(row);
    FlushSelectionChanges();
    SetCapture();
    m_bTracking = true;
    if (changed)
        Notify(LBN_SELCHANGE);
    if (bDouble)
        Notify(LBN_DBLCLK);
}

void CListBox::OnButtonUp() {
    if (!m_bTracking)
        return;
    m_bTracking = false;
    if (GetCapture() == this)
        ReleaseCapture();
}

void CListBox::OnMouseMoveDrag(LPARAM lPos) {
    if (!m_bTracking || m_rows.Count() == 0)
        return;
    const int y = PointOf(lPos).y;
    int row;
    // Above or below the window the drag scrolls one row at a time.
    if (y < 0)
        row = std::max(m_nTop - 1, 0);
    else if (y >= ClientHeight())
        row = std::min(LastFullyVisible() + 1, m_rows.Count() - 1);
    else {
        bool outside = false;
        row = RowAt(y, &outside);
    }
    const bool changed = m_sel.DragTo(row);
    EnsureVisible(row);
    FlushSelectionChanges();
    if (changed)
        Notify(LBN_SELCHANGE);
}

void CListBox::OnWheel(WPARAM wParam) {
    m_nWheelRest += static_cast<short>(HIWORD(static_cast<uintptr_t>(wParam)));
    const int notches = m_nWheelRest / WHEEL_DELTA;
    m_nWheelRest -= notches * WHEEL_DELTA;
    if (notches != 0)
        SetTop(m_nTop - notches * s_nWheelRows);
}

void CListBox::OnScroll(UINT nCode) {
    ClampTop();
    switch (nCode) {
    case SB_LINEUP:
        SetTop(m_nTop - 1);
        break;
    case SB_LINEDOWN:
        SetTop(m_nTop + 1);
        break;
    case SB_PAGEUP:
        SetTop(m_nTop - RowsPerPage());
        break;
    case SB_PAGEDOWN:
        SetTop(m_nTop + RowsPerPage());
        break;
    case SB_TOP:
        SetTop(0);
        break;
    case SB_BOTTOM:
        SetTop(MaxTopIndex());
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The message carries 16 bits of the position; the bar holds all of it.
        SetTop(AfxGetScrollTrackPos(m_hWnd, SB_VERT));
        break;
    default:
        break;
    }
}

void CListBox::MoveCaretTo(int nTarget) {
    const int count = m_rows.Count();
    if (count == 0)
        return;
    nTarget = std::clamp(nTarget, 0, count - 1);
    const bool changed = m_sel.MoveTo(nTarget, KeyDown(VK_SHIFT), KeyDown(VK_CONTROL));
    EnsureVisible(nTarget);
    FlushSelectionChanges();
    if (changed)
        Notify(LBN_SELCHANGE);
}

void CListBox::OnKey(UINT nVirtKey) {
    int caret = m_sel.Caret();
    if (m_dwLbStyle & LBS_WANTKEYBOARDINPUT) {
        LRESULT r = SendMessage(
            WM_VKEYTOITEM,
            MAKEWPARAM(static_cast<WORD>(nVirtKey), static_cast<WORD>(std::max(caret, 0))),
            reinterpret_cast<LPARAM>(this));
        if (r == -2)
            return;
        if (r >= 0) {
            MoveCaretTo(static_cast<int>(r));
            return;
        }
    }
    if (m_rows.Count() == 0)
        return;
    // Without a selection the single style starts from the caret row itself.
    const bool fromNothing = !m_sel.IsMulti() && m_sel.CurSel() < 0;
    const int page = std::max(RowsPerPage() - 1, 1);
    switch (nVirtKey) {
    case VK_UP:
    case VK_LEFT:
        MoveCaretTo(fromNothing ? caret : caret - 1);
        break;
    case VK_DOWN:
    case VK_RIGHT:
        MoveCaretTo(fromNothing ? caret : caret + 1);
        break;
    case VK_PRIOR:
        MoveCaretTo(caret - page);
        break;
    case VK_NEXT:
        MoveCaretTo(caret + page);
        break;
    case VK_HOME:
        MoveCaretTo(0);
        break;
    case VK_END:
        MoveCaretTo(m_rows.Count() - 1);
        break;
    case VK_SPACE: {
        const bool changed = m_sel.Space(KeyDown(VK_SHIFT), KeyDown(VK_CONTROL));
        FlushSelectionChanges();
        if (changed)
            Notify(LBN_SELCHANGE);
        break;
    }
    default:
        break;
    }
}

void CListBox::OnCharacter(UINT nChar) {
    const int caret = m_sel.Caret();
    if (m_dwLbStyle & LBS_WANTKEYBOARDINPUT) {
        LRESULT r =
            SendMessage(WM_CHARTOITEM,
                        MAKEWPARAM(static_cast<WORD>(nChar), static_cast<WORD>(std::max(caret, 0))),
                        reinterpret_cast<LPARAM>(this));
        if (r == -2)
            return;
        if (r >= 0) {
            MoveCaretTo(static_cast<int>(r));
            return;
        }
    }
    // Type-ahead: the next row whose text starts with the character.
    if (m_rows.HasStrings() && nChar > ' ' && nChar < 256) {
        const char text[2] = {static_cast<char>(nChar), '\0'};
        const int row = FindRow(caret, text, false);
        if (row >= 0)
            MoveCaretTo(row);
    }
}

void CListBox::OnFocus(bool bFocus) {
    if (m_bFocus == bFocus)
        return;
    m_bFocus = bFocus;
    if (CanDrawNow())
        DrawRowNow(m_rows.Count() ? m_sel.Caret() : -1, ODA_FOCUS);
    else if (m_sel.Caret() >= 0)
        InvalidateRows(m_sel.Caret(), m_sel.Caret());
    // The window itself took Qt's focus already; the screen reader goes on
    // to the row that holds it, as with Qt's own item views.
    if (bFocus && m_sel.Caret() >= 0)
        AfxNotifyAccessible(m_hWnd, AfxAccessChange::Focus, m_sel.Caret());
    Notify(bFocus ? LBN_SETFOCUS : LBN_KILLFOCUS);
}
