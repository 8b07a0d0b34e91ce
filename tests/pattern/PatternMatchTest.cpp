// Compiling, matching and searching: statuses, registers, errors, bytes.
#include "pattern/CrePattern.h"
#include "pattern/CreResult.h"
#include "tests/pattern/PatternTestHelpers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace {
// Group 1 is the name, 2 the mark, 3 the optional number with its "s" and 4 its digits alone. The
// tail must begin with a space, so a line that ends at the mark does not match.
const char* const kLinePattern = "(.*)([!:]) ?(s([0-9]+))? .*$";
}

TEST(PatternMatch, LinePatternGivesFiveRegistersAndTheLineLength) {
    RePattern pattern(kLinePattern, g_nPatternSyntax);
    ASSERT_TRUE(pattern.IsCompiled());
    const char line[] = "comp.lang.c: 1-1234,1240\n";
    CreResult r = pattern.Match(line, 0, 0);
    // The whole match counts as register 0, followed by the four groups.
    EXPECT_EQ(r.m_nRegs, 5);
    // The array has 26 bytes with the line feed and the terminator, so the status is 24: the dot
    // does not take the line feed and "$" matches before it.
    EXPECT_EQ(r.m_nStatus, static_cast<SHORT>(sizeof line - 2)); // without the line feed
    EXPECT_EQ(r.m_pszSubject, line);
    // Reading with ">>" begins at group 0, the whole match, unless groups are skipped first.
    EXPECT_EQ(r.m_nNextGroup, 0);
    EXPECT_EQ(r.m_pStarts[0], 0);
    EXPECT_EQ(r.m_pEnds[0], r.m_nStatus);
    EXPECT_EQ(GroupText(r, 1), "comp.lang.c");
    EXPECT_EQ(GroupText(r, 2), ":");
    // The line's one space has to go to the required tail, so the optional space before the number
    // matches nothing. Group 4 lies inside group 3 and is unset with it.
    EXPECT_EQ(r.m_pStarts[3], -1); // the optional number took no part
    EXPECT_EQ(r.m_pStarts[4], -1);
}

// The status means two things: Search returns the offset of the match, Match the length matched
// from its start position. Match does not look further along, so "perl" at offset 10 is no match
// from 0.
TEST(PatternMatch, SearchGivesThePositionMatchGivesNoMatch) {
    CrePattern pattern("perl", g_nPatternSyntax);
    EXPECT_EQ(pattern.Search("comp.lang.perl", 0, 0, 0).m_nStatus, 10);
    EXPECT_EQ(pattern.Match("comp.lang.perl", 0, 0).m_nStatus, -1);
    // The same pattern written in capitals finds the same place.
    CrePattern upper("PERL", g_nPatternSyntax);
    EXPECT_EQ(upper.Search("comp.lang.perl").m_nStatus, 10);
}

// One call and its expected status. A length of 0 stands for the whole text and a range of 0 for a
// search up to its end.
struct RunCase {
    const char* name;
    const char* pattern;
    const char* text;
    bool search;
    int start, length, range;
    int status;
};

// Lets the test framework print the case name instead of the raw bytes of the struct. It must stay
// in the namespace of its type to be found.
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class PatternRunTable : public ::testing::TestWithParam<RunCase> {};

TEST_P(PatternRunTable, HonoursStartLengthAndRange) {
    const RunCase& c = GetParam();
    RePattern pattern(c.pattern, g_nPatternSyntax);
    ReResult r = c.search ? pattern.Search(c.text, c.start, c.length, c.range)
                          : pattern.Match(c.text, c.start, c.length);
    EXPECT_EQ(r.m_nStatus, c.status) << c.pattern << " in " << c.text << " from " << c.start;
    if (c.search) {
        // SearchStatus must agree with Search for the same arguments, since callers may use
        // either.
        EXPECT_EQ(pattern.SearchStatus(c.text, c.start, c.length, c.range), c.status)
            << "the status alone, without registers";
    }
}

