// CHierListBox: the picture sheet, the row height and the drawing of a row.
#include "hierlist/HierListBox.h"
#include "hierlist/HierRowGeometry.h"

#include "platform/core/resources.h"
#include "platform/gui/gdi.h"
#include "platform/gui/wnd.h"

#include <algorithm>

namespace {
// A 16-colour sheet: the header, 16 colour-table entries, then the pixels.
constexpr DWORD s_cbColorTable = 16 * sizeof(RGBQUAD);
constexpr DWORD s_cbBitsOffset = sizeof(BITMAPINFOHEADER) + s_cbColorTable;
} // namespace

BOOL CHierListBox::LoadPictures(UINT nBitmapID, UINT nColumns, UINT nRows, BOOL bDrawLines,
                                UINT /*nReserved*/) {
    m_nBitmapID = static_cast<WORD>(nBitmapID);
    m_nColumns = static_cast<WORD>(nColumns);
    m_nRows = static_cast<WORD>(nRows);
    m_bDrawLines = bDrawLines;

    if (m_hMemDC == nullptr) {
        // Before the window exists this is the screen's device context.
        HDC hDC = ::GetDC(m_hWnd);
        m_hMemDC = ::CreateCompatibleDC(hDC);
        ::ReleaseDC(m_hWnd, hDC);
        if (m_hMemDC == nullptr)
            return FALSE;
        m_hOldBitmap = nullptr;
    } else if (m_hBitmap != nullptr) {
        // A second load (after a colour change) replaces the sheet.
        ::SelectObject(m_hMemDC, m_hOldBitmap);
        ::DeleteObject(m_hBitmap);
        m_hBitmap = nullptr;
        m_hOldBitmap = nullptr;
    }

    UpdateMetrics();
    if (m_nColumns == 0 || m_nRows == 0)
        return FALSE; // no cells to divide the sheet into

    HINSTANCE hInstance = AfxGetResourceHandle();
    HRSRC hResInfo = ::FindResource(hInstance, MAKEINTRESOURCE(nBitmapID), RT_BITMAP);
    if (hResInfo == nullptr)
        return FALSE;
    HGLOBAL hResData = ::LoadResource(hInstance, hResInfo);
    if (hResData == nullptr)
        return FALSE;
    auto* pbDib = static_cast<BYTE*>(::LockResource(hResData));
    if (pbDib == nullptr || ::SizeofResource(hInstance, hResInfo) <= s_cbBitsOffset) {
        if (pbDib != nullptr)
            ::UnlockResource(hResData);
        ::FreeResource(hResData);
        return FALSE;
    }

    // The bottom-left pixel (the high nibble of the first pixel byte) is the
    // background: its colour-table entry becomes the window colour, in the
    // loaded copy only, so the pictures sit on the list's own background.
    auto* pHeader = reinterpret_cast<BITMAPINFOHEADER*>(pbDib);
    auto* pColors = reinterpret_cast<RGBQUAD*>(pbDib + sizeof(BITMAPINFOHEADER));
    BYTE* pbBits = pbDib + s_cbBitsOffset;
    pColors[pbBits[0] >> 4] = ColorRefToRGBQuad(::GetSysColor(COLOR_WINDOW));

    HDC hDC = ::GetDC(m_hWnd);
    m_hBitmap = ::CreateDIBitmap(hDC, pHeader, CBM_INIT, pbBits,
                                 reinterpret_cast<const BITMAPINFO*>(pHeader), DIB_RGB_COLORS);
    ::ReleaseDC(m_hWnd, hDC);

    m_cyCell = static_cast<SHORT>(static_cast<WORD>(pHeader->biHeight) / m_nRows);
    m_cxCell = static_cast<SHORT>(static_cast<WORD>(pHeader->biWidth) / m_nColumns);
    m_cyRow = std::max(m_cyCell, m_cyFont);

    ::UnlockResource(hResData);
    ::FreeResource(hResData);

    if (m_hBitmap == nullptr)
        return FALSE;
    m_hOldBitmap = ::SelectObject(m_hMemDC, m_hBitmap);
    return m_hOldBitmap != nullptr;
}

