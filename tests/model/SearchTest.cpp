// The group search on the tree of the built-in list.
#include "tests/model/ModelTestSupport.h"

#include "model/TreeOutline.h"
#include "tests/model/WalkedSearch.h"

#include <algorithm>
#include <random>
#include <vector>

namespace {
class Search : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        m_manager = Load(); // no newsrc here: the built-in list
        m_strBuiltIn = Outline(*m_manager);
        m_recorder.m_calls.clear();
    }
    void TearDown() override {
        m_manager.reset();
        ModelTest::TearDown();
    }
    // The outline of the results folder and what follows it, checked.
    std::string SearchFor(const char* pattern) {
        m_manager->SearchGroups(pattern);
        EXPECT_EQ(CheckTreeInvariants(m_manager->m_pRoot), "");
        return Outline(*m_manager);
    }
    std::unique_ptr<CFolderManager> m_manager;
    std::string m_strBuiltIn;
};
} // namespace

TEST_F(Search, FindsOnlyTheMatchingGroupIgnoringCase) {
    const std::string expected =
        "G \"Search Results.comp.lang.perl\" level=0 flag=0 record=\"comp.lang.perl\"\n" +
        m_strBuiltIn;
    EXPECT_EQ(SearchFor("perl"), expected);
    EXPECT_TRUE(m_manager->m_bHaveResults);
    EXPECT_NE(m_manager->m_pRoot->m_pFirstChild->GetNewsGroup(),
              m_manager->m_pSubscribed->m_pFirstChild->m_pNextSibling->m_pNextSibling->m_pFirstChild
                  ->m_pNextSibling->GetNewsGroup())
        << "a result is a copy, not the record itself";
    EXPECT_TRUE(m_recorder.m_calls.empty());

    m_manager = Load();
    EXPECT_EQ(SearchFor("PERL"), expected);
}

namespace {
void CollectRecords(const CHierNewsGroup* pFolder, std::vector<const CNewsGroup*>& records) {
    for (const CHierNewsGroup* p = pFolder->m_pFirstChild; p != nullptr; p = p->m_pNextSibling) {
        if (p->m_pGroup != nullptr)
            records.push_back(p->m_pGroup);
        CollectRecords(p, records);
    }
}
} // namespace

// A copy is a record of its own that shows its source's name bytes rather
// than a copy of them; the results folder goes first when the tree is
// deleted, so no copy outlives the names it shows (the sanitizer build
// fails a read of a freed name). Names read from newsrc are shown the same
// way by the records made from them.
TEST_F(Search, CopiesShowTheirSourcesNamesAndGoFirst) {
    WriteNewsrc(Lines({"comp.lang.c: 1-3", "comp.lang.perl!", "alt.test!", "misc: 2"}));
    m_manager = Load();
    m_manager->SearchGroups(".");
    std::vector<const CNewsGroup*> sources, copies;
    CollectRecords(m_manager->m_pSubscribed, sources);
    CollectRecords(m_manager->m_pUnsubscribed, sources);
    CollectRecords(m_manager->m_pRoot->m_pFirstChild, copies);
    ASSERT_EQ(copies.size(), 4u);
    for (const CNewsGroup* pCopy : copies) {
        auto it = std::find_if(sources.begin(), sources.end(), [pCopy](const CNewsGroup* p) {
            return p->m_strName == pCopy->m_strName;
        });
        ASSERT_NE(it, sources.end()) << pCopy->m_strName.GetString();
        EXPECT_NE(*it, pCopy);
        EXPECT_TRUE((*it)->m_strName.IsPlaced()) << "the name read is the record's";
        EXPECT_EQ((*it)->m_strName.GetString(), pCopy->m_strName.GetString());
    }
    m_manager.reset();
}

