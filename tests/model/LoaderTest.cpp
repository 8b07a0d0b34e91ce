// Loading as start-up does: the built-in list, progress and status reports,
// the has-articles flag by line count, and the order of siblings.
#include "tests/model/ModelTestSupport.h"

#include "model/TreeOutline.h"
#include "platform/core/collate.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char s_builtInOutline[] =
    "F \"Subscribed\" level=0 flag=0\n"
    "  F \"alt.sex\" level=1 flag=1\n"
    "    G \"bestiality\" level=2 flag=1 record=\"alt.sex.bestiality\"\n"
    "    G \"sex\" level=2 flag=0 record=\"alt.sex\"\n"
    "    G \"wanted\" level=2 flag=0 record=\"alt.sex.wanted\"\n"
    "  G \"aus.jobs\" level=1 flag=1 record=\"aus.jobs\"\n"
    "  F \"comp.lang\" level=1 flag=1\n"
    "    G \"c++\" level=2 flag=1 record=\"comp.lang.c++\"\n"
    "    G \"perl\" level=2 flag=0 record=\"comp.lang.perl\"\n"
    "F \"Unsubscribed\" level=0 flag=0\n"
    "  F \"alt.tv\" level=1 flag=1\n"
    "    G \"simpsons\" level=2 flag=0 record=\"alt.tv.simpsons\"\n"
    "    G \"snl.snl.snl.snl\" level=2 flag=1 record=\"alt.tv.snl\"\n"
    "    G \"talkshows.late\" level=2 flag=1 record=\"alt.tv.talkshows.late\"\n"
    "  F \"aus\" level=1 flag=0\n"
    "    G \"computers\" level=2 flag=0 record=\"aus.computers\"\n"
    "    G \"jobs\" level=2 flag=0 record=\"aus.jobs\"\n"
    "  G \"comp.lang.pascal\" level=1 flag=1 record=\"comp.lang.pascal\"\n"
    "  G \"melb.general\" level=1 flag=1 record=\"melb.general\"\n";

using Loader = ModelTest;

std::vector<ServiceCall> Percents(std::initializer_list<int> values) {
    std::vector<ServiceCall> calls;
    for (int v : values)
        calls.push_back({ServiceCall::Percent, "", v});
    return calls;
}
} // namespace

TEST_F(Loader, MissingNewsrcLoadsTheBuiltInList) {
    auto manager = Load();
    EXPECT_EQ(Outline(*manager), s_builtInOutline);
    EXPECT_EQ(manager->m_pRoot->m_strName, "(root)");
    EXPECT_EQ(manager->m_pRoot->m_pFirstChild, manager->m_pSubscribed);
    EXPECT_EQ(manager->m_pSubscribed->m_pNextSibling, manager->m_pUnsubscribed);
    EXPECT_FALSE(manager->m_bHaveResults);

    std::vector<ServiceCall> expected = {{ServiceCall::Begin, "", 0}};
    for (const ServiceCall& c : Percents({0, 6, 12, 18, 24, 36, 42, 48, 54, 60, 65, 70, 80, 90, 0}))
        expected.push_back(c);
    expected.push_back({ServiceCall::Text, "Load complete.", TRUE});
    expected.push_back({ServiceCall::End, "", 0});
    EXPECT_EQ(m_recorder.m_calls, expected);
}

TEST_F(Loader, NewsrcThatIsADirectoryLoadsTheBuiltInList) {
    ASSERT_EQ(mkdir("newsrc", 0755), 0);
    auto manager = Load();
    EXPECT_EQ(Outline(*manager), s_builtInOutline);
    EXPECT_TRUE(m_recorder.Boxes().empty());
}

// A newsrc that is not a regular file is one that cannot be opened: a FIFO
// without a writer would block the start for ever, and a device behind a
// symbolic link would never end.
TEST_F(Loader, NewsrcThatIsNotARegularFileLoadsTheBuiltInList) {
    ASSERT_EQ(mkfifo("newsrc", 0644), 0);
    EXPECT_EQ(Outline(*Load()), s_builtInOutline);
    ASSERT_EQ(unlink("newsrc"), 0);
    for (const char* pszDevice : {"/dev/zero", "/dev/null"}) {
        ASSERT_EQ(symlink(pszDevice, "newsrc"), 0);
        EXPECT_EQ(Outline(*Load()), s_builtInOutline) << pszDevice;
        ASSERT_EQ(unlink("newsrc"), 0);
    }
    EXPECT_TRUE(m_recorder.Boxes().empty());

    // A symbolic link to a regular file is read as that file.
    {
        std::ofstream out("real-newsrc");
        out << "comp.lang.c: 1\nalt.test! 1\n";
    }
    ASSERT_EQ(symlink("real-newsrc", "newsrc"), 0);
    EXPECT_EQ(Outline(*Load()),
              "G \"Subscribed.comp.lang.c\" level=0 flag=0 record=\"comp.lang.c\"\n"
              "G \"Unsubscribed.alt.test\" level=0 flag=0 record=\"alt.test\"\n");
}

