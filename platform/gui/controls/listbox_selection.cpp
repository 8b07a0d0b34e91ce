/*
 * Tracks selection, caret and anchor as row indexes, while the selected flags of the
 * multi-selection styles live in the row store. User input ends in Mark, SelectOnly, SetCurSel or
 * MoveCaret, which note what needs repainting until TakeChanges hands the record over and resets
 * it. Insertions and erasures must be reported after the rows have changed, because the index
 * corrections read the new row count. Single relies on m_nCurSel alone; the other styles rely on
 * the flags and the caret.
 */
#include "platform/gui/controls/listbox_selection.h"

#include <algorithm>
#include <utility>

void ListBoxDirty::Add(int first, int last) {
    if (first > last)
        std::swap(first, last);
    // An empty span must be overwritten, not widened: its default of 1, 0 would leak in, and
    // adding row 5 would give 1 to 5.
    if (Empty()) {
        lo = first;
        hi = last;
    } else {
        lo = std::min(lo, first);
        hi = std::max(hi, last);
    }
}

int ListBoxSelection::CurSel() const {
    return IsMulti() ? Caret() : m_nCurSel;
}

bool ListBoxSelection::IsSelected(int row) const {
    // Also keeps row -1 from matching an m_nCurSel of -1 and counting as selected.
    if (!m_rows.IsValid(row))
        return false;
    return IsMulti() ? m_rows.Selected(row) : row == m_nCurSel;
}

int ListBoxSelection::SelectedCount() const {
    if (IsMulti())
        return m_rows.SelectedCount();
    return m_nCurSel >= 0 ? 1 : 0;
}

ListBoxChanges ListBoxSelection::TakeChanges() {
    ListBoxChanges c;
    c.selection = std::exchange(m_dirty, ListBoxDirty());
    // A caret that went from 3 to 5 and back to 3 is not reported, because only its first and
    // present positions are compared.
    if (m_nCaretBefore >= 0 && m_nCaretBefore != m_nCaret) {
        c.oldCaret = m_nCaretBefore;
        c.newCaret = m_nCaret;
    }
    m_nCaretBefore = -1;
    return c;
}

// --- Rows coming and going -------------------------------------------------------

void ListBoxSelection::OnErase(int row) {
    // With 5 rows and the caret on row 4, erasing row 4 leaves a count of 4, so last is 3 and the
    // caret moves back to it.
    const int last = std::max(m_rows.Count() - 1, 0);
    if (m_nCurSel == row)
        m_nCurSel = -1;
    else if (m_nCurSel > row)
        --m_nCurSel;
    // A caret or anchor on the deleted row stays at its index: the next row.
    if (m_nCaret > row)
        --m_nCaret;
    if (m_nAnchor > row)
        --m_nAnchor;
    m_nCaret = std::min(m_nCaret, last);
    m_nAnchor = std::min(m_nAnchor, last);
    if (m_nSelLo > row)
        --m_nSelLo;
    // The low end uses > but this end needs >=: erasing row 3 of the span 3 to 6 gives 3 to 5, as
    // old row 4 is now row 3.
    if (m_nSelHi >= row)
        --m_nSelHi;
    if (m_rows.SelectedCount() == 0) {
        m_nSelLo = 0;
        m_nSelHi = -1;
    }
}

void ListBoxSelection::OnInsertRun(int row, int n) {
    if (n <= 0)
        return;
    // The list was empty before this run, and a caret at 0 shifted by n would land past the last
    // row.
    if (m_rows.Count() == n) {
        m_nCaret = m_nAnchor = 0;
    } else {
        if (m_nCaret >= row)
            m_nCaret += n;
        if (m_nAnchor >= row)
            m_nAnchor += n;
    }
    if (m_nCurSel >= row)
        m_nCurSel += n;
    if (m_nSelLo <= m_nSelHi) {
        if (m_nSelLo >= row)
            m_nSelLo += n;
        if (m_nSelHi >= row)
            m_nSelHi += n;
    }
}

