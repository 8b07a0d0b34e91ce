// The one syntax every pattern uses, and the case folding of a to z.
#include "pattern/CrePattern.h"
#include "pattern/CreResult.h"

#include <gtest/gtest.h>

#include <string>

TEST(PatternSyntax, IsNoBackslashParenthesesAlone) {
    EXPECT_EQ(g_nPatternSyntax, static_cast<reg_syntax_t>(RE_NO_BK_PARENS));
    EXPECT_EQ(g_nPatternSyntax, static_cast<reg_syntax_t>(0x2000));
}

TEST(PatternSyntax, ConstructionSetsEngineOptionEvenWithoutText) {
    re_syntax_options = RE_SYNTAX_POSIX_EXTENDED;
    CrePattern pattern(nullptr, g_nPatternSyntax);
    EXPECT_EQ(re_syntax_options, g_nPatternSyntax);
    EXPECT_FALSE(pattern.IsCompiled());
}

struct SyntaxCase {
    const char* name;
    const char* pattern;
    const char* text;
    int matchStatus; // of Match from 0 over the whole text
};

void PrintTo(const SyntaxCase& c, std::ostream* os) {
    *os << c.name;
}

class PatternSyntaxTable : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(PatternSyntaxTable, MatchesAsTheSyntaxSays) {
    const SyntaxCase& c = GetParam();
    CrePattern pattern(nullptr, g_nPatternSyntax);
    ASSERT_EQ(pattern.Compile(c.pattern), nullptr) << c.pattern;
    CreResult r = pattern.Match(c.text);
    EXPECT_EQ(r.m_nStatus, c.matchStatus) << "pattern " << c.pattern << " text " << c.text;
}

INSTANTIATE_TEST_SUITE_P(Cases, PatternSyntaxTable,
                         ::testing::Values(
                             // Bare parentheses group; with a backslash they are the characters.
                             SyntaxCase{"GroupRepeats", "(ab)+", "ababx", 4},
                             SyntaxCase{"EscapedParensAreLiteral", "\\(a\\)", "(a)", 3},
                             SyntaxCase{"EscapedParensNeedTheCharacters", "\\(a\\)", "a", -1},
                             // "?" and "+" are operators.
                             SyntaxCase{"QuestionIsOptional", "ab?c", "ac", 2},
                             SyntaxCase{"PlusRepeats", "a+", "aaab", 3},
                             SyntaxCase{"PlusNeedsOne", "a+", "b", -1},
                             // "|" is an ordinary character; a backslash before it alternates.
                             SyntaxCase{"BarIsLiteral", "a|b", "a|b", 3},
                             SyntaxCase{"BarDoesNotAlternate", "a|b", "b", -1},
                             SyntaxCase{"BackslashBarAlternates", "a\\|b", "b", 1},
                             // Braces are ordinary characters.
                             SyntaxCase{"BracesAreLiteral", "a{2}", "a{2}", 4},
                             SyntaxCase{"BracesDoNotCount", "a{2}", "aa", -1},
                             // A dot matches anything but a line feed; a negated list matches it.
                             SyntaxCase{"DotMatchesCarriageReturn", "a.b", "a\rb", 3},
                             SyntaxCase{"DotMissesLineFeed", "a.b", "a\nb", -1},
                             SyntaxCase{"NegatedListMatchesLineFeed", "a[^x]b", "a\nb", 3},
                             // Bracket lists know no character classes: "[[:alpha:]" is a set.
                             SyntaxCase{"NoCharacterClasses", "[[:alpha:]]", "a]", 2},
                             SyntaxCase{"NoCharacterClassesOther", "[[:alpha:]]", "x]", -1},
                             // "$" matches before a line feed, so a read line keeps its feed out.
                             SyntaxCase{"DollarBeforeLineFeed", "ab$", "ab\n", 2},
                             SyntaxCase{"DollarNeedsTheEnd", "ab$", "abc", -1}));

TEST(PatternSyntax, AnchorsMatchAtEveryLineFeed) {
    CrePattern start("^b", g_nPatternSyntax);
    EXPECT_EQ(CreResult(start.Search("a\nb")).m_nStatus, 2);
    CrePattern end("a$", g_nPatternSyntax);
    EXPECT_EQ(CreResult(end.Search("xa\nb")).m_nStatus, 1);
}

// Escapes one byte so that a pattern made of it matches that byte alone.
static std::string Literal(unsigned char b) {
    std::string s;
    if (std::string(".[]\\*^$+?()").find(static_cast<char>(b)) != std::string::npos)
        s += '\\';
    s += static_cast<char>(b);
    return s;
}

static unsigned char Fold(unsigned char b) {
    return b >= 'a' && b <= 'z' ? static_cast<unsigned char>(b - 'a' + 'A') : b;
}

TEST(PatternCaseFolding, FoldsExactlyTheLettersAToZ) {
    // Every byte against every byte: two bytes match when they are equal or
    // are the two cases of one of the letters a to z; nothing else folds,
    // not "[" and "{" nor an accented letter and its capital.
    int mismatches = 0;
    for (int p = 1; p < 256; ++p) {
        if (p == '\n')
            continue;
        CrePattern pattern(Literal(static_cast<unsigned char>(p)).c_str(), g_nPatternSyntax);
        ASSERT_TRUE(pattern.IsCompiled()) << p;
        for (int t = 1; t < 256; ++t) {
            const char text[2] = {static_cast<char>(t), '\0'};
            bool expected =
                Fold(static_cast<unsigned char>(p)) == Fold(static_cast<unsigned char>(t));
            bool matched = pattern.Match(text).m_nStatus == 1;
            if (matched != expected && ++mismatches < 10)
                ADD_FAILURE() << "pattern byte " << p << " text byte " << t << " matched "
                              << matched;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(PatternCaseFolding, TextKeepsItsOwnCase) {
    CrePattern pattern("(comp)\\.LANG", g_nPatternSyntax);
    CreResult r = pattern.Match("CoMp.lang.c");
    ASSERT_EQ(r.m_nStatus, 9);
    r.SkipGroups(1);
    CString s;
    r >> s;
    EXPECT_EQ(s, "CoMp");
}
