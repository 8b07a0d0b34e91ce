// The article view's split into header and body, its caption and its status
// text, without any window.
#include "views/ArticleParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Copies the text into a std::string, which compares by content with a literal and prints readably
// when a check fails.
std::string Str(const CString& s) {
    return std::string(s.View());
}

struct ParseCase {
    // GoogleTest uses this as the test's suffix, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    const char* text;
    // Null leaves the header unchecked, while "" demands an empty one.
    const char* header;
    // Blank lines after a header block are dropped, so the full article's body starts at "Hi Bob".
    // With no header block they stay: "\r\n\r\nHello" is all body.
    const char* body;
    // "Untitled Article" is expected when the subject is missing, is one character long, or its
    // line lacks a carriage return at the end: "Subject: Last line" gives it, but "Subject: Last
    // line\r" gives "Last line".
    const char* caption;
    // The name comes from the parentheses in the From line, and an organisation adds " from ", its
    // name and a full stop. Empty parentheses give the address instead, and a From line without
    // any gives null.
    const char* status; // null: the status bar is left as it was
};

// A small article of the usual shape; the cases below vary one thing each.
const ParseCase kCases[] = {
    {"full_article",
     "From: ann@example.org (Ann Other)\r\nOrganisation: Example Works\r\n"
     "Subject: Hello there\r\n\r\n\r\nHi Bob\r\n\tbody\r\n",
     "From: ann@example.org (Ann Other)\r\nOrganisation: Example Works\r\n"
     "Subject: Hello there\r\n",
     "Hi Bob\r\n\tbody\r\n", "Hello there", "Loaded article by Ann Other from Example Works."},
    {"no_organisation_no_full_stop",
     "From: ann@example.org (Ann Other)\r\nSubject: Hello\r\n\r\nBody\r\n",
     "From: ann@example.org (Ann Other)\r\nSubject: Hello\r\n", "Body\r\n", "Hello",
     "Loaded article by Ann Other"},
    {"organization_spelt_with_z",
     "From: ann@example.org (Ann)\r\nOrganization:  Z Corp \r\n\r\nBody", nullptr, "Body",
     "Untitled Article", "Loaded article by Ann from Z Corp."},
    {"empty_parentheses_show_the_address",
     "From: ann@example.org ()\r\nSubject: Hi there\r\n\r\nBody", nullptr, "Body", "Hi there",
     "Loaded article by ann@example.org"},
    {"from_without_parenthesised_name_leaves_status",
     "From: ann@example.org\r\nSubject: Hi there\r\n\r\nBody", nullptr, "Body", "Hi there",
     nullptr},
    {"no_from_line_leaves_status", "Subject: Hi there\r\n\r\nBody", nullptr, "Body", "Hi there",
     nullptr},
    {"no_subject_is_untitled", "From: a@b.c (A B)\r\n\r\nBody", nullptr, "Body", "Untitled Article",
     "Loaded article by A B"},
    {"one_character_subject_is_untitled", "Subject: x\r\n\r\nBody", nullptr, "Body",
     "Untitled Article", nullptr},
    {"subject_ended_by_bare_line_feed_is_untitled", "Subject: Hello there\nX: y\r\n\r\nBody",
     "Subject: Hello there\nX: y\r\n", "Body", "Untitled Article", nullptr},
    {"capital_header_names", "FROM: ann@example.org (Ann)\r\nSUBJECT: Loud\r\n\r\nBody", nullptr,
     "Body", "Loud", "Loaded article by Ann"},
    {"subject_trimmed_of_blanks_and_tabs", "Subject: \t  Spaced out \t \r\n\r\nB", nullptr, "B",
     "Spaced out", nullptr},
    {"empty_text", "", "", "", "Untitled Article", nullptr},
    // Mended: nothing of a text without header lines is lost.
    {"text_without_colons_goes_whole_to_body", "Hello world\r\nsecond line\r\n", "",
     "Hello world\r\nsecond line\r\n", "Untitled Article", nullptr},
    {"text_without_colons_keeps_leading_blank_lines", "\r\n\r\nHello", "", "\r\n\r\nHello",
     "Untitled Article", nullptr},
    // Mended: a body line with a colon stays in the body, and the line
    // without one that ends the header block keeps its first character.
    {"body_line_with_colon_stays_in_body",
     "Subject: Topic here\r\n\r\nNote: this is body\r\nmore\r\n", "Subject: Topic here\r\n",
     "Note: this is body\r\nmore\r\n", "Topic here", nullptr},
    {"header_block_ended_by_a_text_line", "Subject: Topic here\r\nNo colon here\r\nLater: line\r\n",
     "Subject: Topic here\r\n", "No colon here\r\nLater: line\r\n", "Topic here", nullptr},
    {"colon_line_after_plain_first_line_is_body", "plain\r\nKey: value\r\n", "",
     "plain\r\nKey: value\r\n", "Untitled Article", nullptr},
    {"header_only_without_final_line_end", "Subject: Last line", "Subject: Last line", "",
     "Untitled Article", nullptr},
    {"subject_without_final_line_end", "Subject: Last line\r", "Subject: Last line\r", "",
     "Last line", nullptr},
    {"line_feed_only_article", "From: a@b.c (A)\nSubject: LF only\n\nBody\n",
     "From: a@b.c (A)\nSubject: LF only\n", "Body\n", "Untitled Article", "Loaded article by A"},
    {"header_block_ends_at_end_of_text", "From: a@b.c (A)\r\n", "From: a@b.c (A)\r\n", "",
     "Untitled Article", "Loaded article by A"},
    {"from_in_body_is_not_read", "Subject: Topic here\r\n\r\nFrom: x@y.z (Body Man)\r\n",
     "Subject: Topic here\r\n", "From: x@y.z (Body Man)\r\n", "Topic here", nullptr},
};

class ParseArticleTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseArticleTest, SplitsAndReads) {
    const ParseCase& c = GetParam();
    CArticleParts parts = ParseArticle(c.text);
    if (c.header != nullptr) {
        EXPECT_EQ(Str(parts.m_strHeader), c.header);
    }
    // These checks do not stop the test, so one run reports each part that differs.
    EXPECT_EQ(Str(parts.m_strBody), c.body);
    EXPECT_EQ(Str(parts.m_strCaption), c.caption);
    if (c.status == nullptr) {
        EXPECT_FALSE(parts.m_bHasStatus);
    } else {
        EXPECT_TRUE(parts.m_bHasStatus);
        EXPECT_EQ(Str(parts.m_strStatus), c.status);
    }
}

// Each array element becomes its own test, named after its case, so a failure points at the row,
// such as Cases/ParseArticleTest.SplitsAndReads/empty_text.
INSTANTIATE_TEST_SUITE_P(Cases, ParseArticleTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A null pointer must give the same result as the empty_text case: empty header and body, the
// default caption and no status.
TEST(ParseArticle, NullTextIsAnEmptyArticle) {
    CArticleParts parts = ParseArticle(nullptr);
    EXPECT_TRUE(parts.m_strHeader.IsEmpty());
    EXPECT_TRUE(parts.m_strBody.IsEmpty());
    EXPECT_EQ(Str(parts.m_strCaption), "Untitled Article");
    EXPECT_FALSE(parts.m_bHasStatus);
}

TEST(ParseArticle, StatusTextIsCutTo127Characters) {
    std::string name(300, 'N');
    std::string text = "From: a@b.c (" + name + ")\r\nOrganisation: Org\r\n\r\nBody";
    CArticleParts parts = ParseArticle(text.c_str());
    ASSERT_TRUE(parts.m_bHasStatus);
    EXPECT_EQ(parts.m_strStatus.GetLength(), 127);
    // The opening "Loaded article by " takes 18 characters, so 127 - 18 = 109 of the 300 N's fit.
    // Uncut, the status would have 18 + 300 + 10 = 328 characters, the last 10 being " from Org.",
    // so the organisation is cut off altogether.
    EXPECT_EQ(Str(parts.m_strStatus), "Loaded article by " + name.substr(0, 127 - 18));
}

TEST(ParseArticle, EveryPieceOfContentIsKept) {
    // Whatever the header block, the header, the dropped line end and the
    // blank lines skipped add up to the whole text.
    const char* texts[] = {"A: b\r\n\r\n\r\nbody", "no header\r\n", "A: b\r\nbody",
                           "A: b\nC: d\n\n\nbody\n", ""};
    for (const char* text : texts) {
        CArticleParts parts = ParseArticle(text);
        std::string whole = text;
        std::string header = Str(parts.m_strHeader);
        std::string body = Str(parts.m_strBody);
        // The header must be the start of the text and the body its end, character for character.
        // Otherwise the gap between them would mean nothing, so a mismatch ends the test.
        ASSERT_EQ(whole.substr(0, header.size()), header) << text;
        ASSERT_EQ(whole.substr(whole.size() - body.size()), body) << text;
        // For the first text the header "A: b\r\n" has 6 characters and the body 4 of 14, which
        // leaves a gap of 4: "\r\n\r\n".
        std::string gap = whole.substr(header.size(), whole.size() - header.size() - body.size());
        // npos means the gap holds line ends only or is empty, as for "no header\r\n", which goes
        // whole to the body.
        EXPECT_EQ(gap.find_first_not_of("\r\n"), std::string::npos) << text;
    }
}

} // namespace
