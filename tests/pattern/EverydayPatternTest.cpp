// Patterns people type to find groups compile, whatever limits keep the
// costly ones out: anchored and word-bounded alternations, classes and
// ranges, options and repetitions, back-references.
#include "pattern/CrePattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Alternatives of up to fifty anchored hierarchy names, "\|" between them.
std::string Anchored(size_t nNames, const char* pszBefore, const char* pszAfter) {
    // Fifty entries, the number most calls below ask for; the loop also stops at the table's end,
    // so a larger count yields fifty alternatives.
    static const char* const s_hierarchies[] = {
        "alt", "comp",   "sci", "rec", "news",      "misc",  "soc",   "talk",  "humanities", "biz",
        "de",  "fr",     "uk",  "aus", "can",       "fj",    "japan", "tw",    "han",        "it",
        "nl",  "no",     "se",  "fi",  "dk",        "pl",    "cz",    "hu",    "at",         "ch",
        "es",  "pt",     "br",  "mx",  "za",        "nz",    "ie",    "be",    "relcom",     "free",
        "gnu", "bionet", "bit", "k12", "microsoft", "linux", "opera", "pgsql", "perl",       "php"};
    std::string out;
    // The separator goes before each name but the first, which leaves no empty alternative at
    // either end. Two names with "^" and "\\." give ^alt\.\|^comp\. as the engine sees it.
    for (size_t i = 0; i < nNames && i < std::size(s_hierarchies); ++i)
        out += std::string(i ? "\\|" : "") + pszBefore + s_hierarchies[i] + pszAfter;
    return out;
}

std::vector<std::string> EverydayPatterns() {
    // In this syntax only "\\|" alternates; a bare "|" and braces are literal characters. Forms
    // such as "(alt|comp)" or "a{1,30}" are therefore listed because they must compile, not
    // because they match what other syntaxes would make of them.
    std::vector<std::string> patterns = {
        "^alt\\|^comp\\|^sci\\|^rec\\|^news",
        "^a$\\|^b$\\|^c$",
        "^(x?)+",
        "perl",
        "\\<perl\\>",
        "\\bperl\\b",
        "\\<comp\\>.*\\<lang\\>",
        "\\bsci\\b\\|\\btalk\\b\\|\\bsoc\\b",
        "^comp\\.lang\\.",
        "\\.binaries\\.",
        "^alt\\.binaries\\..*\\.d$",
        "[0-9]",
        "[0-9][0-9][0-9]",
        "^[a-z]+\\.[a-z]+$",
        "[^a-z.]",
        "[A-Z]",
        "[-+_]",
        "[.][.]",
        "^[^.]*$",
        "\\.(test|testing)$",
        "^(alt|comp)\\.(os|lang)\\.",
        "(\\.[a-z]+)(\\.[a-z]+)?$",
        "^(comp\\|sci)\\.[a-z0-9+-]+$",
        "^alt\\.(tv\\|sex)(\\..*)?$",
        "(.+)\\.\\1",
        "(.*)\\1",
        "([a-z]+)\\.\\1",
        "^([a-z]+)\\..*\\.\\1$",
        "(a|b)(c|d)\\2\\1",
        "c\\+\\+",
        "c++",
        "s(o|ø)r",
        "sør",
        "^no\\..*tr.ndelag",
        "comp.*lang.*c",
        "colou?r",
        "(ab)+",
        "^(a|b)+$",
        "x*y*z*",
        "[a-z]{1,30}",
        "a{1,30}",
        "\\w+\\.\\w+",
        "\\W",
        "\\`alt\\.",
        "\\.d\\'",
        Anchored(50, "^", "\\."),
        Anchored(50, "^", "$"),
        Anchored(50, "\\<", "\\>"),
        Anchored(50, "\\b", "\\b"),
        Anchored(20, "\\.", "\\b"),
    };
    return patterns;
}
} // namespace

TEST(EverydayPatterns, AllCompileUnderTheLimits) {
    const std::vector<std::string> patterns = EverydayPatterns();
    // An emptied list would let the loop below pass without checking anything.
    ASSERT_GE(patterns.size(), 40u);
    for (const std::string& strPattern : patterns) {
        SCOPED_TRACE(strPattern);
        // A new object for each pattern, so no state carries over from the one before.
        CrePattern pattern(nullptr, g_nPatternSyntax);
        EXPECT_EQ(pattern.Compile(strPattern.c_str()), nullptr);
        EXPECT_TRUE(pattern.IsCompiled());
    }
}

// A few of them, to show that what compiled finds what it says.
TEST(EverydayPatterns, FindWhatTheySay) {
    // The status is the offset where the match begins, or -1. In "alt.snl.snl" no text before
    // offset 4 is repeated after a dot, so the back-reference first holds at the first "snl".
    // "alternative.x" fails because "^alt" must be followed by a dot.
    struct Case {
        std::string strPattern;
        const char* pszName;
        SHORT nStatus;
    } cases[] = {
        {Anchored(50, "^", "\\."), "pgsql.general", 0},
        {Anchored(50, "^", "\\."), "alternative.x", -1},
        {Anchored(50, "\\b", "\\b"), "x.linux.y", 2},
        {"(.+)\\.\\1", "alt.snl.snl", 4},
        {"^(x?)+", "anything", 0},
        {"^a$\\|^b$\\|^c$", "b", 0},
        {"^a$\\|^b$\\|^c$", "bb", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strPattern + " in " + c.pszName);
        CrePattern pattern(nullptr, g_nPatternSyntax);
        // Must stop the test here: a pattern that failed to compile also gives -1 from Search,
        // which would satisfy the cases that expect no match.
        ASSERT_EQ(pattern.Compile(c.strPattern.c_str()), nullptr);
        EXPECT_EQ(pattern.Search(c.pszName).m_nStatus, c.nStatus);
    }
}
