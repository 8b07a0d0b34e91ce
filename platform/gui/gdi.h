// Drawing: device contexts and drawing objects over QPainter.
//
// A device context carries what the program expects of one: the selected
// bitmap, pen, brush and font, background and text colours, background mode,
// the current position and a clip region. Window device contexts draw into
// the window (inside a paint, into its backing store; outside, UpdateWindow
// paints at once). Memory device contexts draw into the bitmap selected into
// them. Bitmaps made from 16-colour DIBs keep their pixels as images.
#pragma once

#include "platform/core/dib.h"
#include "platform/core/object.h"
#include "platform/gui/winconst.h"

class CWnd;

// --- The handle functions -------------------------------------------------------------
HDC GetDC(HWND hWnd); // null: the screen
int ReleaseDC(HWND hWnd, HDC hDC);
HDC CreateCompatibleDC(HDC hDC);
BOOL DeleteDC(HDC hDC);
HGDIOBJ SelectObject(HDC hDC, HGDIOBJ hObject); // returns the object it replaced
BOOL DeleteObject(HGDIOBJ hObject);
HGDIOBJ GetStockObject(int nIndex);
int GetObject(HGDIOBJ hObject, int nCount, LPVOID lpObject); // BITMAP for bitmaps

HPEN CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
HBRUSH CreateSolidBrush(COLORREF crColor);
HBITMAP CreateCompatibleBitmap(HDC hDC, int nWidth, int nHeight);
// Makes a bitmap from a DIB's header, pixels and colour table (fdwInit CBM_INIT).
HBITMAP CreateDIBitmap(HDC hDC, const BITMAPINFOHEADER* lpbmih, DWORD fdwInit, const void* lpbInit,
                       const BITMAPINFO* lpbmi, UINT fuUsage);
HBITMAP LoadBitmap(HINSTANCE hInstance, LPCSTR lpBitmapName);

COLORREF SetBkColor(HDC hDC, COLORREF crColor);
COLORREF GetBkColor(HDC hDC);
COLORREF SetTextColor(HDC hDC, COLORREF crColor);
COLORREF GetTextColor(HDC hDC);
int SetBkMode(HDC hDC, int nBkMode);
int GetBkMode(HDC hDC);
BOOL GetTextMetrics(HDC hDC, LPTEXTMETRIC lptm);
BOOL GetTextExtentPoint(HDC hDC, LPCSTR lpString, int nCount, SIZE* lpSize);

BOOL BitBlt(HDC hdcDest, int x, int y, int nWidth, int nHeight, HDC hdcSrc, int xSrc, int ySrc,
            DWORD dwRop);
BOOL PatBlt(HDC hDC, int x, int y, int nWidth, int nHeight, DWORD dwRop);
// Draws text at (x, y); ETO_OPAQUE fills lpRect with the background colour
// first, ETO_CLIPPED clips the text to lpRect. lpDx is not used.
BOOL ExtTextOut(HDC hDC, int x, int y, UINT fuOptions, const RECT* lpRect, LPCSTR lpString,
                UINT cbCount, const int* lpDx);
BOOL TextOut(HDC hDC, int x, int y, LPCSTR lpString, int nCount);
// Draws a dotted rectangle by inverting pixels; drawing it twice removes it.
BOOL DrawFocusRect(HDC hDC, const RECT* lpRect);
BOOL FillRect(HDC hDC, const RECT* lpRect, HBRUSH hBrush);
// The current position; LineTo draws to the end point, which it does not draw.
BOOL MoveToEx(HDC hDC, int x, int y, POINT* lpPoint);
BOOL LineTo(HDC hDC, int x, int y);

int ExcludeClipRect(HDC hDC, int left, int top, int right, int bottom);
int IntersectClipRect(HDC hDC, int left, int top, int right, int bottom);
int SelectClipRgn(HDC hDC, HRGN hRgn); // null: no clipping
int GetClipBox(HDC hDC, LPRECT lpRect);
HRGN CreateRectRgn(int left, int top, int right, int bottom);
int SaveDC(HDC hDC);
BOOL RestoreDC(HDC hDC, int nSavedDC); // -1: the last saved

// The device context of a WM_PAINT: clipped to the invalid area, which it
// validates; the background is erased first (WM_ERASEBKGND) when asked for.
HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
COLORREF GetPixel(HDC hDC, int x, int y); // CLR_INVALID outside the surface
COLORREF SetPixel(HDC hDC, int x, int y, COLORREF crColor);
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// --- The object forms --------------------------------------------------------------------
class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override; // deletes the object it holds
    HGDIOBJ m_hObject = nullptr;
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    // A temporary object for a handle, owned by the layer.
    static CGdiObject* FromHandle(HGDIOBJ hObject);

private:
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
};

class CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
};

class CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor);
    BOOL CreateSolidBrush(COLORREF crColor);
};

class CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    CBitmap() = default;
    BOOL LoadBitmap(UINT nIDResource);
    int GetBitmap(BITMAP* pBitMap);
};

class CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    CFont() = default;
};

class CRgn : public CGdiObject {
    DECLARE_DYNAMIC(CRgn)
public:
    CRgn() = default;
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
};

class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    CDC() = default;
    ~CDC() override; // deletes a device context it created
    HDC m_hDC = nullptr;
    HDC GetSafeHdc() const { return m_hDC; }
    static CDC* FromHandle(HDC hDC); // a temporary object owned by the layer
    BOOL Attach(HDC hDC);
    HDC Detach();

    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();

    CGdiObject* SelectObject(CGdiObject* pObject);
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CBitmap* SelectObject(CBitmap* pBitmap);
    CFont* SelectObject(CFont* pFont);

    COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetBkColor() const;
    COLORREF SetTextColor(COLORREF crColor);
    COLORREF GetTextColor() const;
    int SetBkMode(int nBkMode);
    int GetBkMode() const;
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;

    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                DWORD dwRop);
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCSTR lpszString, UINT nCount,
                    const int* lpDxWidths);
    BOOL TextOut(int x, int y, LPCSTR lpszString, int nCount);
    void DrawFocusRect(LPCRECT lpRect);
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y);

    int ExcludeClipRect(LPCRECT lpRect);
    int IntersectClipRect(LPCRECT lpRect);
    int SelectClipRgn(CRgn* pRgn); // null: no clipping
    int GetClipBox(LPRECT lpRect) const;
    int SaveDC();
    BOOL RestoreDC(int nSavedDC);

protected:
    BOOL m_bOwnsDC = FALSE;

private:
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
};

// A device context for painting inside a WM_PAINT handler.
class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps;

protected:
    HWND m_hWnd;
};

// A device context on a window's client area outside painting.
class CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};
