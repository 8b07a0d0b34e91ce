// Bad newsrc content never crashes the loader or loses good lines near it.
#include "tests/model/ModelTestSupport.h"

#include "model/TreeOutline.h"

#include <clocale>
#include <random>

namespace {
using BadInput = ModelTest;

// The records of the tree, in tree order.
void CollectRecords(const CHierNewsGroup* pNode, std::vector<std::string>& out) {
    // A node's record goes in before those of its children, and pNode's own record is left out. A
    // folder without a record adds nothing, but its children are still visited.
    for (const CHierNewsGroup* p = pNode->m_pFirstChild; p; p = p->m_pNextSibling) {
        if (p->m_pGroup != nullptr)
            out.push_back(std::string(p->m_pGroup->m_strName.View()));
        CollectRecords(p, out);
    }
}

// The walk starts below the root and follows the sibling chains, so the subscribed names come
// before the unsubscribed ones whatever their order in the file.
std::vector<std::string> Records(const CFolderManager& manager) {
    std::vector<std::string> out;
    CollectRecords(manager.m_pRoot, out);
    return out;
}

bool HasRecord(const CFolderManager& manager, const std::string& name) {
    for (const std::string& r : Records(manager))
        if (r == name)
            return true;
    return false;
}
} // namespace

TEST_F(BadInput, NullBytesEndTheNameButNotTheLine) {
    using namespace std::string_literals;
    // The s suffix applies to the whole joined literal, so the nulls and the text behind them
    // reach the file. Without it the string would end at the first null, after "ab".
    WriteNewsrc("good.one: 1\n"
                "ab\0cd: 1-3\n"s
                "\0lead: 1\n"s
                "tail: 1\0\n"s
                "good.two!\n");
    auto manager = Load();
    // The line parses over its whole length; its name stops at the null.
    EXPECT_EQ(Records(*manager), (std::vector<std::string>{"ab", "good.one", "tail", "good.two"}));
    // The line that begins with a null has an empty name. It gives no record, yet it does not
    // count as a syntax error.
    EXPECT_TRUE(m_recorder.Boxes().empty());
}

TEST_F(BadInput, InvalidUtf8AndLatin1BytesAreKeptAsBytes) {
    WriteNewsrc("caf\xe9.news: 1\n"
                "\xff\xfe.\x80\x81: 1\n"
                "ok.\xc3\xa9t\xc3\xa9!\n"
                "alt.star.\btrek!\n");
    auto manager = Load();
    // The outline shows names as UTF-8: byte e9 appears as c3 a9 and byte 80 as e2 82 ac, while a
    // name that is already valid UTF-8 appears unchanged. The control byte 08 is written out as an
    // escape.
    EXPECT_EQ(Outline(*manager),
              "F \"Subscribed\" level=0 flag=0\n"
              "  G \"caf\xc3\xa9.news\" level=1 flag=0 record=\"caf\xc3\xa9.news\"\n"
              "  G \"\xc3\xbf\xc3\xbe.\xe2\x82\xac\xc2\x81\" level=1 flag=0 "
              "record=\"\xc3\xbf\xc3\xbe.\xe2\x82\xac\xc2\x81\"\n"
              "F \"Unsubscribed\" level=0 flag=0\n"
              "  G \"alt.star.\\x08trek\" level=1 flag=1 record=\"alt.star.\\x08trek\"\n"
              "  G \"ok.\xc3\xa9t\xc3\xa9\" level=1 flag=0 record=\"ok.\xc3\xa9t\xc3\xa9\"\n");
    EXPECT_TRUE(m_recorder.Boxes().empty());
}

TEST_F(BadInput, LinesOfOnlyMarksOrDots) {
    // The last mark ends the name, so "::::" is the subscribed ":::" and "!!!" the unsubscribed
    // "!!". The names of ":" and "....:" are empty or start with a dot and are dropped silently.
    // "." and "..." have no mark, and these two errors share one box.
    WriteNewsrc(Lines({"::::", "!!!", "!:", ":", "....:", ".", "...", "keep.me:"}));
    auto manager = Load();
    // ":" sorts before "!", and punctuation before letters.
    EXPECT_EQ(Records(*manager), (std::vector<std::string>{":::", "!", "keep.me", "!!"}));
    EXPECT_EQ(m_recorder.Boxes(),
              (std::vector<std::string>{"There was a syntax error in the NEWSRC file."}));
}

TEST_F(BadInput, BinaryFileLoadsWhatParsesAndReportsTheRest) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(2024);
    std::string bytes = "before: 1\n";
    for (int i = 0; i < 200'000; ++i)
        bytes += static_cast<char>(random() & 0xFF);
    // The leading line feed ends whatever line the random bytes left open; without it "after.all"
    // would become part of that line.
    bytes += "\nafter.all: 1\n";
    WriteNewsrc(bytes);
    auto manager = Load();
    EXPECT_TRUE(HasRecord(*manager, "before"));
    EXPECT_TRUE(HasRecord(*manager, "after.all"));
    EXPECT_EQ(m_recorder.Boxes().size(), 1u);
}

TEST_F(BadInput, TenMegabyteLineIsOneLine) {
    std::string huge = "huge.group: 1";
    while (huge.size() < 10'000'000)
        huge += ",12345-12399";
    // The loop adds 12 bytes at a time, so the second line ends just past ten million bytes. The
    // short lines around it show that reading resumes at the right place.
    WriteNewsrc(Lines({"first: 1", huge, "third!", "fourth!"}));
    auto manager = Load();
    // Siblings are sorted by name, which puts "fourth" before "third" although the file has them
    // the other way round.
    EXPECT_EQ(Records(*manager),
              (std::vector<std::string>{"first", "huge.group", "fourth", "third"}));
    EXPECT_EQ(m_recorder.Percents().size(), 6u);
    EXPECT_TRUE(m_recorder.Boxes().empty());
}

TEST_F(BadInput, DeepAndWideNamesStayWithinTheirBounds) {
    std::string deep;
    for (int i = 0; i < 126; ++i)
        deep += "d.";
    deep += "x";                // 127 components; with its mark 254 bytes
    std::string wide(254, 'w'); // one component; with its mark 255 bytes
    // The deep name is 126 * 2 + 1 = 253 bytes long. With ".beyond" added, the mark of the third
    // line comes after 260 bytes, while the 255 bytes of the wide line still fit.
    WriteNewsrc(Lines({deep + ":", wide + ":", deep + ".beyond: 1"}));
    auto manager = Load();
    EXPECT_TRUE(HasRecord(*manager, deep));
    EXPECT_TRUE(HasRecord(*manager, wide));
    // The third line's mark lies beyond its parsed start.
    EXPECT_EQ(m_recorder.Boxes().size(), 1u);
}

// The windowing layer runs the program in the user's locale, often UTF-8;
// Latin-1 names must parse there all the same.
TEST_F(BadInput, Latin1NamesParseInAUtf8Locale) {
    // The text is copied because a later setlocale call may overwrite the string that the returned
    // pointer refers to.
    std::string old = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale leaves the locale as it was, so the skip has nothing to restore.
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr)
        GTEST_SKIP() << "no C.UTF-8 locale on this system";
    WriteNewsrc("caf\xe9.news: 1\n\xe9t\xe9!\n");
    auto manager = Load();
    // The locale belongs to the whole process, so it is put back before the results are compared
    // and before other tests run.
    std::setlocale(LC_ALL, old.c_str());
    EXPECT_EQ(Records(*manager), (std::vector<std::string>{"caf\xe9.news", "\xe9t\xe9"}));
    EXPECT_TRUE(m_recorder.Boxes().empty());
}
