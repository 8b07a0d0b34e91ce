// The subscription-file line patterns read through a result, as the loader
// reads them: skip group 0, a name, a mark.
#include "pattern/CreResult.h"
#include "pattern/RePattern.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// The line pattern: a space and a tail are required after the mark.
const char* const kStrictLinePattern = "(.*)([!:]) ?(s([0-9]+))? .*$";
// The loader's second form, for the lines the first refuses: the tail is
// optional, so a group with no read articles ("news.answers:") parses.
const char* const kLoaderLinePattern = "(.*)([!:]) ?(s([0-9]+))?( .*)?$";

struct LineCase {
    const char* name_;
    const char* line;
    bool parses;
    const char* name;
    char mark;
    SHORT number; // group 4; -1 when it took no part
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name_;
}

struct Parsed {
    SHORT status;
    CString name;
    char mark = '?';
    SHORT number = -1;
};

Parsed Parse(RePattern& pattern, const std::string& line) {
    CreResult r = pattern.Match(line.c_str(), 0, 0);
    Parsed p;
    p.status = r.m_nStatus;
    if (r.m_nStatus >= 0) {
        r.SkipGroups(1);
        r >> p.name >> p.mark;
        r.SkipGroups(1);
        r >> p.number;
    }
    return p;
}

void ExpectLine(RePattern& pattern, const LineCase& c, const std::string& line) {
    Parsed p = Parse(pattern, line);
    if (!c.parses) {
        EXPECT_LT(p.status, 0) << "line \"" << line << "\" parsed as " << p.name.GetString();
        return;
    }
    ASSERT_GE(p.status, 0) << "line \"" << line << "\"";
    EXPECT_EQ(p.status, static_cast<SHORT>(std::string(c.line).size())) << line;
    EXPECT_EQ(p.name, c.name) << line;
    EXPECT_EQ(p.mark, c.mark) << line;
    EXPECT_EQ(p.number, c.number) << line;
}
} // namespace

class LoaderLinePattern : public ::testing::TestWithParam<LineCase> {};

TEST_P(LoaderLinePattern, GivesNameAndMarkOrNoMatch) {
    RePattern pattern(kLoaderLinePattern, g_nPatternSyntax);
    ASSERT_TRUE(pattern.IsCompiled());
    const LineCase& c = GetParam();
    ExpectLine(pattern, c, c.line);
    // As read from the file, with the line feed still at the end.
    ExpectLine(pattern, c, std::string(c.line) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LoaderLinePattern,
    ::testing::Values(
        LineCase{"NothingAfterMark", "news.answers:", true, "news.answers", ':', -1},
        LineCase{"UnsubscribedBare", "alt.test!", true, "alt.test", '!', -1},
        LineCase{"Subscribed", "comp.lang.c: 1-100", true, "comp.lang.c", ':', -1},
        LineCase{"NumberWithoutSpace", "comp.lang.c:s25 1-100", true, "comp.lang.c", ':', 25},
        LineCase{"CapitalNumber", "comp.lang.c: S25 1-100", true, "comp.lang.c", ':', 25},
        LineCase{"UnsubscribedNumbered", "alt.test! s12 1-40", true, "alt.test", '!', 12},
        LineCase{"ManyRanges", "comp.lang.c: 1-1234,1240", true, "comp.lang.c", ':', -1},
        LineCase{"MarkInName", "odd:name: 1-3", true, "odd:name", ':', -1},
        LineCase{"SpacesAndCapitals", "Mixed Case.Group! 3", true, "Mixed Case.Group", '!', -1},
        LineCase{"EmptyName", ":", true, "", ':', -1},
        LineCase{"BlankLine", "", false, nullptr, 0, -1},
        LineCase{"TextAfterMarkWithoutSpace", "a:b", false, nullptr, 0, -1},
        LineCase{"NoMark", "comp.lang.c 1-100", false, nullptr, 0, -1}));

TEST(StrictLinePattern, NeedsASpaceAfterTheMark) {
    RePattern pattern(kStrictLinePattern, g_nPatternSyntax);
    EXPECT_LT(Parse(pattern, "news.answers:\n").status, 0);
    EXPECT_LT(Parse(pattern, "alt.test!").status, 0);
    Parsed spaced = Parse(pattern, "news.answers: \n");
    ASSERT_EQ(spaced.status, 14);
    EXPECT_EQ(spaced.name, "news.answers");
    Parsed numbered = Parse(pattern, "comp.lang.c:s25 1-100\n");
    ASSERT_EQ(numbered.status, 21);
    EXPECT_EQ(numbered.name, "comp.lang.c");
    EXPECT_EQ(numbered.number, 25);
}
