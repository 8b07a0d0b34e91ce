/*
 * Keeps accelerator tables on the heap and looks key messages up in them. Tables from a resource
 * and tables from an array both end in NewTable, which records the new pointer in one shared set.
 * Destroying, copying and searching first pass their handle through Valid, so a handle outside the
 * set gives a plain failure value. The set has no lock, so calls must not overlap on two threads.
 */
#include "platform/gui/frames/accel.h"
#include "platform/gui/livetables.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

struct HACCEL__ {
    std::vector<ACCEL> entries;
};

namespace {

std::unordered_set<const HACCEL__*>& LiveTables() {
    static std::unordered_set<const HACCEL__*> s_live;
    return s_live;
}

} // namespace

size_t AfxCountLiveAcceleratorTables() {
    return LiveTables().size();
}

namespace {

// Compares the pointer by value and never dereferences it, so it can be asked about a handle whose
// table is already deleted.
HACCEL__* Valid(HACCEL h) {
    return h != nullptr && LiveTables().count(h) != 0 ? h : nullptr;
}

HACCEL NewTable(std::vector<ACCEL> entries) {
    HACCEL h = new HACCEL__{std::move(entries)};
    LiveTables().insert(h);
    return h;
}

} // namespace

HACCEL LoadAccelerators(HINSTANCE, LPCSTR lpTableName) {
    // Only integer ids are looked up; a table named by a string gives null.
    if (!IS_INTRESOURCE(lpTableName)) {
        return nullptr;
    }
    const AFX_RC_ACCELTABLE* pRes = AfxFindAcceleratorResource(RESOURCE_ID(lpTableName));
    if (pRes == nullptr) {
        return nullptr;
    }
    std::vector<ACCEL> entries;
    entries.reserve(static_cast<size_t>(pRes->count));
    for (int i = 0; i < pRes->count; ++i) {
        entries.push_back(
            ACCEL{pRes->entries[i].fVirt, pRes->entries[i].key, pRes->entries[i].cmd});
    }
    return NewTable(std::move(entries));
}

HACCEL CreateAcceleratorTable(const ACCEL* lpaccl, int cEntries) {
    if (lpaccl == nullptr || cEntries <= 0) {
        return nullptr;
    }
    return NewTable(std::vector<ACCEL>(lpaccl, lpaccl + cEntries));
}

BOOL DestroyAcceleratorTable(HACCEL hAccel) {
    HACCEL__* pTable = Valid(hAccel);
    if (pTable == nullptr) {
        return FALSE;
    }
    LiveTables().erase(pTable);
    delete pTable;
    return TRUE;
}

int CopyAcceleratorTable(HACCEL hAccelSrc, ACCEL* lpAccelDst, int cAccelEntries) {
    HACCEL__* pTable = Valid(hAccelSrc);
    if (pTable == nullptr) {
        return 0;
    }
    int nCount = static_cast<int>(pTable->entries.size());
    if (lpAccelDst == nullptr) {
        return nCount;
    }
    // With 5 entries and room for 3, the first 3 are copied and 3 is returned.
    int nCopy = std::min(nCount, cAccelEntries);
    std::copy_n(pTable->entries.begin(), nCopy, lpAccelDst);
    return nCopy;
}

int AfxFindAccelerator(HACCEL hAccel, UINT message, WPARAM wParam, BOOL bShift, BOOL bCtrl,
                       BOOL bAlt) {
    HACCEL__* pTable = Valid(hAccel);
    if (pTable == nullptr) {
        return -1;
    }
    const bool bKey = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    const bool bChar = message == WM_CHAR || message == WM_SYSCHAR;
    if (!bKey && !bChar) {
        return -1;
    }
    for (const ACCEL& entry : pTable->entries) {
        if (entry.fVirt & FVIRTKEY) {
            if (!bKey || entry.key != wParam) {
                continue;
            }
            // Each modifier must agree both ways: an entry for Ctrl+S does not match Ctrl+Shift+S,
            // because its FSHIFT bit is clear while bShift is set. Both sides are reduced to true
            // or false first, since the flag bits have different values.
            if (((entry.fVirt & FSHIFT) != 0) != (bShift != 0) ||
                ((entry.fVirt & FCONTROL) != 0) != (bCtrl != 0) ||
                ((entry.fVirt & FALT) != 0) != (bAlt != 0)) {
                continue;
            }
            return entry.cmd;
        }
        // A character entry: the character itself carries Shift and Ctrl;
        // only Alt is told by the message (WM_SYSCHAR).
        if (!bChar || entry.key != wParam) {
            continue;
        }
        if (((entry.fVirt & FALT) != 0) != (message == WM_SYSCHAR)) {
            continue;
        }
        return entry.cmd;
    }
    // Commands are WORDs and come back as 0 to 65535, so none can be mistaken for -1.
    return -1;
}