void CHierListBox::UpdateMetrics() {
    HDC hDC = ::GetDC(m_hWnd);
    TEXTMETRIC tm{};
    ::GetTextMetrics(hDC, &tm);
    ::ReleaseDC(m_hWnd, hDC);
    m_cyFont = static_cast<SHORT>(tm.tmHeight);
    m_cyRow = std::max(m_cyCell, m_cyFont);
    if (m_hWnd != nullptr)
        SetItemHeight(0, static_cast<UINT>(m_cyRow));
}

void CHierListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(std::max(m_cyCell, m_cyFont));
}

void CHierListBox::DrawItem(LPDRAWITEMSTRUCT d) {
    if (d->itemData == 0)
        return;
    CHierListItem* pItem = ItemFromData(d->itemData);
    const int nLevel = pItem->GetLevel();
    const int nImageRow = pItem->GetImageRow();
    const int nImageColumn = pItem->GetImageColumn();
    const DWORD dwMask = pItem->GetLineMask();
    const CString strText = pItem->GetText();
    if (d->itemID == static_cast<UINT>(-1))
        return; // an empty list showing only its focus

    HDC hDC = d->hDC;
    const RECT& rc = d->rcItem;
    const HIERROWGEOMETRY g = HierRowGeometry(rc, nLevel, m_cxCell, m_cyCell, m_cyFont);

    if (d->itemAction == ODA_FOCUS) {
        ::DrawFocusRect(hDC, &g.rcText);
        return;
    }

    const COLORREF crOldBk = ::GetBkColor(hDC);
    const COLORREF crOldText = ::GetTextColor(hDC);

    // Lines and picture only for a full drawing: a selection change repaints
    // the text box alone, so the highlight never covers the picture.
    if (d->itemAction != ODA_SELECT) {
        if (m_bDrawLines && nLevel > 0) {
            ::SetBkColor(hDC, ::GetSysColor(COLOR_WINDOWTEXT));
            // Bit k of the mask: a full-height line at level k.
            DWORD dwBit = 1;
            for (int k = 0; k < nLevel; ++k) {
                if (dwMask & dwBit)
                    DrawTreeLine(hDC, HierTreeLineX(m_cxCell, k), rc.top, 1, rc.bottom - rc.top);
                dwBit <<= 1;
            }
            // Bit L + 1: the elbow goes on down to the row's bottom.
            const int xElbow = HierTreeLineX(m_cxCell, nLevel - 1);
            const int yElbow = HierElbowY(rc, m_cyRow);
            const int yEnd = (dwMask & (dwBit << 1)) ? rc.bottom : yElbow;
            DrawTreeLine(hDC, xElbow, rc.top, 1, yEnd - rc.top);
            DrawTreeLine(hDC, xElbow, yElbow, m_cxCell / 2, 1);
        }
        if (m_hMemDC != nullptr)
            ::BitBlt(hDC, g.xPicture, g.yPicture, m_cxCell, m_cyCell, m_hMemDC,
                     nImageColumn * m_cxCell, nImageRow * m_cyCell, SRCCOPY);
    }

    const BOOL bSelected = (d->itemState & ODS_SELECTED) != 0;
    ::SetBkColor(hDC, ::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    ::SetTextColor(hDC, ::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    ::ExtTextOut(hDC, g.xText, g.yText, ETO_OPAQUE | ETO_CLIPPED, &g.rcText, strText,
                 static_cast<UINT>(strText.GetLength()), nullptr);

    if ((d->itemState & ODS_FOCUS) && d->itemAction != ODA_SELECT)
        ::DrawFocusRect(hDC, &g.rcText);

    ::SetBkColor(hDC, crOldBk);
    ::SetTextColor(hDC, crOldText);
}

void CHierListBox::DrawTreeLine(HDC hDC, int x, int y, int cx, int cy) {
    const RECT rc{x, y, x + cx, y + cy};
    ::ExtTextOut(hDC, x, y, ETO_OPAQUE, &rc, "", 0, nullptr);
}

RGBQUAD CHierListBox::ColorRefToRGBQuad(COLORREF cr) {
    return RGBQUAD{GetBValue(cr), GetGValue(cr), GetRValue(cr), 0};
}
