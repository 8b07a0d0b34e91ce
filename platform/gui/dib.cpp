// Device-independent bitmaps: decoding 1, 4, 8, 24 and 32 bits per pixel
// with their colour table, and bitmap resources.
#include "platform/core/resources.h"
#include "platform/gui/gdi_p.h"

#include <cstring>

// Rows are stored bottom row first when the height is positive. nRows, when
// given, decodes only that many rows from the bottom (the colour half of an
// icon, whose header counts its mask rows too).
QImage AfxDecodeDib(const BITMAPINFOHEADER* bih, const RGBQUAD* colors, const BYTE* bits,
                    int nRows) {
    if (bih == nullptr || bih->biWidth <= 0 || bih->biHeight == 0 || bih->biCompression != BI_RGB)
        return QImage();
    const int width = bih->biWidth;
    const bool bottomUp = bih->biHeight > 0;
    const int height = nRows > 0 ? nRows : (bottomUp ? bih->biHeight : -bih->biHeight);
    const int bpp = bih->biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    if (bits == nullptr)
        return image;
    const DWORD stride = DibRowBytes(width, static_cast<WORD>(bpp));
    const int nColors =
        bpp <= 8 ? (bih->biClrUsed ? static_cast<int>(bih->biClrUsed) : 1 << bpp) : 0;
    auto paletteColor = [&](int index) -> QRgb {
        if (colors == nullptr || index >= nColors)
            return qRgb(0, 0, 0);
        const RGBQUAD& q = colors[index];
        return qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
    };
    for (int row = 0; row < height; ++row) {
        const BYTE* src = bits + static_cast<size_t>(row) * stride;
        const int y = bottomUp ? height - 1 - row : row;
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            switch (bpp) {
            case 1:
                dst[x] = paletteColor((src[x / 8] >> (7 - x % 8)) & 1);
                break;
            case 4:
                dst[x] = paletteColor((x & 1) ? (src[x / 2] & 0x0F) : (src[x / 2] >> 4));
                break;
            case 8:
                dst[x] = paletteColor(src[x]);
                break;
            case 24:
                dst[x] = qRgb(src[x * 3 + 2], src[x * 3 + 1], src[x * 3]);
                break;
            default:
                dst[x] = qRgb(src[x * 4 + 2], src[x * 4 + 1], src[x * 4]);
                break;
            }
        }
    }
    return image;
}

// The colour table is read from lpbmi when it is given (as the classic call
// does), so a table changed in place before the call shows its new colours.
HBITMAP CreateDIBitmap(HDC, const BITMAPINFOHEADER* lpbmih, DWORD fdwInit, const void* lpbInit,
                       const BITMAPINFO* lpbmi, UINT) {
    if (lpbmih == nullptr)
        return nullptr;
    const BITMAPINFOHEADER* infoHeader = lpbmi ? &lpbmi->bmiHeader : lpbmih;
    const auto* colors = reinterpret_cast<const RGBQUAD*>(
        reinterpret_cast<const BYTE*>(infoHeader) + infoHeader->biSize);
    const BYTE* bits = (fdwInit & CBM_INIT) ? static_cast<const BYTE*>(lpbInit) : nullptr;
    QImage image = AfxDecodeDib(bits ? infoHeader : lpbmih, colors, bits);
    if (image.isNull())
        return nullptr;
    return AfxCreateBitmap(image);
}

namespace {

int ColorCount(const BITMAPINFOHEADER* bih) {
    if (bih->biBitCount > 8)
        return static_cast<int>(bih->biClrUsed);
    return bih->biClrUsed ? static_cast<int>(bih->biClrUsed) : 1 << bih->biBitCount;
}

} // namespace

const BYTE* AfxDibBits(const BITMAPINFOHEADER* bih) {
    return reinterpret_cast<const BYTE*>(bih) + bih->biSize +
           static_cast<size_t>(ColorCount(bih)) * sizeof(RGBQUAD);
}

HBITMAP LoadBitmap(HINSTANCE, LPCSTR lpBitmapName) {
    if (!IS_INTRESOURCE(lpBitmapName))
        return nullptr;
    const AFX_RC_IMAGE* res = AfxFindBitmapResource(RESOURCE_ID(lpBitmapName));
    if (res == nullptr || res->dib == nullptr || res->size < sizeof(BITMAPINFOHEADER))
        return nullptr;
    BITMAPINFOHEADER bih; // copied: resource bytes need not be aligned
    std::memcpy(&bih, res->dib, sizeof bih);
    const auto* colors = reinterpret_cast<const RGBQUAD*>(res->dib + bih.biSize);
    const BYTE* bits =
        res->dib + bih.biSize + static_cast<size_t>(ColorCount(&bih)) * sizeof(RGBQUAD);
    QImage image = AfxDecodeDib(&bih, colors, bits);
    return image.isNull() ? nullptr : AfxCreateBitmap(image);
}
