// The drawing core's records: device contexts and drawing objects. Only the
// core's sources include this file.
//
// Handles are numbers handed out once, looked up in maps, so a deleted or
// foreign handle finds nothing and drawing with it does nothing.
#pragma once

#include "platform/gui/qtwindow_p.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <memory>
#include <optional>
#include <vector>

class CGdiObject;

enum class AfxGdiKind { Pen, Brush, Font, Bitmap, Region };

struct AfxGdiObject {
    AfxGdiKind kind = AfxGdiKind::Pen;
    HGDIOBJ handle = nullptr;
    BOOL bStock = FALSE;
    // Pens and brushes.
    int nPenStyle = PS_SOLID;
    int nPenWidth = 1;
    COLORREF color = 0;
    BOOL bNullBrush = FALSE;
    // Fonts.
    QFont font;
    BOOL bDefaultFont = FALSE; // the UI font, read when used
    // Bitmaps.
    QImage image;
    int nBitsPixel = 32;
    // Regions.
    QRegion region;
    // The program's object for the handle, else a temporary one made on demand.
    CGdiObject* pPermanent = nullptr;
    std::unique_ptr<CGdiObject> temporary;
};

AfxGdiObject* AfxGdiObjectOf(HGDIOBJ h);
AfxGdiObject* AfxNewGdiObject(AfxGdiKind kind);
// The 1 x 1 monochrome bitmap of a fresh memory DC.
HGDIOBJ AfxDefaultBitmap();
// A class background brush may be a system colour index plus one.
BOOL AfxResolveBrush(HBRUSH hBrush, COLORREF* pColor);

enum class AfxDcKind { Screen, Window, Paint, Memory, Image, Painter };

struct AfxDcState {
    HGDIOBJ hPen = nullptr;
    HGDIOBJ hBrush = nullptr;
    HGDIOBJ hFont = nullptr;
    HGDIOBJ hBitmap = nullptr;
    COLORREF crBk = RGB(255, 255, 255);
    COLORREF crText = RGB(0, 0, 0);
    int nBkMode = OPAQUE;
    QPoint pos;
    std::optional<QRegion> clip; // none: no clip region of the program's
};

struct AfxDcRecord {
    AfxDcKind kind = AfxDcKind::Screen;
    HDC handle = nullptr;
    HWND hWnd = nullptr;      // Window and Paint
    QImage* pImage = nullptr; // Image
    QPainter* pPainter = nullptr;
    std::optional<QRegion> paintRegion; // the area a Paint DC may draw in
    AfxDcState st;
    std::vector<AfxDcState> saved;
    QRect dirty; // drawn by a Window DC since it was got
    CDC* pPermanent = nullptr;
    std::unique_ptr<CDC> temporary;
};

AfxDcRecord* AfxDcOf(HDC h);
HDC AfxCreateDcRecord(AfxDcKind kind, HWND hWnd);
HDC AfxCreatePaintDC(HWND hWnd, const QRegion& region);

// The surface a DC draws on (null when it has none) and its bounds.
QImage* AfxDcImage(AfxDcRecord* pDc);
QRect AfxDcBounds(AfxDcRecord* pDc);
// The area drawing may touch: bounds, paint area and clip region together.
QRegion AfxDcEffectiveClip(AfxDcRecord* pDc);

// One drawing operation: a painter on the DC's surface, clipped. The
// painter of a Painter DC is saved and restored around it.
class AfxDrawScope {
public:
    // bPixels: the operation sets pixels itself (image()) and needs no
    // painter, unless the DC draws through a painter.
    explicit AfxDrawScope(HDC hDC, bool bPixels = false);
    ~AfxDrawScope();
    AfxDrawScope(const AfxDrawScope&) = delete;
    AfxDrawScope& operator=(const AfxDrawScope&) = delete;
    bool ok() const { return m_ok; }
    QPainter* painter() { return m_painter; }
    QImage* image() { return m_image; } // set for pixel scopes on images
    const QRegion& clip() const { return m_clip; }
    // The part of the surface changed, for the screen to follow.
    void touched(const QRect& rect);

private:
    AfxDcRecord* m_dc = nullptr;
    QPainter* m_painter = nullptr;
    QImage* m_image = nullptr;
    bool m_ok = false;
    std::optional<QPainter> m_own;
    QRegion m_clip;
    QRect m_touched;
};

QFont AfxDcFont(AfxDcRecord* pDc);

// Decodes a DIB (nRows > 0: only that many rows, from the bottom).
QImage AfxDecodeDib(const BITMAPINFOHEADER* bih, const RGBQUAD* colors, const BYTE* bits,
                    int nRows = 0);
// The pixel rows of a packed DIB (header, colour table, rows).
const BYTE* AfxDibBits(const BITMAPINFOHEADER* bih);