// Erasing the n rows one by one at the same index moves an index inside the
// run to the run's place (or, for the span's end, just above it) and one
// below it up by n; the clamps to the last row only ever take the smallest.
void ListBoxSelection::OnEraseRun(int row, int n) {
    if (n <= 0)
        return;
    const int end = row + n;
    const int last = std::max(m_rows.Count() - 1, 0);
    if (m_nCurSel >= row)
        m_nCurSel = m_nCurSel < end ? -1 : m_nCurSel - n;
    // With 3 rows erased at row 2, end is 5: index 1 stays, 4 becomes 2 and 6 becomes 3.
    auto shift = [&](int i) { return i <= row ? i : (i < end ? row : i - n); };
    m_nCaret = std::min(shift(m_nCaret), last);
    m_nAnchor = std::min(shift(m_nAnchor), last);
    m_nSelLo = shift(m_nSelLo);
    // In the same case a span end of 6 becomes 3, while 3 or 4 becomes 1, the row above the gap.
    if (m_nSelHi >= row)
        m_nSelHi = m_nSelHi >= end - 1 ? m_nSelHi - n : row - 1;
    if (m_rows.SelectedCount() == 0) {
        m_nSelLo = 0;
        m_nSelHi = -1;
    }
}

void ListBoxSelection::SetStyle(ListBoxSelStyle style) {
    // Must run before OnClear empties the span, or flags would stay set in m_rows with no span
    // left to find them by.
    for (int r = m_nSelLo; r <= m_nSelHi; ++r)
        if (m_rows.IsValid(r))
            m_rows.SetSelected(r, false);
    m_style = style;
    OnClear();
}

void ListBoxSelection::OnClear() {
    m_nCurSel = -1;
    m_nCaret = m_nAnchor = 0;
    m_nSelLo = 0;
    m_nSelHi = -1;
    m_dirty = ListBoxDirty();
    m_nCaretBefore = -1;
}

// --- Building blocks ---------------------------------------------------------------------

bool ListBoxSelection::Mark(int row, bool b) {
    if (!m_rows.SetSelected(row, b))
        return false;
    m_dirty.Add(row);
    // Deselecting does not shrink the span. It may be wider than the selection, which costs extra
    // steps but misses no selected row.
    if (b) {
        if (m_nSelLo > m_nSelHi) {
            m_nSelLo = m_nSelHi = row;
        } else {
            m_nSelLo = std::min(m_nSelLo, row);
            m_nSelHi = std::max(m_nSelHi, row);
        }
    }
    return true;
}

bool ListBoxSelection::ClearAllExcept(int lo, int hi) {
    bool changed = false;
    if (m_rows.SelectedCount() == 0)
        return false;
    for (int r = m_nSelLo; r <= m_nSelHi; ++r) {
        if (r >= lo && r <= hi) {
            // Jumps over the kept rows: with a span of 2 to 9 and 4 to 6 kept, rows 2, 3, 7, 8 and
            // 9 are cleared.
            r = hi;
            continue;
        }
        changed |= Mark(r, false);
    }
    return changed;
}

bool ListBoxSelection::SelectOnly(int first, int last) {
    if (first > last)
        std::swap(first, last);
    bool changed = ClearAllExcept(first, last);
    for (int r = first; r <= last; ++r)
        changed |= Mark(r, true);
    // Marking can only widen the span, so it is narrowed to the exact range here; otherwise later
    // clears would still walk the old one.
    m_nSelLo = first;
    m_nSelHi = last;
    return changed;
}

void ListBoxSelection::MoveCaret(int row) {
    if (row == m_nCaret)
        return;
    if (m_nCaretBefore < 0 && m_rows.IsValid(m_nCaret))
        m_nCaretBefore = m_nCaret;
    m_nCaret = row;
}

// --- Programmatic changes -------------------------------------------------------------------

bool ListBoxSelection::SetCurSel(int row) {
    if (IsMulti() || (row != -1 && !m_rows.IsValid(row)))
        return false;
    // Old and new row share one span, so going from 2 to 9 marks 2 through 9 for repainting.
    // Clearing with -1 leaves the caret where it is.
    if (m_nCurSel >= 0)
        m_dirty.Add(m_nCurSel);
    m_nCurSel = row;
    if (row >= 0) {
        m_dirty.Add(row);
        MoveCaret(row);
    }
    return true;
}