namespace {
// The results' group nodes whose dotted names (left by the fold's merges)
// are the end of their records' names after a '.', each with whether it
// shows those very bytes rather than a copy.
void CollectDottedEnds(const CHierNewsGroup* pFolder,
                       std::vector<std::pair<std::string, bool>>& ends) {
    for (const CHierNewsGroup* p = pFolder->m_pFirstChild; p != nullptr; p = p->m_pNextSibling) {
        CollectDottedEnds(p, ends);
        const std::string_view name = p->m_strName.View();
        if (p->m_pGroup == nullptr || name.find('.') == std::string_view::npos)
            continue;
        const std::string_view full = p->m_pGroup->m_strName.View();
        if (full.size() <= name.size() || full.substr(full.size() - name.size()) != name ||
            full[full.size() - name.size() - 1] != '.')
            continue;
        ends.emplace_back(std::string(name),
                          name.data() == full.data() + (full.size() - name.size()));
    }
}
} // namespace

// A group node the fold renames shows the end of its record's name where
// the new name is that end, as the loaded tree's nodes do, and keeps a name
// of its own where it is not ("jobs.jobs" of "aus.jobs"). The records show
// their sources' names, so the nodes read the sources' records' names; the
// results go first when the tree is deleted (the sanitizer build fails a
// read of a freed name), also after later searches renamed them again.
TEST_F(Search, MergedGroupNodesShowTheirRecordsNameEnds) {
    WriteNewsrc(Lines({"x.a.b.c: 1", "x.a.b.d!", "x.e: 1", "y.f.g!", "y.h:", "aus.jobs: 1",
                       "aus.jobs!", "aus.z:", "q.r.r: 1", "q.r.r!", "q.r.t:", "q.s:"}));
    m_manager = Load();
    std::vector<std::pair<std::string, bool>> ends;
    m_manager->SearchGroups("c$\\|e$\\|g$\\|h$\\|jobs\\|r$\\|[stz]$");
    const std::string strOutline = Outline(*m_manager);
    CollectDottedEnds(m_manager->m_pRoot->m_pFirstChild, ends);
    const std::vector<std::pair<std::string, bool>> expected = {
        {"r.r", true}, {"a.b.c", true}, {"f.g", true}};
    EXPECT_EQ(ends, expected) << strOutline;
    EXPECT_NE(strOutline.find("\"jobs.jobs\""), std::string::npos) << strOutline;

    // A later search unfolds and merges again, names and all.
    m_manager->SearchGroups("d$");
    auto walked = Load();
    SearchByWalking(*walked, "c$\\|e$\\|g$\\|h$\\|jobs\\|r$\\|[stz]$");
    SearchByWalking(*walked, "d$");
    EXPECT_EQ(Outline(*m_manager), Outline(*walked));
    ends.clear();
    CollectDottedEnds(m_manager->m_pRoot->m_pFirstChild, ends);
    ASSERT_FALSE(ends.empty()) << Outline(*m_manager);
    for (const auto& [name, bShown] : ends)
        EXPECT_TRUE(bShown) << name;
    m_manager.reset();
}

TEST_F(Search, ResultsAccumulateAcrossSearches) {
    EXPECT_EQ(SearchFor("aus"), "F \"Search Results.aus\" level=0 flag=0\n"
                                "  G \"computers\" level=1 flag=0 record=\"aus.computers\"\n"
                                "  G \"jobs.jobs\" level=1 flag=1 record=\"aus.jobs\"\n" +
                                    m_strBuiltIn);
    EXPECT_EQ(SearchFor("tv"),
              "F \"Search Results.aus\" level=0 flag=0\n"
              "  F \"alt.tv\" level=1 flag=1\n"
              "    G \"simpsons\" level=2 flag=0 record=\"alt.tv.simpsons\"\n"
              "    G \"snl\" level=2 flag=1 record=\"alt.tv.snl\"\n"
              "    G \"talkshows.late\" level=2 flag=1 record=\"alt.tv.talkshows.late\"\n"
              "  G \"computers\" level=1 flag=0 record=\"aus.computers\"\n"
              "  G \"jobs.jobs\" level=1 flag=1 record=\"aus.jobs\"\n" +
                  m_strBuiltIn);
}

