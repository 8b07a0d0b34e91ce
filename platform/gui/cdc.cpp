// The object forms of device contexts: CDC, CPaintDC, CClientDC.
#include "platform/gui/gdi_p.h"

// Wraps device context handles in objects whose methods hand m_hDC to the global drawing
// functions. The record of a handle leads back to its object: either the permanent one set by
// Attach, or a temporary one that FromHandle makes for a bare handle. CPaintDC and CClientDC
// obtain their handle in the constructor and give it back in the destructor, so their lifetime
// brackets the drawing. A context made by CreateCompatibleDC is instead owned and deleted by its
// object.
IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)

CDC::~CDC() {
    // Detach runs before the deletion, while the record can still be found and its link to this
    // object cleared.
    if (m_bOwnsDC && m_hDC != nullptr)
        ::DeleteDC(Detach());
    else
        Detach();
}

// Repeated calls for one handle give the same object. A temporary belongs to the record, so
// callers must not delete it or keep it beyond the life of the handle.
CDC* CDC::FromHandle(HDC hDC) {
    AfxDcRecord* dc = AfxDcOf(hDC);
    if (dc == nullptr)
        return nullptr;
    if (dc->pPermanent)
        return dc->pPermanent;
    if (!dc->temporary) {
        dc->temporary = std::make_unique<CDC>();
        dc->temporary->m_hDC = hDC;
    }
    return dc->temporary.get();
}

// An unknown handle gives FALSE and leaves the object unchanged. The object should hold no handle
// beforehand, since an earlier one is neither detached nor deleted here.
BOOL CDC::Attach(HDC hDC) {
    AfxDcRecord* dc = AfxDcOf(hDC);
    if (dc == nullptr)
        return FALSE;
    m_hDC = hDC;
    dc->pPermanent = this;
    return TRUE;
}

HDC CDC::Detach() {
    HDC h = m_hDC;
    // Only the attached object clears the link; a temporary being destroyed leaves another
    // object's attachment alone.
    if (AfxDcRecord* dc = AfxDcOf(h); dc && dc->pPermanent == this)
        dc->pPermanent = nullptr;
    m_hDC = nullptr;
    return h;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
    if (!Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr)))
        return FALSE;
    // Ownership is taken only after Attach succeeds, so a failed creation leaves the destructor
    // nothing to delete.
    m_bOwnsDC = TRUE;
    return TRUE;
}

BOOL CDC::DeleteDC() {
    if (m_hDC == nullptr)
        return FALSE;
    // With ownership dropped and the handle detached, the destructor will not delete the context a
    // second time.
    m_bOwnsDC = FALSE;
    return ::DeleteDC(Detach());
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
    if (pObject == nullptr)
        return nullptr;
    // The result is the object selected before, which callers keep to select it back when they
    // finish.
    return CGdiObject::FromHandle(::SelectObject(m_hDC, pObject->m_hObject));
}

CPen* CDC::SelectObject(CPen* pPen) {
    // The cast to the base class picks the general overload; without it this method would call
    // itself. The cast back relies on a pen replacing a pen, and likewise for the other kinds.
    return static_cast<CPen*>(SelectObject(static_cast<CGdiObject*>(pPen)));
}
CBrush* CDC::SelectObject(CBrush* pBrush) {
    return static_cast<CBrush*>(SelectObject(static_cast<CGdiObject*>(pBrush)));
}
CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    return static_cast<CBitmap*>(SelectObject(static_cast<CGdiObject*>(pBitmap)));
}
CFont* CDC::SelectObject(CFont* pFont) {
    return static_cast<CFont*>(SelectObject(static_cast<CGdiObject*>(pFont)));
}

COLORREF CDC::SetBkColor(COLORREF crColor) {
    return ::SetBkColor(m_hDC, crColor);
}
COLORREF CDC::GetBkColor() const {
    return ::GetBkColor(m_hDC);
}
COLORREF CDC::SetTextColor(COLORREF crColor) {
    return ::SetTextColor(m_hDC, crColor);
}
COLORREF CDC::GetTextColor() const {
    return ::GetTextColor(m_hDC);
}
int CDC::SetBkMode(int nBkMode) {
    return ::SetBkMode(m_hDC, nBkMode);
}
int CDC::GetBkMode() const {
    return ::GetBkMode(m_hDC);
}
BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const {
    return ::GetTextMetrics(m_hDC, lpMetrics);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 DWORD dwRop) {
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                    dwRop);
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCSTR lpszString, UINT nCount,
                     const int* lpDxWidths) {
    return ::ExtTextOut(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

BOOL CDC::TextOut(int x, int y, LPCSTR lpszString, int nCount) {
    return ::TextOut(m_hDC, x, y, lpszString, nCount);
}

void CDC::DrawFocusRect(LPCRECT lpRect) {
    ::DrawFocusRect(m_hDC, lpRect);
}

// As the framework does it: the background colour stays changed.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

// Draws a frame one pixel thick inside the rectangle. For (0,0)-(10,6) the top is (0,0)-(9,1), the
// left (0,0)-(1,5), the right (9,0)-(10,6) and the bottom (0,5)-(10,6), so the top right and
// bottom left corners take clrBottomRight. That colour also remains as the background colour.
void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    const int x = lpRect->left, y = lpRect->top;
    const int cx = lpRect->right - x, cy = lpRect->bottom - y;
    RECT r;
    SetRect(&r, x, y, x + cx - 1, y + 1);
    FillSolidRect(&r, clrTopLeft);
    SetRect(&r, x, y, x + 1, y + cy - 1);
    FillSolidRect(&r, clrTopLeft);
    SetRect(&r, x + cx - 1, y, x + cx, y + cy);
    FillSolidRect(&r, clrBottomRight);
    SetRect(&r, x, y + cy - 1, x + cx, y + cy);
    FillSolidRect(&r, clrBottomRight);
}

CPoint CDC::MoveTo(int x, int y) {
    // Starts at (0,0) so that the result is defined even if the call does not fill it in.
    POINT old{0, 0};
    ::MoveToEx(m_hDC, x, y, &old);
    return CPoint(old);
}

BOOL CDC::LineTo(int x, int y) {
    return ::LineTo(m_hDC, x, y);
}

int CDC::ExcludeClipRect(LPCRECT r) {
    return ::ExcludeClipRect(m_hDC, r->left, r->top, r->right, r->bottom);
}
int CDC::IntersectClipRect(LPCRECT r) {
    return ::IntersectClipRect(m_hDC, r->left, r->top, r->right, r->bottom);
}
int CDC::SelectClipRgn(CRgn* pRgn) {
    // A null region removes the clipping region.
    return ::SelectClipRgn(m_hDC, pRgn ? reinterpret_cast<HRGN>(pRgn->m_hObject) : nullptr);
}
int CDC::GetClipBox(LPRECT lpRect) const {
    return ::GetClipBox(m_hDC, lpRect);
}
int CDC::SaveDC() {
    return ::SaveDC(m_hDC);
}
BOOL CDC::RestoreDC(int nSavedDC) {
    return ::RestoreDC(m_hDC, nSavedDC);
}

// The window's handle is kept, not the CWnd, so the destructor can end the painting without the
// object.
CPaintDC::CPaintDC(CWnd* pWnd) : m_ps{}, m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC() {
    // Clears the link before EndPaint gives up the handle, and leaves the base destructor with a
    // null one.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC() {
    ::ReleaseDC(m_hWnd, Detach());
}

// Each call needs a matching ReleaseDC; the object returned should not be used after that.
CDC* CWnd::GetDC() {
    return CDC::FromHandle(::GetDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC) {
    return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0;
}
