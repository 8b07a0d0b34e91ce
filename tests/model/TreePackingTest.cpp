// Loading makes the tree's nodes anew in tree order; the tree must not change.
#include "tests/model/ModelTestSupport.h"

#include "model/TreeArena.h"
#include "model/TreeOutline.h"
#include "model/TreePacking.h"

#include <set>

namespace {
void Collect(const CHierNewsGroup* pFolder, std::set<const void*>& nodes,
             std::set<const void*>& records) {
    for (const CHierNewsGroup* p = pFolder->m_pFirstChild; p != nullptr; p = p->m_pNextSibling) {
        nodes.insert(p);
        if (p->m_pGroup != nullptr)
            records.insert(p->m_pGroup);
        Collect(p, nodes, records);
    }
}

class TreePacking : public ModelTest {
protected:
    // 60,000 groups in 97 hierarchies, all unsubscribed: enough nodes for
    // the top folder's blocks to reach their largest size and more.
    std::unique_ptr<CFolderManager> LoadManyGroups() {
        std::vector<std::string> lines;
        for (int i = 0; i < 60000; ++i)
            lines.push_back("h" + std::to_string(i % 97) + ".group" + std::to_string(i) + "!");
        WriteNewsrc(Lines(lines));
        return Load();
    }
};
} // namespace

TEST_F(TreePacking, CopiesEveryNodeAndKeepsWhatItHolds) {
    WriteNewsrc(Lines({"comp.lang.c: 1", "comp.lang.perl!", "comp.os.linux!", "alt.test! 1",
                       "alt.binaries.x! 2", "misc!", "a.b.c.d!"}));
    auto manager = Load();
    CHierNewsGroup* pTop = manager->m_pUnsubscribed;
    // What the list may have set and what a search carries over.
    pTop->m_pFirstChild->m_bExpanded = TRUE;
    CHierNewsGroup* pLast = pTop->m_pFirstChild;
    while (pLast->m_pNextSibling != nullptr)
        pLast = pLast->m_pNextSibling;
    ASSERT_NE(pLast->m_pGroup, nullptr);
    pLast->m_pGroup->m_nReserved = 7;
    pLast->m_pGroup->m_bHasArticles = TRUE;
    const std::string strBefore = Outline(*manager);
    std::set<const void*> nodesBefore, recordsBefore;
    Collect(pTop, nodesBefore, recordsBefore);

    PackInTreeOrder(pTop);

    EXPECT_EQ(Outline(*manager), strBefore);
    EXPECT_EQ(CheckTreeInvariants(manager->m_pRoot), "");
    EXPECT_EQ(manager->m_pUnsubscribed, pTop) << "the folder itself stays";
    std::set<const void*> nodesAfter, recordsAfter;
    Collect(pTop, nodesAfter, recordsAfter);
    EXPECT_EQ(nodesAfter.size(), nodesBefore.size());
    for (const void* p : nodesAfter)
        EXPECT_EQ(nodesBefore.count(p), 0u) << "a node of the old tree is still linked";
    EXPECT_EQ(recordsAfter, recordsBefore) << "the records move over as they are";
    pLast = pTop->m_pFirstChild;
    while (pLast->m_pNextSibling != nullptr)
        pLast = pLast->m_pNextSibling;
    EXPECT_EQ(pLast->m_pGroup->m_nReserved, 7);
    EXPECT_EQ(pLast->m_pGroup->m_bHasArticles, TRUE);
    EXPECT_EQ(pLast->m_pGroup->m_strName, "misc");
}

TEST_F(TreePacking, EmptyFolderAndGroupNodeStayAsTheyAre) {
    WriteNewsrc(Lines({"comp.lang.c: 1"}));
    auto manager = Load();
    const std::string strBefore = Outline(*manager);
    PackInTreeOrder(manager->m_pSubscribed); // folded into one group node
    PackInTreeOrder(manager->m_pUnsubscribed);
    EXPECT_EQ(Outline(*manager), strBefore);
}