// A results folder folded into a group node becomes the folder again before
// a later search adds to it, so that every copy can be reached: a node with
// a record never has children.
TEST_F(Search, ALaterSearchUnfoldsAResultsGroupNode) {
    SearchFor("perl");
    EXPECT_EQ(SearchFor("sex\\|melb"),
              "F \"Search Results\" level=0 flag=0\n"
              "  F \"alt.sex\" level=1 flag=1\n"
              "    G \"bestiality\" level=2 flag=1 record=\"alt.sex.bestiality\"\n"
              "    G \"sex\" level=2 flag=0 record=\"alt.sex\"\n"
              "    G \"wanted\" level=2 flag=0 record=\"alt.sex.wanted\"\n"
              "  G \"comp.lang.perl\" level=1 flag=0 record=\"comp.lang.perl\"\n"
              "  G \"melb.general\" level=1 flag=1 record=\"melb.general\"\n" +
                  m_strBuiltIn);
    // A search that finds nothing leaves a results group node as it is.
    m_manager = Load();
    SearchFor("melb");
    const std::string strOne = Outline(*m_manager);
    EXPECT_EQ(SearchFor("no such group"), strOne);
}

TEST_F(Search, TwoSearchesForOneGroupRepeatItsLastComponent) {
    // The second copy meets the first under its own name, as a group found
    // again by a later search does anywhere in the results.
    SearchFor("perl");
    EXPECT_EQ(SearchFor("perl"), "G \"Search Results.comp.lang.perl.perl\" level=0 "
                                 "flag=0 record=\"comp.lang.perl\"\n" +
                                     m_strBuiltIn);
}

TEST_F(Search, DroppedGroupIsNotFoundButTheFolderIsMade) {
    EXPECT_EQ(SearchFor("alt.tv.snl.snl.snl"),
              "F \"Search Results\" level=0 flag=0\n" + m_strBuiltIn);
    EXPECT_EQ(SearchFor("no such group"), "F \"Search Results\" level=0 flag=0\n" + m_strBuiltIn);
    EXPECT_TRUE(m_manager->m_pRoot->m_pFirstChild->HasChildren());
}

TEST_F(Search, InvalidPatternIsRefusedAndChangesNothing) {
    EXPECT_EQ(SearchFor("("), m_strBuiltIn);
    EXPECT_FALSE(m_manager->m_bHaveResults);
    EXPECT_EQ(
        m_recorder.m_calls,
        (std::vector<ServiceCall>{
            {ServiceCall::Box, "The search pattern is invalid:\n\nUnmatched ( or \\(", MB_OK}}));
    // A later valid search still creates the folder.
    EXPECT_EQ(SearchFor("melb"),
              "G \"Search Results.melb.general\" level=0 flag=0 record=\"melb.general\"\n" +
                  m_strBuiltIn);
}

TEST_F(Search, TopFolderFoldedIntoAGroupIsNotSearched) {
    WriteNewsrc(Lines({"comp.lang.c: 1", "alt.test! 1", "alt.other!"}));
    auto manager = Load();
    manager->SearchGroups(".");
    EXPECT_EQ(Outline(*manager),
              "F \"Search Results.alt\" level=0 flag=0\n"
              "  G \"other\" level=1 flag=0 record=\"alt.other\"\n"
              "  G \"test\" level=1 flag=0 record=\"alt.test\"\n"
              "G \"Subscribed.comp.lang.c\" level=0 flag=0 record=\"comp.lang.c\"\n"
              "F \"Unsubscribed.alt\" level=0 flag=0\n"
              "  G \"other\" level=1 flag=0 record=\"alt.other\"\n"
              "  G \"test\" level=1 flag=0 record=\"alt.test\"\n");
}

TEST_F(Search, ManyResultsKeepTheOrderOfTheWalk) {
    // Enough matches under one folder for the sibling index: every group of
    // both top folders lands in it, in lstrcmp order.
    std::vector<std::string> lines;
    for (int i = 0; i < 60; ++i)
        lines.push_back("hier.g" + std::to_string(i * 37 % 60) + (i % 2 ? ":" : "!"));
    lines.push_back("other:");
    lines.push_back("other!");
    WriteNewsrc(Lines(lines));
    auto manager = Load();
    manager->SearchGroups("g");
    CHierNewsGroup* pResults = manager->m_pRoot->m_pFirstChild;
    EXPECT_EQ(pResults->m_strName, "Search Results.hier");
    EXPECT_EQ(CheckTreeInvariants(manager->m_pRoot), "");
    int nCount = 0;
    for (CHierNewsGroup* p = pResults->m_pFirstChild; p; p = p->m_pNextSibling)
        ++nCount;
    EXPECT_EQ(nCount, 60);
}