// "perl" begins at offset 10, so a range of 9 from start 0 tries offsets 0 to 9 and misses it,
// while 10 includes it. From start 6 the "l" at offset 5 is already passed, and the next is at 13.
INSTANTIATE_TEST_SUITE_P(
    Cases, PatternRunTable,
    ::testing::Values(
        // A match must begin at its start position.
        RunCase{"MatchAtItsStart", "perl", "comp.lang.perl", false, 10, 0, 0, 4},
        RunCase{"MatchNotBeforeIt", "perl", "comp.lang.perl", false, 9, 0, 0, -1},
        // An explicit length hides the rest of the text.
        RunCase{"LengthHidesTheRest", "abc$", "abcdef", false, 0, 3, 0, 3},
        RunCase{"LengthCutsTheMatch", "abcd", "abcdef", false, 0, 3, 0, -1},
        // A range limits the start positions tried.
        RunCase{"RangeStopsShort", "perl", "comp.lang.perl", true, 0, 0, 9, -1},
        RunCase{"RangeReachesIt", "perl", "comp.lang.perl", true, 0, 0, 10, 10},
        RunCase{"StartPastIt", "perl", "comp.lang.perl", true, 11, 0, 0, -1},
        RunCase{"StartInTheMiddle", "l", "comp.lang.perl", true, 6, 0, 0, 13},
        // A start beyond the text finds nothing and does not crash.
        RunCase{"StartBeyondText", "a", "abc", true, 50, 0, 0, -1},
        RunCase{"NegativeStart", "a", "abc", false, -1, 0, 0, -1},
        // The empty text: an empty pattern matches it, a letter does not.
        RunCase{"EmptyPatternEmptyText", "", "", false, 0, 0, 0, 0},
        RunCase{"LetterInEmptyText", "x", "", true, 0, 0, 0, -1}));

// The engine can leave a group of a back-reference match half set (its end
// -1); every group handed out lies inside the text or took no part.
TEST(PatternMatch, BackReferenceMatchGivesNoGroupOutsideTheText) {
    // The text has no "x", so the optional first group cannot match, yet trying it involves the
    // back-reference to the empty group 2.
    for (const char* pszPattern : {"(x()\\2)?(.*)*", "(x()\\2)?((.*)*)"}) {
        CrePattern pattern(pszPattern, g_nPatternSyntax);
        ASSERT_TRUE(pattern.IsCompiled()) << pszPattern;
        // The loop takes each result by value, so the registers checked are those of a copy.
        for (CreResult r : {pattern.Match("ab"), pattern.Search("ab")}) {
            EXPECT_GE(r.m_nStatus, 0) << pszPattern;
            for (int i = 0; i < r.m_nRegs; ++i) {
                // An unset group has -1 at both ends; a start with an end of -1 would give a
                // negative length.
                if (r.m_pStarts[i] == -1) {
                    EXPECT_EQ(r.m_pEnds[i], -1) << pszPattern << " group " << i;
                    continue;
                }
                EXPECT_GE(r.m_pStarts[i], 0) << pszPattern << " group " << i;
                EXPECT_LE(r.m_pStarts[i], r.m_pEnds[i]) << pszPattern << " group " << i;
                // 2 is the length of "ab".
                EXPECT_LE(r.m_pEnds[i], 2) << pszPattern << " group " << i;
                EXPECT_GE(r.GroupLength(i), 0) << pszPattern << " group " << i;
            }
        }
    }
}

// Only the status is held down. The registers keep the real offsets, so a caller that needs a
// position in a long text has to read those.
TEST(PatternMatch, StatusBeyondSixteenBitsStaysPositive) {
    // 40,000 bytes would wrap to a negative 16-bit status, which every caller
    // reads as "no match"; the status is held at 32767 instead.
    std::string text(40000, 'x');
    RePattern all("x*", g_nPatternSyntax);
    ReResult r = all.Match(text.c_str());
    // Cut to 16 bits, 40000 would become 40000 - 65536 = -25536.
    EXPECT_EQ(r.m_nStatus, 32767);
    EXPECT_EQ(r.GroupLength(0), 40000);

    text += 'y';
    RePattern y("y", g_nPatternSyntax);
    ReResult s = y.Search(text.c_str());
    EXPECT_EQ(s.m_nStatus, 32767);
    EXPECT_EQ(s.m_pStarts[0], 40000);
    EXPECT_EQ(y.SearchStatus(text.c_str()), 32767);
    // Negative statuses pass through unchanged; only the upper end is limited.
    EXPECT_EQ(ReResult::ClampStatus(-1), -1);
    EXPECT_EQ(ReResult::ClampStatus(-2), -2);
    EXPECT_EQ(ReResult::ClampStatus(32767), 32767);
}