// A tree over many arena blocks, with chains that folding merges: packing
// frees the blocks as their nodes and names are copied, and the copy is the
// tree it was (the sanitizer build fails any read of a block freed early).
TEST_F(TreePacking, ReleasingBlocksAsTheyEmptyKeepsTheWholeTree) {
    std::vector<std::string> lines;
    for (int nTop = 0; nTop < 12; ++nTop) {
        for (int i = 0; i < 400; ++i) {
            const std::string name = "h" + std::to_string(nTop) + ".g" + std::to_string(i % 37) +
                                     ".leaf" + std::to_string(i) +
                                     (i % 5 == 0 ? ".only.chain" : "");
            lines.push_back(name + (i % 3 == 0 ? ": 1-4" : "!"));
        }
    }
    WriteNewsrc(Lines(lines));
    auto manager = Load(); // loading packs both top folders
    const std::string strLoaded = Outline(*manager);
    EXPECT_NE(strLoaded.find("\"leaf5.only.chain\""), std::string::npos) << "a chain folded";
    // Packed once more: now every block is filled in tree order.
    PackInTreeOrder(manager->m_pUnsubscribed);
    PackInTreeOrder(manager->m_pSubscribed);
    EXPECT_EQ(Outline(*manager), strLoaded);
    EXPECT_EQ(CheckTreeInvariants(manager->m_pRoot), "");
}

TEST_F(TreePacking, TheCopiesArenaEndsWithABlockThatFits) {
    auto manager = LoadManyGroups();
    auto* pTop = AsArenaFolder(manager->m_pUnsubscribed);
    ASSERT_NE(pTop, nullptr);
    size_t nBytes = 0;
    std::vector<const CHierNewsGroup*> pending = {manager->m_pUnsubscribed};
    while (!pending.empty()) {
        const CHierNewsGroup* pFolder = pending.back();
        pending.pop_back();
        for (const CHierNewsGroup* p = pFolder->m_pFirstChild; p != nullptr;
             p = p->m_pNextSibling) {
            nBytes += sizeof(CHierNewsGroup);
            if (!p->m_strName.IsEmpty())
                nBytes += CString::PlacedBlockSize(p->m_strName.GetLength());
            pending.push_back(p);
        }
    }
    ASSERT_GT(nBytes, size_t(3) << 20);
    // What the nodes and names take, with no padding between them (nodes
    // are a multiple of their alignment and short names need none), and
    // not the rest of a 2 MB block: at most a node's worth left over where
    // each block ends.
    static_assert(sizeof(CHierNewsGroup) % alignof(CHierNewsGroup) == 0);
    EXPECT_LE(pTop->Nodes().BytesHeld(), nBytes + pTop->Nodes().BlockCount() * 64);
    EXPECT_EQ(CheckTreeInvariants(manager->m_pRoot), "");
}

namespace {
void CollectNodes(const CHierNewsGroup* pFolder, std::vector<const CHierNewsGroup*>& nodes) {
    for (const CHierNewsGroup* p = pFolder->m_pFirstChild; p != nullptr; p = p->m_pNextSibling) {
        nodes.push_back(p);
        CollectNodes(p, nodes);
    }
}
// Whether the node's name is its record's name or follows a '.' at its end.
bool NamesTheRecordsEnd(const CHierNewsGroup* p) {
    const std::string_view full = p->m_pGroup->m_strName.View();
    const std::string_view name = p->m_strName.View();
    return name.size() <= full.size() && full.substr(full.size() - name.size()) == name &&
           (name.size() == full.size() || full[full.size() - name.size() - 1] == '.');
}
// Whether the node's name lies at the very end of its record's name.
bool ShowsTheRecordsEnd(const CHierNewsGroup* p) {
    const CString& full = p->m_pGroup->m_strName;
    return p->m_strName.GetString() ==
           full.GetString() + full.GetLength() - p->m_strName.GetLength();
}
} // namespace

