// Drawing objects: pens, brushes, fonts, bitmaps and regions, the stock
// objects, and their object forms (CGdiObject and subclasses).
#include "platform/core/resources.h"
#include "platform/gui/gdi_p.h"
#include "platform/gui/livetables.h"

#include <QFontMetrics>

#include <unordered_map>

namespace {

// Owns the record of each drawing object, keyed by its handle's number. The records sit behind
// unique_ptr, so an AfxGdiObject pointer stays good when the map grows and ends only when
// DeleteObject erases the record.
struct ObjectTable {
    std::unordered_map<uintptr_t, std::unique_ptr<AfxGdiObject>> objects;
    uintptr_t next = 0x20000; // above the small values that mean system colours
    // One slot per stock index, null until GetStockObject first asks for it.
    HGDIOBJ stock[20] = {};
};

ObjectTable& Table() {
    // Allocated once and not freed, so wrappers with static lifetime can still look up and delete
    // their handles while the program exits.
    static auto* table = new ObjectTable;
    return *table;
}

// Makes the record for one stock index and returns its handle, or null for an index without a
// stock object. GetStockObject keeps the result, so each object is made once.
HGDIOBJ MakeStock(int nIndex) {
    AfxGdiObject* o = nullptr;
    switch (nIndex) {
    case WHITE_BRUSH:
    case LTGRAY_BRUSH:
    case GRAY_BRUSH:
    case DKGRAY_BRUSH:
    case BLACK_BRUSH: {
        static const int levels[] = {255, 192, 128, 64, 0};
        o = AfxNewGdiObject(AfxGdiKind::Brush);
        // The brush constants double as array indexes, so they must run from 0 to 4 in this order:
        // GRAY_BRUSH is 2 and gives level 128.
        int v = levels[nIndex];
        o->color = RGB(v, v, v);
        break;
    }
    case NULL_BRUSH:
        o = AfxNewGdiObject(AfxGdiKind::Brush);
        o->bNullBrush = TRUE;
        break;
    case WHITE_PEN:
    case BLACK_PEN:
    case NULL_PEN:
        o = AfxNewGdiObject(AfxGdiKind::Pen);
        o->color = nIndex == WHITE_PEN ? RGB(255, 255, 255) : 0;
        o->nPenStyle = nIndex == NULL_PEN ? PS_NULL : PS_SOLID;
        break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: {
        o = AfxNewGdiObject(AfxGdiKind::Font);
        // Starting from the default font keeps its 12 pixel size; only the family and style hint
        // change.
        QFont f = AfxDefaultFont();
        f.setFamily(QStringLiteral("DejaVu Sans Mono"));
        f.setStyleHint(QFont::Monospace);
        o->font = f;
        break;
    }
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
        o = AfxNewGdiObject(AfxGdiKind::Font);
        // The font field stays unset; AfxQFontOf sees the flag and returns AfxDefaultFont()
        // instead.
        o->bDefaultFont = TRUE;
        break;
    default:
        return nullptr;
    }
    // Marks the object as shared: DeleteObject leaves it in place and Attach records no owner for
    // it.
    o->bStock = TRUE;
    return o->handle;
}

} // namespace

// Counts stock objects and the default bitmap too, once they have been made.
size_t AfxCountGdiObjects() {
    return Table().objects.size();
}

AfxGdiObject* AfxGdiObjectOf(HGDIOBJ h) {
    if (h == nullptr)
        return nullptr;
    auto& objects = Table().objects;
    auto it = objects.find(reinterpret_cast<uintptr_t>(h));
    return it == objects.end() ? nullptr : it->second.get();
}

// Registers an empty record and returns it for the caller to fill in. The table keeps ownership.
AfxGdiObject* AfxNewGdiObject(AfxGdiKind kind) {
    ObjectTable& t = Table();
    uintptr_t id = t.next;
    // Numbers only go up, 0x20000, then 0x20004, so a deleted handle's number is not given to a
    // later object.
    t.next += 4;
    auto o = std::make_unique<AfxGdiObject>();
    o->kind = kind;
    o->handle = reinterpret_cast<HGDIOBJ>(id);
    AfxGdiObject* p = o.get();
    t.objects.emplace(id, std::move(o));
    return p;
}

HGDIOBJ GetStockObject(int nIndex) {
    if (nIndex < 0 || nIndex >= 20)
        return nullptr;
    // A reference into the table, so the assignment below fills the slot. MakeStock adds to the
    // map, not to this array, and the reference stays valid.
    HGDIOBJ& h = Table().stock[nIndex];
    if (h == nullptr)
        h = MakeStock(nIndex);
    return h;
}

