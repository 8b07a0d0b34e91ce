// The rows of a list box: item data, height, selection mark and, for list
// boxes with strings, the text.
//
// Rows are no objects: each of their parts lies in a gap buffer of its own,
// and a part is kept only while some row needs it. The item data always
// (8 bytes a row); the heights only while a row's height differs from the
// common one; the selection marks only while a row is marked; the texts only
// with strings. A full expansion of 10^6 rows therefore fills 8.7 MB it has
// just been given instead of 17 MB, and fresh memory is what such an
// expansion pays most for: on the machines measured (docs/performance.md) a
// megabyte of it costs about 0.7 ms in page faults, more than writing it.
//
// Row tops are found from the top index downward (painting and hit-testing
// only ever look at the visible rows); while every row has the same height,
// any row's offset is a multiplication. The count of rows whose height
// differs from the common one tells the two cases apart.
#pragma once

#include "platform/core/cstring.h"
#include "platform/gui/controls/gapbuffer.h"

class ListBoxRows {
public:
    explicit ListBoxRows(bool bHasStrings = false) : m_bHasStrings(bHasStrings) {}

    void SetHasStrings(bool b) { m_bHasStrings = b; }
    bool HasStrings() const { return m_bHasStrings; }

    int Count() const { return static_cast<int>(m_data.size()); }
    bool IsValid(int i) const { return i >= 0 && i < Count(); }

    LPARAM Data(int i) const { return m_data[Index(i)]; }
    int Height(int i) const { return m_bHeights ? m_heights[Index(i)] : m_nUniform; }
    bool Selected(int i) const { return m_bMarks && m_marks[Index(i)] != 0; }
    const CString& Text(int i) const;

    void Insert(int i, LPARAM data, int height, const char* text = nullptr);
    // Inserts n rows at i, as n calls of Insert at i, i + 1, ... would.
    // fill(k, data, height, text) is called for k = 0 .. n - 1 in order and
    // sets row k's data and height (its mark is clear) and, with strings, its
    // text; while it runs the run's later slots are not rows yet.
    template <class F> void InsertRun(int i, int n, F&& fill) {
        if (n <= 0)
            return;
        StartIfEmpty();
        LPARAM* pData = m_data.insert_run(Index(i), Index(n));
        if (m_bHeights)
            m_heights.insert_run(Index(i), Index(n));
        if (m_bMarks)
            std::fill_n(m_marks.insert_run(Index(i), Index(n)), n, 0);
        CString* pText = m_bHasStrings ? m_texts.insert_run(Index(i), Index(n)) : nullptr;
        for (int k = 0; k < n; ++k) {
            LPARAM data = 0;
            int height = 0;
            const char* text = nullptr;
            fill(k, data, height, text);
            pData[k] = data;
            CountHeight(height, +1);
            // The first odd height brings in the heights of every row; the
            // rest of the run's slots hold the common height until filled.
            if (!m_bHeights && height != m_nUniform)
                KeepHeights();
            if (m_bHeights)
                m_heights[Index(i + k)] = height;
            if (pText != nullptr)
                pText[k] = CString(text ? text : "");
        }
    }
    // Inserts n rows at i with the item data items[0 .. n - 1], each height
    // high, as InsertRun would; for rows without strings.
    void InsertDataRun(int i, const LPARAM* items, int n, int height);
    void Erase(int i);
    // Erases rows [i, i + n), as n calls of Erase(i) would.
    void EraseRun(int i, int n);
    // Applies f to the item data of rows [first, first + n) in order.
    template <class F> void ForData(int first, int n, F&& f) const {
        m_data.for_range(Index(first), Index(first + n), f);
    }
    void Clear();
    void Reserve(int n);

    void SetData(int i, LPARAM data) { m_data[Index(i)] = data; }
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
    static size_t Index(int i) { return static_cast<size_t>(i); }
    // A list that had no rows takes its common height from its next row.
    void StartIfEmpty() {
        if (Count() == 0) {
            m_nUniform = -1;
            m_nOdd = 0;
            DropHeights();
        }
    }
    void CountHeight(int height, int delta) {
        if (m_nUniform < 0)
            m_nUniform = height;
        if (height != m_nUniform)
            m_nOdd += delta;
    }
    // The heights become a part of the rows: every row so far has the common
    // height.
    void KeepHeights();
    // Once every row has the common height again, the heights go.
    void DropHeightsIfUniform() {
        if (m_nOdd == 0)
            DropHeights();
    }
    void DropHeights() {
        m_heights.clear();
        m_bHeights = false;
    }
    void KeepMarks();
    void DropMarksIfNone() {
        if (m_nSelected == 0) {
            m_marks.clear();
            m_bMarks = false;
        }
    }
    long long WalkOffset(int from, int to) const;

    GapBuffer<LPARAM> m_data;
    GapBuffer<int> m_heights;         // only while m_bHeights
    GapBuffer<unsigned char> m_marks; // only while m_bMarks
    GapBuffer<CString> m_texts;       // only with strings
    bool m_bHasStrings = false;
    bool m_bHeights = false; // some row's height differs (or did, in a run being filled)
    bool m_bMarks = false;   // some row is marked
    int m_nUniform = -1;     // -1 until the first row comes
    int m_nOdd = 0;          // rows whose height is not m_nUniform
    int m_nSelected = 0;     // rows with the selection mark
};
