/*
 * Keeps the buffers that hold the parts of the rows in step, so that index i means the same row in
 * each buffer in use. Every edit leaves m_nOdd and m_nSelected exact, because a zero there is what
 * lets the heights or the marks be dropped. KeepHeights and KeepMarks take their size from m_data,
 * so its length is the measure for the others. Row indexes must be valid on entry.
 */
#include "platform/gui/controls/listbox_rows.h"

#include <algorithm>

namespace {
const CString s_strEmpty;
}

const CString& ListBoxRows::Text(int i) const {
    return m_bHasStrings ? m_texts[Index(i)] : s_strEmpty;
}

void ListBoxRows::Insert(int i, LPARAM data, int height, const char* text) {
    StartIfEmpty();
    // Has to come before the height is compared: in an empty list it sets m_nUniform, so a first
    // row of 16 pixels makes 16 the common height and needs no heights buffer.
    CountHeight(height, +1);
    m_data.insert(Index(i), data);
    if (!m_bHeights && height != m_nUniform) {
        // The new row is in the data already: its slot is filled below.
        KeepHeights();
        m_heights[Index(i)] = height;
    } else if (m_bHeights) {
        m_heights.insert(Index(i), height);
    }
    if (m_bMarks)
        m_marks.insert(Index(i), 0);
    if (m_bHasStrings)
        m_texts.insert(Index(i), CString(text ? text : ""));
}

void ListBoxRows::InsertDataRun(int i, const LPARAM* items, int n, int height) {
    if (n <= 0)
        return;
    StartIfEmpty();
    if (m_nUniform < 0)
        m_nUniform = height;
    const bool bHadHeights = m_bHeights;
    std::copy_n(items, n, m_data.insert_run(Index(i), Index(n)));
    if (bHadHeights) {
        std::fill_n(m_heights.insert_run(Index(i), Index(n)), n, height);
    } else if (height != m_nUniform) {
        // The new rows are in the data already: their slots are filled below.
        KeepHeights();
        for (int k = 0; k < n; ++k)
            m_heights[Index(i + k)] = height;
    }
    // The common height is settled by now, so either all n rows are odd or none is.
    if (height != m_nUniform)
        m_nOdd += n;
    if (m_bMarks)
        std::fill_n(m_marks.insert_run(Index(i), Index(n)), n, 0);
    if (m_bHasStrings)
        std::fill_n(m_texts.insert_run(Index(i), Index(n)), n, CString());
}

void ListBoxRows::KeepHeights() {
    const size_t n = m_data.size();
    m_heights.clear();
    std::fill_n(m_heights.insert_run(0, n), n, m_nUniform);
    m_bHeights = true;
}

void ListBoxRows::KeepMarks() {
    const size_t n = m_data.size();
    m_marks.clear();
    std::fill_n(m_marks.insert_run(0, n), n, 0);
    m_bMarks = true;
}

void ListBoxRows::Erase(int i) {
    // Height(i) must be read while the row still has its slot.
    CountHeight(Height(i), -1);
    if (m_bMarks) {
        if (m_marks[Index(i)] != 0)
            --m_nSelected;
        m_marks.erase(Index(i));
        DropMarksIfNone();
    }
    m_data.erase(Index(i));
    if (m_bHeights) {
        m_heights.erase(Index(i));
        DropHeightsIfUniform();
    }
    if (m_bHasStrings)
        m_texts.erase(Index(i));
}

void ListBoxRows::EraseRun(int i, int n) {
    if (n <= 0)
        return;
    // Without a heights buffer every row has the common height, so m_nOdd is already 0 and nothing
    // needs counting out.
    if (m_bHeights) {
        m_heights.for_range(Index(i), Index(i + n),
                            [this](int height) { CountHeight(height, -1); });
        m_heights.erase_run(Index(i), Index(n));
        DropHeightsIfUniform();
    }
    if (m_bMarks) {
        m_marks.for_range(Index(i), Index(i + n), [this](unsigned char mark) {
            if (mark != 0)
                --m_nSelected;
        });
        m_marks.erase_run(Index(i), Index(n));
        DropMarksIfNone();
    }
    m_data.erase_run(Index(i), Index(n));
    if (m_bHasStrings)
        m_texts.erase_run(Index(i), Index(n));
}

void ListBoxRows::Clear() {
    m_data.clear();
    m_texts.clear();
    DropHeights();
    m_marks.clear();
    m_bMarks = false;
    m_nUniform = -1;
    m_nOdd = 0;
    m_nSelected = 0;
}

// A request for 1,000,000 rows makes room for 1,015,625; below 64 nothing is added.
void ListBoxRows::Reserve(int n) {
    // A little more than asked for: a few rows added after a large reserved
    // run (the search's results folder after a full expansion of 10^6 rows)
    // then fit, where growing would double the buffer and leave the old one
    // with the allocator. Room that is never written costs no memory.
    n += n / 64;
    m_data.reserve(Index(n));
    if (m_bHeights)
        m_heights.reserve(Index(n));
    if (m_bMarks)
        m_marks.reserve(Index(n));
    if (m_bHasStrings)
        m_texts.reserve(Index(n));
}

void ListBoxRows::SetHeight(int i, int height) {
    const int old = Height(i);
    if (old == height)
        return;
    CountHeight(old, -1);
    CountHeight(height, +1);
    if (!m_bHeights)
        KeepHeights();
    m_heights[Index(i)] = height;
    // With a common height of 16, setting the only odd row from 20 back to 16 takes m_nOdd from 1
    // to 0, and the buffer goes.
    DropHeightsIfUniform();
}

// In an empty list the height lasts only until the next insertion, when StartIfEmpty resets it.
void ListBoxRows::SetAllHeights(int height) {
    DropHeights();
    m_nUniform = height;
    m_nOdd = 0;
}

bool ListBoxRows::SetSelected(int i, bool b) {
    if (Selected(i) == b)
        return false;
    // Only marking a row can build the buffer: without marks, clearing has already returned above.
    if (!m_bMarks)
        KeepMarks();
    m_marks[Index(i)] = b ? 1 : 0;
    m_nSelected += b ? 1 : -1;
    DropMarksIfNone();
    return true;
}

// Row `to` itself is not counted: heights 16, 20, 16 give 36 from row 0 to row 2, and -36 back.
long long ListBoxRows::WalkOffset(int from, int to) const {
    long long y = 0;
    if (to >= from) {
        for (int i = from; i < to; ++i)
            y += Height(i);
    } else {
        for (int i = to; i < from; ++i)
            y -= Height(i);
    }
    return y;
}