// A first search places its copies by walking on from the previous copy's
// place; the results must be exactly those of inserting each copy by walking
// its chains from the start, also where names collide, arrive out of order
// or are dropped.
struct WalkedCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<const char*> patterns; // searched one after another
};

void PrintTo(const WalkedCase& c, std::ostream* os) {
    *os << c.name;
}

class SearchAsWalked : public ModelTest, public ::testing::WithParamInterface<WalkedCase> {};

TEST_P(SearchAsWalked, GivesTheTreeOfPlainInsertion) {
    const WalkedCase& c = GetParam();
    WriteNewsrc(Lines(c.lines));
    auto searched = Load();
    auto walked = Load();
    for (size_t i = 0; i < c.patterns.size(); ++i) {
        const char* pszPattern = c.patterns[i];
        searched->SearchGroups(pszPattern);
        EXPECT_EQ(CheckTreeInvariants(searched->m_pRoot, i == 0), "") << pszPattern;
        SearchByWalking(*walked, pszPattern);
        ASSERT_EQ(Outline(*searched), Outline(*walked)) << pszPattern;
    }
}

std::vector<std::string> WideInterleaved() {
    // Two wide folders whose children alternate between the top folders,
    // with names that need the collation (capitals, hyphens, accents).
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i) {
        const std::string mark = i % 3 == 0 ? ":" : "!";
        lines.push_back("wide.g" + std::to_string(i * 7 % 40) + mark);
        lines.push_back("wide.G-" + std::to_string(i) + (i % 2 ? ":" : "!"));
        lines.push_back("other.caf\xc3\xa9" + std::to_string(i % 5) + ".x" + mark);
    }
    return lines;
}

std::vector<std::string> HyphenatedWide() {
    // Folded names such as "h.a" stand before "h-a" in a wide folder, which
    // sorts between "h" and "h.a": the chain is out of order after folding.
    std::vector<std::string> lines;
    for (int i = 0; i < 30; ++i) {
        const std::string n = std::to_string(i * 11 % 30);
        lines.push_back("top.h" + n + ".a!");
        lines.push_back("top.h" + n + "-a.b:");
        lines.push_back("top.h" + n + ".b" + n + "!");
        lines.push_back("top.h" + n + "x:");
    }
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchAsWalked,
    ::testing::Values(
        WalkedCase{"GroupWhereTheOtherTopFolderHasAFolder", {"a.b:", "a!", "a.c!"}, {"."}},
        WalkedCase{"FolderWhereTheOtherHasAGroup", {"a:", "a.b!", "a.b.c!"}, {"."}},
        WalkedCase{"SameNameInBothTopFolders", {"x.y: 1", "x.y!", "x.z:", "x!"}, {"."}},
        // "a" lands inside folder a, and "a.a" then pushes it a level down:
        // records then stand below names that sort before their own.
        WalkedCase{"RecordsMovedBelowTheirOwnName",
                   {"a.b:", "a:", "a.a:", "a.0!", "a.a.a!", "a!", "a.b.b:"},
                   {"."}},
        WalkedCase{"EmptyComponentsAndSeparators",
                   {"a..b:", ".a:", "a.:", "a b:", "a.b c!", "a!", " a!"},
                   {"."}},
        WalkedCase{"CaseAndPunctuation",
                   {"Comp.x:", "comp.x!", "comp.X:", "comp-x.y!", "comp.x-y:", "comp.x.y!"},
                   {"."}},
        WalkedCase{"WideFoldersInterleaved", WideInterleaved(), {"."}},
        WalkedCase{"OnlySomeMatch", WideInterleaved(), {"g[0-9]$|caf"}},
        // Later searches add to a folded results folder, whose chains are
        // no longer in order: folded names stand before names that sort
        // between their first component and the rest.
        WalkedCase{
            "RepeatedSearchesIntoFoldedResults", WideInterleaved(), {".", ".", "G-1", "caf", "."}},
        WalkedCase{"SearchAfterAResultsGroupNode",
                   {"eros.story.bilder:", "eros-center.x!", "eros.a!", "erosx!"},
                   {"bilder", "eros", "center", "."}},
        WalkedCase{"HyphensBeforeDotsInWideFolders", HyphenatedWide(), {"a$", ".", "b", "."}},
        // A group met again by a copy stays a group node until the fold
        // names it twice; copies that meet it once more, or go below it,
        // must find the folder it stands for.
        WalkedCase{"GroupsMetAgainAndAgain",
                   {"x.y:", "x.y!", "x.y.z!", "x.w:", "q.r!", "q.r:", "q.r.s:"},
                   {".", ".", "y$", ".", "z", "r", "."}},
        // A copy that starts a new chain of folders in folded results makes
        // it as the one group node folding would leave; the next copy goes
        // into that chain, and one with a space or an empty component is
        // placed component by component.
        WalkedCase{"NewChainsEnteredAgain",
                   {"f.x.y.q:", "f.x.z:", "f.w:", "f.v.u.t!", "f.v.u s!", "f.v..r!", "f.v.u.q:"},
                   {"q$\\|w\\|t$", ".", ".", "u", "."}},
        // A chain that its top folder's tree folded into one group node is
        // copied as that node; copies from the other top folder then go
        // into the folders it stands for, or beside it where a hyphen sorts
        // between its first component and the rest.
        WalkedCase{"FoldedChainsMetFromTheOtherTopFolder",
                   {"s.a.b.c:", "s.a.b.d!", "s.a-b.e!", "s.a.x!", "t.u.v:", "t.u-v!", "t.u.v.w!",
                    "p.q.r!", "p.q r:", "p.q!"},
                   {".", "u", "."}},
        // Consecutive copies share leading components, which the second
        // goes through without looking them up; a trailing separator or a
        // space ends a name's components differently from a dot.
        WalkedCase{"SharedLeadingComponents",
                   {"a.b.c:", "a.b.c.d:", "a.b.!", "a.b c!", "a.b c.d!", "a.bc!", "a.b.c!"},
                   {".", ".", "c", "."}}),
    [](const ::testing::TestParamInfo<WalkedCase>& info) { return info.param.name; });

