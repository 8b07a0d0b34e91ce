// Selection, caret and anchor of a list box, for its three selection styles.
//
// Single: one selected row or none; the caret follows the selection.
// Extended: a click selects one row, Shift extends from the anchor, Ctrl
// toggles; arrows move and select, Shift+arrows extend, Ctrl+arrows move
// the caret alone.
// Multiple: a click toggles its row; arrows move the caret only; Space
// toggles the caret's row.
//
// Every change is recorded for repainting: the span of rows whose selection
// changed and where the caret was and went. The list box collects them after
// each operation (TakeChanges).
#pragma once

#include "platform/gui/controls/listbox_rows.h"

enum class ListBoxSelStyle { Single, Extended, Multiple };

// Rows [lo, hi] need repainting; empty when lo > hi.
struct ListBoxDirty {
    int lo = 1;
    int hi = 0;
    bool Empty() const { return lo > hi; }
    void Add(int row) { Add(row, row); }
    void Add(int first, int last);
};

struct ListBoxChanges {
    ListBoxDirty selection; // rows whose selection state changed
    int oldCaret = -1;      // the caret before, when it moved; else -1
    int newCaret = -1;      // and after
    bool CaretMoved() const { return oldCaret != newCaret; }
};

class ListBoxSelection {
public:
    ListBoxSelection(ListBoxRows& rows, ListBoxSelStyle style) : m_rows(rows), m_style(style) {}

    ListBoxSelStyle Style() const { return m_style; }
    // Chosen when the window is made; forgets the selection.
    void SetStyle(ListBoxSelStyle style);
    bool IsMulti() const { return m_style != ListBoxSelStyle::Single; }

    // The current row: the selected row of the single style, the caret of the
    // others; -1 when there is none.
    int CurSel() const;
    int Caret() const { return m_rows.Count() ? m_nCaret : -1; }
    int Anchor() const { return m_nAnchor; }
    bool IsSelected(int row) const;
    int SelectedCount() const;

    // Keeping the indexes on their rows while rows come and go.
    void OnInsert(int row);
    void OnErase(int row);
    // The same for n rows inserted at row, row + 1, ... (called once they
    // are in) and for n rows erased at row one after another.
    void OnInsertRun(int row, int n);
    void OnEraseRun(int row, int n);
    void OnClear();

    // Programmatic changes; each returns false for an index out of range.
    bool SetCurSel(int row);            // single style; -1 clears
    bool SetSel(int row, bool bSelect); // multiple styles; -1: every row
    bool SetCaret(int row);
    void SetAnchor(int row) { m_nAnchor = row; }
    bool SelectRange(int first, int last, bool bSelect);

    // What the user does. Each returns whether the selection changed.
    bool Click(int row, bool bShift, bool bCtrl);
    bool DragTo(int row);
    bool MoveTo(int row, bool bShift, bool bCtrl);
    bool Space(bool bShift, bool bCtrl);

    ListBoxChanges TakeChanges();

private:
    bool Mark(int row, bool b);
    bool ClearAllExcept(int lo, int hi);
    bool SelectOnly(int first, int last);
    void MoveCaret(int row);

    ListBoxRows& m_rows;
    ListBoxSelStyle m_style;
    int m_nCurSel = -1; // single style
    int m_nCaret = 0;
    int m_nAnchor = 0;
    // Every selected row of the multiple styles lies in [m_nSelLo, m_nSelHi],
    // so clearing the selection looks at that span only.
    int m_nSelLo = 0;
    int m_nSelHi = -1;
    ListBoxDirty m_dirty;
    int m_nCaretBefore = -1; // the caret at the first move since TakeChanges
};

// Called for every row added, so kept where the compiler can inline it.
inline void ListBoxSelection::OnInsert(int row) {
    const int count = m_rows.Count();
    if (count == 1) {
        m_nCaret = m_nAnchor = 0;
    } else {
        if (m_nCaret >= row)
            ++m_nCaret;
        if (m_nAnchor >= row)
            ++m_nAnchor;
    }
    if (m_nCurSel >= row)
        ++m_nCurSel;
    if (m_nSelLo <= m_nSelHi) {
        if (m_nSelLo >= row)
            ++m_nSelLo;
        if (m_nSelHi >= row)
            ++m_nSelHi;
    }
}