TEST_F(Loader, UnreadableNewsrcLoadsTheBuiltInList) {
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root, which reads a file of mode 000 all the same";
    WriteNewsrc("comp.lang.c: 1\n");
    ASSERT_EQ(chmod("newsrc", 0), 0);
    auto manager = Load();
    EXPECT_EQ(Outline(*manager), s_builtInOutline);
}

TEST_F(Loader, ReportsEveryStepOfASmallFileInOrder) {
    WriteNewsrc("a.b: 1\n" // 7 bytes
                "bad\n"    // 11
                "c!\n");   // 14
    auto manager = Load();
    std::vector<ServiceCall> expected = {
        {ServiceCall::Begin, "", 0},
        {ServiceCall::Percent, "", 0},
        {ServiceCall::Text, "Reading line 0 of newsrc...", TRUE},
        {ServiceCall::Percent, "", 7 * 100 / 14},
        {ServiceCall::Percent, "", 11 * 100 / 14},
        {ServiceCall::Percent, "", 100},
        {ServiceCall::Percent, "", 0},
        {ServiceCall::Text, "Load complete.", TRUE},
        {ServiceCall::Box, "There was a syntax error in the NEWSRC file.", MB_OK},
        {ServiceCall::End, "", 0},
    };
    EXPECT_EQ(m_recorder.m_calls, expected);
}

TEST_F(Loader, StatusEveryHundredLinesAndPercentagesNeverZeroWhileReading) {
    std::vector<std::string> lines;
    lines.push_back("a:"); // a small first line in a larger file shows 1, not 0
    for (int i = 1; i < 250; ++i)
        lines.push_back("group" + std::to_string(i) + ".with.a.longer.name: 1-" +
                        std::to_string(i * 37));
    WriteNewsrc(Lines(lines));
    auto manager = Load();
    EXPECT_EQ(
        m_recorder.StatusTexts(),
        (std::vector<std::string>{"Reading line 0 of newsrc...", "Reading line 100 of newsrc...",
                                  "Reading line 200 of newsrc...", "Load complete."}));
    std::vector<int> percents = m_recorder.Percents();
    ASSERT_EQ(percents.size(), 252u);
    EXPECT_EQ(percents.front(), 0);
    EXPECT_EQ(percents.back(), 0);
    EXPECT_EQ(percents[1], 1);
    EXPECT_EQ(percents[250], 100);
    for (size_t i = 1; i <= 250; ++i) {
        EXPECT_GE(percents[i], 1) << i;
        EXPECT_LE(percents[i], 100) << i;
        if (i > 1) {
            EXPECT_GE(percents[i], percents[i - 1]) << i;
        }
    }
    // Each status text comes just before the percentage of its own line.
    auto it = std::find(m_recorder.m_calls.begin(), m_recorder.m_calls.end(),
                        ServiceCall{ServiceCall::Text, "Reading line 100 of newsrc...", TRUE});
    ASSERT_NE(it, m_recorder.m_calls.end());
    EXPECT_EQ(std::count_if(m_recorder.m_calls.begin(), it,
                            [](const ServiceCall& c) {
                                return c.kind == ServiceCall::Percent && c.value != 0;
                            }),
              100);
    EXPECT_TRUE(m_recorder.Boxes().empty());
}

TEST_F(Loader, PercentageIsComputedWithoutOverflow) {
    EXPECT_EQ(NewsrcLoadPercent(1, 1000), 1);
    EXPECT_EQ(NewsrcLoadPercent(999, 1000), 99);
    EXPECT_EQ(NewsrcLoadPercent(1000, 1000), 100);
    // Beyond 42 MB, position times 100 does not fit in 32 bits.
    EXPECT_EQ(NewsrcLoadPercent(50'000'000, 100'000'000), 50);
    EXPECT_EQ(NewsrcLoadPercent(5'000'000'000ULL, 6'000'000'000ULL), 83);
    EXPECT_EQ(NewsrcLoadPercent(10, 0), 1);      // a file of unknown length
    EXPECT_EQ(NewsrcLoadPercent(200, 100), 100); // a file that grew meanwhile
}

TEST_F(Loader, EveryFourthLineReadCarriesArticlesEvenAfterAMalformedLine) {
    WriteNewsrc(Lines({"g1:", "malformed", "g3:", "g4:", "g5:", "g6:", "g7:", "g8:"}));
    auto manager = Load();
    std::vector<std::string> flagged;
    for (CHierNewsGroup* p = manager->m_pSubscribed->m_pFirstChild; p; p = p->m_pNextSibling) {
        ASSERT_NE(p->GetNewsGroup(), nullptr);
        if (p->GetNewsGroup()->m_bHasArticles)
            flagged.push_back(std::string(p->GetNewsGroup()->m_strName.View()));
        EXPECT_EQ(p->GetNewsGroup()->m_nReserved, 0);
        EXPECT_EQ(p->m_bHasArticles, p->GetNewsGroup()->m_bHasArticles);
    }
    EXPECT_EQ(flagged, (std::vector<std::string>{"g4", "g8"}));
    EXPECT_EQ(m_recorder.Boxes().size(), 1u);
}

