/*
 * Serves the program's resources from one registered set of constant tables. Look-ups return
 * pointers into those tables, or null while none are registered, so the tables must stay in place
 * as long as any result is used. Images can also be reached by the classic route: FindResource
 * gives a handle that refers to the table entry, LoadResource copies its bytes to the heap,
 * LockResource gives the address of the copy and FreeResource ends its life. The instance
 * arguments are ignored, since there is a single module.
 */
#include "platform/core/resources.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
const AFX_RC_TABLES* g_tables = nullptr;

// A found resource: which image, of which kind.
struct FoundResource {
    const AFX_RC_IMAGE* image;
};

// Scans in table order, so the tables need not be sorted and the first of two equal ids wins.
template <class T> const T* FindById(const T* items, int count, UINT id) {
    for (int i = 0; i < count; ++i)
        if (items[i].id == id)
            return &items[i];
    return nullptr;
}
} // namespace

// The resource handles are plain heap blocks behind opaque pointer types.
struct HRSRC__ {
    FoundResource found;
};
struct HGLOBAL__ {
    DWORD size;
    BYTE bytes[1];
};
struct HINSTANCE__ {
    int unused;
};

void AfxSetResourceTables(const AFX_RC_TABLES* tables) { g_tables = tables; }
const AFX_RC_TABLES* AfxGetResourceTables() { return g_tables; }

LPCSTR AfxFindString(UINT id) {
    if (g_tables == nullptr)
        return nullptr;
    const AFX_RC_STRING* begin = g_tables->strings;
    const AFX_RC_STRING* end = begin + g_tables->stringCount;
    // The binary search depends on the strings being sorted by id. It stops at the first id not
    // below the wanted one, so the match must still be checked: with ids 10, 20 and 30, a search
    // for 15 stops at 20 and yields null.
    const AFX_RC_STRING* it =
        std::lower_bound(begin, end, id, [](const AFX_RC_STRING& s, UINT v) { return s.id < v; });
    return (it != end && it->id == id) ? it->text : nullptr;
}

const AFX_RC_MENU* AfxFindMenuResource(UINT id) {
    return g_tables ? FindById(g_tables->menus, g_tables->menuCount, id) : nullptr;
}
const AFX_RC_ACCELTABLE* AfxFindAcceleratorResource(UINT id) {
    return g_tables ? FindById(g_tables->accelerators, g_tables->acceleratorCount, id) : nullptr;
}
const AFX_RC_DIALOG* AfxFindDialogResource(UINT id) {
    return g_tables ? FindById(g_tables->dialogs, g_tables->dialogCount, id) : nullptr;
}
const AFX_RC_IMAGE* AfxFindBitmapResource(UINT id) {
    return g_tables ? FindById(g_tables->bitmaps, g_tables->bitmapCount, id) : nullptr;
}
const AFX_RC_IMAGE* AfxFindIconResource(UINT id) {
    return g_tables ? FindById(g_tables->icons, g_tables->iconCount, id) : nullptr;
}

LPCSTR AfxFindSymbolName(UINT value, LPCSTR prefix) {
    if (g_tables == nullptr)
        return nullptr;
    // A null prefix has length 0 and so accepts any name. Where several names share the value,
    // table order decides which is returned.
    size_t prefixLength = prefix ? std::strlen(prefix) : 0;
    for (int i = 0; i < g_tables->symbolCount; ++i) {
        const AFX_RC_SYMBOL& s = g_tables->symbols[i];
        if (s.value == value && std::strncmp(s.name, prefix ? prefix : "", prefixLength) == 0)
            return s.name;
    }
    return nullptr;
}

BOOL AfxFindSymbolValue(LPCSTR name, UINT* pValue) {
    if (g_tables == nullptr || name == nullptr)
        return FALSE;
    for (int i = 0; i < g_tables->symbolCount; ++i) {
        if (std::strcmp(g_tables->symbols[i].name, name) == 0) {
            // A null pValue is allowed, which makes the call a plain test for the name.
            if (pValue != nullptr)
                *pValue = g_tables->symbols[i].value;
            return TRUE;
        }
    }
    return FALSE;
}

int AfxLoadString(UINT id, LPSTR buf, int nMax) {
    if (buf == nullptr || nMax <= 0)
        return 0;
    LPCSTR text = AfxFindString(id);
    if (text == nullptr) {
        buf[0] = '\0';
        return 0;
    }
    // Text that does not fit is cut: "Hello" with nMax 4 stores "Hel" and returns 3.
    size_t n = std::min(std::strlen(text), static_cast<size_t>(nMax - 1));
    std::memcpy(buf, text, n);
    buf[n] = '\0';
    return static_cast<int>(n);
}

int LoadString(HINSTANCE, UINT id, LPSTR buf, int nMax) { return AfxLoadString(id, buf, nMax); }

// Found resources live as long as the program: there are few, and the
// classic API never frees them.
HRSRC FindResource(HINSTANCE, LPCSTR lpName, LPCSTR lpType) {
    // Names and types are accepted only as integer ids carried in the pointer, which is why the
    // types below are compared with == and not as text.
    if (!IS_INTRESOURCE(lpName) || !IS_INTRESOURCE(lpType))
        return nullptr;
    UINT id = RESOURCE_ID(lpName);
    const AFX_RC_IMAGE* image = nullptr;
    if (lpType == RT_BITMAP)
        image = AfxFindBitmapResource(id);
    else if (lpType == RT_ICON)
        image = AfxFindIconResource(id);
    if (image == nullptr)
        return nullptr;
    static HRSRC__ s_found[64];
    static int s_used = 0;
    // The same image gets the same handle again, so repeated calls use no further slot; the 64
    // slots limit distinct images, not calls.
    for (int i = 0; i < s_used; ++i)
        if (s_found[i].found.image == image)
            return &s_found[i];
    if (s_used == 64)
        return nullptr;
    s_found[s_used].found.image = image;
    return &s_found[s_used++];
}

HGLOBAL LoadResource(HINSTANCE, HRSRC hResInfo) {
    if (hResInfo == nullptr)
        return nullptr;
    const AFX_RC_IMAGE* image = hResInfo->found.image;
    // The size of HGLOBAL__ already includes its one-byte array, so the block has room for the
    // size field and the whole image.
    auto* block = static_cast<HGLOBAL__*>(std::malloc(sizeof(HGLOBAL__) + image->size));
    if (block == nullptr)
        return nullptr;
    block->size = image->size;
    std::memcpy(block->bytes, image->dib, image->size);
    return block;
}

// Nothing is counted or pinned: the address points into the block itself and is valid until
// FreeResource.
LPVOID LockResource(HGLOBAL hResData) { return hResData ? hResData->bytes : nullptr; }
BOOL UnlockResource(HGLOBAL hResData) { return hResData != nullptr; }

BOOL FreeResource(HGLOBAL hResData) {
    std::free(hResData);
    return FALSE; // the classic API returns FALSE on success
}

DWORD SizeofResource(HINSTANCE, HRSRC hResInfo) {
    return hResInfo ? hResInfo->found.image->size : 0;
}

HINSTANCE AfxGetInstanceHandle() {
    // Only the address matters: it gives callers a handle that is not null and is the same on each
    // call.
    static HINSTANCE__ s_instance{0};
    return &s_instance;
}
HINSTANCE AfxGetResourceHandle() { return AfxGetInstanceHandle(); }
