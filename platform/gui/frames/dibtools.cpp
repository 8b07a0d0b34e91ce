/*
 * Reads indexed bitmaps and makes recoloured copies of them for tool-bar buttons. Parse checks the
 * header and fills a DibView, through which source pixels are then read with y counted from the
 * top, whatever the row order in memory. Mapping the button colours rewrites only the colour table
 * of a copy, while the disabled look is built pixel by pixel as a new picture.
 */
#include "platform/gui/frames/dibtools.h"

#include <cstring>

namespace {

// Points into the caller's bytes and owns nothing, so it must not outlive them. The fields count
// only after Parse has returned true; a failed Parse may leave some of them set.
struct DibView {
    const BITMAPINFOHEADER* header = nullptr;
    const RGBQUAD* colors = nullptr;
    int nColors = 0;
    const BYTE* bits = nullptr;
    int width = 0;
    int height = 0; // rows, always positive
    bool bottomUp = true;
    DWORD rowBytes = 0;
};

bool Parse(const BYTE* pDib, DWORD cbDib, DibView& view) {
    if (pDib == nullptr || cbDib < sizeof(BITMAPINFOHEADER)) {
        return false;
    }
    BITMAPINFOHEADER header;
    std::memcpy(&header, pDib, sizeof header);
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biCompression != BI_RGB ||
        header.biWidth <= 0 || header.biHeight == 0) {
        return false;
    }
    const WORD bits = header.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8) {
        return false;
    }
    view.header = reinterpret_cast<const BITMAPINFOHEADER*>(pDib);
    // A biClrUsed of zero means a full table: 2, 16 or 256 colours for 1, 4 or 8 bits.
    view.nColors = header.biClrUsed != 0 ? static_cast<int>(header.biClrUsed) : 1 << bits;
    if (view.nColors > (1 << bits)) {
        return false;
    }
    view.width = header.biWidth;
    view.bottomUp = header.biHeight > 0;
    // A negative biHeight marks rows stored top-down; the view keeps the sign in bottomUp and a
    // positive row count here.
    view.height = view.bottomUp ? header.biHeight : -header.biHeight;
    view.rowBytes = DibRowBytes(header.biWidth, bits);
    const size_t offColors = header.biSize;
    // The colour table follows the header and the pixel rows follow the table. A 16 by 16 picture
    // of 4 bits with a 40-byte header has its rows at 40 + 16 * 4 = 104 and needs 104 + 16 * 8 =
    // 232 bytes.
    const size_t offBits = offColors + static_cast<size_t>(view.nColors) * sizeof(RGBQUAD);
    if (offBits + static_cast<size_t>(view.rowBytes) * static_cast<size_t>(view.height) > cbDib) {
        return false;
    }
    view.colors = reinterpret_cast<const RGBQUAD*>(pDib + offColors);
    view.bits = pDib + offBits;
    return true;
}

// Does no range check: callers keep x and y inside the picture. In a bottom-up picture of 16 rows,
// y = 0 reads stored row 15.
int IndexAt(const DibView& view, int x, int y) {
    const int row = view.bottomUp ? view.height - 1 - y : y;
    const BYTE* p = view.bits + static_cast<size_t>(row) * view.rowBytes;
    switch (view.header->biBitCount) {
    case 1:
        // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
        return (p[x / 8] >> (7 - x % 8)) & 1;
    case 4:
        return x % 2 == 0 ? p[x / 2] >> 4 : p[x / 2] & 0x0F;
    default:
        return p[x];
    }
}

COLORREF ColorOf(const RGBQUAD& q) {
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

// A COLORREF has red in its lowest byte while an RGBQUAD starts with blue, so the parts are moved
// one by one.
RGBQUAD QuadOf(COLORREF c) {
    return RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
}

COLORREF ColorAt(const DibView& view, int x, int y) {
    int index = IndexAt(view, x, y);
    // A pixel may hold an index beyond a short colour table; it reads as black.
    return index < view.nColors ? ColorOf(view.colors[index]) : RGB(0, 0, 0);
}

} // namespace