// A name that is not valid UTF-8 is shown in Windows-1252; typing what is
// shown finds it, as it finds the same letters in a name kept as UTF-8.
TEST_F(Search, FindsLatin1NamesByWhatIsShown) {
    WriteNewsrc(Lines({"norge.s\xf8r-tr\xf8ndelag: 1", "norge.s\xc3\xb8r.utf8: 1", "norge.sor! 1",
                       "pl.\xc5\x82\xc3\xb3"
                       "dz! 1"}));
    struct Case {
        const char* pszPattern; // as the Find dialog hands it over: UTF-8
        std::vector<std::string> found;
    } cases[] = {
        {"s\xc3\xb8r", {"norge.s\xc3\xb8r.utf8", "norge.s\xf8r-tr\xf8ndelag"}},
        {"tr\xc3\xb8nd", {"norge.s\xf8r-tr\xf8ndelag"}},
        {"s[\xc3\xb8o]r-", {"norge.s\xf8r-tr\xf8ndelag"}},
        {"sor", {"norge.sor"}},
        // No Windows-1252 byte for the first letter: only UTF-8 names.
        {"\xc5\x82\xc3\xb3",
         {"pl.\xc5\x82\xc3\xb3"
          "dz"}},
        // Typed as Windows-1252 bytes (not valid UTF-8): both kinds again.
        {"s\xf8r", {"norge.s\xc3\xb8r.utf8", "norge.s\xf8r-tr\xf8ndelag"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszPattern);
        auto manager = Load();
        manager->SearchGroups(c.pszPattern);
        std::vector<std::string> found;
        std::vector<const CNewsGroup*> groups;
        walked_search::Gather(manager->m_pRoot->m_pFirstChild, groups);
        if (const CNewsGroup* pOnly = manager->m_pRoot->m_pFirstChild->GetNewsGroup())
            groups.push_back(pOnly);
        for (const CNewsGroup* pGroup : groups)
            found.push_back(pGroup->m_strName.GetString());
        std::sort(found.begin(), found.end());
        std::vector<std::string> expected = c.found;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
    }
}

// A search that runs past its budget stops, says so, and leaves the tree as
// it was: matched in this process (any pattern, between names) or in a
// child process (back-references, which one long name can keep busy for
// minutes).
TEST_F(Search, ASearchPastItsBudgetStopsAndChangesNothing) {
    std::vector<std::string> lines;
    for (int i = 0; i < 8; ++i)
        lines.push_back("long." + std::string(150, static_cast<char>('a' + i)) + ": 1");
    lines.push_back("a.b.b! 1");
    WriteNewsrc(Lines(lines));
    const std::string strStopped =
        "The search took too long and was stopped.\n\nNothing was added to the list. Patterns "
        "that refer back to a group, such as \\1, can take very long on long names.";
    struct Case {
        const char* pszPattern;
        unsigned nBudgetMs;
    } cases[] = {
        {"(.*)(.*)(.*)\\3\\2\\1x", 300}, // a child process, ended
        {".", 0},                        // in this process
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszPattern);
        auto manager = Load();
        manager->SearchGroups("b\\.b"); // results from an earlier search stay as they are
        const std::string strBefore = Outline(*manager);
        m_recorder.m_calls.clear();
        manager->m_nSearchBudgetMs = c.nBudgetMs;
        manager->SearchGroups(c.pszPattern);
        EXPECT_EQ(m_recorder.Boxes(), std::vector<std::string>{strStopped});
        EXPECT_EQ(Outline(*manager), strBefore);

        m_recorder.m_calls.clear();
        auto fresh = Load();
        fresh->m_nSearchBudgetMs = c.nBudgetMs;
        fresh->SearchGroups(c.pszPattern);
        EXPECT_FALSE(fresh->m_bHaveResults) << "no results folder for a stopped search";
    }
}

