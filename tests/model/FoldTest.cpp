// Folding single-child folders into dotted names, and tree destruction.
#include "model/HierNewsGroup.h"
#include "model/TreeOutline.h"

#include <gtest/gtest.h>

namespace {
// Both counts go up in the constructors and down in the destructors below. They are not reset
// between tests, so a leak in one test also fails the tests that run after it in the same process.
int g_nLiveRecords = 0;
int g_nLiveNodes = 0;

// The model deletes records through CNewsGroup pointers. The base destructor is virtual, as the
// override shows, so those deletions are counted too.
class CCountedGroup : public CNewsGroup {
public:
    CCountedGroup(LPCSTR name, BOOL bFlag) : CNewsGroup(name, bFlag, 0) { ++g_nLiveRecords; }
    ~CCountedGroup() override { --g_nLiveRecords; }
};

class CCountedNode : public CHierNewsGroup {
public:
    CCountedNode(LPCSTR name, BOOL bFlag) : CHierNewsGroup(name, bFlag) { ++g_nLiveNodes; }
    ~CCountedNode() override { --g_nLiveNodes; }
};

// Builds nodes by hand: a child is appended at the end of the chain one
// level below its parent.
CHierNewsGroup* Folder(CHierNewsGroup* pParent, LPCSTR name, BOOL bFlag = FALSE) {
    // With no parent the node stands alone as the root of a tree and keeps the level its
    // constructor gave it.
    auto* pNode = new CCountedNode(name, bFlag);
    if (pParent != nullptr) {
        // The level is taken from the parent at this moment. Changing the parent's level later
        // does not carry over to children that already exist.
        pNode->m_nLevel = static_cast<SHORT>(pParent->m_nLevel + 1);
        // ppLink points at the link to be filled, so an empty chain needs no special case: the
        // loop then stops at once on the parent's m_pFirstChild. Nothing is sorted and equal names
        // are accepted.
        CHierNewsGroup** ppLink = &pParent->m_pFirstChild;
        while (*ppLink != nullptr)
            ppLink = &(*ppLink)->m_pNextSibling;
        *ppLink = pNode;
    }
    return pNode;
}

// name is the node's own component and record the full group name. The node owns the record, which
// is deleted along with it.
CHierNewsGroup* Group(CHierNewsGroup* pParent, LPCSTR name, LPCSTR record, BOOL bFlag = FALSE) {
    CHierNewsGroup* pNode = Folder(pParent, name, bFlag);
    pNode->m_pGroup = new CCountedGroup(record, bFlag);
    return pNode;
}

class FoldTest : public ::testing::Test {
protected:
    // Runs after the test body, so each test has to delete its own tree before it ends.
    void TearDown() override {
        EXPECT_EQ(g_nLiveNodes, 0);
        EXPECT_EQ(g_nLiveRecords, 0);
    }
};
} // namespace

TEST_F(FoldTest, SingleChainBecomesOneGroupNode) {
    CHierNewsGroup* pRoot = Folder(nullptr, "(root)");
    CHierNewsGroup* pComp = Folder(pRoot, "comp", TRUE);
    CHierNewsGroup* pLang = Folder(pComp, "lang", TRUE);
    CHierNewsGroup* pLeaf = Group(pLang, "c++", "comp.lang.c++", TRUE);
    // Kept for the comparison below, since Fold deletes pLeaf. The record itself must move up to
    // pComp as the same object, not as a copy.
    CNewsGroup* pRecord = pLeaf->m_pGroup;
    // The three levels differ from one another and from the level 1 that Folder gave pComp, so a
    // level taken from a merged child would show.
    pComp->m_nLevel = 3; // the merged node keeps its own level
    pLang->m_nLevel = 4;
    pLeaf->m_nLevel = 5;
    pComp->Fold();
    EXPECT_EQ(pRoot->m_pFirstChild, pComp);
    EXPECT_EQ(pComp->m_strName, "comp.lang.c++");
    EXPECT_EQ(pComp->m_nLevel, 3);
    EXPECT_EQ(pComp->GetNewsGroup(), pRecord);
    EXPECT_EQ(pComp->m_pFirstChild, nullptr);
    EXPECT_FALSE(pComp->HasChildren());
    // The root and pComp remain. pLang and pLeaf were deleted by the merge, so their pointers must
    // not be used any more.
    EXPECT_EQ(g_nLiveNodes, 2);
    delete pRoot;
}

