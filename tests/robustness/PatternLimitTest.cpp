// Patterns that would make the engine's compiler exhaust memory or run for
// minutes are refused before they are compiled. Typed searches of these
// kinds were found by fuzz_search and fuzz_pattern.
#include "tests/robustness/RobustnessSupport.h"

#include "model/TreeOutline.h"
#include "pattern/CrePattern.h"
#include "pattern/CreResult.h"
#include "pattern/PatternLimits.h"

#include <string>

namespace {
// Checks that costly patterns are turned away with this message while ordinary ones still compile.
// Most tests go through CrePattern::Compile, which returns null on success and an error text
// otherwise. Refused asks the measuring functions directly, so that other syntaxes can be tried.
// The last test follows a refusal up to the group search and checks the message box and the
// unchanged tree.
const char s_szTooBig[] = "Regular expression too big";

// Repeats s n times; a count of 0 gives an empty string.
std::string Times(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Wraps a in nDepth repeated groups: Nested(2) is "((a)+)+".
std::string Nested(int nDepth) {
    return Times("(", nDepth) + "a" + Times(")+", nDepth);
}

// Only measures the pattern and never compiles it, so even a very costly one can be tried here.
bool Refused(const std::string& strPattern, reg_syntax_t nSyntax = g_nPatternSyntax) {
    return IsPatternTooCostly(MeasurePattern(strPattern.c_str(), strPattern.size(), nSyntax));
}
} // namespace

TEST(PatternLimit, CostlyPatternsAreRefusedAndThePatternStaysUnusableUntilRecompiled) {
    // All elements of the list must have one type for the loop to deduce it, which is why the bare
    // literals are wrapped in std::string.
    for (const std::string& strPattern : {
             "a" + Times("+", 40),          // 2^40 copies
             "etet" + Times("+", 92) + "(", // found by fuzz_search
             Times("+", 79) + "(a)(!)?",    // found by fuzz_pattern
             Nested(12),                    // nested copies
             std::string("^****W***************:*****@************@*******"), // fuzz_search
             "^F" + Times("?", 127) + "+",                           // fuzz_pattern: a wide loop
             "^((((F" + Times("?", 4) + ")+)+)+)+",                  // a loop copied in a loop
             std::string("(F?)*(\\|(\\B\\|\\|\\b$)(a?)?)*\\bF?F**"), // loops beside assertions
             "^" + Times("a**", 20),
             Times("(a*)*", 9),
             Times("\\b", 40) + "a?" + Times("\\b", 40),
         }) {
        SCOPED_TRACE(strPattern);
        CrePattern pattern(nullptr, g_nPatternSyntax);
        LPCSTR pszError = pattern.Compile(strPattern.c_str());
        ASSERT_NE(pszError, nullptr);
        EXPECT_STREQ(pszError, s_szTooBig);
        EXPECT_FALSE(pattern.IsCompiled());
        // A refused pattern must not be searched with; the search reports -1, the same object
        // being used on purpose for what follows.
        EXPECT_EQ(pattern.Search("aaaa").m_nStatus, -1);
        // A refusal is not final: the same object takes a new pattern and works again. In
        // "comp.lang.perl" the match starts at offset 10, after "comp." and "lang.".
        EXPECT_EQ(pattern.Compile("perl"), nullptr);
        EXPECT_EQ(pattern.Search("comp.lang.perl").m_nStatus, 10);
    }
}

// Each pair sits on both sides of one limit, such as six plus signs against seven. Changing a
// limit in the program means moving its pair here.
TEST(PatternLimit, EachLimitLetsThePatternJustBelowIt) {
    struct Case {
        std::string strAccepted, strRefused;
    } cases[] = {
        {"a" + Times("+", 6), "a" + Times("+", 7)},                 // copies
        {Times("(a*)*", 8), Times("(a*)*", 9)},                     // empty loops
        {"(a?)+", "((a?)+)+"},                                      // nested
        {"(" + Times("a?", 8) + ")*", "(" + Times("a?", 9) + ")*"}, // width
        {"(a*)*" + Times("b?", 14), "(a*)*" + Times("b?", 15)},     // operators beside
        {"(x\\b\\b\\b\\|y?)*", "(x\\b\\b\\b\\B\\|y?)*"},            // boundaries in a loop
        {"\\b(^x?)*\\b", "(^x?\\b)*"},                              // passes through one
        {Times("\\b", 12) + "a?" + Times("\\b", 12),
         Times("\\b", 12) + "a?" + Times("\\b", 13)}, // a run of boundaries
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strAccepted);
        CrePattern pattern(nullptr, g_nPatternSyntax);
        EXPECT_EQ(pattern.Compile(c.strAccepted.c_str()), nullptr);
        // Reuses the object that has just compiled the accepted pattern, so an earlier success
        // must not let the refused one through.
        EXPECT_STREQ(pattern.Compile(c.strRefused.c_str()), s_szTooBig);
    }
    CrePattern pattern(nullptr, g_nPatternSyntax);
    ASSERT_EQ(pattern.Compile(("a" + Times("+", 6)).c_str()), nullptr);
    // Being accepted is not enough, the pattern has to work too: Match gives the matched length,
    // here the three a's before the b.
    EXPECT_EQ(pattern.Match("aaab").m_nStatus, 3);
}

