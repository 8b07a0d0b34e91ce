// Button-colour mapping and the disabled (embossed) form of pictures.
#include "platform/gui/frames/dibtools.h"
#include "tests/platform/gui/frames/TestResources.h"

#include <gtest/gtest.h>

namespace {

// Four different values, none of them a classic grey, so a mapped pixel cannot be confused with an
// unmapped one.
const AFX_BUTTONCOLORS kColors = {RGB(1, 1, 1), RGB(100, 100, 100), RGB(220, 220, 220),
                                  RGB(250, 250, 250)};

// RGB() leaves the top byte zero, so the starting value matches no real colour and a failed read
// cannot pass a comparison.
COLORREF At(const std::vector<BYTE>& dib, int x, int y) {
    COLORREF c = 0xFFFFFFFF;
    EXPECT_TRUE(AfxDibPixel(dib.data(), static_cast<DWORD>(dib.size()), x, y, &c));
    return c;
}

TEST(ButtonColors, ClassicGreysBecomeTheDesktopsOthersStay) {
    // Columns: black, dark grey, light grey, white, red.
    std::vector<BYTE> dib = MakeTestDib(5, 2, [](int x, int) {
        // Palette indexes, one for each column; both rows are alike.
        const int indexes[] = {0, 8, 7, 15, 9};
        return indexes[x];
    });
    std::vector<BYTE> mapped =
        AfxMapButtonColors(dib.data(), static_cast<DWORD>(dib.size()), kColors);
    ASSERT_EQ(mapped.size(), dib.size());
    EXPECT_EQ(At(mapped, 0, 1), kColors.text);
    EXPECT_EQ(At(mapped, 1, 1), kColors.shadow);
    EXPECT_EQ(At(mapped, 2, 0), kColors.face);
    EXPECT_EQ(At(mapped, 3, 0), kColors.highlight);
    EXPECT_EQ(At(mapped, 4, 0), RGB(255, 0, 0));
}

TEST(DisabledPictures, DarkPixelsBecomeShadowWithAHighlightBelowRight) {
    // A light grey 4 x 4 picture with one red pixel at (1, 1).
    std::vector<BYTE> dib =
        MakeTestDib(4, 4, [](int x, int y) { return x == 1 && y == 1 ? 9 : 7; });
    // Traced: the red pixel at (1, 1) turns to shadow, and its highlight falls one right and one
    // down, at (2, 2). The pixel at (2, 1), only to the right, keeps the face colour.
    std::vector<BYTE> disabled =
        AfxMakeDisabledDib(dib.data(), static_cast<DWORD>(dib.size()), kColors);
    ASSERT_FALSE(disabled.empty());
    EXPECT_EQ(At(disabled, 1, 1), kColors.shadow);
    EXPECT_EQ(At(disabled, 2, 2), kColors.highlight);
    EXPECT_EQ(At(disabled, 0, 0), kColors.face);
    EXPECT_EQ(At(disabled, 3, 3), kColors.face);
    EXPECT_EQ(At(disabled, 2, 1), kColors.face);
}

TEST(DisabledPictures, UnreadableInputGivesNothing) {
    // Ten bytes are too few for a bitmap header.
    const BYTE junk[10] = {};
    EXPECT_TRUE(AfxMakeDisabledDib(junk, sizeof junk, kColors).empty());
    EXPECT_TRUE(AfxMapButtonColors(nullptr, 0, kColors).empty());
    std::vector<BYTE> dib = MakeTestDib(4, 4, [](int, int) { return 0; });
    // One missing byte is enough: the header still promises 4 x 4 pixels, so the picture is
    // refused whole, and so is the reading of a single pixel.
    dib.resize(dib.size() - 1); // pixels cut short
    EXPECT_TRUE(AfxMakeDisabledDib(dib.data(), static_cast<DWORD>(dib.size()), kColors).empty());
    COLORREF c;
    EXPECT_FALSE(AfxDibPixel(dib.data(), static_cast<DWORD>(dib.size()), 0, 0, &c));
}

} // namespace
