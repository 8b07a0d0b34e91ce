// Basic types, handles and geometry shared by every layer of the program.
//
// The program is written against the names of a 16-bit desktop API. Widths
// follow what the program relies on: flags and small counters are 16 bits,
// message parameters and item data are pointer-sized so that a pointer can
// travel in them on a 64-bit machine.
#pragma once

#include <cstddef>
#include <cstdint>

typedef int16_t BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef int16_t SHORT;
typedef unsigned int UINT;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef DWORD COLORREF;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
#ifndef NULL
#define NULL 0
#endif

// Opaque handles. Each layer that owns a kind of object defines its struct.
#define PELIX_DECLARE_HANDLE(name)                                                                 \
    struct name##__;                                                                               \
    typedef name##__* name
PELIX_DECLARE_HANDLE(HWND);
PELIX_DECLARE_HANDLE(HDC);
PELIX_DECLARE_HANDLE(HMENU);
PELIX_DECLARE_HANDLE(HACCEL);
PELIX_DECLARE_HANDLE(HCURSOR);
PELIX_DECLARE_HANDLE(HICON);
PELIX_DECLARE_HANDLE(HINSTANCE);
PELIX_DECLARE_HANDLE(HRSRC);
PELIX_DECLARE_HANDLE(HGLOBAL);
PELIX_DECLARE_HANDLE(HRGN);
// GDI objects share one handle type so that SelectObject and DeleteObject
// take any of them, as the program expects.
struct HGDIOBJ__;
typedef HGDIOBJ__* HGDIOBJ;
typedef HGDIOBJ HBITMAP;
typedef HGDIOBJ HPEN;
typedef HGDIOBJ HBRUSH;
typedef HGDIOBJ HFONT;
#undef PELIX_DECLARE_HANDLE

constexpr WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16); }
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }

constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// Integer resource names travel as pointers whose value is below 0x10000.
inline LPCSTR MAKEINTRESOURCE(UINT id) { return reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(id)); }
inline bool IS_INTRESOURCE(LPCSTR p) { return (reinterpret_cast<uintptr_t>(p) >> 16) == 0; }
inline UINT RESOURCE_ID(LPCSTR p) { return static_cast<UINT>(reinterpret_cast<uintptr_t>(p)); }

// Resource types.
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_VERSION MAKEINTRESOURCE(16)

// CW_USEDEFAULT asks the window system for its default position or size.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

struct POINT {
    LONG x;
    LONG y;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

inline BOOL EqualRect(const RECT* a, const RECT* b) {
    return a->left == b->left && a->top == b->top && a->right == b->right &&
           a->bottom == b->bottom;
}
inline BOOL SetRect(RECT* r, int l, int t, int rr, int b) {
    r->left = l;
    r->top = t;
    r->right = rr;
    r->bottom = b;
    return TRUE;
}
inline BOOL PtInRect(const RECT* r, POINT p) {
    return p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}

class CPoint : public POINT {
public:
    constexpr CPoint() : POINT{0, 0} {}
    constexpr CPoint(int x0, int y0) : POINT{x0, y0} {}
    constexpr CPoint(POINT p) : POINT(p) {}
    bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
};

class CSize : public SIZE {
public:
    constexpr CSize(int cx0, int cy0) : SIZE{cx0, cy0} {}
    constexpr CSize(SIZE s) : SIZE(s) {}
    bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
};

class CRect : public RECT {
public:
    constexpr CRect() : RECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& r) : RECT(r) {}
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
    BOOL PtInRect(POINT p) const { return ::PtInRect(this, p); }
    void SetRectEmpty() { ::SetRect(this, 0, 0, 0, 0); }
    void InflateRect(int dx, int dy) {
        left -= dx;
        top -= dy;
        right += dx;
        bottom += dy;
    }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    BOOL IntersectRect(const RECT* a, const RECT* b);
    BOOL UnionRect(const RECT* a, const RECT* b);
    // Exact forms for two CRects, so that C++20's reversed comparisons find
    // one best candidate instead of two equal ones through RECT.
    bool operator==(const CRect& o) const { return EqualRect(this, &o); }
    bool operator!=(const CRect& o) const { return !EqualRect(this, &o); }
    bool operator==(const RECT& o) const { return EqualRect(this, &o); }
    bool operator!=(const RECT& o) const { return !EqualRect(this, &o); }
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
};

inline BOOL CRect::IntersectRect(const RECT* a, const RECT* b) {
    left = a->left > b->left ? a->left : b->left;
    top = a->top > b->top ? a->top : b->top;
    right = a->right < b->right ? a->right : b->right;
    bottom = a->bottom < b->bottom ? a->bottom : b->bottom;
    if (IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    return TRUE;
}

// As the classic call: an empty rectangle adds nothing to the union (so a
// default CRect does not drag the union out to the origin), and the union of
// two empty rectangles is empty. Either source may be this rectangle.
inline BOOL CRect::UnionRect(const RECT* a, const RECT* b) {
    const CRect ra(*a), rb(*b);
    if (ra.IsRectEmpty() || rb.IsRectEmpty()) {
        *this = !ra.IsRectEmpty() ? ra : !rb.IsRectEmpty() ? rb : CRect();
        return !IsRectEmpty();
    }
    left = ra.left < rb.left ? ra.left : rb.left;
    top = ra.top < rb.top ? ra.top : rb.top;
    right = ra.right > rb.right ? ra.right : rb.right;
    bottom = ra.bottom > rb.bottom ? ra.bottom : rb.bottom;
    return TRUE;
}
