#include "platform/gui/controls/listbox_rows.h"

namespace {
const CString s_strEmpty;
}

const CString& ListBoxRows::Text(int i) const {
    return m_bHasStrings ? m_texts[static_cast<size_t>(i)] : s_strEmpty;
}

void ListBoxRows::InsertText(int i, const char* text) {
    m_texts.insert(static_cast<size_t>(i), CString(text ? text : ""));
}

void ListBoxRows::Erase(int i) {
    const ListBoxRow& row = Row(i);
    CountHeight(row.height, -1);
    if (row.selected)
        --m_nSelected;
    m_rows.erase(static_cast<size_t>(i));
    if (m_bHasStrings)
        m_texts.erase(static_cast<size_t>(i));
}

void ListBoxRows::EraseRun(int i, int n) {
    if (n <= 0)
        return;
    ForRows(i, n, [this](const ListBoxRow& row) {
        CountHeight(row.height, -1);
        if (row.selected)
            --m_nSelected;
    });
    m_rows.erase_run(static_cast<size_t>(i), static_cast<size_t>(n));
    if (m_bHasStrings)
        m_texts.erase_run(static_cast<size_t>(i), static_cast<size_t>(n));
}

void ListBoxRows::Clear() {
    m_rows.clear();
    m_texts.clear();
    m_nUniform = -1;
    m_nOdd = 0;
    m_nSelected = 0;
}

void ListBoxRows::SetHeight(int i, int height) {
    ListBoxRow& row = m_rows[static_cast<size_t>(i)];
    if (row.height == height)
        return;
    CountHeight(row.height, -1);
    row.height = height;
    CountHeight(height, +1);
}

void ListBoxRows::SetAllHeights(int height) {
    m_rows.for_range(0, m_rows.size(), [height](ListBoxRow& r) { r.height = height; });
    m_nUniform = height;
    m_nOdd = 0;
}

bool ListBoxRows::SetSelected(int i, bool b) {
    ListBoxRow& row = m_rows[static_cast<size_t>(i)];
    if (row.selected == b)
        return false;
    row.selected = b;
    m_nSelected += b ? 1 : -1;
    return true;
}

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