TEST_F(FoldTest, AltTvTakesThreeChildrenOneLevelHigher) {
    CHierNewsGroup* pRoot = Folder(nullptr, "(root)");
    CHierNewsGroup* pAlt = Folder(pRoot, "alt", TRUE);
    pAlt->m_bExpanded = TRUE;
    CHierNewsGroup* pTv = Folder(pAlt, "tv", FALSE);
    pTv->m_bExpanded = TRUE;
    Group(pTv, "simpsons", "alt.tv.simpsons");
    CHierNewsGroup* pSnl = Folder(pTv, "snl", TRUE);
    Group(pSnl, "cast", "alt.tv.snl.cast", TRUE);
    Group(pSnl, "skits", "alt.tv.snl.skits");
    CHierNewsGroup* pTalk = Folder(pTv, "talkshows", TRUE);
    Group(Folder(pTalk, "late", TRUE), "night", "alt.tv.talkshows.late.night", TRUE);
    // "alt" has one child and takes over "tv" with its three children, which move from level 3 to
    // 2. "snl" has two children and stays a folder, with "cast" and "skits" going from 4 to 3.
    // "talkshows" merges twice, down to "night". The merged "alt.tv" keeps the flag of "alt",
    // although "tv" had none.
    pAlt->Fold();
    EXPECT_EQ(
        TreeOutline(pRoot),
        "F \"alt.tv\" level=1 flag=1 open\n"
        "  G \"simpsons\" level=2 flag=0 record=\"alt.tv.simpsons\"\n"
        "  F \"snl\" level=2 flag=1\n"
        "    G \"cast\" level=3 flag=1 record=\"alt.tv.snl.cast\"\n"
        "    G \"skits\" level=3 flag=0 record=\"alt.tv.snl.skits\"\n"
        "  G \"talkshows.late.night\" level=2 flag=1 record=\"alt.tv.talkshows.late.night\"\n");
    delete pRoot;
}

TEST_F(FoldTest, TopFolderFoldsLikeAnyOther) {
    CHierNewsGroup* pRoot = Folder(nullptr, "(root)");
    CHierNewsGroup* pSub = Folder(pRoot, "Subscribed");
    // Folder would put a child of the root at level 1, but the top folders of a loaded tree are at
    // level 0.
    pSub->m_nLevel = 0;
    CHierNewsGroup* pUnsub = Folder(pRoot, "Unsubscribed");
    pUnsub->m_nLevel = 0;
    CHierNewsGroup* pComp = Folder(pSub, "comp", TRUE);
    pComp->m_nLevel = 1;
    Group(pComp, "ai", "comp.ai");
    Group(pComp, "os", "comp.os", TRUE);
    CHierNewsGroup* pAlt = Folder(pUnsub, "alt");
    pAlt->m_nLevel = 1;
    Group(pAlt, "test", "alt.test", TRUE);
    // Fold works its way down from the root. "Subscribed" takes over "comp" and stops at its two
    // children; "Unsubscribed" takes over "alt" and then "test", and so ends as a group node. Both
    // keep their own flag of 0 although a merged node had 1.
    pRoot->Fold();
    EXPECT_EQ(pRoot->m_strName, "(root)"); // two children: only they fold
    EXPECT_EQ(TreeOutline(pRoot),
              "F \"Subscribed.comp\" level=0 flag=0\n"
              "  G \"ai\" level=1 flag=0 record=\"comp.ai\"\n"
              "  G \"os\" level=1 flag=1 record=\"comp.os\"\n"
              "G \"Unsubscribed.alt.test\" level=0 flag=0 record=\"alt.test\"\n");
    delete pRoot;
}

TEST_F(FoldTest, MergedChildRecordReplacesTheNodesOwn) {
    // A results folder that folding had made a group node, and that then
    // received a chain of its own.
    CHierNewsGroup* pResults = Group(nullptr, "Search Results.perl", "comp.lang.perl");
    Group(pResults, "perl", "comp.lang.perl");
    pResults->Fold();
    EXPECT_EQ(pResults->m_strName, "Search Results.perl.perl");
    ASSERT_NE(pResults->GetNewsGroup(), nullptr);
    // Two records existed before the fold. The node's first one has to be deleted when the child's
    // takes its place, or the count would still be 2.
    EXPECT_EQ(g_nLiveRecords, 1);
    delete pResults;
}

TEST_F(FoldTest, LowerLevelsMovesAWholeSubtree) {
    CHierNewsGroup* pTop = Folder(nullptr, "a");
    pTop->m_nLevel = 4;
    CHierNewsGroup* pB = Folder(pTop, "b");
    Group(pB, "c", "a.b.c");
    Group(pTop, "d", "a.d");
    // Lowers the node itself as well as everything below it: the top goes from 4 to 3, "b" and "d"
    // from 5 to 4, and "c" from 6 to 5. The outline leaves out the node it is given, so the top is
    // checked separately.
    LowerLevels(pTop);
    EXPECT_EQ(TreeOutline(pTop), "F \"b\" level=4 flag=0\n"
                                 "  G \"c\" level=5 flag=0 record=\"a.b.c\"\n"
                                 "G \"d\" level=4 flag=0 record=\"a.d\"\n");
    EXPECT_EQ(pTop->m_nLevel, 3);
    delete pTop;
}

TEST_F(FoldTest, DeletingTheRootFreesEveryNodeAndRecordOnce) {
    CHierNewsGroup* pRoot = Folder(nullptr, "(root)");
    for (int i = 0; i < 20; ++i) {
        CHierNewsGroup* pFolder = Folder(pRoot, "f");
        for (int j = 0; j < 20; ++j)
            Group(Folder(pFolder, "g"), "h", "f.g.h");
    }
    EXPECT_EQ(g_nLiveNodes, 1 + 20 + 20 * 20 * 2);
    EXPECT_EQ(g_nLiveRecords, 400);
    // Each "g" merges with its "h", which deletes 400 of the 821 nodes here. The folders "f" have
    // 20 children each and stay, so 421 nodes are left for the delete.
    pRoot->Fold();
    delete pRoot; // the fixture checks that nothing is left
}
