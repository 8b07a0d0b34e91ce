// Drawing operations on device contexts.
//
// Where the classic system fixes pixels (lines without their end point,
// the dotted focus rectangle that a second drawing removes), images are
// drawn pixel by pixel; everything else goes through QPainter.
#include "platform/gui/gdi_p.h"

#include <QFontMetrics>

#include <cstdlib>
#include <cstring>

namespace {

// A RECT leaves its right and bottom edges out, while QRect's two-corner constructor takes both
// corners as inside, hence the two subtractions. A RECT of 0, 0, 10, 5 becomes 10 wide and 5 high,
// and one with right equal to left comes out empty.
QRect RectOf(const RECT& r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// A negative extent runs left or up from the given corner, so the corner is moved and the sign
// dropped: x 10 with w -4 becomes x 6 with w 4, covering columns 6 to 9.
QRect Normalized(int x, int y, int w, int h) {
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    return QRect(x, y, w, h);
}

// A clip of one rectangle is tested by its bounds alone, as this runs once for each pixel drawn.
// An empty region has no rectangles, takes the other path and contains nothing.
bool InClip(const QRegion& clip, int x, int y) {
    return clip.rectCount() == 1 ? clip.boundingRect().contains(x, y) : clip.contains(QPoint(x, y));
}

// Source mode replaces the pixels instead of blending. The mode goes back to SourceOver afterwards
// because callers go on using the same painter, as ExtTextOut does for its glyphs.
void Fill(AfxDrawScope& scope, const QRect& r, const QColor& color,
          QPainter::CompositionMode mode = QPainter::CompositionMode_Source) {
    QPainter* p = scope.painter();
    p->setCompositionMode(mode);
    p->fillRect(r, color);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    scope.touched(r);
}

// Dashes of the classic pen styles, in pixels on and off.
bool PenPixelOn(int style, int n) {
    // n is the pixel's index from the start of the line. A dash is 18 pixels on and 6 off, a dot 3
    // on and 3 off; other styles are drawn solid.
    switch (style) {
    case PS_DASH:
        return n % 24 < 18;
    case PS_DOT:
        return n % 6 < 3;
    default:
        return true;
    }
}

} // namespace

BOOL BitBlt(HDC hdcDest, int x, int y, int nWidth, int nHeight, HDC hdcSrc, int xSrc, int ySrc,
            DWORD dwRop) {
    // These operations read no source, so they branch off before hdcSrc is looked at and work with
    // a null source.
    if (dwRop == PATCOPY || dwRop == PATINVERT || dwRop == BLACKNESS || dwRop == WHITENESS ||
        dwRop == DSTINVERT)
        return PatBlt(hdcDest, x, y, nWidth, nHeight, dwRop);
    AfxDcRecord* src = AfxDcOf(hdcSrc);
    QImage* srcImage = src ? AfxDcImage(src) : nullptr;
    if (srcImage == nullptr || AfxDcOf(hdcDest) == nullptr)
        return FALSE;
    // Nothing is mirrored here: a zero or negative extent draws nothing and still succeeds,
    // whereas PatBlt turns a negative extent round.
    if (nWidth <= 0 || nHeight <= 0)
        return TRUE;
    // A copy first: source and destination may be the same surface.
    QImage piece = srcImage->copy(xSrc, ySrc, nWidth, nHeight);
    AfxDrawScope scope(hdcDest);
    if (!scope.ok())
        return TRUE;
    // Codes not tested below, SRCCOPY among them, keep this mode and copy the pixels as they are.
    QPainter::CompositionMode mode = QPainter::CompositionMode_Source;
    if (dwRop == SRCPAINT)
        mode = QPainter::RasterOp_SourceOrDestination;
    else if (dwRop == SRCAND)
        mode = QPainter::RasterOp_SourceAndDestination;
    else if (dwRop == SRCINVERT)
        mode = QPainter::RasterOp_SourceXorDestination;
    QPainter* p = scope.painter();
    p->setCompositionMode(mode);
    p->drawImage(QPoint(x, y), piece);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    scope.touched(QRect(x, y, nWidth, nHeight));
    return TRUE;
}

BOOL PatBlt(HDC hDC, int x, int y, int nWidth, int nHeight, DWORD dwRop) {
    AfxDcRecord* dc = AfxDcOf(hDC);
    if (dc == nullptr)
        return FALSE;
    // Turning negative extents round first means that the empty test below rejects only a zero
    // width or height.
    QRect r = Normalized(x, y, nWidth, nHeight);
    AfxDrawScope scope(hDC);
    if (!scope.ok() || r.isEmpty())
        return TRUE;
    COLORREF cr = 0;
    // cr counts only when bBrush is true. Without a brush colour PATINVERT and PATCOPY draw
    // nothing, while the other three operations need no brush.
    const bool bBrush = AfxResolveBrush(dc->st.hBrush, &cr);
    switch (dwRop) {
    case BLACKNESS:
        Fill(scope, r, Qt::black);
        break;
    case WHITENESS:
        Fill(scope, r, Qt::white);
        break;
    case DSTINVERT:
        // XOR with white flips each colour bit, so 0x123456 becomes 0xEDCBA9, and a second
        // DSTINVERT brings the first value back.
        Fill(scope, r, Qt::white, QPainter::RasterOp_SourceXorDestination);
        break;
    case PATINVERT:
        if (bBrush)
            Fill(scope, r, AfxQColor(cr), QPainter::RasterOp_SourceXorDestination);
        break;
    default: // PATCOPY
        if (bBrush)
            Fill(scope, r, AfxQColor(cr));
        break;
    }
    return TRUE;
}

BOOL FillRect(HDC hDC, const RECT* lpRect, HBRUSH hBrush) {
    COLORREF cr;
    if (lpRect == nullptr || !AfxResolveBrush(hBrush, &cr))
        return FALSE;
    AfxDrawScope scope(hDC);
    if (scope.ok())
        Fill(scope, RectOf(*lpRect), AfxQColor(cr));
    return TRUE;
}

// The y coordinate is the top of the text's cell; ETO_OPAQUE fills the
// rectangle with the background colour whatever the background mode.
BOOL ExtTextOut(HDC hDC, int x, int y, UINT fuOptions, const RECT* lpRect, LPCSTR lpString,
                UINT cbCount, const int*) {
    AfxDcRecord* dc = AfxDcOf(hDC);
    if (dc == nullptr)
        return FALSE;
    AfxDrawScope scope(hDC);
    if (!scope.ok())
        return TRUE;
    QPainter* p = scope.painter();
    // This comes before the test for an empty string, so a call without text can still be used to
    // fill a rectangle.
    if ((fuOptions & ETO_OPAQUE) && lpRect != nullptr)
        Fill(scope, RectOf(*lpRect), AfxQColor(dc->st.crBk));
    if (lpString == nullptr || cbCount == 0)
        return TRUE;
    QString text = AfxToQString(lpString, static_cast<int>(cbCount));
    QFont font = AfxDcFont(dc);
    QFontMetrics fm(font);
    // IntersectClip narrows whatever clip the painter already has; replacing it would let text out
    // of that area.
    if ((fuOptions & ETO_CLIPPED) && lpRect != nullptr)
        p->setClipRect(RectOf(*lpRect), Qt::IntersectClip);
    // The cell spans the text's advance width and the font's full height. In OPAQUE mode just this
    // area gets the background colour, however large lpRect is.
    QRect cell(x, y, fm.horizontalAdvance(text), fm.height());
    if (dc->st.nBkMode == OPAQUE)
        Fill(scope, cell, AfxQColor(dc->st.crBk));
    p->setFont(font);
    p->setPen(AfxQColor(dc->st.crText));
    // QPainter places text by its baseline, so the ascent is added: with y 20 and an ascent of 11
    // the baseline is at 31.
    p->drawText(QPoint(x, y + fm.ascent()), text);
    scope.touched(cell);
    return TRUE;
}

BOOL TextOut(HDC hDC, int x, int y, LPCSTR lpString, int nCount) {
    // A negative count becomes 0 and draws nothing; cast directly to UINT it would turn into a
    // huge length.
    return ExtTextOut(hDC, x, y, 0, nullptr, lpString, static_cast<UINT>(nCount < 0 ? 0 : nCount),
                      nullptr);
}

// Every other pixel of the rectangle's edge is inverted, so drawing the
// same rectangle again restores it.
BOOL DrawFocusRect(HDC hDC, const RECT* lpRect) {
    if (lpRect == nullptr)
        return FALSE;
    AfxDrawScope scope(hDC, true);
    if (!scope.ok())
        return TRUE;
    QRect r = RectOf(*lpRect);
    if (r.isEmpty())
        return TRUE;
    QImage* img = scope.image();
    // Without an image to edit, a white XOR pen gives the same effect: drawing the outline twice
    // cancels it.
    if (img == nullptr) {
        QPainter* p = scope.painter();
        p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p->setPen(QPen(Qt::white, 1, Qt::DotLine));
        // With a one-pixel pen drawRect covers one column and one row more than the size it is
        // given, so the size is reduced to stay inside r.
        p->drawRect(r.adjusted(0, 0, -1, -1));
        return TRUE;
    }
    const QRegion& clip = scope.clip();
    auto invert = [&](int x, int y) {
        // The choice depends on x + y and not on the distance along the edge, so a repeated call
        // hits the same pixels. The mask leaves the alpha byte alone.
        if (((x + y) & 1) == 0 && InClip(clip, x, y))
            img->setPixel(x, y, img->pixel(x, y) ^ 0x00FFFFFFu);
    };
    for (int x = r.left(); x <= r.right(); ++x) {
        invert(x, r.top());
        // In a rectangle one row high both edges are the same row, and inverting it twice would
        // erase it.
        if (r.bottom() != r.top())
            invert(x, r.bottom());
    }
    // The rows above already include the corners, so the sides leave out the first and last row; a
    // corner inverted twice would vanish.
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        invert(r.left(), y);
        if (r.right() != r.left())
            invert(r.right(), y);
    }
    scope.touched(r);
    return TRUE;
}

