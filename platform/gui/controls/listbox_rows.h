// The rows of a list box: item data, height, selection mark and, for list
// boxes with strings, the text.
//
// Rows are plain records in a gap buffer, no object per row. Row tops are
// found from the top index downward (painting and hit-testing only ever look
// at the visible rows); while every row has the same height, any row's offset
// is a multiplication. The count of rows whose height differs from the common
// one tells the two cases apart.
#pragma once

#include "platform/core/cstring.h"
#include "platform/gui/controls/gapbuffer.h"

// A plain record, so that a new stretch of the store costs no initialising.
struct ListBoxRow {
    LPARAM data;
    int height;
    bool selected;
};

class ListBoxRows {
public:
    explicit ListBoxRows(bool bHasStrings = false) : m_bHasStrings(bHasStrings) {}

    void SetHasStrings(bool b) { m_bHasStrings = b; }
    bool HasStrings() const { return m_bHasStrings; }

    int Count() const { return static_cast<int>(m_rows.size()); }
    bool IsValid(int i) const { return i >= 0 && i < Count(); }

    const ListBoxRow& Row(int i) const { return m_rows[static_cast<size_t>(i)]; }
    LPARAM Data(int i) const { return Row(i).data; }
    int Height(int i) const { return Row(i).height; }
    bool Selected(int i) const { return Row(i).selected; }
    const CString& Text(int i) const;

    void Insert(int i, LPARAM data, int height, const char* text = nullptr) {
        if (Count() == 0) {
            m_nUniform = -1;
            m_nOdd = 0;
        }
        CountHeight(height, +1);
        m_rows.insert(static_cast<size_t>(i), ListBoxRow{data, height, false});
        if (m_bHasStrings)
            InsertText(i, text);
    }
    // Inserts n rows at i, as n calls of Insert at i, i + 1, ... would.
    // fill(k, row, text) is called for k = 0 .. n - 1 in order and sets row
    // k's data and height (its mark is clear) and, with strings, its text;
    // while it runs the run's later slots are not rows yet.
    template <class F> void InsertRun(int i, int n, F&& fill) {
        if (n <= 0)
            return;
        if (Count() == 0) {
            m_nUniform = -1;
            m_nOdd = 0;
        }
        ListBoxRow* pRow = m_rows.insert_run(static_cast<size_t>(i), static_cast<size_t>(n));
        CString* pText = m_bHasStrings
                             ? m_texts.insert_run(static_cast<size_t>(i), static_cast<size_t>(n))
                             : nullptr;
        for (int k = 0; k < n; ++k) {
            ListBoxRow& row = pRow[k];
            row = ListBoxRow{0, 0, false};
            const char* text = nullptr;
            fill(k, row, text);
            CountHeight(row.height, +1);
            if (pText != nullptr)
                pText[k] = CString(text ? text : "");
        }
    }
    void Erase(int i);
    // Erases rows [i, i + n), as n calls of Erase(i) would.
    void EraseRun(int i, int n);
    // Applies f to rows [first, first + n) in order.
    template <class F> void ForRows(int first, int n, F&& f) const {
        m_rows.for_range(static_cast<size_t>(first), static_cast<size_t>(first + n), f);
    }
    void Clear();
    void Reserve(int n) {
        m_rows.reserve(static_cast<size_t>(n));
        if (m_bHasStrings)
            m_texts.reserve(static_cast<size_t>(n));
    }

    void SetData(int i, LPARAM data) { m_rows[static_cast<size_t>(i)].data = data; }
    void SetHeight(int i, int height);
    // Changes the height of every row and makes it the common height.
    void SetAllHeights(int height);
    // Returns whether the mark changed.
    bool SetSelected(int i, bool b);
    int SelectedCount() const { return m_nSelected; }

    // The common height of the rows: the height the first row was given.
    int UniformHeight() const { return m_nUniform < 0 ? 0 : m_nUniform; }
    bool HeightsUniform() const { return m_nOdd == 0; }

    // The distance in pixels from the top of row `from` to the top of row
    // `to` (negative when `to` lies above `from`).
    long long Offset(int from, int to) const {
        if (HeightsUniform())
            return static_cast<long long>(to - from) * UniformHeight();
        return WalkOffset(from, to);
    }

private:
    void CountHeight(int height, int delta) {
        if (m_nUniform < 0)
            m_nUniform = height;
        if (height != m_nUniform)
            m_nOdd += delta;
    }
    void InsertText(int i, const char* text);
    long long WalkOffset(int from, int to) const;

    GapBuffer<ListBoxRow> m_rows;
    GapBuffer<CString> m_texts; // used only with strings
    bool m_bHasStrings = false;
    int m_nUniform = -1; // -1 until the first row comes
    int m_nOdd = 0;      // rows whose height is not m_nUniform
    int m_nSelected = 0; // rows with the selection mark
};
