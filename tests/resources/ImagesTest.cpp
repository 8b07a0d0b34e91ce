// Bitmaps and icons: sizes, the 16-colour header and palette, and the
// pixels the drawing code relies on.
#include "platform/core/dib.h"
#include "platform/core/resources.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstring>

namespace {

// Written as red, green, blue, the reverse of RGBQUAD's byte order, so the test compares by field
// name and never by raw bytes.
const BYTE s_palette[16][3] = {
    {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00},
    {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0},
    {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
};

// The height is that of the visible picture; the doubling found in an icon's header is worked out
// in the test.
struct ExpectedImage {
    bool icon;
    UINT id;
    LONG width, height;
};

// Bitmaps and icons are looked up separately and may share an id, as IDR_MAINFRAME does, so the
// icon flag is part of each picture's identity.
const ExpectedImage s_images[] = {
    {false, IDR_MAINFRAME, 160, 15},   {false, IDR_GROUPLIST, 336, 24},
    {false, IDR_ARTICLELIST, 240, 24}, {false, IDR_ARTICLEVIEW, 480, 24},
    {false, IDB_ITEMPICTURES, 96, 64}, {false, IDB_LAMP, 32, 16},
    {true, IDR_MAINFRAME, 32, 32},     {true, IDR_GROUPLIST, 32, 32},
    {true, IDR_ARTICLELIST, 32, 32},
};

// Copied out rather than cast, so the header can be read whatever the alignment of the resource
// bytes.
BITMAPINFOHEADER Header(const AFX_RC_IMAGE& image) {
    BITMAPINFOHEADER h;
    std::memcpy(&h, image.dib, sizeof h);
    return h;
}

// Palette index of pixel (x, y), y counted from the bottom row as stored.
int PixelFromBottom(const BYTE* dib, LONG width, int x, int yFromBottom) {
    // Pixels start after 40 bytes of header and 16 palette entries of 4 bytes, at offset 104.
    const BYTE* pixels = dib + sizeof(BITMAPINFOHEADER) + 16 * sizeof(RGBQUAD);
    // For pixel (31, 15) of a 32-pixel-wide picture the rows are 16 bytes long, so this reads byte
    // 15 * 16 + 15 = 255, and the odd x selects its low half.
    BYTE b = pixels[yFromBottom * DibRowBytes(width, 4) + x / 2];
    return (x % 2 == 0) ? b >> 4 : b & 0x0F;
}

void PrintTo(const ExpectedImage& e, std::ostream* os) {
    *os << (e.icon ? "icon " : "bitmap ") << e.id;
}

class ImageResource : public testing::TestWithParam<ExpectedImage> {};

TEST_P(ImageResource, IsASixteenColourDibOfItsSize) {
    const ExpectedImage& e = GetParam();
    const AFX_RC_IMAGE* image = e.icon ? AfxFindIconResource(e.id) : AfxFindBitmapResource(e.id);
    ASSERT_NE(image, nullptr);
    // Checked before the header and the palette are read, so that neither read runs past the end
    // of a short image.
    ASSERT_GE(image->size, sizeof(BITMAPINFOHEADER) + 64);
    BITMAPINFOHEADER h = Header(*image);
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, e.width);
    // An icon's header counts the colour rows and the mask rows.
    EXPECT_EQ(h.biHeight, e.icon ? 2 * e.height : e.height);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, 4);
    EXPECT_EQ(h.biCompression, BI_RGB);
    EXPECT_EQ(h.biClrUsed, 16u);
    const RGBQUAD* colours = reinterpret_cast<const RGBQUAD*>(image->dib + 40);
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(colours[k].rgbRed, s_palette[k][0]) << "colour " << k;
        EXPECT_EQ(colours[k].rgbGreen, s_palette[k][1]) << "colour " << k;
        EXPECT_EQ(colours[k].rgbBlue, s_palette[k][2]) << "colour " << k;
        EXPECT_EQ(colours[k].rgbReserved, 0) << "colour " << k;
    }
    // A 32 x 32 icon has 16 * 32 = 512 bytes of colour and 4 * 32 = 128 bytes of one-bit mask, so
    // its whole size must be 40 + 64 + 512 + 128 = 744. A bitmap has no mask.
    DWORD pixels = DibRowBytes(e.width, 4) * e.height;
    DWORD mask = e.icon ? DibRowBytes(e.width, 1) * e.height : 0;
    EXPECT_EQ(image->size, 40 + 64 + pixels + mask);
}

INSTANTIATE_TEST_SUITE_P(EveryPicture, ImageResource, testing::ValuesIn(s_images),
                         [](const testing::TestParamInfo<ExpectedImage>& info) {
                             // The kind goes before the number because test names must be unique
                             // and a bitmap and an icon can have the same id.
                             return std::string(info.param.icon ? "icon" : "bitmap") +
                                    std::to_string(info.param.id);
                         });

// Goes through the resource calls instead of the direct lookup, so it also checks that this path
// leads to the DIB header. Index 12 is 0x0000FF in the palette above.
TEST(ItemPictures, BackgroundIsPureBlueAtTheBottomLeft) {
    // Loaded the way the list box loads it.
    HRSRC found =
        FindResource(AfxGetResourceHandle(), MAKEINTRESOURCE(IDB_ITEMPICTURES), RT_BITMAP);
    ASSERT_NE(found, nullptr);
    HGLOBAL loaded = LoadResource(AfxGetResourceHandle(), found);
    ASSERT_NE(loaded, nullptr);
    const BYTE* dib = static_cast<const BYTE*>(LockResource(loaded));
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(PixelFromBottom(dib, 96, 0, 0), 12);
    FreeResource(loaded);
}

// Samples opposite corners, the bottom left and the top right, since row 15 from the bottom is the
// top row of a picture 16 high.
TEST(LampPictures, BackgroundIsLightGrey) {
    const AFX_RC_IMAGE* lamp = AfxFindBitmapResource(IDB_LAMP);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(PixelFromBottom(lamp->dib, 32, 0, 0), 7);
    EXPECT_EQ(PixelFromBottom(lamp->dib, 32, 31, 15), 7);
}

// The article view has a toolbar bitmap under this id, so the icon lookup must not fall back to
// it.
TEST(Icons, ArticleViewHasNone) {
    EXPECT_EQ(AfxFindIconResource(IDR_ARTICLEVIEW), nullptr);
}

} // namespace