bool ListBoxSelection::SetSel(int row, bool bSelect) {
    if (!IsMulti())
        return false;
    if (row == -1) {
        if (m_rows.Count() > 0)
            SelectRange(0, m_rows.Count() - 1, bSelect);
        return true;
    }
    if (!m_rows.IsValid(row))
        return false;
    Mark(row, bSelect);
    return true;
}

bool ListBoxSelection::SetCaret(int row) {
    if (!m_rows.IsValid(row))
        return false;
    MoveCaret(row);
    return true;
}

bool ListBoxSelection::SelectRange(int first, int last, bool bSelect) {
    if (!IsMulti())
        return false;
    if (first > last)
        std::swap(first, last);
    if (!m_rows.IsValid(first) || !m_rows.IsValid(last))
        return false;
    if (!bSelect && m_rows.SelectedCount() > 0) {
        // Only the span that can hold selected rows needs looking at.
        first = std::max(first, m_nSelLo);
        last = std::min(last, m_nSelHi);
    }
    for (int r = first; r <= last; ++r)
        Mark(r, bSelect);
    return true;
}

// --- What the user does ----------------------------------------------------------------------

bool ListBoxSelection::Click(int row, bool bShift, bool bCtrl) {
    if (!m_rows.IsValid(row))
        return false;
    bool changed = false;
    switch (m_style) {
    case ListBoxSelStyle::Single:
        changed = m_nCurSel != row;
        SetCurSel(row);
        break;
    case ListBoxSelStyle::Extended:
        if (bShift && bCtrl) {
            for (int r = std::min(m_nAnchor, row); r <= std::max(m_nAnchor, row); ++r)
                changed |= Mark(r, true);
        } else if (bShift) {
            // The anchor stays put, so with anchor 3 a Shift+click on 7 selects 3 to 7, and a
            // following one on 1 selects 1 to 3.
            changed = SelectOnly(m_nAnchor, row);
        } else if (bCtrl) {
            changed = Mark(row, !m_rows.Selected(row));
            m_nAnchor = row;
        } else {
            changed = SelectOnly(row, row);
            m_nAnchor = row;
        }
        MoveCaret(row);
        break;
    case ListBoxSelStyle::Multiple:
        changed = Mark(row, !m_rows.Selected(row));
        m_nAnchor = row;
        MoveCaret(row);
        break;
    }
    return changed;
}

bool ListBoxSelection::DragTo(int row) {
    if (!m_rows.IsValid(row) || row == m_nCaret)
        return false;
    switch (m_style) {
    case ListBoxSelStyle::Single:
        return Click(row, false, false);
    case ListBoxSelStyle::Extended: {
        bool changed = SelectOnly(m_nAnchor, row);
        MoveCaret(row);
        return changed;
    }
    case ListBoxSelStyle::Multiple:
        return false;
    }
    return false;
}

bool ListBoxSelection::MoveTo(int row, bool bShift, bool bCtrl) {
    if (!m_rows.IsValid(row))
        return false;
    switch (m_style) {
    case ListBoxSelStyle::Single:
        return Click(row, false, false);
    case ListBoxSelStyle::Extended:
        if (bCtrl && !bShift) {
            MoveCaret(row);
            return false;
        }
        // Ctrl is dropped, so Ctrl+Shift extends from the anchor just as Shift alone does, instead
        // of adding to the selection.
        return Click(row, bShift, false);
    case ListBoxSelStyle::Multiple:
        MoveCaret(row);
        return false;
    }
    return false;
}

bool ListBoxSelection::Space(bool bShift, bool bCtrl) {
    const int caret = Caret();
    if (caret < 0)
        return false;
    switch (m_style) {
    case ListBoxSelStyle::Single:
        return Click(caret, false, false);
    case ListBoxSelStyle::Extended:
        return Click(caret, bShift, bCtrl);
    case ListBoxSelStyle::Multiple:
        return Click(caret, false, false);
    }
    return false;
}