TEST_F(Search, BackReferencesFindTheirGroupsWithinTheBudget) {
    WriteNewsrc(Lines({"a.b.b: 1", "c.d! 1", "snl.snl! 1", "x.xy: 1"}));
    auto manager = Load();
    manager->SearchGroups("(.+)\\.\\1$");
    EXPECT_TRUE(m_recorder.Boxes().empty());
    EXPECT_EQ(Outline(*manager).substr(0, Outline(*manager).find("F \"Subscribed")),
              "F \"Search Results\" level=0 flag=0\n"
              "  G \"a.b.b\" level=1 flag=0 record=\"a.b.b\"\n"
              "  G \"snl.snl\" level=1 flag=0 record=\"snl.snl\"\n");
    auto walked = Load();
    SearchByWalking(*walked, "(.+)\\.\\1$");
    EXPECT_EQ(Outline(*manager), Outline(*walked));
}

// Long random sequences of searches, on a list whose folded results come
// out of order: after every search no node with a record has children, and
// the tree is the one the walked definition gives.
TEST_F(Search, InvariantHoldsOverLongRandomSequences) {
    std::vector<std::string> lines = WideInterleaved();
    const std::vector<std::string> more = HyphenatedWide();
    lines.insert(lines.end(), more.begin(), more.end());
    WriteNewsrc(Lines(lines));
    const char* const patterns[] = {".",  "g1", "G-",  "caf", "h1",      "-a",  "\\.b",
                                    "x$", "^w", "top", "zz",  "g[0-9]$", "h2.", "("};
    std::mt19937 random(15);
    for (int nSequence = 0; nSequence < 3; ++nSequence) {
        auto searched = Load();
        auto walked = Load();
        for (int nStep = 0; nStep < 25; ++nStep) {
            const char* pszPattern = patterns[random() % std::size(patterns)];
            SCOPED_TRACE(std::to_string(nSequence) + "/" + std::to_string(nStep) + " " +
                         pszPattern);
            searched->SearchGroups(pszPattern);
            SearchByWalking(*walked, pszPattern);
            ASSERT_EQ(CheckTreeInvariants(searched->m_pRoot, false), "");
            ASSERT_TRUE(Outline(*searched) == Outline(*walked)) << "the results differ";
        }
    }
}
