// Drawing into memory DCs and checking pixels at known places.
#include "platform/gui/afxwin.h"
#include "platform/gui/livetables.h"
#include "platform/gui/qtwindow_p.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>

#include <cstring>
#include <vector>

namespace {

// Draws through the GDI calls into small off-screen bitmaps and reads single pixels back, mostly
// on both sides of an edge, so that an error of one pixel shows. The CoreMemoryDC fixture gives
// each of its tests a fresh white bitmap, while the other tests make their own DCs for the CDC
// wrapper, the screen DC, DIBs and resources. Rectangles leave out their right and bottom edges
// throughout. Tests select the old object back before they delete their own.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A memory DC holding a white 40 x 30 bitmap.
class CoreMemoryDC : public ::testing::Test {
protected:
    void SetUp() override {
        HDC screen = GetDC(nullptr);
        m_hdc = CreateCompatibleDC(screen);
        // Made from the screen DC and not from m_hdc: a new memory DC still holds its one-bit
        // bitmap, and in GDI a bitmap compatible with that would be monochrome.
        m_hbm = CreateCompatibleBitmap(screen, 40, 30);
        ReleaseDC(nullptr, screen);
        m_hOld = SelectObject(m_hdc, m_hbm);
        PatBlt(m_hdc, 0, 0, 40, 30, WHITENESS);
    }
    void TearDown() override {
        // The original bitmap goes back first, because GDI does not delete a bitmap properly while
        // a DC still has it selected.
        SelectObject(m_hdc, m_hOld);
        DeleteObject(m_hbm);
        DeleteDC(m_hdc);
    }
    COLORREF At(int x, int y) const { return GetPixel(m_hdc, x, y); }
    // Compares with the white that SetUp painted, so it only makes sense for an area nothing else
    // has filled. The right and bottom coordinates are exclusive, as in a RECT.
    bool Unchanged(int left, int top, int right, int bottom) const {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (At(x, y) != kWhite)
                    return false;
        return true;
    }
    HDC m_hdc = nullptr;
    HBITMAP m_hbm = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

TEST_F(CoreMemoryDC, AFreshMemoryDcHoldsAOneByOneMonochromeBitmap) {
    ASSERT_NE(m_hOld, nullptr);
    BITMAP bm{};
    ASSERT_EQ(GetObject(m_hOld, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // SelectObject returns the object it replaces, so the two swaps check both handles and leave
    // m_hbm selected again, as TearDown expects.
    EXPECT_EQ(SelectObject(m_hdc, m_hOld), m_hbm);
    EXPECT_EQ(SelectObject(m_hdc, m_hbm), m_hOld);
}

TEST_F(CoreMemoryDC, PatBltFillsWithTheSelectedBrush) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(m_hdc, red);
    PatBlt(m_hdc, 2, 3, 5, 4, PATCOPY);
    // Five columns from x = 2 and four rows from y = 3 cover 2 to 6 and 3 to 6. So (6, 6) is the
    // last pixel painted, and (7, 6) and (6, 7) are the first ones outside.
    EXPECT_EQ(At(2, 3), RGB(255, 0, 0));
    EXPECT_EQ(At(6, 6), RGB(255, 0, 0));
    EXPECT_EQ(At(7, 6), kWhite);
    EXPECT_EQ(At(6, 7), kWhite);
    // With the null brush a PATCOPY paints nothing, so the area must keep its white.
    SelectObject(m_hdc, GetStockObject(NULL_BRUSH));
    PatBlt(m_hdc, 20, 20, 5, 5, PATCOPY);
    EXPECT_TRUE(Unchanged(20, 20, 25, 25));
    SelectObject(m_hdc, old);
    DeleteObject(red);
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH))); // stock: kept
    // The stock brush must still be selectable after the delete above; a successful selection
    // returns the brush it replaced, here old.
    EXPECT_EQ(SelectObject(m_hdc, GetStockObject(WHITE_BRUSH)), old);
}

