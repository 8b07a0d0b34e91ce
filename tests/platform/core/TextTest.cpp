// Bytes read as UTF-8 when they are valid UTF-8, as Windows-1252 otherwise.
#include "platform/core/text.h"

#include <gtest/gtest.h>

#include <string>

struct Utf8Case {
    const char* name;
    std::string bytes;
    bool valid;
    std::string utf8;
};

void PrintTo(const Utf8Case& c, std::ostream* os) {
    *os << c.name;
}

class BytesAsText : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(BytesAsText, DecodesAsTheBytesSay) {
    const Utf8Case& c = GetParam();
    EXPECT_EQ(AfxIsValidUtf8(c.bytes), c.valid);
    EXPECT_EQ(AfxBytesToUtf8(c.bytes), c.utf8);
    // The result is always valid UTF-8 and comes back as the same text.
    EXPECT_TRUE(AfxIsValidUtf8(AfxBytesToUtf8(c.bytes)));
    EXPECT_EQ(AfxBytesToUtf8(AfxUtf8ToBytes(c.utf8)), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BytesAsText,
    ::testing::Values(
        Utf8Case{"Ascii", "comp.lang.c", true, "comp.lang.c"}, Utf8Case{"Empty", "", true, ""},
        Utf8Case{"Utf8Kept", "caf\xC3\xA9", true, "caf\xC3\xA9"},
        Utf8Case{"FourByteKept", "\xF0\x9F\x98\x80", true, "\xF0\x9F\x98\x80"},
        Utf8Case{"Latin1Eacute", "\xE9", false, "\xC3\xA9"},
        Utf8Case{"EuroSign", "\x80", false, "\xE2\x82\xAC"},
        Utf8Case{"UnassignedIsC1", "\x81", false, "\xC2\x81"},
        Utf8Case{"YDiaeresis", "\x9F", false, "\xC5\xB8"},
        Utf8Case{"NbspAndYuml", "\xA0\xFF", false, "\xC2\xA0\xC3\xBF"},
        // One invalid byte makes the whole string Windows-1252.
        Utf8Case{"MixedDecodesWhole", "\xC3\xA9\xE9", false, "\xC3\x83\xC2\xA9\xC3\xA9"},
        Utf8Case{"Overlong", "\xC0\x80", false, "\xC3\x80\xE2\x82\xAC"},
        Utf8Case{"Surrogate", "\xED\xA0\x80", false, "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", false,
                 "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
        Utf8Case{"Truncated", "a\xE2\x82", false, "a\xC3\xA2\xE2\x80\x9A"},
        Utf8Case{"EmbeddedNull", std::string("a\0b", 3), true, std::string("a\0b", 3)}));

TEST(BytesAsText, Utf16AppendsTheCodeUnits) {
    std::u16string out = u"x";
    AfxBytesToUtf16("\xE9", out);
    EXPECT_EQ(out, u"x\u00E9");
    out.clear();
    AfxBytesToUtf16("\x80", out);
    EXPECT_EQ(out, u"\u20AC");
    out.clear();
    AfxBytesToUtf16("caf\xC3\xA9", out);
    EXPECT_EQ(out, u"caf\u00E9");
    out.clear();
    AfxBytesToUtf16("\xF0\x9F\x98\x80", out);
    EXPECT_EQ(out, std::u16string({0xD83D, 0xDE00}));
}

// The UTF-16 decoder reads each string in one pass: a sequence that is not
// UTF-8, wherever it stands, must give the whole string as Windows-1252 (with
// what was already appended before the call kept), and a sequence cut short
// at the end must neither be dropped nor stop the decoder from ending.
TEST(BytesAsText, Utf16FallsBackForTheWholeStringWhereverTheFaultIs) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string decoded;
    };
    const Case cases[] = {
        {"FaultAfterValidSequences", "caf\xC3\xA9\xE9", u"caf\u00C3\u00A9\u00E9"},
        {"CutShortAtTheEnd", "ab\xF0\x9F\x98", u"ab\u00F0\u0178\u02DC"},
        {"LoneContinuationByte", "\x80x", u"\u20ACx"},
        {"Overlong", "\xC0\x80", u"\u00C0\u20AC"},
        {"Surrogate", "\xED\xA0\x80", u"\u00ED\u00A0\u20AC"},
        {"BeyondUnicode", "\xF4\x90\x80\x80", u"\u00F4\u0090\u20AC\u20AC"},
        {"PairAfterAscii", "a\xF0\x9F\x98\x80", std::u16string({u'a', 0xD83D, 0xDE00})},
        {"EmbeddedNull", std::string("a\0\xC3\xA9", 4), std::u16string(u"a\0\u00E9", 3)},
    };
    for (const Case& c : cases) {
        std::u16string out = u"kept";
        AfxBytesToUtf16(c.bytes, out);
        EXPECT_EQ(out, u"kept" + c.decoded) << c.name;
    }
}