// A packed group node shows the end of its record's name instead of a copy
// wherever its name is that end: a last component, a folded chain, the whole
// name, the group a folder of its own name holds. A name that is not that
// end (a space parts the components) keeps a copy. The tree reads as it did,
// through packing again, searches that copy those nodes, and the release of
// everything (the sanitizer build fails a read of a name that is gone).
TEST_F(TreePacking, GroupNodesShowTheEndsOfTheirRecordsNames) {
    WriteNewsrc(
        Lines({"comp.lang.perl!", "comp.lang.c: 1", "comp.os.linux.misc!", "misc!", "aus.jobs: 1",
               "aus.jobs.offered: 1-3", "alt.a b!", "alt.tv.snl!", "alt.tv.snl.snl!"}));
    auto manager = Load(); // loading packs both top folders
    const std::string strLoaded = Outline(*manager);
    EXPECT_NE(strLoaded.find("\"os.linux.misc\""), std::string::npos) << "a chain folded";
    for (int nPass = 0; nPass < 2; ++nPass) {
        SCOPED_TRACE(nPass);
        std::vector<const CHierNewsGroup*> nodes;
        CollectNodes(manager->m_pRoot, nodes);
        int nShown = 0;
        for (const CHierNewsGroup* p : nodes) {
            if (p->m_pGroup == nullptr)
                continue;
            SCOPED_TRACE(std::string(p->m_pGroup->m_strName.View()));
            EXPECT_EQ(ShowsTheRecordsEnd(p), NamesTheRecordsEnd(p));
            nShown += ShowsTheRecordsEnd(p) ? 1 : 0;
        }
        EXPECT_EQ(nShown, 6) << "all but \"alt.a b\" and \"alt.tv.snl\"";
        // Packed again, the old nodes show the records' ends already.
        PackInTreeOrder(manager->m_pUnsubscribed);
        PackInTreeOrder(manager->m_pSubscribed);
        EXPECT_EQ(Outline(*manager), strLoaded);
    }
    // Searches copy the nodes that show their records' ends; a group found
    // again is named twice ("C.C") by the fold. The groups searched stay.
    for (const char* pattern : {".", "perl|snl", "."})
        manager->SearchGroups(pattern);
    const std::string strAll = Outline(*manager);
    for (const char* row : {"G \"perl.perl\" level=3 flag=0 record=\"comp.lang.perl\"",
                            "G \"misc.misc\" level=1 flag=1 record=\"misc\"",
                            "G \"tv.snl\" level=2 flag=1 record=\"alt.tv.snl\""})
        EXPECT_NE(strAll.find(row), std::string::npos) << row;
    ASSERT_GE(strAll.size(), strLoaded.size());
    EXPECT_EQ(strAll.substr(strAll.size() - strLoaded.size()), strLoaded);
    EXPECT_EQ(CheckTreeInvariants(manager->m_pRoot, false), "");
    manager.reset();
}

// The copies' arena holds the nodes and the names no record shows, and no
// more: the bytes a record's name saves are not asked for.
TEST_F(TreePacking, TheCopiesArenaHoldsNoNameARecordShows) {
    auto manager = LoadManyGroups();
    auto* pTop = AsArenaFolder(manager->m_pUnsubscribed);
    ASSERT_NE(pTop, nullptr);
    std::vector<const CHierNewsGroup*> nodes;
    CollectNodes(pTop, nodes);
    size_t nBytes = 0;
    for (const CHierNewsGroup* p : nodes) {
        nBytes += sizeof(CHierNewsGroup);
        if (p->m_pGroup == nullptr)
            nBytes += CString::PlacedBlockSize(p->m_strName.GetLength());
        else
            EXPECT_TRUE(ShowsTheRecordsEnd(p)) << p->m_pGroup->m_strName.GetString();
    }
    ASSERT_GT(nBytes, size_t(2) << 20);
    EXPECT_LE(pTop->Nodes().BytesHeld(), nBytes + pTop->Nodes().BlockCount() * 64);
}