// Guards against limits that are too strict. Some patterns repeat texts of the program's string
// table, such as the one for the From line; they are copies and do not follow a change made there.
TEST(PatternLimit, PatternsOfTheProgramAndEverydaySearchesCompile) {
    for (const char* pszPattern : {
             "(.*)([!:]) ?(s([0-9]+))? .*$",
             "(.*)([!:]) ?(s([0-9]+))?( .*)?$",
             ".*:.*$",
             "^From:[\t ]*([^ \t].*[^ \t])[\t ]*\\((.*)\\)",
             "^Subject: [ \t]*([^\t ].*[^\t ])[ \t]*\r$",
             "^Organi.ation:[ \t]*([^\t ].*[^\t ])[ \t]*\r$",
             "c++",
             "comp\\.lang\\.c\\+\\+",
             "(alt\\.[a-z]+)+\\.binaries",
             "^(comp\\|sci)\\.[a-z0-9+-]+$",
             "\\<perl\\>",
             "^alt\\.(tv\\|sex)(\\..*)?$",
             "^^^^^^^^$$$$$$$$",
             "[+]+[+]+[+]+[+]+[+]+[+]+[+]+[+]+[+]+[+]+[+]+[+]+",
         }) {
        SCOPED_TRACE(pszPattern);
        CrePattern pattern(nullptr, g_nPatternSyntax);
        EXPECT_EQ(pattern.Compile(pszPattern), nullptr);
    }
}

// What is an operator in one syntax is a character in another.
TEST(PatternLimit, TheMeasureFollowsTheSyntax) {
    // The same text can cost much or nothing depending on the syntax bits: "a{100}{100}" asks for
    // 100 * 100 copies where braces are operators, but is plain text under RE_NO_BK_PARENS. In the
    // same way \+ is an operator under RE_BK_PLUS_QM and an escaped character without it.
    struct Case {
        reg_syntax_t nSyntax;
        std::string strPattern;
        bool bRefused;
    } cases[] = {
        {RE_NO_BK_PARENS, "a" + Times("+", 12), true},
        {RE_NO_BK_PARENS, "[" + Times("+", 40) + "]", false}, // inside a bracket list
        {RE_NO_BK_PARENS, Times("\\+", 12), false},
        {RE_NO_BK_PARENS | RE_LIMITED_OPS, "a" + Times("+", 40), false},
        {RE_BK_PLUS_QM, "a" + Times("+", 40), false},
        {RE_BK_PLUS_QM, "a" + Times("\\+", 12), true},
        {RE_NO_BK_PARENS, Times("(", 11) + "a" + Times(")+", 11), true},
        {0, Times("\\(", 10) + "a" + Times("\\)+", 10), true},
        {0, Times("(a*)*", 12), false}, // parentheses are characters here
        {0, Times("\\(a*\\)*", 12), true},
        {RE_SYNTAX_POSIX_EXTENDED, "a{200}", false},
        {RE_SYNTAX_POSIX_EXTENDED, "a{300}", true},
        {RE_SYNTAX_POSIX_EXTENDED, "a{100}{100}", true},
        {RE_SYNTAX_POSIX_BASIC, "a\\{100\\}\\{100\\}", true},
        {RE_NO_BK_PARENS, "a{100}{100}", false}, // braces are characters here
    };
    for (const Case& c : cases) {
        // Adds the syntax to the trace because some patterns appear more than once with different
        // syntaxes.
        SCOPED_TRACE(c.strPattern + " under syntax " + std::to_string(c.nSyntax));
        EXPECT_EQ(Refused(c.strPattern, c.nSyntax), c.bRefused);
    }
}

// A fixture of its own, since googletest does not allow TEST and TEST_F to share one suite name.
class PatternLimitSearch : public RobustnessTest {};

TEST_F(PatternLimitSearch, ARefusedSearchTellsTheUserAndLeavesTheTree) {
    auto pManager = Load(); // the built-in list
    // Taken as text before the search, so the later comparison does not depend on the live tree.
    const std::string strBefore = TreeOutline(pManager->m_pRoot);
    pManager->SearchGroups(("et" + Times("+", 60)).c_str());
    // Exactly one box is expected, and the assertion also protects the access to the first element
    // below.
    ASSERT_EQ(m_recorder.Boxes().size(), 1u);
    EXPECT_EQ(m_recorder.Boxes()[0],
              "The search pattern is invalid:\n\nRegular expression too big");
    EXPECT_EQ(TreeOutline(pManager->m_pRoot), strBefore);
    // A refused search must not be taken for one that ran and found nothing, so no results may be
    // flagged.
    EXPECT_FALSE(pManager->m_bHaveResults);
}