TEST_F(CoreMemoryDC, BitBltCopiesExactPixels) {
    HDC src = CreateCompatibleDC(m_hdc);
    HBITMAP bm = CreateCompatibleBitmap(m_hdc, 10, 10);
    EXPECT_NE(bm, nullptr);
    HGDIOBJ old = SelectObject(src, bm);
    PatBlt(src, 0, 0, 10, 10, BLACKNESS);
    SetPixel(src, 3, 4, RGB(1, 2, 3));
    // Source (2, 2) lands on (20, 10), a shift of 18 and 8, so the marked pixel (3, 4) arrives at
    // (21, 12). Six pixels each way end at (25, 15).
    BitBlt(m_hdc, 20, 10, 6, 6, src, 2, 2, SRCCOPY);
    EXPECT_EQ(At(21, 12), RGB(1, 2, 3));
    EXPECT_EQ(At(20, 10), RGB(0, 0, 0));
    EXPECT_EQ(At(25, 15), RGB(0, 0, 0));
    EXPECT_EQ(At(26, 15), kWhite);
    EXPECT_EQ(At(19, 10), kWhite);
    SelectObject(src, old);
    DeleteObject(bm);
    DeleteDC(src);
}

TEST_F(CoreMemoryDC, ExtTextOutOpaqueFillsAndClipsToTheRectangle) {
    SetBkColor(m_hdc, RGB(0, 0, 128));
    SetTextColor(m_hdc, RGB(255, 255, 0));
    RECT rc{2, 2, 24, 20};
    // ETO_OPAQUE fills the whole rectangle with the background colour, even where no glyph falls,
    // and ETO_CLIPPED cuts the text at its edges. The last pixel inside is (23, 19).
    ExtTextOut(m_hdc, 4, 3, ETO_OPAQUE | ETO_CLIPPED, &rc, "WWWWWWWW", 8, nullptr);
    EXPECT_EQ(At(2, 2), RGB(0, 0, 128));
    EXPECT_EQ(At(23, 19), RGB(0, 0, 128));
    EXPECT_TRUE(Unchanged(24, 0, 40, 30)); // the text is longer, and clipped
    EXPECT_TRUE(Unchanged(0, 20, 24, 30));
    // Smoothed glyph edges mix yellow with the dark blue background, so no exact colour is
    // expected. A pixel counts when its red is above 128, which means more than half of it is text
    // colour. The count is kept low because the shapes depend on the font.
    int yellowish = 0;
    for (int y = 3; y < 20; ++y)
        for (int x = 4; x < 24; ++x)
            yellowish += GetRValue(At(x, y)) > 128 && GetBValue(At(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(yellowish, 10); // the glyphs are there in the text colour
}

TEST_F(CoreMemoryDC, TextTopIsTheYCoordinateAndTransparentLeavesTheBackground) {
    SetTextColor(m_hdc, RGB(0, 0, 0));
    SetBkMode(m_hdc, TRANSPARENT);
    TextOut(m_hdc, 0, 10, "Ig", 2);
    EXPECT_TRUE(Unchanged(0, 0, 40, 10)); // nothing above the top
    int dark = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 0; x < 20; ++x)
            dark += GetRValue(At(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 5);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(m_hdc, &tm));
    // No font was selected into the DC, so the metrics must be those of the default font.
    EXPECT_EQ(tm.tmHeight, QFontMetrics(AfxDefaultFont()).height());
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
}

TEST_F(CoreMemoryDC, FocusRectangleIsDottedAndASecondOneRemovesIt) {
    PatBlt(m_hdc, 0, 0, 40, 30, BLACKNESS);
    RECT rc{5, 5, 15, 12};
    // Outline pixels are inverted where x + y is even: (5, 5) sums to 10 and turns white, while
    // (6, 5) sums to 11 and stays black. Inverting the same pixels again is what lets the second
    // call restore the picture.
    DrawFocusRect(m_hdc, &rc);
    EXPECT_EQ(At(5, 5), kWhite);
    EXPECT_EQ(At(6, 5), RGB(0, 0, 0));
    EXPECT_EQ(At(7, 5), kWhite);
    EXPECT_EQ(At(5, 7), kWhite);
    EXPECT_EQ(At(14, 11), RGB(0, 0, 0)); // (14 + 11) is odd
    EXPECT_EQ(At(13, 11), kWhite);
    EXPECT_EQ(At(8, 8), RGB(0, 0, 0)); // inside untouched
    DrawFocusRect(m_hdc, &rc);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(At(x, y), RGB(0, 0, 0)) << x << "," << y;
}

// The sunken frame of a 40 x 30 pane: lines stop one pixel short of each
// end point.
TEST_F(CoreMemoryDC, LinesDoNotDrawTheirEndPoint) {
    const int w = 40, h = 30;
    HPEN grey = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 0, 255));
    PatBlt(m_hdc, 0, 0, w, h, BLACKNESS);
    HGDIOBJ old = SelectObject(m_hdc, grey);
    // From (37, 1) to (1, 1) the pixels 37 down to 2 are drawn. The corner (1, 1) is filled only
    // because the next LineTo starts there, and that line stops at y = 28, one short of its end at
    // 29.
    MoveToEx(m_hdc, w - 3, 1, nullptr);
    LineTo(m_hdc, 1, 1);
    LineTo(m_hdc, 1, h - 1);
    SelectObject(m_hdc, white);
    // The same rule on the other two sides: the bottom line covers x = 2 to 37, then the right one
    // starts at (38, 28) and runs up to y = 1, leaving (38, 0) black.
    MoveToEx(m_hdc, 2, h - 2, nullptr);
    LineTo(m_hdc, w - 2, h - 2);
    LineTo(m_hdc, w - 2, 0);
    SelectObject(m_hdc, old);
    const COLORREF g = RGB(128, 128, 128), wh = RGB(255, 0, 255), k = RGB(0, 0, 0);
    EXPECT_EQ(At(w - 3, 1), g);
    EXPECT_EQ(At(2, 1), g);
    EXPECT_EQ(At(1, 1), g); // the second line's start
    EXPECT_EQ(At(w - 2, 1), wh);
    EXPECT_EQ(At(1, h - 2), g);
    EXPECT_EQ(At(1, h - 1), k); // end point
    EXPECT_EQ(At(2, h - 2), wh);
    EXPECT_EQ(At(w - 2, h - 2), wh);
    EXPECT_EQ(At(w - 2, 1), wh);
    EXPECT_EQ(At(w - 2, 0), k); // end point
    EXPECT_EQ(At(w - 1, h - 2), k);
    EXPECT_EQ(At(0, 0), k);
    DeleteObject(grey);
    DeleteObject(white);
}