// The 1 x 1 monochrome bitmap a new memory DC holds, as in the classic
// system: selecting a bitmap into a fresh memory DC gives it back.
HGDIOBJ AfxDefaultBitmap() {
    static HGDIOBJ h = [] {
        AfxGdiObject* o = AfxNewGdiObject(AfxGdiKind::Bitmap);
        o->bStock = TRUE;
        o->image = QImage(1, 1, QImage::Format_RGB32);
        o->image.fill(Qt::black);
        // Only the reported depth is monochrome; the pixels are held in 32-bit form.
        o->nBitsPixel = 1;
        return o->handle;
    }();
    return h;
}

BOOL DeleteObject(HGDIOBJ hObject) {
    AfxGdiObject* o = AfxGdiObjectOf(hObject);
    if (o == nullptr)
        return FALSE;
    if (o->bStock)
        return TRUE; // stock objects are never deleted
    // Moved out of the record so that the wrapper is destroyed on return, after the erase, and not
    // in the middle of it. Pointers that FromHandle gave out for this handle end here.
    std::unique_ptr<CGdiObject> temp = std::move(o->temporary);
    if (temp)
        temp->m_hObject = nullptr; // the wrapper must not delete again
    // The program's wrapper outlives the record; emptied, its destructor finds nothing to delete.
    if (o->pPermanent)
        o->pPermanent->m_hObject = nullptr;
    Table().objects.erase(reinterpret_cast<uintptr_t>(hObject));
    return TRUE;
}

HPEN CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    AfxGdiObject* o = AfxNewGdiObject(AfxGdiKind::Pen);
    o->nPenStyle = nPenStyle;
    o->nPenWidth = nWidth;
    o->color = crColor;
    return o->handle;
}

HBRUSH CreateSolidBrush(COLORREF crColor) {
    AfxGdiObject* o = AfxNewGdiObject(AfxGdiKind::Brush);
    o->color = crColor;
    return o->handle;
}

HBITMAP AfxCreateBitmap(const QImage& image) {
    AfxGdiObject* o = AfxNewGdiObject(AfxGdiKind::Bitmap);
    // Every bitmap made here has the same pixel format, whatever the source image had.
    o->image = image.convertToFormat(QImage::Format_RGB32);
    return o->handle;
}

HBITMAP CreateCompatibleBitmap(HDC hDC, int nWidth, int nHeight) {
    if (nWidth <= 0 || nHeight <= 0)
        return nullptr;
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    HBITMAP h = AfxCreateBitmap(image);
    // Compatible with a fresh memory DC means monochrome, as in the classic system.
    AfxDcRecord* dc = AfxDcOf(hDC);
    // Only nBitsPixel changes, which GetObject reports; the image stays 32-bit. With another
    // bitmap selected into the memory DC, the new one keeps a depth of 32.
    if (dc && dc->kind == AfxDcKind::Memory && dc->st.hBitmap == AfxDefaultBitmap())
        AfxGdiObjectOf(h)->nBitsPixel = 1;
    return h;
}

// The pointer leads into the record, so drawing through it changes the bitmap itself. It is good
// until the bitmap is deleted.
QImage* AfxImageOfBitmap(HBITMAP hBitmap) {
    AfxGdiObject* o = AfxGdiObjectOf(hBitmap);
    return (o && o->kind == AfxGdiKind::Bitmap) ? &o->image : nullptr;
}

