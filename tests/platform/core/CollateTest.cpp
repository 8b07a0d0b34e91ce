// lstrcmp and the collation keys that must order the same way.
#include "platform/core/collate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
int Sign(int v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

std::string Key(const std::string& s) {
    std::string key;
    AfxAppendCollationKey(s, key);
    return key;
}

int KeyOrder(const std::string& a, const std::string& b) {
    return Sign(Key(a).compare(Key(b)));
}

// Names of every kind the program meets: plain, dotted, cased, digits,
// UTF-8, Latin-1 bytes, invalid UTF-8, and strings that collate equal but
// differ in their bytes.
const std::vector<std::string> kSamples = {
    "",
    "a",
    "A",
    "b",
    "B",
    "1",
    "10",
    "9",
    "alt",
    "Alt",
    "alt.test",
    "comp",
    "comp.lang",
    "comp.lang.c",
    "comp.lang.c++",
    "Comp.lang.c",
    "comp-lang",
    "comp_lang",
    "comp lang",
    "caf\xC3\xA9",  // café in UTF-8
    "cafe\xCC\x81", // café with a combining accent: collates equal
    "caf\xE9",      // café in Latin-1
    "cafe",
    "caf\xC3\x89",     // cafÉ
    "a\x01",           // an ignorable control: collates equal to "a"
    "\xFF\xFE",        // invalid UTF-8
    "\xC3(",           // a broken sequence
    "\x80uro",         // a Windows-1252 euro sign
    "\xE2\x82\xACuro", // the same in UTF-8
    "z",
    "\xF0\x9F\x98\x80", // outside the basic plane
};
} // namespace

TEST(Collate, ZeroOnlyForIdenticalStrings) {
    for (const std::string& a : kSamples)
        for (const std::string& b : kSamples)
            EXPECT_EQ(lstrcmp(a.c_str(), b.c_str()) == 0, a == b)
                << "\"" << a << "\" vs \"" << b << "\"";
}

TEST(Collate, IsAntisymmetricAndTransitive) {
    for (const std::string& a : kSamples)
        for (const std::string& b : kSamples) {
            EXPECT_EQ(Sign(lstrcmp(a.c_str(), b.c_str())), -Sign(lstrcmp(b.c_str(), a.c_str())))
                << "\"" << a << "\" vs \"" << b << "\"";
            for (const std::string& c : kSamples) {
                if (lstrcmp(a.c_str(), b.c_str()) < 0 && lstrcmp(b.c_str(), c.c_str()) < 0) {
                    EXPECT_LT(lstrcmp(a.c_str(), c.c_str()), 0)
                        << "\"" << a << "\" < \"" << b << "\" < \"" << c << "\"";
                }
            }
        }
}

struct OrderCase {
    const char* name;
    const char* less;
    const char* greater;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class CollateOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(CollateOrder, PutsTheFirstBeforeTheSecond) {
    const OrderCase& c = GetParam();
    EXPECT_LT(lstrcmp(c.less, c.greater), 0) << c.less << " vs " << c.greater;
    EXPECT_GT(lstrcmp(c.greater, c.less), 0);
    EXPECT_LT(KeyOrder(c.less, c.greater), 0);
    EXPECT_LT(AfxCollate(c.less, c.greater), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, CollateOrder,
    ::testing::Values(
        OrderCase{"LowerBeforeUpper", "a", "A"}, OrderCase{"LetterBeforeCase", "A", "b"},
        OrderCase{"LetterBeforeCaseLower", "a", "B"}, OrderCase{"Words", "alt", "comp"},
        OrderCase{"PrefixFirst", "comp", "comp.lang"},
        OrderCase{"DottedNames", "comp.lang.c", "comp.lang.c++"},
        OrderCase{"CaseLater", "comp.lang.c", "Comp.lang.c"},
        OrderCase{"DigitsBeforeLetters", "9", "a"}, OrderCase{"DigitsAsText", "10", "9"},
        OrderCase{"EmptyFirst", "", "a"}, OrderCase{"AccentAfterPlain", "cafe", "caf\xC3\xA9"},
        OrderCase{"Latin1AfterPlain", "cafe", "caf\xE9"},
        OrderCase{"EqualCollationByBytes", "caf\xC3\xA9", "caf\xE9"},
        OrderCase{"IgnorableByBytes", "a", "a\x01"}));

TEST(Collate, NullPointersReadAsEmpty) {
    EXPECT_EQ(lstrcmp(nullptr, nullptr), 0);
    EXPECT_EQ(lstrcmp(nullptr, ""), 0);
    EXPECT_LT(lstrcmp(nullptr, "a"), 0);
    EXPECT_GT(lstrcmp("a", nullptr), 0);
}

TEST(CollationKey, OrdersAsLstrcmpDoes) {
    for (const std::string& a : kSamples)
        for (const std::string& b : kSamples)
            EXPECT_EQ(KeyOrder(a, b), Sign(lstrcmp(a.c_str(), b.c_str())))
                << "\"" << a << "\" vs \"" << b << "\"";
}

TEST(CollationKey, AppendsAndKeepsEmbeddedNullsInOrder) {
    std::string key = "prefix";
    AfxAppendCollationKey("abc", key);
    EXPECT_EQ(key.compare(0, 6, "prefix"), 0);
    EXPECT_GT(key.size(), 6u);
    // Strings that differ only by control bytes still order by their bytes.
    const std::string a("x\0", 2), b("x\x01", 2), c("x\x02", 2);
    EXPECT_LT(KeyOrder(a, b), 0);
    EXPECT_LT(KeyOrder(b, c), 0);
    EXPECT_LT(KeyOrder("x", a), 0);
    EXPECT_LT(AfxCollate(a, b), 0);
    // A long string gets a long key, in the same order.
    std::string longA(600, 'a'), longB(600, 'a');
    longB.back() = 'b';
    EXPECT_LT(KeyOrder(longA, longB), 0);
    EXPECT_LT(lstrcmp(longA.c_str(), longB.c_str()), 0);
}