TEST_F(CoreMemoryDC, ClipExclusionAndItsRestoration) {
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ old = SelectObject(m_hdc, blue);
    const int saved = SaveDC(m_hdc);
    // A clip area with a hole is no longer one rectangle, hence COMPLEXREGION; the fill below must
    // go round the hole.
    EXPECT_EQ(ExcludeClipRect(m_hdc, 10, 10, 20, 20), COMPLEXREGION);
    PatBlt(m_hdc, 0, 0, 40, 30, PATCOPY);
    EXPECT_TRUE(Unchanged(10, 10, 20, 20));
    EXPECT_EQ(At(9, 10), RGB(0, 0, 255));
    EXPECT_EQ(At(20, 19), RGB(0, 0, 255));
    // Only the excluded rectangle, as a painter of the rest would then do.
    SelectClipRgn(m_hdc, nullptr);
    // The null region has just removed the clip, so the intersection is a single rectangle.
    // Without that step it would meet the hole of the same size and be empty.
    EXPECT_EQ(IntersectClipRect(m_hdc, 10, 10, 20, 20), SIMPLEREGION);
    RECT box;
    EXPECT_EQ(GetClipBox(m_hdc, &box), SIMPLEREGION);
    EXPECT_EQ(CRect(box), CRect(10, 10, 20, 20));
    SelectObject(m_hdc, GetStockObject(BLACK_BRUSH));
    PatBlt(m_hdc, 0, 0, 40, 30, PATCOPY);
    EXPECT_EQ(At(10, 10), RGB(0, 0, 0));
    EXPECT_EQ(At(9, 9), RGB(0, 0, 255));
    // SaveDC was called with the blue brush selected and no clip set, so the restore undoes both
    // the clip rectangle and the black brush.
    RestoreDC(m_hdc, saved);
    GetClipBox(m_hdc, &box);
    EXPECT_EQ(CRect(box), CRect(0, 0, 40, 30));
    EXPECT_EQ(SelectObject(m_hdc, old), blue); // the brush came back with the state
    DeleteObject(blue);
}

