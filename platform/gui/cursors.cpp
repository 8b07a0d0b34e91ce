// Cursors and icons: the standard cursors, icon resources (a colour image
// over a transparency mask), and the cursor shown over a window.
#include "platform/core/resources.h"
#include "platform/gui/gdi_p.h"

#include <QApplication>
#include <QPixmap>
#include <QStyle>

#include <cstring>
#include <map>

namespace {

// Standard cursors keep their classic number in the handle.
constexpr uintptr_t kCursorBase = 0x40000;

// Handles are numbers that key the icons map, not pointers. byResource remembers the handle made
// for each resource, so loading the same icon again adds no entry.
struct IconTable {
    std::map<uintptr_t, QIcon> icons;
    std::map<UINT, HICON> byResource;
    uintptr_t next = 0x50000;
};

// The table is never deleted, so its icons are not destroyed during static destruction, when the
// QApplication may already be gone.
IconTable& Icons() {
    static auto* table = new IconTable;
    return *table;
}

// The handle last passed to SetCursor, kept once for the whole program and not per window.
HCURSOR g_hCursor = nullptr;

HICON NewIcon(const QIcon& icon) {
    IconTable& t = Icons();
    uintptr_t id = t.next;
    t.next += 4;
    t.icons.emplace(id, icon);
    return reinterpret_cast<HICON>(id);
}

// An icon resource: the header counts the colour rows and the mask rows
// (height doubled); the 1-bit mask follows the colour rows, and a set mask
// bit is a transparent pixel.
QImage DecodeIcon(const AFX_RC_IMAGE* res) {
    if (res->size < sizeof(BITMAPINFOHEADER))
        return QImage();
    BITMAPINFOHEADER bih;
    std::memcpy(&bih, res->dib, sizeof bih);
    // The doubled height covers colour and mask: a header height of 64 means an icon 32 rows high.
    const int height = bih.biHeight / 2;
    if (height <= 0 || bih.biWidth <= 0)
        return QImage();
    const auto* colors = reinterpret_cast<const RGBQUAD*>(res->dib + bih.biSize);
    // AfxDibBits works on the local header copy, which has no pixels behind it. Only the distance
    // from the header is taken from its result and then applied to the resource's own bytes.
    const BYTE* xorBits = res->dib + (AfxDibBits(&bih) - reinterpret_cast<const BYTE*>(&bih));
    QImage color = AfxDecodeDib(&bih, colors, xorBits, height);
    if (color.isNull())
        return color;
    const BYTE* andBits =
        xorBits + static_cast<size_t>(DibRowBytes(bih.biWidth, bih.biBitCount)) * height;
    // Mask rows have their own stride, at one bit per pixel: 32 pixels take 4 bytes.
    const DWORD maskStride = DibRowBytes(bih.biWidth, 1);
    QImage image = color.convertToFormat(QImage::Format_ARGB32);
    const BYTE* end = res->dib + res->size;
    // If the resource ends before the whole mask, the mask is left out and the colour image is
    // returned as decoded.
    if (andBits + static_cast<size_t>(maskStride) * height <= end) {
        for (int row = 0; row < height; ++row) {
            const BYTE* mask = andBits + static_cast<size_t>(row) * maskStride;
            auto* dst = reinterpret_cast<QRgb*>(image.scanLine(height - 1 - row));
            for (int x = 0; x < bih.biWidth; ++x) {
                // The leftmost pixel is the highest bit of its byte. For x = 10 this reads byte 1
                // shifted right by 5.
                if ((mask[x / 8] >> (7 - x % 8)) & 1)
                    dst[x] = qRgba(0, 0, 0, 0);
            }
        }
    }
    return image;
}

} // namespace

HCURSOR LoadCursor(HINSTANCE, LPCSTR lpCursorName) {
    if (!IS_INTRESOURCE(lpCursorName))
        return nullptr;
    switch (RESOURCE_ID(lpCursorName)) {
    case 32512:
    case 32513:
    case 32514:
    case 32515:
    case 32516:
    case 32644:
    case 32645:
    case 32646:
    case 32648:
    case 32651:
        return reinterpret_cast<HCURSOR>(kCursorBase + RESOURCE_ID(lpCursorName));
    default:
        return nullptr; // the program has no cursor resources
    }
}

QCursor AfxQCursorOf(HCURSOR hCursor) {
    uintptr_t v = reinterpret_cast<uintptr_t>(hCursor);
    // Null and any value not above the base become 0, which falls to the arrow like every number
    // without a case.
    switch (v > kCursorBase ? v - kCursorBase : 0) {
    case 32513:
        return QCursor(Qt::IBeamCursor);
    case 32514:
        return QCursor(Qt::WaitCursor);
    case 32515:
        return QCursor(Qt::CrossCursor);
    case 32516:
        return QCursor(Qt::UpArrowCursor);
    case 32644:
        return QCursor(Qt::SizeHorCursor);
    case 32645:
        return QCursor(Qt::SizeVerCursor);
    case 32646:
        return QCursor(Qt::SizeAllCursor);
    case 32648:
        return QCursor(Qt::ForbiddenCursor);
    case 32651:
        return QCursor(Qt::WhatsThisCursor);
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

HCURSOR SetCursor(HCURSOR hCursor) {
    HCURSOR old = g_hCursor;
    g_hCursor = hCursor;
    // The cursor is set on the widget under the pointer at this moment. With no widget there, only
    // the remembered handle changes.
    if (QWidget* w = QApplication::widgetAt(QCursor::pos()))
        w->setCursor(AfxQCursorOf(hCursor));
    return old;
}

HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName) {
    if (!IS_INTRESOURCE(lpIconName))
        return nullptr;
    const UINT id = RESOURCE_ID(lpIconName);
    IconTable& t = Icons();
    // Standard icons live in a range of their own.
    const UINT key = hInstance == nullptr ? 0x80000000u | id : id;
    // The high bit in the key keeps a standard icon apart from a program resource with the same
    // id. Failed loads are not stored, so a later call tries again.
    auto it = t.byResource.find(key);
    if (it != t.byResource.end())
        return it->second;
    QIcon icon;
    if (hInstance == nullptr) {
        // The icon comes from the application style, which needs a QApplication and not just a
        // QCoreApplication.
        if (id != 32512 || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
            return nullptr;
        icon = QApplication::style()->standardIcon(QStyle::SP_DesktopIcon);
    } else {
        const AFX_RC_IMAGE* res = AfxFindIconResource(id);
        if (res == nullptr)
            return nullptr;
        QImage image = DecodeIcon(res);
        if (image.isNull())
            return nullptr;
        icon = QIcon(QPixmap::fromImage(image));
    }
    HICON h = NewIcon(icon);
    t.byResource.emplace(key, h);
    return h;
}

// A null or unknown handle gives an empty QIcon, so callers need not check the handle first.
QIcon AfxQIconOf(HICON hIcon) {
    auto& icons = Icons().icons;
    auto it = icons.find(reinterpret_cast<uintptr_t>(hIcon));
    return it == icons.end() ? QIcon() : it->second;
}
