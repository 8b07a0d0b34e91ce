/*
 * Keeps one options record per window type in a fixed array of four. The getters and setters reach
 * their record through GetFrameOptions, which turns the type into an array index with IndexOfType.
 * Copying duplicates all four records, so changing a copy leaves its source alone.
 */
#include "frames/FrameOptions.h"

#include "platform/gui/frames/frame.h"
#include "resources/resource.h"

IMPLEMENT_DYNAMIC(CFrameOptions, CObject)
IMPLEMENT_DYNAMIC(CpxOptions, CObject)

CpxOptions::CpxOptions() {
    SetDefaults();
}

CpxOptions::CpxOptions(const CpxOptions& src) : CObject() {
    // The 4 here and in operator= must match the size of m_frameOptions, or added records would
    // not be copied.
    for (int i = 0; i < 4; i++)
        m_frameOptions[i] = src.m_frameOptions[i];
}

CpxOptions& CpxOptions::operator=(const CpxOptions& src) {
    if (this == &src)
        return *this;
    for (int i = 0; i < 4; i++)
        m_frameOptions[i] = src.m_frameOptions[i];
    return *this;
}

int CpxOptions::IndexOfType(UINT nType) {
    if (nType == IDR_GROUPLIST)
        return 2;
    if (nType == IDR_ARTICLELIST)
        return 1;
    if (nType == IDR_ARTICLEVIEW)
        return 3;
    // The main window and unknown types share slot 0, so a setter called with a stray type
    // overwrites the main window's options.
    return 0;
}

CFrameOptions& CpxOptions::GetFrameOptions(UINT nType) {
    return m_frameOptions[IndexOfType(nType)];
}

const CFrameOptions& CpxOptions::GetFrameOptions(UINT nType) const {
    return m_frameOptions[IndexOfType(nType)];
}

BOOL CpxOptions::GetReuse(UINT nType) const {
    return GetFrameOptions(nType).m_bReuse;
}
void CpxOptions::SetReuse(UINT nType, BOOL bReuse) {
    GetFrameOptions(nType).m_bReuse = bReuse;
}

BOOL CpxOptions::GetExtendedSel(UINT nType) const {
    return GetFrameOptions(nType).m_bExtendedSel;
}
void CpxOptions::SetExtendedSel(UINT nType, BOOL bExtendedSel) {
    GetFrameOptions(nType).m_bExtendedSel = bExtendedSel;
}

RECT CpxOptions::GetRect(UINT nType) const {
    return GetFrameOptions(nType).m_rect;
}
void CpxOptions::SetRect(UINT nType, const RECT& rect) {
    GetFrameOptions(nType).m_rect = rect;
}

void CpxOptions::SetDefaults() {
    struct Default {
        UINT nType;
        BOOL bReuse;
        BOOL bExtendedSel;
    };
    static constexpr Default s_defaults[] = {
        {IDR_MAINFRAME, FALSE, FALSE},
        {IDR_GROUPLIST, TRUE, TRUE},
        {IDR_ARTICLELIST, TRUE, TRUE},
        {IDR_ARTICLEVIEW, TRUE, FALSE},
    };
    // Rows are stored by type, so their order need not match the array: the second row,
    // IDR_GROUPLIST, lands in slot 2.
    for (const Default& d : s_defaults) {
        CFrameOptions& options = GetFrameOptions(d.nType);
        options.m_bReuse = d.bReuse;
        options.m_bExtendedSel = d.bExtendedSel;
        options.m_rect = CFrameWnd::rectDefault;
    }
}