TEST(CoreDcObject, StateFollowsSaveAndRestoreAndDeleteDcFreesTheDcOnce) {
    // Other DCs may be alive in the process, so the counts are compared with this start value and
    // not with zero.
    const size_t before = AfxCountDeviceContexts();
    {
        // The inner block makes the destructor run before the last count, which would be too low
        // if the DC were freed twice.
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        EXPECT_EQ(AfxCountDeviceContexts(), before + 1);
        EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 255));
        EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
        EXPECT_EQ(dc.GetBkMode(), OPAQUE);

        dc.SetBkColor(RGB(1, 2, 3));
        dc.SetTextColor(RGB(4, 5, 6));
        dc.SetBkMode(TRANSPARENT);
        const int saved = dc.SaveDC();
        // The setters return the previous value, so this also proves that the first colour was in
        // place when the state was saved.
        EXPECT_EQ(dc.SetBkColor(RGB(7, 8, 9)), RGB(1, 2, 3));
        dc.SetTextColor(RGB(10, 11, 12));
        EXPECT_EQ(dc.SetBkMode(OPAQUE), TRANSPARENT);
        EXPECT_EQ(dc.GetBkColor(), RGB(7, 8, 9));
        EXPECT_EQ(dc.GetTextColor(), RGB(10, 11, 12));
        EXPECT_EQ(dc.GetBkMode(), OPAQUE);
        ASSERT_TRUE(dc.RestoreDC(saved));
        EXPECT_EQ(dc.GetBkColor(), RGB(1, 2, 3));
        EXPECT_EQ(dc.GetTextColor(), RGB(4, 5, 6));
        EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);

        EXPECT_TRUE(dc.DeleteDC());
        EXPECT_EQ(dc.GetSafeHdc(), nullptr);
        EXPECT_EQ(AfxCountDeviceContexts(), before);
        EXPECT_FALSE(dc.DeleteDC());
    }
    // The destructor does not free it a second time.
    EXPECT_EQ(AfxCountDeviceContexts(), before);
}

TEST(CoreScreenDC, MetricsAndCompatibleDcsBeforeAnyWindow) {
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(screen, &tm));
    EXPECT_GT(tm.tmHeight, 8);
    HDC mem = CreateCompatibleDC(screen);
    EXPECT_NE(mem, nullptr);
    // The memory DC only took its format from the screen DC, so it can outlive it and be deleted
    // afterwards.
    EXPECT_TRUE(ReleaseDC(nullptr, screen));
    EXPECT_TRUE(DeleteDC(mem));
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW),
              AfxColorRef(QGuiApplication::palette().color(QPalette::Base)));
}

// --- Bitmaps from DIBs and resources -------------------------------------------------------

