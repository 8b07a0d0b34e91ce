// The bounded wsprintf.
#include "platform/core/format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
// A buffer with guard bytes on both sides, to see any write outside it.
template <size_t N> struct Guarded {
    // The texts formatted into guarded buffers are ASCII and end in a zero byte, so a correct
    // write cannot produce this value by chance.
    static constexpr char kCanary = '\xA5';
    char before[32];
    char buf[N];
    char after[32];
    Guarded() {
        std::memset(before, kCanary, sizeof before);
        std::memset(buf, kCanary, sizeof buf);
        std::memset(after, kCanary, sizeof after);
    }
    bool GuardsIntact() const {
        for (char c : before)
            if (c != kCanary)
                return false;
        for (char c : after)
            if (c != kCanary)
                return false;
        return true;
    }
};
} // namespace

TEST(BoundedFormat, ConversionsGiveTheClassicResults) {
    char buf[128];
    // The result counts the characters stored, without the ending null: "-42" gives 3.
    EXPECT_EQ(wsprintf(buf, "%d", -42), 3);
    EXPECT_STREQ(buf, "-42");
    wsprintf(buf, "%u", 4000000000u);
    EXPECT_STREQ(buf, "4000000000");
    wsprintf(buf, "%x %X %04x", 255, 255, 10);
    EXPECT_STREQ(buf, "ff FF 000a");
    wsprintf(buf, "%s|%5s|%-5s|%.2s", "abc", "ab", "ab", "abcdef");
    EXPECT_STREQ(buf, "abc|   ab|ab   |ab");
    wsprintf(buf, "%5d|%-5d|%05d|%+d", 42, 42, 42, 42);
    EXPECT_STREQ(buf, "   42|42   |00042|+42");
    wsprintf(buf, "%c%c %% %ld %lu %hd", 'o', 'k', -70000L, 70000UL, 12);
    EXPECT_STREQ(buf, "ok % -70000 70000 12");
    wsprintf(buf, "Reading line %d of newsrc...", 100);
    EXPECT_STREQ(buf, "Reading line 100 of newsrc...");
    BOOL flag = TRUE;
    wsprintf(buf, "%d", flag);
    EXPECT_STREQ(buf, "1");
}

TEST(BoundedFormat, TakesACStringForPercentS) {
    char buf[128];
    const CString from("Joe Bloggs");
    CString org("Example Org");
    // CString arguments go straight to %s, const or not. The count is 18 + 10 + 6 + 11 + 1 = 46.
    EXPECT_EQ(wsprintf(buf, "Loaded article by %s from %s.", from, org), 46);
    EXPECT_STREQ(buf, "Loaded article by Joe Bloggs from Example Org.");
    EXPECT_EQ(wsprintf(buf, "[%s]", CString()), 2);
    EXPECT_STREQ(buf, "[]");
}

TEST(BoundedFormat, CutsToSizeMinusOneAndNeverOverruns) {
    Guarded<8> g;
    // The size comes from the array itself. Eight bytes hold seven characters and the null, and
    // the result is the stored 7, not the 10 that the full text needs, as snprintf would return.
    EXPECT_EQ(wsprintf(g.buf, "%s", "0123456789"), 7);
    EXPECT_STREQ(g.buf, "0123456");
    EXPECT_TRUE(g.GuardsIntact());

    Guarded<8> exact;
    // Seven digits and the null fill the buffer exactly, so nothing may be cut here.
    EXPECT_EQ(wsprintf(exact.buf, "%d", 1234567), 7);
    EXPECT_STREQ(exact.buf, "1234567");
    EXPECT_TRUE(exact.GuardsIntact());

    Guarded<1> one;
    // One byte has room for the null alone.
    EXPECT_EQ(wsprintf(one.buf, "%s", "abc"), 0);
    EXPECT_EQ(one.buf[0], '\0');
    EXPECT_TRUE(one.GuardsIntact());

    // A long CString into the 128 characters of a status text.
    Guarded<128> status;
    CString name(std::string(500, 'n'));
    // The full text would be 18 + 500 = 518 characters; 109 of the name fit after the prefix,
    // which makes 127.
    EXPECT_EQ(wsprintf(status.buf, "Loaded article by %s", name), 127);
    EXPECT_EQ(std::strlen(status.buf), 127u);
    EXPECT_EQ(std::string(status.buf, 18), "Loaded article by ");
    EXPECT_TRUE(status.GuardsIntact());
}

TEST(BoundedFormat, PointerFormBoundsToTheGivenSize) {
    Guarded<16> g;
    // With size 5 the text takes indexes 0 to 3 and the null index 4, so index 5 must still hold
    // the guard value.
    EXPECT_EQ(wsprintfn(g.buf, 5, "%s", "abcdefgh"), 4);
    EXPECT_STREQ(g.buf, "abcd");
    EXPECT_EQ(g.buf[5], Guarded<16>::kCanary); // nothing past the given size
    // Size 0 leaves no room even for a null, so the earlier "abcd" must survive.
    EXPECT_EQ(wsprintfn(g.buf, 0, "%s", "abc"), 0);
    EXPECT_STREQ(g.buf, "abcd");
    // A null format still ends the buffer, giving an empty string and not stale text.
    EXPECT_EQ(AfxFormatBounded(g.buf, sizeof g.buf, nullptr), 0);
    EXPECT_STREQ(g.buf, "");
    EXPECT_TRUE(g.GuardsIntact());
}