std::vector<BYTE> AfxMapButtonColors(const BYTE* pDib, DWORD cbDib,
                                     const AFX_BUTTONCOLORS& colors) {
    DibView view;
    if (!Parse(pDib, cbDib, view)) {
        return {};
    }
    std::vector<BYTE> copy(pDib, pDib + cbDib);
    RGBQUAD* pColors = reinterpret_cast<RGBQUAD*>(copy.data() + view.header->biSize);
    for (int i = 0; i < view.nColors; ++i) {
        // Taken before any replacement, so a new colour is not mapped again: a white text colour
        // put in for black does not then turn into the highlight. Only exact matches change.
        COLORREF c = ColorOf(pColors[i]);
        if (c == RGB(0, 0, 0)) {
            pColors[i] = QuadOf(colors.text);
        } else if (c == RGB(128, 128, 128)) {
            pColors[i] = QuadOf(colors.shadow);
        } else if (c == RGB(192, 192, 192)) {
            pColors[i] = QuadOf(colors.face);
        } else if (c == RGB(255, 255, 255)) {
            pColors[i] = QuadOf(colors.highlight);
        }
    }
    return copy;
}

std::vector<BYTE> AfxMakeDisabledDib(const BYTE* pDib, DWORD cbDib,
                                     const AFX_BUTTONCOLORS& colors) {
    DibView view;
    if (!Parse(pDib, cbDib, view)) {
        return {};
    }
    const int w = view.width;
    const int h = view.height;
    auto dark = [&](int x, int y) {
        // Outside counts as not dark, so the upper-left test below may ask for x = -1 or y = -1,
        // and the edges get no highlight from beyond the picture.
        if (x < 0 || y < 0 || x >= w || y >= h) {
            return false;
        }
        COLORREF c = ColorAt(view, x, y);
        return c != RGB(192, 192, 192) && c != RGB(255, 255, 255);
    };
    enum : BYTE { kFace = 0, kShadow = 1, kHighlight = 2 };
    const DWORD rowBytes = DibRowBytes(w, 4);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = w;
    // A positive height makes the result bottom-up even when the source is top-down; the row
    // address in the loop relies on this.
    header.biHeight = h;
    header.biPlanes = 1;
    header.biBitCount = 4;
    header.biCompression = BI_RGB;
    header.biSizeImage = rowBytes * static_cast<DWORD>(h);
    header.biClrUsed = 16;
    // The zero fill also covers the 13 unused colours and the padding at the row ends.
    std::vector<BYTE> out(sizeof header + 16 * sizeof(RGBQUAD) + header.biSizeImage, 0);
    std::memcpy(out.data(), &header, sizeof header);
    RGBQUAD* pColors = reinterpret_cast<RGBQUAD*>(out.data() + sizeof header);
    pColors[kFace] = QuadOf(colors.face);
    pColors[kShadow] = QuadOf(colors.shadow);
    pColors[kHighlight] = QuadOf(colors.highlight);
    BYTE* bits = out.data() + sizeof header + 16 * sizeof(RGBQUAD);
    for (int y = 0; y < h; ++y) {
        BYTE* row = bits + static_cast<size_t>(h - 1 - y) * rowBytes;
        for (int x = 0; x < w; ++x) {
            BYTE index = kFace;
            // Shadow wins over highlight. A lone dark pixel at (3, 3) gives shadow there and
            // highlight at (4, 4); if (4, 4) is dark too, it stays shadow.
            if (dark(x, y)) {
                index = kShadow;
            } else if (dark(x - 1, y - 1)) {
                index = kHighlight;
            }
            // Two pixels share a byte, even x in the high half, so each write keeps the other
            // half: x = 5 sets the low half of byte 2.
            if (x % 2 == 0) {
                row[x / 2] = static_cast<BYTE>((row[x / 2] & 0x0F) | (index << 4));
            } else {
                row[x / 2] = static_cast<BYTE>((row[x / 2] & 0xF0) | index);
            }
        }
    }
    return out;
}

bool AfxDibPixel(const BYTE* pDib, DWORD cbDib, int x, int y, COLORREF* pColor) {
    DibView view;
    // Parse must come first, since width and height are set only by it. On failure *pColor stays
    // untouched.
    if (!Parse(pDib, cbDib, view) || x < 0 || y < 0 || x >= view.width || y >= view.height) {
        return false;
    }
    *pColor = ColorAt(view, x, y);
    return true;
}