TEST(CoreDib, ChangedColourTableEntryShowsInTheBitmap) {
    // Bitmap 105: background index in the high nibble of the first pixel byte
    // (the bottom-left pixel), pure blue in the standard palette.
    HRSRC hRes = FindResource(AfxGetInstanceHandle(), MAKEINTRESOURCE(105), RT_BITMAP);
    ASSERT_NE(hRes, nullptr);
    HGLOBAL hData = LoadResource(AfxGetInstanceHandle(), hRes);
    // The bytes are edited in place below. They must belong to this load alone, as the later look
    // at the original bitmap confirms.
    auto* bytes = static_cast<BYTE*>(LockResource(hData));
    ASSERT_NE(bytes, nullptr);
    auto* bih = reinterpret_cast<BITMAPINFOHEADER*>(bytes);
    auto* colors = reinterpret_cast<RGBQUAD*>(bytes + 40);
    // The pixels follow the 40-byte header and a colour table of 16 entries of 4 bytes, 64 bytes
    // in all.
    BYTE* bits = bytes + 40 + 64;
    const int index = bits[0] >> 4;
    EXPECT_EQ(colors[index].rgbBlue, 255);
    EXPECT_EQ(colors[index].rgbRed, 0);
    // RGBQUAD stores blue first, so {30, 20, 10, 0} is the colour RGB(10, 20, 30) expected below.
    colors[index] = RGBQUAD{30, 20, 10, 0};

    HDC screen = GetDC(nullptr);
    HBITMAP changed = CreateDIBitmap(screen, bih, CBM_INIT, bits,
                                     reinterpret_cast<BITMAPINFO*>(bih), DIB_RGB_COLORS);
    // Loaded while the edited bytes are still held, so a buffer shared between loads would show
    // the changed colour here.
    HBITMAP original = LoadBitmap(AfxGetInstanceHandle(), MAKEINTRESOURCE(105));
    UnlockResource(hData);
    FreeResource(hData);
    ASSERT_NE(changed, nullptr);
    ASSERT_NE(original, nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(mem, changed);
    EXPECT_EQ(GetPixel(mem, 0, 63), RGB(10, 20, 30)); // bottom-left, the changed entry
    SelectObject(mem, original);
    EXPECT_EQ(GetPixel(mem, 0, 63), RGB(0, 0, 255)); // the resource itself is unchanged
    BITMAP bm{};
    GetObject(original, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 96);
    EXPECT_EQ(bm.bmHeight, 64);
    SelectObject(mem, old);
    DeleteObject(changed);
    DeleteObject(original);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
}

TEST(CoreDib, BottomUpFourBitRowsAndTopDownOnes) {
    // 2 x 2 pixels, 4 bits: index 1 red, 2 green; rows padded to 4 bytes.
    struct {
        BITMAPINFOHEADER h;
        RGBQUAD c[16];
    } info{};
    info.h.biSize = 40;
    info.h.biWidth = 2;
    info.h.biHeight = 2;
    info.h.biPlanes = 1;
    info.h.biBitCount = 4;
    info.c[1] = RGBQUAD{0, 0, 255, 0};
    info.c[2] = RGBQUAD{0, 255, 0, 0};
    // In 0x12 the high nibble is the left pixel: index 1, red, then index 2, green. With a
    // positive height this first row is the bottom one, y = 1, and 0x21 at offset 4 is the top row
    // with green on the left.
    const BYTE bits[8] = {0x12, 0, 0, 0, 0x21, 0, 0, 0}; // bottom row first
    HBITMAP bm = CreateDIBitmap(nullptr, &info.h, CBM_INIT, bits,
                                reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, bm);
    EXPECT_EQ(GetPixel(mem, 0, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(mem, 1, 1), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(0, 255, 0));
    SelectObject(mem, old);
    DeleteObject(bm);
    // The same bytes with a negative height put 0x12 in row 0, so the red pixel moves from (0, 1)
    // to (0, 0).
    info.h.biHeight = -2; // top row first
    bm = CreateDIBitmap(nullptr, &info.h, CBM_INIT, bits, reinterpret_cast<BITMAPINFO*>(&info),
                        DIB_RGB_COLORS);
    SelectObject(mem, bm);
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(255, 0, 0));
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
}

TEST(CoreResources, IconsAndCursorsLoad) {
    HICON icon = LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(2));
    ASSERT_NE(icon, nullptr);
    // Loading the same icon again gives the same shared handle, which is why the test destroys
    // neither.
    EXPECT_EQ(LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(2)), icon);
    QIcon qicon = AfxQIconOf(icon);
    ASSERT_FALSE(qicon.isNull());
    QImage image = qicon.pixmap(32, 32).toImage();
    EXPECT_EQ(image.width(), 32);
    EXPECT_EQ(LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(9999)), nullptr);
    EXPECT_EQ(AfxQCursorOf(LoadCursor(nullptr, IDC_WAIT)).shape(), Qt::WaitCursor);
    EXPECT_EQ(AfxQCursorOf(LoadCursor(nullptr, IDC_SIZENS)).shape(), Qt::SizeVerCursor);
    EXPECT_EQ(AfxQCursorOf(LoadCursor(nullptr, IDC_HELP)).shape(), Qt::WhatsThisCursor);
    EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), LoadCursor(nullptr, IDC_ARROW));
}

} // namespace
