// Pictures: XPM files turned into 16-colour DIBs, byte for byte.
#include "RcTestSupport.h"

#include "tools/rc/xpm.h"

#include <vector>

using rctest::Compile;
using rctest::ErrorOf;

namespace {

// Compiles small XPM pictures and compares the resulting DIBs with bytes worked out by hand. This
// helper builds the part the expected pictures share, a 40-byte header and 16 palette entries of 4
// bytes, and each picture test appends its own rows. The remaining tests feed in bad pictures,
// through a script or straight to rc::ParseXpm, and check that the error names the cause.
std::vector<std::uint8_t> HeaderAndPalette(std::int32_t width, std::int32_t height,
                                           std::uint32_t imageSize) {
    // Appends the low n bytes of x, lowest first, whatever the byte order of the host: 40 in 4
    // bytes becomes 28 00 00 00.
    auto le = [](std::vector<std::uint8_t>& v, std::uint32_t x, int n) {
        for (int k = 0; k < n; ++k)
            v.push_back(static_cast<std::uint8_t>(x >> (8 * k)));
    };
    std::vector<std::uint8_t> v;
    le(v, 40, 4);
    le(v, static_cast<std::uint32_t>(width), 4);
    le(v, static_cast<std::uint32_t>(height), 4);
    // One plane, then 4 bits per pixel; the 0 after them means uncompressed.
    le(v, 1, 2);
    le(v, 4, 2);
    le(v, 0, 4);
    le(v, imageSize, 4);
    le(v, 0, 4);
    le(v, 0, 4);
    le(v, 16, 4);
    le(v, 0, 4);
    // Entries are in blue, green, red order and the position is the pixel value, so {0, 0, 0xFF}
    // at index 9 is red and {0xFF, 0, 0} at index 12 is blue.
    const std::uint8_t bgr[16][3] = {
        {0, 0, 0},          {0, 0, 0x80},    {0, 0x80, 0},    {0, 0x80, 0x80},
        {0x80, 0, 0},       {0x80, 0, 0x80}, {0x80, 0x80, 0}, {0xC0, 0xC0, 0xC0},
        {0x80, 0x80, 0x80}, {0, 0, 0xFF},    {0, 0xFF, 0},    {0, 0xFF, 0xFF},
        {0xFF, 0, 0},       {0xFF, 0, 0xFF}, {0xFF, 0xFF, 0}, {0xFF, 0xFF, 0xFF}};
    for (const auto& c : bgr)
        v.insert(v.end(), {c[0], c[1], c[2], 0});
    return v;
}

TEST(XpmBitmap, TinyPictureBecomesExactDibBytes) {
    rc::Script s = Compile("5 BITMAP MOVEABLE PURE \"tiny3x2.xpm\"\n");
    ASSERT_EQ(s.bitmaps.size(), 1u);
    // Top row black, red, white (0, 9, 15); bottom row the reverse. Rows are
    // stored bottom first, left pixel in the high nibble, padded to 4 bytes.
    std::vector<std::uint8_t> expected = HeaderAndPalette(3, 2, 8);
    // The bottom row 15, 9, 0 packs to F9 00 and the top row 0, 9, 15 to 09 F0. Each row then gets
    // two bytes of padding, which makes the image size 2 * 4 = 8.
    expected.insert(expected.end(), {0xF9, 0x00, 0x00, 0x00, 0x09, 0xF0, 0x00, 0x00});
    EXPECT_EQ(s.bitmaps[0].dib, expected);
    EXPECT_EQ(s.bitmaps[0].id, 5u);
}

TEST(XpmIcon, TransparentPixelsGoToTheMask) {
    rc::Script s = Compile("6 ICON \"tiny_icon.xpm\"\n");
    ASSERT_EQ(s.icons.size(), 1u);
    // Top row blue, None, yellow; bottom row None, yellow, blue.
    std::vector<std::uint8_t> expected = HeaderAndPalette(3, 4, 16);
    // The header height is 4 for a picture of 2 rows, because the colour rows and the mask rows
    // are both counted. A transparent pixel has colour 0, so the bottom row None, 11, 12 packs to
    // 0B C0.
    expected.insert(expected.end(), {0x0B, 0xC0, 0x00, 0x00, 0xC0, 0xB0, 0x00, 0x00});
    // The mask has one bit per pixel, leftmost in the high bit, and a set bit means transparent:
    // 0x80 for the first pixel of the bottom row, 0x40 for the second of the top row.
    expected.insert(expected.end(), {0x80, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00});
    EXPECT_EQ(s.icons[0].dib, expected);
}

TEST(XpmBitmap, OffPaletteColourIsRejectedNamingFileAndColour) {
    auto e = ErrorOf("5 BITMAP \"offpalette.xpm\"\n");
    ASSERT_TRUE(e);
    std::string what = e->what();
    EXPECT_NE(what.find("offpalette.xpm"), std::string::npos) << what;
    EXPECT_NE(what.find("#123456"), std::string::npos) << what;
}

TEST(XpmBitmap, TransparentPixelsAreNotAllowedInBitmaps) {
    // The same picture compiles as an ICON above, so the error comes from the kind of statement
    // and not from the file.
    auto e = ErrorOf("5 BITMAP \"tiny_icon.xpm\"\n");
    ASSERT_TRUE(e);
    EXPECT_NE(std::string(e->what()).find("None"), std::string::npos) << e->what();
}

TEST(XpmBitmap, MissingPictureFileIsAnErrorAtTheStatement) {
    auto e = ErrorOf("\n\n5 BITMAP \"nowhere.xpm\"\n");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->where().line, 3);
}