BOOL MoveToEx(HDC hDC, int x, int y, POINT* lpPoint) {
    AfxDcRecord* dc = AfxDcOf(hDC);
    if (dc == nullptr)
        return FALSE;
    // The old position is handed out before it is overwritten.
    if (lpPoint != nullptr)
        *lpPoint = POINT{dc->st.pos.x(), dc->st.pos.y()};
    dc->st.pos = QPoint(x, y);
    return TRUE;
}

// Draws from the current position to (x, y) and makes that the current
// position; the end point itself is not drawn.
BOOL LineTo(HDC hDC, int x, int y) {
    AfxDcRecord* dc = AfxDcOf(hDC);
    if (dc == nullptr)
        return FALSE;
    QPoint from = dc->st.pos;
    // The position moves before any early return, so a null pen or a context that cannot be drawn
    // on still advances it for the next LineTo.
    dc->st.pos = QPoint(x, y);
    AfxGdiObject* pen = AfxGdiObjectOf(dc->st.hPen);
    if (pen == nullptr || pen->nPenStyle == PS_NULL)
        return TRUE;
    AfxDrawScope scope(hDC, pen->nPenWidth <= 1);
    if (!scope.ok())
        return TRUE;
    QColor color = AfxQColor(pen->color);
    QImage* img = scope.image();
    if (img == nullptr || pen->nPenWidth > 1) {
        QPainter* p = scope.painter();
        // Pens wider than one pixel are drawn solid whatever their style, and the flat cap keeps
        // the stroke from running past its ends. Width 0 counts as 1.
        p->setPen(QPen(color, pen->nPenWidth < 1 ? 1 : pen->nPenWidth, Qt::SolidLine, Qt::FlatCap));
        p->drawLine(from, QPoint(x, y));
        scope.touched(
            QRect(from, QPoint(x, y))
                .normalized()
                .adjusted(-pen->nPenWidth, -pen->nPenWidth, pen->nPenWidth, pen->nPenWidth));
        return TRUE;
    }
    const QRegion& clip = scope.clip();
    const QRgb rgb = color.rgb();
    int x0 = from.x(), y0 = from.y();
    // Bresenham's algorithm, with dy kept negative so that err balances both axes. From (0,0) to
    // (3,1), dx is 3, dy is -1 and err starts at 2; the loop draws (0,0), (1,0) and (2,1) and
    // stops on reaching (3,1).
    const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
    const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
    int err = dx + dy;
    // A line that ends where it starts draws nothing. n also counts clipped pixels, so clipping
    // does not shift the dash pattern.
    for (int n = 0; x0 != x || y0 != y; ++n) {
        if (PenPixelOn(pen->nPenStyle, n) && InClip(clip, x0, y0))
            img->setPixel(x0, y0, rgb);
        // Taken once, before err changes, so that both tests judge the same error and a diagonal
        // step can move x and y together.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    scope.touched(QRect(from, QPoint(x, y)).normalized());
    return TRUE;
}

COLORREF GetPixel(HDC hDC, int x, int y) {
    AfxDcRecord* dc = AfxDcOf(hDC);
    QImage* img = dc ? AfxDcImage(dc) : nullptr;
    // A point outside the image gives CLR_INVALID; the clip is not consulted for reading.
    if (img == nullptr || !img->rect().contains(x, y))
        return CLR_INVALID;
    return AfxColorRef(QColor(img->pixel(x, y)));
}

COLORREF SetPixel(HDC hDC, int x, int y, COLORREF crColor) {
    AfxDrawScope scope(hDC, true);
    QImage* img = scope.image();
    // Unlike GetPixel this obeys the clip, and a clipped point reports CLR_INVALID with nothing
    // drawn.
    if (img == nullptr || !InClip(scope.clip(), x, y))
        return CLR_INVALID;
    img->setPixel(x, y, AfxQColor(crColor).rgb());
    scope.touched(QRect(x, y, 1, 1));
    return crColor;
}
