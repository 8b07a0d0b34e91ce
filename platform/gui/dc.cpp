// Device contexts: where they draw, what is selected into them, their
// colours, modes, clip region and saved states.
#include "platform/gui/gdi_p.h"
#include "platform/gui/livetables.h"
#include "platform/gui/windowrecord_p.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <unordered_map>

namespace {

// The table owns the records. Each sits behind its own pointer, so an AfxDcRecord* stays valid
// while other DCs are added and until DeleteDC erases its entry. Handles count upwards and are not
// reused, so a lookup with a deleted handle finds nothing.
struct DcTable {
    std::unordered_map<uintptr_t, std::unique_ptr<AfxDcRecord>> dcs;
    uintptr_t next = 0x30000;
};

DcTable& Table() {
    static auto* table = new DcTable;
    return *table;
}

// Only a memory DC holds a bitmap, so the field starts null here and AfxCreateDcRecord fills it in
// for that kind.
void InitState(AfxDcState& st) {
    st.hPen = GetStockObject(BLACK_PEN);
    st.hBrush = GetStockObject(WHITE_BRUSH);
    st.hFont = GetStockObject(SYSTEM_FONT);
    st.hBitmap = nullptr;
}

int RegionKind(const QRegion& rgn) {
    if (rgn.isEmpty())
        return NULLREGION;
    return rgn.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Callers exclude the right and bottom edges, but a QRect built from two points includes both
// corners. So (0, 0, 10, 5) becomes corners (0, 0) and (9, 4), which is 10 wide and 5 high.
QRect RectOf(int left, int top, int right, int bottom) {
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// The clip region's starting point when the program has set none.
QRegion CurrentClip(AfxDcRecord* dc) {
    // The paint region is left out here; AfxDcEffectiveClip adds it whenever the clip is used.
    return dc->st.clip ? *dc->st.clip : QRegion(AfxDcBounds(dc));
}

} // namespace

size_t AfxCountDeviceContexts() {
    return Table().dcs.size();
}

AfxDcRecord* AfxDcOf(HDC h) {
    if (h == nullptr)
        return nullptr;
    auto& dcs = Table().dcs;
    auto it = dcs.find(reinterpret_cast<uintptr_t>(h));
    return it == dcs.end() ? nullptr : it->second.get();
}

HDC AfxCreateDcRecord(AfxDcKind kind, HWND hWnd) {
    DcTable& t = Table();
    uintptr_t id = t.next;
    t.next += 4;
    auto dc = std::make_unique<AfxDcRecord>();
    dc->kind = kind;
    dc->hWnd = hWnd;
    dc->handle = reinterpret_cast<HDC>(id);
    InitState(dc->st);
    if (kind == AfxDcKind::Memory)
        dc->st.hBitmap = AfxDefaultBitmap();
    // The handle is read before the record moves into the table, because dc is null after the
    // move.
    HDC h = dc->handle;
    t.dcs.emplace(id, std::move(dc));
    return h;
}

HDC AfxCreatePaintDC(HWND hWnd, const QRegion& region) {
    HDC h = AfxCreateDcRecord(AfxDcKind::Paint, hWnd);
    // The paint region stays outside the saved state, so neither SelectClipRgn with null nor
    // RestoreDC can widen drawing beyond it.
    AfxDcOf(h)->paintRegion = region;
    return h;
}

HDC AfxCreateImageDC(QImage* pImage) {
    HDC h = AfxCreateDcRecord(AfxDcKind::Image, nullptr);
    // The DC keeps the pointer and not a copy of the pixels, so the image must outlive all drawing
    // through this DC.
    AfxDcOf(h)->pImage = pImage;
    return h;
}

HDC AfxCreatePainterDC(QPainter* pPainter) {
    HDC h = AfxCreateDcRecord(AfxDcKind::Painter, nullptr);
    AfxDcOf(h)->pPainter = pPainter;
    return h;
}

// Finds the pixels behind a DC, or null where there are none to reach, as for screen and painter
// DCs. The answer is looked up on each call because SelectObject can change the bitmap and a
// window's record or backing can go away.
QImage* AfxDcImage(AfxDcRecord* dc) {
    switch (dc->kind) {
    case AfxDcKind::Window:
    case AfxDcKind::Paint: {
        AfxWindowRecord* rec = AfxRecordOf(dc->hWnd);
        return (rec && rec->bStandard && !rec->backing.isNull()) ? &rec->backing : nullptr;
    }
    case AfxDcKind::Memory:
        return AfxImageOfBitmap(dc->st.hBitmap);
    case AfxDcKind::Image:
        return dc->pImage;
    default:
        return nullptr;
    }
}

// Without a surface the result is an empty rectangle. That makes the effective clip empty too, and
// GetClipBox then reports NULLREGION.
QRect AfxDcBounds(AfxDcRecord* dc) {
    if (dc->kind == AfxDcKind::Screen)
        return QRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    if (dc->kind == AfxDcKind::Painter) {
        QPaintDevice* dev = dc->pPainter ? dc->pPainter->device() : nullptr;
        return dev ? QRect(0, 0, dev->width(), dev->height()) : QRect();
    }
    QImage* img = AfxDcImage(dc);
    return img ? img->rect() : QRect();
}

// Drawing is limited by three things at once: the surface, the region being painted and the
// program's own clip. The last two count only when present.
QRegion AfxDcEffectiveClip(AfxDcRecord* dc) {
    QRegion rgn(AfxDcBounds(dc));
    if (dc->paintRegion)
        rgn &= *dc->paintRegion;
    if (dc->st.clip)
        rgn &= *dc->st.clip;
    return rgn;
}

// --- Getting and releasing ---------------------------------------------------------

HDC GetDC(HWND hWnd) {
    // A screen DC has bounds and can measure text, but AfxDcImage gives no image for it, so an
    // AfxDrawScope on it does not become ok.
    if (hWnd == nullptr)
        return AfxCreateDcRecord(AfxDcKind::Screen, nullptr);
    if (!::IsWindow(hWnd))
        return nullptr;
    return AfxCreateDcRecord(AfxDcKind::Window, hWnd);
}

BOOL DeleteDC(HDC hDC) {
    AfxDcRecord* dc = AfxDcOf(hDC);
    if (dc == nullptr)
        return FALSE;
    // The area gathered by AfxDrawScope is reported once, when the DC is released, and must be
    // handed over before the record is erased.
    if (dc->kind == AfxDcKind::Window && !dc->dirty.isEmpty())
        AfxBackingDrawn(dc->hWnd, dc->dirty);
    // Both CDC wrappers lose the handle first, so neither is left holding one that no longer
    // exists.
    if (dc->temporary)
        dc->temporary->m_hDC = nullptr;
    if (dc->pPermanent)
        dc->pPermanent->m_hDC = nullptr;
    // Moving the temporary wrapper out delays its destruction to the end of this function, after
    // the entry is gone, so it is not destroyed in the middle of the erase.
    std::unique_ptr<CDC> temp = std::move(dc->temporary);
    Table().dcs.erase(reinterpret_cast<uintptr_t>(hDC));
    return TRUE;
}

int ReleaseDC(HWND, HDC hDC) {
    return DeleteDC(hDC) ? 1 : 0;
}

HDC CreateCompatibleDC(HDC) {
    return AfxCreateDcRecord(AfxDcKind::Memory, nullptr);
}

// Returns the object that was selected before, so the caller can put it back later. Null means a
// bad DC or object, or a bitmap offered to a DC that is not a memory DC.
HGDIOBJ SelectObject(HDC hDC, HGDIOBJ hObject) {
    AfxDcRecord* dc = AfxDcOf(hDC);
    AfxGdiObject* o = AfxGdiObjectOf(hObject);
    if (dc == nullptr || o == nullptr)
        return nullptr;
    HGDIOBJ old = nullptr;
    switch (o->kind) {
    case AfxGdiKind::Pen:
        old = dc->st.hPen;
        dc->st.hPen = hObject;
        break;
    case AfxGdiKind::Brush:
        old = dc->st.hBrush;
        dc->st.hBrush = hObject;
        break;
    case AfxGdiKind::Font:
        old = dc->st.hFont;
        dc->st.hFont = hObject;
        break;
    case AfxGdiKind::Bitmap:
        if (dc->kind != AfxDcKind::Memory)
            return nullptr; // only memory DCs hold bitmaps
        old = dc->st.hBitmap;
        dc->st.hBitmap = hObject;
        dc->st.clip.reset(); // the clip region is relative to the old surface
        break;
    case AfxGdiKind::Region:
        SelectClipRgn(hDC, reinterpret_cast<HRGN>(hObject));
        // A region has no previous object to give back. The result is the kind of the new clip
        // cast to a handle, such as SIMPLEREGION for a single rectangle.
        return reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(RegionKind(CurrentClip(dc))));
    }
    return old;
}

COLORREF SetBkColor(HDC hDC, COLORREF crColor) {
    AfxDcRecord* dc = AfxDcOf(hDC);
    if (dc == nullptr)
        return CLR_INVALID;
    COLORREF old = dc->st.crBk;
    // Dropping the top byte also keeps a stored colour from ever equalling CLR_INVALID, the value
    // returned for a bad DC.
    dc->st.crBk = crColor & 0x00FFFFFF;
    return old;
}

COLORREF GetBkColor(HDC hDC) {
    AfxDcRecord* dc = AfxDcOf(hDC);
    return dc ? dc->st.crBk : CLR_INVALID;
}

COLORREF SetTextColor(HDC hDC, COLORREF crColor) {
    AfxDcRecord* dc = AfxDcOf(hDC);
    if (dc == nullptr)
        return CLR_INVALID;
    COLORREF old = dc->st.crText;
    dc->st.crText = crColor & 0x00FFFFFF;
    return old;
}

COLORREF GetTextColor(HDC hDC) {
    AfxDcRecord* dc = AfxDcOf(hDC);
    return dc ? dc->st.crText : CLR_INVALID;
}

int SetBkMode(HDC hDC, int nBkMode) {
    AfxDcRecord* dc = AfxDcOf(hDC);
    // An unknown mode leaves the current one in place. The result 0 is neither OPAQUE nor
    // TRANSPARENT, so it can only mean failure.
    if (dc == nullptr || (nBkMode != OPAQUE && nBkMode != TRANSPARENT))
        return 0;
    int old = dc->st.nBkMode;
    dc->st.nBkMode = nBkMode;
    return old;
}

int GetBkMode(HDC hDC) {
    AfxDcRecord* dc = AfxDcOf(hDC);
    return dc ? dc->st.nBkMode : 0;
}

QFont AfxDcFont(AfxDcRecord* dc) {
    return AfxQFontOf(dc->st.hFont);
}

BOOL GetTextMetrics(HDC hDC, LPTEXTMETRIC lptm) {
    AfxDcRecord* dc = AfxDcOf(hDC);
    if (dc == nullptr || lptm == nullptr)
        return FALSE;
    QFont font = AfxDcFont(dc);
    QFontMetrics fm(font);
    *lptm = TEXTMETRIC{};
    lptm->tmHeight = fm.height();
    lptm->tmAscent = fm.ascent();
    lptm->tmDescent = fm.descent();
    // pixelSize is -1 for a font sized in points; the full height then stands in and the internal
    // leading is 0. With height 19 and pixel size 16 the leading is 3.
    int em = font.pixelSize() > 0 ? font.pixelSize() : fm.height();
    lptm->tmInternalLeading = fm.height() > em ? fm.height() - em : 0;
    lptm->tmExternalLeading = fm.leading() > 0 ? fm.leading() : 0;
    lptm->tmAveCharWidth = fm.averageCharWidth();
    lptm->tmMaxCharWidth = fm.maxWidth();
    lptm->tmWeight = font.bold() ? 700 : 400;
    lptm->tmItalic = font.italic() ? 1 : 0;
    lptm->tmUnderlined = font.underline() ? 1 : 0;
    lptm->tmStruckOut = font.strikeOut() ? 1 : 0;
    lptm->tmFirstChar = 32;
    lptm->tmLastChar = 255;
    lptm->tmDefaultChar = '?';
    lptm->tmBreakChar = ' ';
    // The classic flag 1 means a variable pitch.
    lptm->tmPitchAndFamily = font.fixedPitch() ? 0x30 : 0x21;
    lptm->tmCharSet = 0;
    lptm->tmDigitizedAspectX = 96;
    lptm->tmDigitizedAspectY = 96;
    return TRUE;
}

BOOL GetTextExtentPoint(HDC hDC, LPCSTR lpString, int nCount, SIZE* lpSize) {
    AfxDcRecord* dc = AfxDcOf(hDC);
    if (dc == nullptr || lpSize == nullptr)
        return FALSE;
    QFontMetrics fm(AfxDcFont(dc));
    // A null string measures as empty: width 0, but still the full height of the font.
    QString text = lpString ? AfxToQString(lpString, nCount) : QString();
    lpSize->cx = fm.horizontalAdvance(text);
    lpSize->cy = fm.height();
    return TRUE;
}

// --- Clip regions, in device coordinates ---------------------------------------------------

int ExcludeClipRect(HDC hDC, int left, int top, int right, int bottom) {
    AfxDcRecord* dc = AfxDcOf(hDC);
    if (dc == nullptr)
        return ERROR;
    // With no clip set, the cut starts from the whole surface. Cutting (0, 0, 100, 10) from a 100
    // by 50 surface leaves one rectangle, while cutting a hole in its middle leaves a complex
    // region. The returned kind also takes the paint region into account.
    dc->st.clip = CurrentClip(dc).subtracted(RectOf(left, top, right, bottom));
    return RegionKind(AfxDcEffectiveClip(dc));
}

int IntersectClipRect(HDC hDC, int left, int top, int right, int bottom) {
    AfxDcRecord* dc = AfxDcOf(hDC);
    if (dc == nullptr)
        return ERROR;
    dc->st.clip = CurrentClip(dc).intersected(RectOf(left, top, right, bottom));
    return RegionKind(AfxDcEffectiveClip(dc));
}

int SelectClipRgn(HDC hDC, HRGN hRgn) {
    AfxDcRecord* dc = AfxDcOf(hDC);
    if (dc == nullptr)
        return ERROR;
    if (hRgn == nullptr) {
        // This removes only the program's clip; the surface bounds and any paint region still
        // apply.
        dc->st.clip.reset();
    } else {
        AfxGdiObject* o = AfxGdiObjectOf(reinterpret_cast<HGDIOBJ>(hRgn));
        if (o == nullptr || o->kind != AfxGdiKind::Region)
            return ERROR;
        dc->st.clip = o->region; // a copy: the region may be deleted at once
    }
    return RegionKind(AfxDcEffectiveClip(dc));
}

int GetClipBox(HDC hDC, LPRECT lpRect) {
    AfxDcRecord* dc = AfxDcOf(hDC);
    if (dc == nullptr || lpRect == nullptr)
        return ERROR;
    QRegion rgn = AfxDcEffectiveClip(dc);
    // QRect's right and bottom are the last pixels inside, so 1 is added to get the excluded edges
    // of a RECT: 0 to 9 becomes 0 to 10.
    QRect r = rgn.boundingRect();
    if (rgn.isEmpty())
        *lpRect = RECT{0, 0, 0, 0};
    else
        *lpRect = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    return RegionKind(rgn);
}

int SaveDC(HDC hDC) {
    AfxDcRecord* dc = AfxDcOf(hDC);
    if (dc == nullptr)
        return 0;
    // The whole state is copied, with selected handles, colours, background mode and clip. The
    // returned level counts from 1.
    dc->saved.push_back(dc->st);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hDC, int nSavedDC) {
    AfxDcRecord* dc = AfxDcOf(hDC);
    if (dc == nullptr || dc->saved.empty())
        return FALSE;
    int n = static_cast<int>(dc->saved.size());
    // Negative values count back from the newest level: with 3 saved, -1 means level 3 and -2
    // means level 2. Zero gives level 0, which is refused below.
    int level = nSavedDC < 0 ? n + 1 + nSavedDC : nSavedDC;
    if (level < 1 || level > n)
        return FALSE;
    dc->st = dc->saved[static_cast<size_t>(level - 1)];
    // The restored level goes too, along with all newer ones: restoring level 2 of 3 leaves one
    // saved state.
    dc->saved.resize(static_cast<size_t>(level - 1));
    return TRUE;
}

// --- One drawing operation -------------------------------------------------------------

AfxDrawScope::AfxDrawScope(HDC hDC, bool bPixels) : m_dc(AfxDcOf(hDC)) {
    if (m_dc == nullptr)
        return;
    m_clip = AfxDcEffectiveClip(m_dc);
    if (m_dc->kind == AfxDcKind::Painter) {
        m_painter = m_dc->pPainter;
        if (m_painter == nullptr)
            return;
        // The painter belongs to the caller, so its state is saved here and restored in the
        // destructor. The clip is intersected so that it narrows whatever clip the caller had
        // already set.
        m_painter->save();
        m_painter->setClipRegion(m_clip, Qt::IntersectClip);
        m_painter->setRenderHint(QPainter::Antialiasing, false);
        m_ok = true;
        return;
    }
    QImage* img = AfxDcImage(m_dc);
    // With no surface or nothing visible, m_ok stays false and the destructor does nothing.
    if (img == nullptr || img->isNull() || m_clip.isEmpty())
        return;
    m_ok = true;
    // Direct pixel access opens no painter, so nothing applies m_clip automatically and the code
    // writing the pixels has to keep within it.
    if (bPixels) {
        m_image = img;
        return;
    }
    m_own.emplace(img);
    m_painter = &*m_own;
    m_painter->setClipRegion(m_clip);
    m_painter->setRenderHint(QPainter::Antialiasing, false);
}

// Gathers one bounding rectangle for the whole operation; the destructor passes it to the DC.
void AfxDrawScope::touched(const QRect& rect) {
    m_touched |= rect;
}

AfxDrawScope::~AfxDrawScope() {
    if (!m_ok)
        return;
    if (m_dc->kind == AfxDcKind::Painter) {
        m_painter->restore();
        return;
    }
    // Ends the painter on the image before the drawn area is recorded. It is empty after direct
    // pixel access, and the reset then does nothing.
    m_own.reset();
    // Only window DCs gather a dirty area, which DeleteDC reports. It is cut to the bounds of the
    // clip, since nothing outside them was to be drawn.
    if (m_dc->kind == AfxDcKind::Window && !m_touched.isEmpty())
        m_dc->dirty |= m_touched & m_clip.boundingRect();
}