int GetObject(HGDIOBJ hObject, int nCount, LPVOID lpObject) {
    AfxGdiObject* o = AfxGdiObjectOf(hObject);
    if (o == nullptr || o->kind != AfxGdiKind::Bitmap || lpObject == nullptr ||
        nCount < static_cast<int>(sizeof(BITMAP)))
        return 0;
    auto* bm = static_cast<BITMAP*>(lpObject);
    bm->bmType = 0;
    bm->bmWidth = o->image.width();
    bm->bmHeight = o->image.height();
    // Rows are rounded up to whole 16-bit words: 17 pixels at 1 bit give (17 + 15) / 16 = 2 words,
    // so 4 bytes. This describes the reported depth, not the layout of the image in memory.
    bm->bmWidthBytes = ((o->image.width() * o->nBitsPixel + 15) / 16) * 2;
    bm->bmPlanes = 1;
    bm->bmBitsPixel = static_cast<BYTE>(o->nBitsPixel);
    bm->bmBits = nullptr;
    return sizeof(BITMAP);
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    AfxGdiObject* o = AfxNewGdiObject(AfxGdiKind::Region);
    // The right and bottom edges are outside the region, while QRect's corner points are inside,
    // hence the minus one: (0, 0, 10, 5) becomes corners (0, 0) and (9, 4), 10 x 5 pixels.
    o->region = QRegion(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    return reinterpret_cast<HRGN>(o->handle);
}

QFont AfxDefaultFont() {
    // One face on every machine; the pixel size keeps layouts independent of
    // the screen's resolution.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

HFONT AfxCreateFont(const QFont& font) {
    AfxGdiObject* o = AfxNewGdiObject(AfxGdiKind::Font);
    o->font = font;
    return o->handle;
}

// A null, deleted or non-font handle falls back to the default font, so callers get a usable font
// in each case.
QFont AfxQFontOf(HFONT hFont) {
    AfxGdiObject* o = AfxGdiObjectOf(hFont);
    if (o == nullptr || o->kind != AfxGdiKind::Font || o->bDefaultFont)
        return AfxDefaultFont();
    return o->font;
}

QColor AfxQColor(COLORREF cr) {
    return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

COLORREF AfxColorRef(const QColor& color) {
    return RGB(color.red(), color.green(), color.blue());
}

BOOL AfxResolveBrush(HBRUSH hBrush, COLORREF* pColor) {
    uintptr_t v = reinterpret_cast<uintptr_t>(hBrush);
    // Values 1 to 32 are a system colour index plus one, so 16 means index 15. Real handles start
    // at 0x20000 and cannot fall in this range.
    if (v > 0 && v <= 32) {
        *pColor = GetSysColor(static_cast<int>(v - 1));
        return TRUE;
    }
    AfxGdiObject* o = AfxGdiObjectOf(hBrush);
    // A null brush has no colour to give; on FALSE, *pColor is left as it was.
    if (o == nullptr || o->kind != AfxGdiKind::Brush || o->bNullBrush)
        return FALSE;
    *pColor = o->color;
    return TRUE;
}

// --- The object forms --------------------------------------------------------------

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

CGdiObject::~CGdiObject() {
    DeleteObject();
}

// Makes this wrapper the handle's owner and the one FromHandle returns. An unknown or null handle
// gives FALSE and leaves m_hObject unchanged, which is how the Create and Load members report
// failure.
BOOL CGdiObject::Attach(HGDIOBJ hObject) {
    AfxGdiObject* o = AfxGdiObjectOf(hObject);
    if (o == nullptr)
        return FALSE;
    m_hObject = hObject;
    // Several wrappers may hold the same stock object, so none is recorded; FromHandle gives a
    // temporary for it.
    if (!o->bStock)
        o->pPermanent = this;
    return TRUE;
}

// Gives up the handle without deleting it; the caller becomes responsible for it.
HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    // Another wrapper may have attached the handle since; its claim must stay.
    if (AfxGdiObjectOf(h) && AfxGdiObjectOf(h)->pPermanent == this)
        AfxGdiObjectOf(h)->pPermanent = nullptr;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject() {
    if (m_hObject == nullptr)
        return FALSE;
    // Detaching first empties this wrapper whatever the outcome, so a second call, or the
    // destructor, returns at the null check. For a stock object only the link is dropped.
    HGDIOBJ h = Detach();
    return ::DeleteObject(h);
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) {
    AfxGdiObject* o = AfxGdiObjectOf(hObject);
    if (o == nullptr)
        return nullptr;
    if (o->pPermanent)
        return o->pPermanent;
    // The temporary is made once and kept in the record, so repeated calls return the same pointer
    // until the handle is deleted.
    if (!o->temporary) {
        // The class follows the kind, so the result can be used as a CPen, CBrush and so on.
        switch (o->kind) {
        case AfxGdiKind::Pen:
            o->temporary = std::make_unique<CPen>();
            break;
        case AfxGdiKind::Brush:
            o->temporary = std::make_unique<CBrush>();
            break;
        case AfxGdiKind::Font:
            o->temporary = std::make_unique<CFont>();
            break;
        case AfxGdiKind::Bitmap:
            o->temporary = std::make_unique<CBitmap>();
            break;
        case AfxGdiKind::Region:
            o->temporary = std::make_unique<CRgn>();
            break;
        }
        // Set directly, not through Attach, which would record the temporary as the program's own
        // object.
        o->temporary->m_hObject = hObject;
    }
    return o->temporary.get();
}

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) {
    CreatePen(nPenStyle, nWidth, crColor);
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

CBrush::CBrush(COLORREF crColor) {
    CreateSolidBrush(crColor);
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
    return Attach(::CreateSolidBrush(crColor));
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
    return Attach(::LoadBitmap(AfxGetInstanceHandle(), MAKEINTRESOURCE(nIDResource)));
}

int CBitmap::GetBitmap(BITMAP* pBitMap) {
    // A wrapper holding no bitmap gives 0, with pBitMap untouched.
    return ::GetObject(m_hObject, sizeof(BITMAP), pBitMap);
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) {
    return Attach(reinterpret_cast<HGDIOBJ>(::CreateRectRgn(x1, y1, x2, y2)));
}