struct ErrorCase {
    const char* name;
    const char* pattern;
    const char* message; // null: compiles
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class PatternCompileTable : public ::testing::TestWithParam<ErrorCase> {};

// Compile returns null on success and otherwise the message, which is compared letter for letter.
TEST_P(PatternCompileTable, ReturnsTheEngineMessage) {
    const ErrorCase& c = GetParam();
    CrePattern pattern(nullptr, g_nPatternSyntax);
    LPCSTR error = pattern.Compile(c.pattern);
    if (c.message == nullptr) {
        // The message is streamed only when the check fails, and then the pointer is not null.
        EXPECT_EQ(error, nullptr) << c.pattern << ": " << error;
        EXPECT_TRUE(pattern.IsCompiled());
    } else {
        ASSERT_NE(error, nullptr) << c.pattern;
        EXPECT_STREQ(error, c.message);
        // A pattern that failed to compile finds nothing, safely.
        EXPECT_FALSE(pattern.IsCompiled());
        // Searching for the pattern's own text shows that a failed pattern is not taken as literal
        // text either.
        EXPECT_EQ(pattern.Match(c.pattern).m_nStatus, -1);
        CreResult r = pattern.Search("any text at all (");
        EXPECT_EQ(r.m_nStatus, -1);
        // Reading from a result without a match leaves the target as it was, so callers must check
        // the status to tell an old value from a new one.
        CString s("kept");
        r >> s;
        EXPECT_EQ(s, "kept");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatternCompileTable,
    ::testing::Values(ErrorCase{"OpenParen", "(", "Unmatched ( or \\("},
                      ErrorCase{"OpenAlternation", "(a|b", "Unmatched ( or \\("},
                      ErrorCase{"CloseParen", ")", "Unmatched ) or \\)"},
                      ErrorCase{"OpenBracket", "[a", "Unmatched [, [^, [:, [., or [="},
                      ErrorCase{"OpenNegatedBracket", "[^", "Invalid regular expression"},
                      ErrorCase{"TrailingBackslash", "a\\", "Trailing backslash"},
                      ErrorCase{"BadBackReference", "(a)\\2", "Invalid back reference"},
                      // In this syntax repeated or leading operators are not errors.
                      ErrorCase{"RepeatedStar", "a**", nullptr},
                      ErrorCase{"LeadingStar", "*a", nullptr},
                      ErrorCase{"PlusQuestion", "a+?", nullptr},
                      ErrorCase{"AlternateStar", "x\\|*", nullptr},
                      ErrorCase{"EmptyRange", "[z-a]", nullptr}, ErrorCase{"Empty", "", nullptr}));

// Each Compile discards what was there, whether or not the new text compiles. After "[x" fails,
// the earlier "(c)(o)" is gone too and the search gives -1.
TEST(PatternMatch, CompileAgainReplacesAFailedOrEarlierPattern) {
    CrePattern pattern(nullptr, g_nPatternSyntax);
    ASSERT_NE(pattern.Compile("("), nullptr);
    ASSERT_EQ(pattern.Compile("perl"), nullptr);
    EXPECT_EQ(pattern.Search("comp.lang.perl").m_nStatus, 10);
    ASSERT_EQ(pattern.Compile("(c)(o)"), nullptr);
    ReResult r = pattern.Search("comp.lang.perl");
    EXPECT_EQ(r.m_nStatus, 0);
    // The register count follows the new pattern: the whole match and two groups.
    EXPECT_EQ(r.m_nRegs, 3);
    ASSERT_NE(pattern.Compile("[x"), nullptr);
    EXPECT_EQ(pattern.Search("comp.lang.perl").m_nStatus, -1);
}

// The constructor returns no message, so IsCompiled is the way to learn that the text was refused.
// Null text leaves the pattern uncompiled as well.
TEST(PatternMatch, FixedPatternThatFailsFindsNothing) {
    RePattern bad("(unclosed", g_nPatternSyntax);
    EXPECT_FALSE(bad.IsCompiled());
    EXPECT_EQ(bad.Match("(unclosed").m_nStatus, -1);
    EXPECT_EQ(bad.Search("(unclosed").m_nStatus, -1);
    EXPECT_EQ(bad.SearchStatus("(unclosed"), -1);
    RePattern none(nullptr, g_nPatternSyntax);
    EXPECT_EQ(none.Search("text").m_nStatus, -1);
    EXPECT_EQ(none.SearchStatus("text"), -1);
}

// "a*" matches the empty text with status 0, so -1 here shows that null is not treated as an empty
// string.
TEST(PatternMatch, NullTextFindsNothing) {
    RePattern pattern("a*", g_nPatternSyntax);
    EXPECT_EQ(pattern.Match(nullptr).m_nStatus, -1);
    EXPECT_EQ(pattern.Search(nullptr).m_nStatus, -1);
    EXPECT_EQ(pattern.SearchStatus(nullptr), -1);
}

TEST(PatternMatch, RuntimeClassesDeriveFromCObject) {
    CrePattern pattern("a", g_nPatternSyntax);
    CreResult result(0);
    EXPECT_TRUE(pattern.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_STREQ(pattern.GetRuntimeClass()->m_lpszClassName, "CrePattern");
    EXPECT_STREQ(result.GetRuntimeClass()->m_lpszClassName, "CreResult");
    // The recorded base class is CObject itself, with no class between.
    EXPECT_EQ(RUNTIME_CLASS(CreResult)->m_pBaseClass, RUNTIME_CLASS(CObject));
    EXPECT_FALSE(result.IsKindOf(RUNTIME_CLASS(CrePattern)));
}

// Patterns work on bytes whatever the program's locale is.
class PatternUnderUtf8Locale : public ::testing::Test {
protected:
    // The locale belongs to the whole process, so TearDown has to set "C" again or later tests
    // would run under UTF-8.
    void SetUp() override {
        if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr)
            GTEST_SKIP() << "no C.UTF-8 locale on this system";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(PatternUnderUtf8Locale, DotMatchesOneLatin1Byte) {
    // Without a multibyte locale in force the checks below would prove nothing about it.
    ASSERT_GT(MB_CUR_MAX, 1u);
    CrePattern dot(".", g_nPatternSyntax);
    ReResult r = dot.Search("\xE9");
    EXPECT_EQ(r.m_nStatus, 0);
    EXPECT_EQ(r.GroupLength(0), 1);

    CrePattern whole("^.$", g_nPatternSyntax);
    // A lone E9 is an incomplete UTF-8 sequence; it still counts as one character because the
    // pattern sees bytes.
    EXPECT_EQ(whole.Match("\xE9").m_nStatus, 1);
    // A UTF-8 letter is two bytes, so it is two characters to the pattern.
    EXPECT_EQ(whole.Match("\xC3\xA9").m_nStatus, -1);
    // The program's locale is back after the call.
    EXPECT_GT(MB_CUR_MAX, 1u);
}

TEST_F(PatternUnderUtf8Locale, InvalidUtf8DoesNotStopMatching) {
    RePattern line(kLinePattern, g_nPatternSyntax);
    // The name holds 12 bytes, three of them not valid UTF-8. With the mark, the space and "1-2"
    // the match is 17 bytes long, again without the line feed.
    const char text[] = "caf\xE9.\xC3(news\xFF: 1-2\n";
    ReResult r = line.Match(text);
    ASSERT_EQ(r.m_nStatus, static_cast<SHORT>(sizeof text - 2));
    EXPECT_EQ(GroupText(r, 1), "caf\xE9.\xC3(news\xFF");

    RePattern b("b", g_nPatternSyntax);
    // The space before "b" also ends the hex escape, which would otherwise take the "b" as a
    // digit. It puts the letter at offset 6.
    EXPECT_EQ(b.Search("a\xC3(\xFF\xFE b").m_nStatus, 6);
    // Case folding stays with a to z: an accented capital is another byte.
    RePattern accented("\xE9", g_nPatternSyntax);
    EXPECT_EQ(accented.Match("\xC9").m_nStatus, -1);
}