// Names that collate in interesting ways: case, digits, punctuation, Latin-1
// and UTF-8 letters. However they arrive, siblings stand in lstrcmp order,
// with or without the sibling index (more than a dozen children use it).
TEST_F(Loader, SiblingOrderDoesNotDependOnInsertionOrder) {
    std::vector<std::string> names = {
        "b", "B",  "a",    "A",    "a1",      "a10",         "a9",   "a-b",  "a_b", "10",
        "9", "_x", "zeta", "Zeta", "caf\xe9", "caf\xc3\xa9", "cafe", "Cafe", "~"};
    for (int i = 0; i < 40; ++i)
        names.push_back("n" + std::to_string(i * 7919 % 1000));
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end(), [](const std::string& x, const std::string& y) {
        return lstrcmp(x.c_str(), y.c_str()) < 0;
    });

    std::mt19937 random(12345);
    for (int round = 0; round < 5; ++round) {
        std::vector<std::string> lines;
        for (const std::string& name : names)
            lines.push_back("top." + name + ":");
        if (round == 1)
            std::reverse(lines.begin(), lines.end());
        else if (round > 1)
            std::shuffle(lines.begin(), lines.end(), random);
        lines.push_back("other:");
        WriteNewsrc(Lines(lines));
        m_recorder.m_calls.clear();
        auto manager = Load();
        CHierNewsGroup* pTop = manager->m_pSubscribed->m_pFirstChild->m_pNextSibling;
        ASSERT_EQ(pTop->m_strName, "top");
        std::vector<std::string> order;
        for (CHierNewsGroup* p = pTop->m_pFirstChild; p; p = p->m_pNextSibling)
            order.push_back(std::string(p->m_strName.View()));
        EXPECT_EQ(order, sorted) << "round " << round;

        // The same records inserted one by one, walking the chains.
        WriteNewsrc("");
        CFolderManager walked;
        for (size_t i = 0; i < lines.size(); ++i)
            walked.InsertGroup(walked.m_pSubscribed,
                               new CNewsGroup(CString(lines[i].substr(0, lines[i].size() - 1)),
                                              (i + 1) % 4 == 0, 0));
        walked.m_pRoot->Fold();
        EXPECT_EQ(Outline(*manager), Outline(walked)) << "round " << round;
    }
}

TEST_F(Loader, AReadErrorEndsTheFileLikeItsEnd) {
    // Reading this process's memory from address 0 fails with an I/O error.
    ASSERT_EQ(symlink("/proc/self/mem", "newsrc"), 0);
    auto manager = Load();
    EXPECT_EQ(Outline(*manager),
              "F \"Subscribed\" level=0 flag=0\nF \"Unsubscribed\" level=0 flag=0\n");
    EXPECT_EQ(m_recorder.StatusTexts(), (std::vector<std::string>{"Load complete."}));
    EXPECT_TRUE(m_recorder.Boxes().empty());
    EXPECT_EQ(m_recorder.m_calls.back(), (ServiceCall{ServiceCall::End, "", 0}));
}

// Loading places lines in an order of its own, for the caches' sake; the tree
// must be the one that placing them in file order gives, also for names that
// meet each other in every way: duplicates, a group inside a folder of its
// name, empty components, a name that is a prefix of another.
TEST_F(Loader, PlacementOrderGivesTheTreeOfFileOrder) {
    const char* const parts[] = {"a", "b", "a", "c", "", "b", "a"};
    std::mt19937 random(4242);
    // The last round holds more lines than placement keeps in one block,
    // and many first and second components, as a whole server's list does.
    constexpr int nRounds = 41;
    for (int round = 0; round < nRounds; ++round) {
        // Enough lines that groups several levels down are grouped again.
        std::vector<std::string> lines;
        const bool bLarge = round == nRounds - 1;
        for (int i = 0; i < (bLarge ? 70000 : round % 2 ? 60 : 1500); ++i) {
            auto part = [&] {
                return bLarge && random() % 2 == 0
                           ? "p" + std::to_string(random() % 100)
                           : std::string(parts[random() % std::size(parts)]);
            };
            std::string name = part();
            for (int n = static_cast<int>(random() % 6); n > 0; --n)
                name += std::string(random() % 8 == 0 ? " " : ".") + part();
            lines.push_back(name + (random() % 3 == 0 ? "!" : ":"));
        }
        WriteNewsrc(Lines(lines));
        m_recorder.m_calls.clear();
        auto loaded = std::make_unique<CFolderManager>();

        WriteNewsrc("");
        CFolderManager walked;
        for (size_t i = 0; i < lines.size(); ++i)
            walked.InsertGroup(lines[i].back() == ':' ? walked.m_pSubscribed
                                                      : walked.m_pUnsubscribed,
                               new CNewsGroup(CString(lines[i].substr(0, lines[i].size() - 1)),
                                              (i + 1) % 4 == 0, 0));
        walked.m_pRoot->Fold();
        ASSERT_EQ(Outline(*loaded), Outline(walked)) << "round " << round << ":\n"
                                                     << (lines.size() < 100 ? Lines(lines) : "");
    }
}