struct BadXpm {
    const char* name;
    const char* text;
    // Text the error message must contain; it is matched as a substring, so the rest of the
    // wording may change.
    const char* needle;
};

// Each entry breaks one rule. The values line holds width, height, colour count and characters per
// pixel, so "1 1 1" is one short, and "1 2 1 1" promises two rows where only one follows.
const BadXpm s_badXpms[] = {
    {"NoArray", "just text", "'{'"},
    {"ShortValues", "static char* x[] = {\"1 1 1\"};", "values line"},
    {"RowTooShort", "static char* x[] = {\"2 1 1 1\", \"a c #000000\", \"a\"};", "row 0"},
    {"UnknownPixel", "static char* x[] = {\"1 1 1 1\", \"a c #000000\", \"b\"};", "undefined"},
    {"MissingRows", "static char* x[] = {\"1 2 1 1\", \"a c #000000\", \"a\"};", "fewer"},
    {"NamedColour", "static char* x[] = {\"1 1 1 1\", \"a c black\", \"a\"};", "#RRGGBB"},
};

void PrintTo(const BadXpm& c, std::ostream* os) {
    *os << c.name;
}

class MalformedXpm : public testing::TestWithParam<BadXpm> {};

TEST_P(MalformedXpm, IsAnErrorSayingWhy) {
    try {
        rc::ParseXpm(GetParam().text, "bad.xpm");
        // FAIL records the failure and returns from the test, so a picture that parses cannot pass
        // unnoticed.
        FAIL() << "parsed";
    } catch (const rc::CompileError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().needle), std::string::npos) << e.what();
        // rfind with start 0 can match only at position 0, so this checks that the message begins
        // with the file name.
        EXPECT_EQ(std::string(e.what()).rfind("bad.xpm:", 0), 0u) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedXpm, testing::ValuesIn(s_badXpms),
                         [](const testing::TestParamInfo<BadXpm>& info) {
                             return std::string(info.param.name);
                         });

TEST(Xpm, ReadsMultiCharacterKeysAndCaseInsensitiveHex) {
    // The values line asks for 2 by 1 pixels, 2 colours and 2 characters per pixel, so "cdab" is
    // split into cd and ab. They give blue, 12, and light grey, 7.
    rc::Picture p = rc::ParseXpm("static char* x[] = {\n\"2 1 2 2\",\n\"ab c #c0c0c0\",\n"
                                 "\"cd c #0000fF\",\n\"cdab\"};",
                                 "keys.xpm");
    EXPECT_EQ(p.width, 2);
    EXPECT_EQ(p.height, 1);
    EXPECT_EQ(p.pixels, (std::vector<int>{12, 7}));
}

} // namespace
